// The process's resident memory, for the measures of what the window holds. Linux only (reads
// /proc/self/statm).
#ifndef DURORUDI_BENCH_RESIDENT_MEMORY_H_
#define DURORUDI_BENCH_RESIDENT_MEMORY_H_

#include <unistd.h>

#include <fstream>

namespace durorudi::bench {

/// The process's resident memory, in megabytes.
inline double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

}  // namespace durorudi::bench

#endif  // DURORUDI_BENCH_RESIDENT_MEMORY_H_
