// Paste-and-search in the real window, on Qt's offscreen platform: from the clipboard's list to the
// report shown in the box, painted, on generated lists of 10,000 to 1,000,000 guardians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QToolButton>

#include "bench/guardian_list.h"
#include "ui/Unit1.h"

namespace {

void BM_PasteAndSearch(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  QApplication::clipboard()->setText(QString::fromStdString(list));
  TForm1 form;
  form.show();
  auto* paste = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
  auto* memo2 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
  for (auto _ : state) {
    paste->click();
    QApplication::processEvents();  // the report painted
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
  state.counters["report_lines"] = memo2->blockCount();
}
BENCHMARK(BM_PasteAndSearch)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
