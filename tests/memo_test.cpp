// The report box's own rules: what is pasted or dropped into it from outside goes to the window,
// which searches it; Enter breaks no line and Tab types nothing.
#include "ui/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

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
};

QTEST_MAIN(MemoTest)
#include "memo_test.moc"
