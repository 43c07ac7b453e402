// The report box's own rules: what is pasted or dropped into it from outside goes to the window,
// which searches it; Enter breaks no line and Tab types nothing; a long report shows at once and is
// there whole for whatever reads it or edits it.
#include "ui/memo.h"

#include <QAbstractUndoItem>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ui/report_text.h"

namespace {

// A step of the window's beside an edit of the box: it says which way it was passed.
class Step : public QAbstractUndoItem {
 public:
  explicit Step(QStringList& passed) : passed_(passed) {}
  void undo() override { passed_.append(QStringLiteral("undo")); }
  void redo() override { passed_.append(QStringLiteral("redo")); }

 private:
  QStringList& passed_;
};

// A report of `pairs` pairs, one line in ten with a character the box takes for a line break.
QString LongReport(int pairs) {
  QString report;
  for (int k = 0; k < pairs; ++k) {
    const QString mark = k % 10 == 9 ? QStringLiteral("\u2028") : QString();
    report += QStringLiteral("N%1%2\tA\t1\nN%1\tA\t2\n\n").arg(k).arg(mark);
  }
  return report;
}

// The box's lines read back as the copy reads them, stand-ins given back.
QString ReadBack(const QPlainTextEdit& memo) {
  QStringList lines;
  for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
    lines.append(CopiedLine(block));
  }
  return lines.join(u'\n');
}

}  // namespace

class MemoTest : public QObject {
  Q_OBJECT

 private:
  // A box, with a line edit beside it to take the focus, shown in a window of their own.
  std::unique_ptr<QWidget> window_;
  TMemo* memo_ = nullptr;
  QLineEdit* beside_ = nullptr;
  QStringList handed_;  // what the box handed to its paste handler

  // Drops `data` on the box, as another program would: a drag enters it, with no drag of this
  // program's, and drops.
  void DropFromOutside(const QMimeData& data) {
    const QPoint at = memo_->cursorRect(memo_->textCursor()).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo_->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo_->viewport(), &drop);
  }

 private slots:
  // The box's check that nothing edits it unseen while a report goes in, made a failure.
  void initTestCase() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^TMemo:"))); }

  void init() {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    memo_ = new TMemo;
    beside_ = new QLineEdit;
    layout->addWidget(memo_);
    layout->addWidget(beside_);
    memo_->setTabChangesFocus(true);
    handed_.clear();
    memo_->SetPasteHandler([this](const QMimeData& pasted) { handed_.append(pasted.text()); });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    memo_->setFocus();
  }
  void cleanup() { window_.reset(); }

  // Every paste gesture hands the text to the window, and the box keeps its own.
  void PastesGoToTheWindow() {
    memo_->setPlainText(QStringLiteral("report"));
    QApplication::clipboard()->setText(QStringLiteral("N\tP\nA\tB\n"));
    QTest::keyClick(memo_, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo_, Qt::Key_Insert, Qt::ShiftModifier);
    QMimeData dropped;
    dropped.setText(QStringLiteral("dropped list"));
    DropFromOutside(dropped);
    QCOMPARE(handed_, QStringList({QStringLiteral("N\tP\nA\tB\n"), QStringLiteral("N\tP\nA\tB\n"),
                                   QStringLiteral("dropped list")}));
    QCOMPARE(memo_->toPlainText(), QStringLiteral("report"));
  }

  // Enter breaks no line, Ctrl+Enter does; Tab and Shift+Tab move the focus and type nothing,
  // even where there is nowhere else to go.
  void EnterAndTab() {
    memo_->setPlainText(QStringLiteral("AB"));
    memo_->moveCursor(QTextCursor::End);
    QTest::keyClick(memo_, Qt::Key_Return);
    QTest::keyClick(memo_, Qt::Key_Enter);
    QCOMPARE(memo_->toPlainText(), QStringLiteral("AB"));
    QTest::keyClick(memo_, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(memo_->toPlainText(), QStringLiteral("AB\n"));
    QTest::keyClick(memo_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), beside_);
    QTest::keyClick(beside_, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), memo_);
    beside_->setFocusPolicy(Qt::NoFocus);  // nowhere else to go
    QTest::keyClick(memo_, Qt::Key_Tab);
    QTest::keyClick(memo_, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(memo_->toPlainText(), QStringLiteral("AB\n"));
  }

  // A long report shows its first lines at once; the rest goes in while the window goes on, or at
  // once at the user's first key, or for whatever reads the box whole.
  void LongReportIsThereWhole() {
    const QString report = LongReport(2'000);
    const int lines = 3 * 2'000 + 1;
    memo_->ShowText(report);
    QVERIFY(memo_->blockCount() < lines);
    QVERIFY(!memo_->document()->isModified());
    QTRY_COMPARE(memo_->blockCount(), lines);
    QCOMPARE(ReadBack(*memo_), report);
    QVERIFY(!memo_->document()->isUndoAvailable());  // shown, not an edit

    memo_->ShowText(report);
    QTest::keyClick(memo_, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(memo_->blockCount(), lines);
    memo_->ShowText(report);
    QCOMPARE(memo_->Whole().blockCount(), lines);
    QCOMPARE(ReadBack(*memo_), report);
    QVERIFY(!memo_->document()->isModified());
  }

  // The box's menu by the keyboard: the Menu key, and Shift+F10 as Windows' boxes open it.
  void MenuByTheKeyboard() {
    memo_->setContextMenuPolicy(Qt::CustomContextMenu);
    memo_->ShowText(QStringLiteral("A\tB\r\nA\tB\r\n"));
    QSignalSpy asked(memo_, &QWidget::customContextMenuRequested);
    QTest::keyClick(memo_, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(asked.count(), 1);
    QTest::keyClick(memo_, Qt::Key_F10);
    QTest::keyClick(memo_, Qt::Key_F10, Qt::ControlModifier);
    QCOMPARE(asked.count(), 1);  // F10 alone is the window's, Ctrl+F10 no menu's
  }

  // Whatever the user does first in the box, and whatever the window does to it from outside,
  // finds the report there whole: the rest is put in before it.
  void FirstGestureFindsTheReportWhole() {
    memo_->setContextMenuPolicy(Qt::CustomContextMenu);  // no menu left open to wait on
    const QString report = LongReport(2'000);
    const int lines = 3 * 2'000 + 1;
    const QPoint at(5, 5);
    QMimeData dragged;
    dragged.setText(QStringLiteral("x"));
    const std::vector<std::pair<const char*, std::function<void()>>> gestures = {
        {"a key", [&] { QTest::keyClick(memo_, Qt::Key_Right); }},
        {"a click", [&] { QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, at); }},
        {"a double click", [&] { QTest::mouseDClick(memo_->viewport(), Qt::LeftButton, {}, at); }},
        {"a word from an input method",
         [&] {
           QInputMethodEvent word;
           word.setCommitString(QStringLiteral("é"));
           QApplication::sendEvent(memo_, &word);
         }},
        {"a drag coming in",
         [&] {
           QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
           QApplication::sendEvent(memo_->viewport(), &enter);
         }},
        {"the menu by the mouse",
         [&] {
           QContextMenuEvent menu(QContextMenuEvent::Mouse, at, memo_->viewport()->mapToGlobal(at));
           QApplication::sendEvent(memo_->viewport(), &menu);
         }},
        {"the menu by its key",
         [&] {
           QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, memo_->mapToGlobal(at));
           QApplication::sendEvent(memo_, &menu);
         }},
        {"Ctrl+Z from elsewhere in the window", [&] { memo_->UndoOrRedo(true); }},
        {"a read of the whole box", [&] { memo_->Whole(); }},
    };
    for (const auto& [gesture, make] : gestures) {
      memo_->ShowText(report);
      QVERIFY2(memo_->blockCount() < lines, gesture);
      make();
      QVERIFY2(memo_->blockCount() == lines, gesture);
    }
  }

  // An edit that reaches the document unseen, before the rest is in, is said; the rest still goes
  // in whole.
  void EditUnseenIsSaid() {
    const QString report = LongReport(2'000);
    memo_->ShowText(report);
    QTextCursor(memo_->document()).insertText(QStringLiteral("x"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("edited while")));
    QTRY_COMPARE(memo_->blockCount(), 3 * 2'000 + 1);
    QCOMPARE(ReadBack(*memo_), QStringLiteral("x") + report);
  }

  // Shown as an edit, a report replaces what the box shows, edits included, as one step that
  // Ctrl+Z takes back with the window's own; nothing older stays in the history.
  void ReportShownAsAnEdit() {
    QStringList passed;
    memo_->ShowText(QStringLiteral("old\n"));
    memo_->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo_, QStringLiteral("vu"));
    const QString edited = memo_->toPlainText();
    const QString report = LongReport(2'000);
    memo_->ShowText(report, new Step(passed));
    QVERIFY(!memo_->document()->isModified());
    QTest::keyClick(memo_, Qt::Key_Z, Qt::ControlModifier);  // the rest put in, then all undone
    QCOMPARE(memo_->toPlainText(), edited);
    QCOMPARE(passed, QStringList{QStringLiteral("undo")});
    QVERIFY(!memo_->document()->isUndoAvailable());
    QTest::keyClick(memo_, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(ReadBack(*memo_), report);
    QCOMPARE(passed, QStringList({QStringLiteral("undo"), QStringLiteral("redo")}));

    // Undone before the rest is in: nothing of it comes after.
    memo_->ShowText(QStringLiteral("short\n"));
    memo_->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo_, QStringLiteral("x"));
    memo_->ShowText(report, new Step(passed));
    memo_->UndoAll();
    QCOMPARE(memo_->toPlainText(), QStringLiteral("short\nx"));
    QTest::qWait(100);
    QCOMPARE(memo_->toPlainText(), QStringLiteral("short\nx"));
  }
};

QTEST_MAIN(MemoTest)
#include "memo_test.moc"
