// Paste-and-search in the real window, on Qt's offscreen platform: from the clipboard's list to the
// report shown in the box, painted, on generated lists of 10,000 to 1,000,000 guardians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QToolButton>
#include <functional>

#include "bench/guardian_list.h"
#include "finder/duplicate_search.h"
#include "finder/pasted_lines.h"
#include "ui/Unit1.h"
#include "ui/report_text.h"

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

// The copy of the report of a list of `range(0)` guardians: the text and the spreadsheet table put
// on the clipboard, then the table in UTF-8, as the system's clipboard hands it to a spreadsheet.
// 1,046,000 guardians give nearly 200,000 pairs, the window's limit, whose table is left out.
void BM_Copy(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  QApplication::clipboard()->setText(QString::fromStdString(list));
  TForm1 form;
  form.show();
  form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
  QApplication::processEvents();
  auto* copy = form.findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
  std::size_t html_bytes = 0;
  for (auto _ : state) {
    copy->click();
    html_bytes = QApplication::clipboard()->mimeData()->html().toUtf8().size();
  }
  const QString text = QApplication::clipboard()->text();
  state.counters["report_lines"] = static_cast<double>(text.count(u'\n'));
  state.counters["pairs"] = static_cast<double>(text.count(QStringLiteral("\r\n\r\n")));
  state.counters["text_MB"] = static_cast<double>(text.toUtf8().size()) / 1e6;
  state.counters["html_MB"] = static_cast<double>(html_bytes) / 1e6;
}
BENCHMARK(BM_Copy)
    ->Arg(100'000)
    ->Arg(1'046'000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The tab stops that line up the report's columns, on the report of a list of `range(0)` guardians
// (1,000,000 give some 187,000 pairs, near the window's limit of 200,000), measured as the window
// measures characters.
void BM_ColumnTabStops(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  const QString text = MemoText(durorudi::DuplicateReport(durorudi::PastedLines(list)));
  for (auto _ : state) {
    CharacterWidths widths(QApplication::font());
    benchmark::DoNotOptimize(ColumnTabStops(text, std::ref(widths), 6));
  }
  state.SetBytesProcessed(state.iterations() * text.size() * 2);
  state.counters["report_lines"] = static_cast<double>(text.count(u'\n') + 1);
}
BENCHMARK(BM_ColumnTabStops)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
