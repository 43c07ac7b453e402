// The whole search of a pasted list, from its text to its report, on generated lists of 10,000 to
// 1,000,000 guardians.
#include <benchmark/benchmark.h>

#include "bench/guardian_list.h"
#include "finder/duplicate_search.h"
#include "finder/pasted_lines.h"

namespace {

void BM_DuplicateReport(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  std::size_t report_size = 0;
  for (auto _ : state) {
    const durorudi::PastedLines lines(list);
    const std::string report = durorudi::DuplicateReport(lines);
    report_size = report.size();
    benchmark::DoNotOptimize(report.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
  state.counters["list_MB"] = static_cast<double>(list.size()) / 1e6;
  state.counters["report_MB"] = static_cast<double>(report_size) / 1e6;
}
BENCHMARK(BM_DuplicateReport)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
