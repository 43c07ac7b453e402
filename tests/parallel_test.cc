#include "finder/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace durorudi {
namespace {

TEST(ParallelTest, PartsFor) {
  EXPECT_EQ(PartsFor(1'000'000, 1, 3), 3u);         // as requested
  EXPECT_EQ(PartsFor(0, 1 << 15, kAutoParts), 1u);  // nothing to split
  EXPECT_EQ(PartsFor(65'535, 1 << 15, kAutoParts), 1u);
  const std::size_t many = PartsFor(100'000'000, 1, kAutoParts);
  EXPECT_GE(many, 1u);
  EXPECT_LE(many, 8u);
}

// Every part runs once, whether its thread starts or not: a thread that cannot be started leaves
// its part and those after it to the calling thread.
TEST(ParallelTest, EveryPartRunsOnce) {
  for (const std::size_t parts : {0, 1, 3, 8}) {
    for (const std::size_t threads_given : {0, 1, 2, 8}) {
      std::vector<std::atomic<int>> runs(parts);
      std::size_t started = 0;
      std::vector<std::thread::id> ran_on(parts);
      RunParts(
          parts,
          [&](std::size_t part) {
            ++runs[part];
            ran_on[part] = std::this_thread::get_id();
          },
          [&](std::function<void()> run) {
            if (started == threads_given) {
              throw std::system_error(
                  std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            ++started;
            return std::jthread(std::move(run));
          });
      for (std::size_t part = 0; part < parts; ++part) {
        EXPECT_EQ(runs[part], 1) << parts << " parts, part " << part;
        // Part 0, and every part whose thread could not start, on the calling thread.
        EXPECT_EQ(ran_on[part] == std::this_thread::get_id(), part == 0 || part > threads_given)
            << parts << " parts, " << threads_given << " threads, part " << part;
      }
    }
  }
}

// A part's exception is thrown again once every part is done: the first part's first.
TEST(ParallelTest, FailuresAreThrownAgainOnceAllAreDone) {
  const struct {
    std::vector<bool> fails;
    std::string thrown;
  } cases[] = {
      {{false, true, true}, "part 1"},
      {{true, false, true}, "part 0"},
      {{false, false, true}, "part 2"},
  };
  for (const auto& c : cases) {
    std::atomic<int> done = 0;
    try {
      RunParts(c.fails.size(), [&](std::size_t part) {
        ++done;
        if (c.fails[part]) throw std::runtime_error("part " + std::to_string(part));
      });
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& failure) {
      EXPECT_EQ(failure.what(), c.thrown);
    }
    EXPECT_EQ(done, static_cast<int>(c.fails.size()));
  }
}

}  // namespace
}  // namespace durorudi
