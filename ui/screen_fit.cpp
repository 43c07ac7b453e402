#include "ui/screen_fit.h"

#include <algorithm>

QRect FitOnScreen(const QRect& design, const QMargins& frame, const QRect& available) {
  const QRect inside = available.marginsRemoved(frame);  // where the client area may lie
  if (inside.contains(design)) return design;
  QRect fitted(design.topLeft(), design.size().boundedTo(inside.size()));
  fitted.moveLeft(std::clamp(fitted.left(), inside.left(), inside.right() - fitted.width() + 1));
  fitted.moveTop(std::clamp(fitted.top(), inside.top(), inside.bottom() - fitted.height() + 1));
  return fitted;
}
