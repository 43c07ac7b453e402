// Writes a generated guardians list of ROWS lines to standard output, to time the command line on:
// a realistic one, with --varied one whose names are drawn from a large register, or with
// --one-slip-apart the crafted one whose lines are all one slip apart, or with --families one with
// households, contact columns and mothers entered under both names (phones in every written form).
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/family_list.h"
#include "bench/guardian_list.h"

int main(int argc, char** argv) {
  const std::string_view kind = argc == 3 ? argv[1] : "";
  if (argc < 2 || argc > 3 ||
      (argc == 3 && kind != "--varied" && kind != "--one-slip-apart" && kind != "--families")) {
    std::fprintf(stderr, "usage: make_list [--varied | --one-slip-apart | --families] ROWS\n");
    return 2;
  }
  const std::size_t rows = std::strtoull(argv[argc - 1], nullptr, 10);
  const std::string list =
      kind == "--varied"           ? durorudi::bench::VariedGuardianList(rows)
      : kind == "--one-slip-apart" ? durorudi::bench::OneSlipApartList(rows)
      : kind == "--families"
          ? durorudi::bench::MakeFamilyList(rows, {.mixed_phone_forms = true}).text
          : durorudi::bench::GuardianList(rows);
  return std::fwrite(list.data(), 1, list.size(), stdout) == list.size() ? 0 : 1;
}
