#include "finder/parallel.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace durorudi {
namespace {

// The cores this process may run on: on Linux those of its affinity mask, so that a search run
// under `taskset` or in a container limited to one core does not split its work for nothing.
std::size_t Cores() {
#if defined(__linux__) && defined(CPU_COUNT)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<std::size_t>(CPU_COUNT(&set));
  }
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

std::size_t PartsFor(std::size_t items, std::size_t items_per_part, std::size_t requested) {
  if (requested != kAutoParts) return requested;
  constexpr std::size_t kMostParts = 8;
  const std::size_t by_work = items / std::max<std::size_t>(items_per_part, 1);
  if (by_work <= 1) return 1;  // before asking the system, which small inputs need not wait for
  static const std::size_t cores = Cores();
  return std::min({cores, kMostParts, by_work});
}

void RunParts(std::size_t parts, const std::function<void(std::size_t part)>& work) {
  RunParts(parts, work, [](std::function<void()> run) { return std::jthread(std::move(run)); });
}

void RunParts(std::size_t parts, const std::function<void(std::size_t part)>& work,
              const ThreadStarter& start) {
  if (parts == 0) return;
  std::vector<std::exception_ptr> failures(parts);
  const auto run = [&](std::size_t part) {
    try {
      work(part);
    } catch (...) {
      failures[part] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(parts - 1);
    // A thread that cannot be started leaves its part to the calling thread.
    std::size_t part = 1;
    try {
      for (; part < parts; ++part) threads.push_back(start([&run, part] { run(part); }));
    } catch (const std::system_error&) {
    }
    run(0);
    for (std::size_t rest = part; rest < parts; ++rest) run(rest);
  }  // joins
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace durorudi
