#include "ui/status_line.h"

#include <QPainter>
#include <QStyle>

QSize TStatusLine::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize TStatusLine::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

void TStatusLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  // As the label lays its text out: within the frame, past its margin and indent.
  const int inset = margin() + std::max(indent(), 0);
  const QRect room = contentsRect().adjusted(inset, margin(), -inset, -margin());
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
  style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                        shown, foregroundRole());
}
