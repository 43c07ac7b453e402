#include "finder/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "finder/columns.h"
#include "finder/contact_search.h"
#include "finder/evidence.h"
#include "finder/pasted_lines.h"

namespace durorudi {
namespace {

// As many parts as requested; else at least `items_per_part` items in each part, at most one per
// core, and more than one on a machine of several cores when there is enough work.
TEST(ParallelTest, PartsFor) {
  EXPECT_EQ(PartsFor(1'000'000, 1, 3), 3u);
  EXPECT_EQ(PartsFor(0, 1 << 15, kAutoParts), 1u);  // nothing to split
  for (const std::size_t items : {std::size_t{1} << 15, (std::size_t{2} << 15) - 1,
                                  std::size_t{3} << 15, std::size_t{100} << 20}) {
    const std::size_t parts = PartsFor(items, 1 << 15, kAutoParts);
    EXPECT_GE(parts, 1u) << items;
    EXPECT_LE(parts * (1 << 15), std::max<std::size_t>(items, 1 << 15)) << items;
    EXPECT_LE(parts, std::max(1u, std::thread::hardware_concurrency())) << items;
  }
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(PartsFor(std::size_t{100} << 20, 1 << 15, kAutoParts), 1u);
  }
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

// The other columns read on threads that end, as a search's parts are, while another thread takes
// and gives back memory: each reader's buffers are its own, and the heap stays whole. (Kept in
// thread_local strings, they corrupted the Windows build's heap one run in two, in this very test
// under Wine.)
TEST(ParallelTest, ReadersOnThreadsThatEnd) {
  std::string list =
      "Nom\tPr\xC3\xA9nom\tCivilit\xC3\xA9\tLien\tAdresse\tCode postal\tVille\tT\xC3\xA9l\xC3\xA9"
      "phone\tPortable\tCourriel\n";
  for (int k = 0; k < 200; ++k) {
    // Addresses, towns and e-mails longer than a string holds without taking memory.
    list +=
        "MARTIN" + std::to_string(k / 2) + "\tMarie\tMme\tM\xC3\xA8re\t" + std::to_string(k) +
        " rue des Lilas de la Grande Prairie\t35000\tRENNES SAINT-\xC3\x89TIENNE\t02 99 00 00 " +
        std::to_string(10 + k % 80) + "\t06 12 34 56 " + std::to_string(10 + k % 80) +
        "\tmarie.martin.de.la.prairie." + std::to_string(k % 90) + "@exemple.fr\n";
  }
  const PastedLines lines(list);
  const ListColumns columns = ReadColumns(lines);
  ASSERT_TRUE(columns.Weighable());
  const auto read = [&] {
    std::uint64_t signs = ReadColumns(lines).KnownEnd();
    for (std::size_t row = 1; row < lines.size(); ++row) {
      signs += ReadRowSigns(lines[row], columns).address;
    }
    return signs + ContactSearch(lines, columns, 1).pairs().size();
  };
  const std::uint64_t expected = read();
  std::atomic<bool> done{false};
  std::thread churn([&] {
    while (!done) std::vector<std::string> taken(64, std::string(40, 'x'));
  });
  for (int round = 0; round < 300; ++round) {
    std::uint64_t got = 0;
    std::thread([&] { got = read(); }).join();
    ASSERT_EQ(got, expected) << round;
  }
  done = true;
  churn.join();
}

}  // namespace
}  // namespace durorudi
