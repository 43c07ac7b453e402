// What weighing the other columns costs beside the search alone, side by side in one run: each
// list searched and every pair handed out, then the same with the evidence read and every pair
// weighed; on a million guardians of a list with families (`MakeFamilyList`, phones in every
// form) and of the benchmark lists (`GuardianList` and `VariedGuardianList`, an address and a
// mobile each), by either search.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/family_list.h"
#include "bench/guardian_list.h"
#include "finder/list_search.h"

namespace {

const std::string& List(std::int64_t shape, std::size_t rows) {
  static std::map<std::pair<std::int64_t, std::size_t>, std::string> lists;
  std::string& list = lists[{shape, rows}];
  if (list.empty()) {
    list = shape == 0   ? durorudi::bench::MakeFamilyList(rows, {.mixed_phone_forms = true}).text
           : shape == 1 ? durorudi::bench::GuardianList(rows)
                        : durorudi::bench::VariedGuardianList(rows);
  }
  return list;
}

// Args: the list (0 with families, 1 the benchmark's, 2 its varied one), the search (0 standard, 1
// wider), whether the pairs are weighed, the guardians.
void BM_Search(benchmark::State& state) {
  const std::string& list = List(state.range(0), static_cast<std::size_t>(state.range(3)));
  const auto kind =
      state.range(1) == 0 ? durorudi::SearchKind::kStandard : durorudi::SearchKind::kWide;
  const bool weigh = state.range(2) != 0;
  std::size_t pairs = 0;
  for (auto _ : state) {
    const durorudi::ListSearch search(
        list, kind, weigh ? durorudi::Weighing::kWithEvidence : durorudi::Weighing::kNamesOnly);
    pairs = 0;
    double score = 0;
    if (weigh) {
      search.ForEachWeighedPair(
          [&](std::size_t, std::size_t, durorudi::FoundBy, const durorudi::PairEvidence& evidence) {
            ++pairs;
            score += evidence.score;
            return true;
          });
    } else {
      search.ForEachFoundPair([&](std::size_t, std::size_t, durorudi::FoundBy) {
        ++pairs;
        return true;
      });
    }
    benchmark::DoNotOptimize(score);
  }
  state.SetItemsProcessed(state.iterations() * state.range(3));
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_Search)
    ->ArgNames({"families", "wide", "weigh", "rows"})
    ->Args({0, 0, 0, 1'000'000})
    ->Args({0, 0, 1, 1'000'000})
    ->Args({1, 0, 0, 1'000'000})
    ->Args({1, 0, 1, 1'000'000})
    ->Args({0, 1, 0, 1'000'000})
    ->Args({0, 1, 1, 1'000'000})
    ->Args({1, 1, 0, 1'000'000})
    ->Args({1, 1, 1, 1'000'000})
    ->Args({2, 0, 0, 1'000'000})
    ->Args({2, 0, 1, 1'000'000})
    ->Args({2, 1, 0, 1'000'000})
    ->Args({2, 1, 1, 1'000'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
