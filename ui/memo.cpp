#include "ui/memo.h"

#include <QDropEvent>

void TMemo::insertFromMimeData(const QMimeData* source) {
  if (paste_handler_ && source != nullptr && !dropping_from_itself_) {
    paste_handler_(*source);
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

void TMemo::dropEvent(QDropEvent* event) {
  // The box's own text dragged to another place in it is an edit, not a list to search.
  dropping_from_itself_ = event->source() == this || event->source() == viewport();
  QPlainTextEdit::dropEvent(event);
  dropping_from_itself_ = false;
}
