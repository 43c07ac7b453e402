// How much memory the report box takes per report line, and how long it takes to show them: the
// measure behind the window's report limit. Fills the box of a real window, on Qt's offscreen
// platform, with reports of generated pairs and prints the growth of the process's resident memory.
// Linux only (reads /proc/self/statm).
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <cstdio>
#include <string>

#include "bench/resident_memory.h"
#include "ui/report_pairs.h"

namespace {

// A report of `pairs` pairs of guardian lines of about 70 characters, as the box shows it.
QString Report(long pairs) {
  ReportPairs report;
  for (long k = 0; k < pairs; ++k) {
    const std::string line =
        "DUPONT" + std::to_string(k) + "\tJean-Pierre\t12 RUE DES LILAS\t35000\tRENNES\t0612345678";
    report.Add(line, line, false);
  }
  return report.Text();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::printf("%10s %12s %14s %14s %10s\n", "pairs", "lines", "box_MB", "bytes/line", "seconds");
  for (const long pairs : {10'000L, 100'000L, 300'000L, 1'000'000L}) {
    const QString text = Report(pairs);
    QPlainTextEdit memo2;
    memo2.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo2.resize(969, 568);
    memo2.show();
    QApplication::processEvents();
    const double before = durorudi::bench::ResidentMegabytes();
    QElapsedTimer timer;
    timer.start();
    memo2.setPlainText(text);
    QApplication::processEvents();
    const double seconds = timer.elapsed() / 1000.0;
    const double grown = durorudi::bench::ResidentMegabytes() - before;
    const long lines = 3 * pairs;
    std::printf("%10ld %12ld %14.1f %14.0f %10.2f\n", pairs, lines, grown, grown * 1e6 / lines,
                seconds);
  }
  return 0;
}
