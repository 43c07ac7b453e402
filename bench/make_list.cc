// Writes a generated guardians list of ROWS lines to standard output, to time the command line on:
// a realistic one, or with --one-slip-apart the crafted one whose lines are all one slip apart.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/guardian_list.h"

int main(int argc, char** argv) {
  const bool one_slip_apart = argc == 3 && std::strcmp(argv[1], "--one-slip-apart") == 0;
  if (argc != 2 && !one_slip_apart) {
    std::fprintf(stderr, "usage: make_list [--one-slip-apart] ROWS\n");
    return 2;
  }
  const std::size_t rows = std::strtoull(argv[argc - 1], nullptr, 10);
  const std::string list = one_slip_apart ? durorudi::bench::OneSlipApartList(rows)
                                          : durorudi::bench::GuardianList(rows);
  return std::fwrite(list.data(), 1, list.size(), stdout) == list.size() ? 0 : 1;
}
