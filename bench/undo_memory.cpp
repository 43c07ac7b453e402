// What a day of searches leaves in memory: the real window, on Qt's offscreen platform, searches a
// list of generated guardians again and again, a key typed into the report after each search, so
// that each search replaces an edited report, which Ctrl+Z must be able to bring back. Prints the
// process's resident memory after each search. Linux only (reads /proc/self/statm).
//
// Usage: undo_memory [GUARDIANS [SEARCHES]]   (100,000 and 20 unless given)
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>

#include "bench/guardian_list.h"
#include "bench/resident_memory.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QStandardPaths::setTestModeEnabled(true);  // no pair set aside of the user's
  const long guardians = argc > 1 ? std::atol(argv[1]) : 100'000;
  const long searches = argc > 2 ? std::atol(argv[2]) : 20;
  const std::string list = durorudi::bench::GuardianList(static_cast<std::size_t>(guardians));
  QApplication::clipboard()->setText(QString::fromStdString(list));
  TForm1 form;
  form.show();
  auto* paste = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
  auto* memo2 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
  std::printf("%8s %12s %10s\n", "search", "resident_MB", "undo_steps");
  for (long search = 1; search <= searches; ++search) {
    paste->click();
    QApplication::processEvents();
    QTextCursor cursor = memo2->textCursor();
    cursor.insertText(QStringLiteral("x"));  // one key typed into the report
    QApplication::processEvents();
    std::printf("%8ld %12.1f %10d\n", search, durorudi::bench::ResidentMegabytes(),
                memo2->document()->availableUndoSteps());
  }
  return 0;
}
