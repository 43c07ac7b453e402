#include "ui/memo.h"

#include <QDropEvent>
#include <QKeyEvent>

void TMemo::insertFromMimeData(const QMimeData* source) {
  if (paste_handler_ && source != nullptr && !dropping_from_itself_) {
    paste_handler_(*source);
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
  BeforeUserInput();
  QPlainTextEdit::inputMethodEvent(event);
}

void TMemo::mousePressEvent(QMouseEvent* event) {
  BeforeUserInput();
  QPlainTextEdit::mousePressEvent(event);
}

void TMemo::dragEnterEvent(QDragEnterEvent* event) {
  BeforeUserInput();
  QPlainTextEdit::dragEnterEvent(event);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  BeforeUserInput();
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter) {
    if (event->modifiers() & Qt::ControlModifier) insertPlainText(QStringLiteral("\n"));
    event->accept();
    return;
  }
  // Here only where the focus found nowhere else to go, or with Ctrl: the box would take the TAB
  // itself.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TMemo::dropEvent(QDropEvent* event) {
  // The box's own text dragged to another place in it is an edit, not a list to search.
  dropping_from_itself_ = event->source() == this || event->source() == viewport();
  QPlainTextEdit::dropEvent(event);
  dropping_from_itself_ = false;
}
