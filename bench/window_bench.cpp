// Paste-and-search in the real window, on Qt's offscreen platform: from the clipboard's list to the
// report shown in the box, painted, on generated lists of 10,000 to 1,000,000 guardians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "bench/family_list.h"
#include "bench/guardian_list.h"
#include "ui/Unit1.h"
#include "ui/report_text.h"
#include "ui/set_aside.h"
#include "ui/window_search.h"

namespace {

// Stands for `count` pairs set aside from other lists, which every pair of a search is looked up
// among (none of them is in the benchmark's report); none for 0.
void SetAsideElsewhere(int count) {
  QFile::remove(SetAsidePairs::DefaultPath());
  if (count == 0) return;
  SetAsidePairs pairs;
  pairs.SetAside(u"key", u"drawn");  // the file, with its secret
  QFile file(SetAsidePairs::DefaultPath());
  file.open(QIODevice::Append);
  for (int k = 1; k < count; ++k) {
    file.write(QByteArray::number(QRandomGenerator::global()->generate64() | 1ull << 63, 16) +
               '\n');
  }
}

// From the clicked paste-and-search to the report shown: its first lines painted, the rest put in
// while the window goes on (BM_PasteAndSearchWhole waits for it). range(1): pairs set aside from
// other lists.
void BM_PasteAndSearch(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  QApplication::clipboard()->setText(QString::fromStdString(list));
  SetAsideElsewhere(static_cast<int>(state.range(1)));
  TForm1 form;
  form.show();
  auto* paste = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
  for (auto _ : state) {
    paste->click();
    QApplication::processEvents();  // the report painted
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
  state.counters["report_lines"] = static_cast<double>(
      3 * WindowReport(QString::fromStdString(list), kWindowLimits).report.size());
}
BENCHMARK(BM_PasteAndSearch)
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({100'000, 10'000})
    ->Args({1'000'000, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Notes the moment the window has painted after the paste: the first event it takes once a paint
// began that is no paint itself. What the timers run after it (the rest of the report going in, the
// pairs weighed) the user sees only later.
class PaintWatch : public QObject {
 public:
  void Arm() {
    painted_.reset();
    painting_ = false;
    armed_ = true;
  }
  // The moment the paint ended, or now where the window has not painted since Arm.
  std::chrono::steady_clock::time_point Painted() {
    armed_ = false;
    return painted_.value_or(std::chrono::steady_clock::now());
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!armed_) return false;
    if (event->type() == QEvent::Paint) {
      painting_ = true;
    } else if (painting_) {
      painted_ = std::chrono::steady_clock::now();
      armed_ = false;
    }
    return false;
  }

 private:
  bool armed_ = false, painting_ = false;
  std::optional<std::chrono::steady_clock::time_point> painted_;
};

// Each paste from a window at rest, as a user pastes: the verdicts of the report before weighed
// first, untimed. range(1): 0 from the click to the report shown (its first lines painted); 1 to
// its verdicts shown beside it, weighed on the window's thread once the report shows, with the
// longest the window then kept the user waiting (`longest_wait_ms`, between two turns of a 1-ms
// timer); 2 to the sentence that says what the wider search would add, worked out beside the
// window once the verdicts are in (at most 30 s: a list the wider search adds nothing to never says
// it). range(2): 1 for a list of households (shuffled columns, phones in every form) instead of the
// benchmark's.
void BM_PasteAndSearchAtRest(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto rows = static_cast<std::size_t>(state.range(0));
  const std::string list = state.range(2) == 1
                               ? durorudi::bench::MakeFamilyList(
                                     rows, {.shuffled_columns = true, .mixed_phone_forms = true})
                                     .text
                               : durorudi::bench::GuardianList(rows);
  QApplication::clipboard()->setText(QString::fromStdString(list));
  SetAsideElsewhere(0);
  TForm1 form;
  form.show();
  auto* paste = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
  PaintWatch watch;
  qApp->installEventFilter(&watch);
  // The verdicts are weighed once the status counts them.
  auto* status = form.findChild<QLabel*>(QStringLiteral("StatusBar1"));
  double longest_wait = 0;
  const auto wait_for = [&](const QString& said, std::chrono::seconds at_most) {
    QTimer probe;
    Clock::time_point last = Clock::now();
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const Clock::time_point now = Clock::now();
      longest_wait =
          std::max(longest_wait, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    });
    probe.start(1);
    const Clock::time_point start = Clock::now();
    while (!status->text().contains(said) && Clock::now() - start < at_most) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    }
  };
  // At rest: the verdicts in, and what the wider search adds worked out, which takes the cores.
  const auto wait_for_verdicts = [&] {
    wait_for(QStringLiteral("Avis"), std::chrono::seconds(30));
  };
  const auto wait_for_wider = [&] {
    wait_for(QStringLiteral("en trouverait"), std::chrono::seconds(state.range(1) == 2 ? 30 : 3));
  };
  bool searched = false;
  for (auto _ : state) {
    if (searched) {
      wait_for_verdicts();
      wait_for_wider();
    }
    longest_wait = 0;
    const Clock::time_point clicked = Clock::now();
    paste->click();
    watch.Arm();
    QApplication::processEvents();  // the report painted
    Clock::time_point shown = watch.Painted();
    if (state.range(1) >= 1) {
      wait_for_verdicts();
      if (state.range(1) == 2) wait_for_wider();
      shown = Clock::now();
    }
    state.SetIterationTime(std::chrono::duration<double>(shown - clicked).count());
    if (state.range(1) >= 1) state.counters["longest_wait_ms"] = longest_wait;
    searched = true;
  }
  wait_for_verdicts();
  qApp->removeEventFilter(&watch);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteAndSearchAtRest)
    ->ArgNames({"rows", "verdicts", "families"})
    ->Args({100'000, 0, 0})
    ->Args({100'000, 1, 0})
    ->Args({100'000, 0, 1})
    ->Args({100'000, 1, 1})
    ->Args({100'000, 2, 0})
    ->Args({100'000, 2, 1})
    ->Args({1'000'000, 0, 0})
    ->Args({1'000'000, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The same, until the whole report is in the box.
void BM_PasteAndSearchWhole(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  QApplication::clipboard()->setText(QString::fromStdString(list));
  SetAsideElsewhere(0);
  const int lines =
      static_cast<int>(3 * WindowReport(QString::fromStdString(list), kWindowLimits).report.size());
  TForm1 form;
  form.show();
  auto* paste = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
  auto* memo2 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
  for (auto _ : state) {
    paste->click();
    do {
      QApplication::processEvents();
    } while (memo2->blockCount() < lines);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["report_lines"] = lines;
}
BENCHMARK(BM_PasteAndSearchWhole)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Paste-and-search over a report the user edited (a key typed into it), which the search replaces
// as an edit that Ctrl+Z takes back.
void BM_PasteAndSearchOverAnEdit(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  QApplication::clipboard()->setText(QString::fromStdString(list));
  SetAsideElsewhere(0);
  TForm1 form;
  form.show();
  auto* paste = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
  auto* memo2 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
  paste->click();
  for (auto _ : state) {
    state.PauseTiming();
    memo2->textCursor().insertText(QStringLiteral("x"));
    QApplication::processEvents();
    state.ResumeTiming();
    paste->click();
    QApplication::processEvents();  // the report painted
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteAndSearchOverAnEdit)
    ->Arg(100'000)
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

// Looking up every pair of the report of `range(0)` guardians among 10,000 pairs set aside from
// other lists: what the pairs set aside add to a paste-and-search.
void BM_SetAsideLookup(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  const ReportPairs report = WindowReport(QString::fromStdString(list), kWindowLimits).report;
  SetAsideElsewhere(10'000);
  const SetAsidePairs pairs;
  std::size_t found = 0;
  for (auto _ : state) {
    for (std::size_t pair = 0; pair < report.size(); ++pair) {
      found += pairs.Contains(report.First(pair), report.Second(pair));
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(report.size()));
}
BENCHMARK(BM_SetAsideLookup)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A judgment, "Ce n'est pas un doublon" then "C'est un doublon", among `range(0)` pairs set aside:
// each takes the file's lock, reads it again, changes it and puts a new one in place, so that two
// windows open at once never drop each other's judgments.
void BM_SetAsideJudgment(benchmark::State& state) {
  SetAsideElsewhere(static_cast<int>(state.range(0)));
  SetAsidePairs pairs;
  for (auto _ : state) {
    pairs.SetAside(u"DUPONT\tJean\t1", u"DUPONT\tJean\t2");
    pairs.TakeBack(u"DUPONT\tJean\t1", u"DUPONT\tJean\t2");
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["pairs_set_aside"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_SetAsideJudgment)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tab stops that line up the report's columns, on the report of a list of `range(0)` guardians
// (1,000,000 give some 187,000 pairs, near the window's limit of 200,000), measured as the window
// measures characters.
void BM_ColumnTabStops(benchmark::State& state) {
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(state.range(0)));
  const QString text = WindowReport(QString::fromStdString(list), kWindowLimits).report.Text();
  for (auto _ : state) {
    CharacterWidths widths(QApplication::font());
    benchmark::DoNotOptimize(ColumnTabStops(text, widths, 6));
  }
  state.SetBytesProcessed(state.iterations() * text.size() * 2);
  state.counters["report_lines"] = static_cast<double>(text.count(u'\n') + 1);
}
BENCHMARK(BM_ColumnTabStops)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // The pairs set aside in Qt's test folder, not the user's.
  QStandardPaths::setTestModeEnabled(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
