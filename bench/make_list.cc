// Writes a generated guardians list of ROWS lines to standard output, to time the command line on.
#include <cstdio>
#include <cstdlib>

#include "bench/guardian_list.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_list ROWS\n");
    return 2;
  }
  const std::string list = durorudi::bench::GuardianList(std::strtoull(argv[1], nullptr, 10));
  return std::fwrite(list.data(), 1, list.size(), stdout) == list.size() ? 0 : 1;
}
