// The whole search of a pasted list, from its text to its report, on generated lists of 10,000 to
// 1,000,000 guardians; and on what a clipboard may hold instead, crafted lists included.
#include <benchmark/benchmark.h>

#include "bench/guardian_list.h"
#include "finder/duplicate_search.h"
#include "finder/encoding.h"
#include "finder/pasted_lines.h"
#include "finder/report.h"
#include "finder/wide_search.h"
#include "tests/whole_report.h"

namespace {

void BM_DuplicateReport(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  std::size_t report_size = 0;
  for (auto _ : state) {
    const durorudi::PastedLines lines(list);
    const std::string report = durorudi::test::WholeReport(lines);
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

// The clipboard's UTF-16 as the window hands it to the finder, read into UTF-8.
void BM_Utf16ToUtf8(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  std::string units;
  durorudi::AppendUtf16(list, durorudi::ListEncoding::kUtf16Le, units);
  for (auto _ : state) {
    benchmark::DoNotOptimize(durorudi::Utf16ToUtf8(units, durorudi::ListEncoding::kUtf16Le));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(units.size()));
}
BENCHMARK(BM_Utf16ToUtf8)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What a clipboard may hold instead of a list; the search must stay linear in its size.
std::string HostileText(int shape, std::size_t bytes) {
  switch (shape) {
    case 0:
      return "H\r\n" + std::string(bytes, 'A');  // one long line
    case 1:
      return std::string(bytes, '\n');  // empty lines
    case 2:
      return std::string(bytes, '\t');
    default:
      return std::string(bytes, '"');
  }
}

void BM_HostileText(benchmark::State& state) {
  static const char* const kShapes[] = {"one line", "empty lines", "TABs", "double quotes"};
  const std::string text = HostileText(static_cast<int>(state.range(0)), state.range(1));
  for (auto _ : state) {
    const durorudi::PastedLines lines(text);
    benchmark::DoNotOptimize(durorudi::test::WholeReport(lines).size());
  }
  state.SetLabel(kShapes[state.range(0)]);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_HostileText)
    ->ArgsProduct({{0, 1, 2, 3}, {10'000'000, 100'000'000}})
    ->Unit(benchmark::kMillisecond);

// A guardian pasted N times: N(N-1)/2 pairs, counted without being listed.
void BM_CountPairsOfOneGuardian(benchmark::State& state) {
  std::string text = "H\r\n";
  for (std::int64_t k = 0; k < state.range(0); ++k) text += "DUPONT\tJean\t12 RUE DES LILAS\r\n";
  std::uint64_t pairs = 0;
  for (auto _ : state) {
    const durorudi::PastedLines lines(text);
    pairs = durorudi::DuplicateSearch(lines).pair_count();
    benchmark::DoNotOptimize(pairs);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_CountPairsOfOneGuardian)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

// Lines all one slip apart: the wider search as the window runs it, grouping the lines and counting
// the pairs up to its limit of 200,000, and the first pairs of `durorudi-find --wide | head`.
void BM_WideOneSlipApart(benchmark::State& state) {
  const std::string list =
      durorudi::bench::OneSlipApartList(static_cast<std::size_t>(state.range(0)));
  std::uint64_t counted = 0;
  for (auto _ : state) {
    const durorudi::PastedLines lines(list);
    const durorudi::WideSearch search(lines);
    counted = search.CountPairs(200'000);
    benchmark::DoNotOptimize(counted);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["counted"] = static_cast<double>(counted);
}
BENCHMARK(BM_WideOneSlipApart)->Arg(8'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
