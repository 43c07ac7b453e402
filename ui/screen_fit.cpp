#include "ui/screen_fit.h"

#include <algorithm>
#include <cmath>

QRect FitOnScreen(const QRect& design, const QMargins& frame, const QRect& available) {
  const QRect inside = available.marginsRemoved(frame);  // where the client area may lie
  if (inside.contains(design)) return design;
  QRect fitted(design.topLeft(), design.size().boundedTo(inside.size()));
  fitted.moveLeft(std::clamp(fitted.left(), inside.left(), inside.right() - fitted.width() + 1));
  fitted.moveTop(std::clamp(fitted.top(), inside.top(), inside.bottom() - fitted.height() + 1));
  return fitted;
}

QList<QRect> ToolBarPlaces(const QList<QRect>& design, const QList<int>& least_widths, int width) {
  if (design.isEmpty() || width >= kToolBarDesignWidth) return design;
  // The gaps: before the first control, between each two, and after the last.
  QList<int> gaps;
  int previous_end = 0;
  for (const QRect& place : design) {
    gaps.append(place.left() - previous_end);
    previous_end = place.right() + 1;
  }
  gaps.append(kToolBarDesignWidth - previous_end);
  constexpr int kLeastGap = 4;
  int design_widths = 0, design_gaps = 0;
  for (const QRect& place : design) design_widths += place.width();
  for (const int gap : gaps) design_gaps += gap;
  const int least_gaps = kLeastGap * static_cast<int>(gaps.size());
  int least_row = least_gaps;
  for (qsizetype k = 0; k < design.size(); ++k) least_row += least_widths.value(k);
  if (width < least_row) {
    // Too narrow for one row, as at 150 % in half a laptop's screen: the controls wrap, each at its
    // least width, a row under the other.
    QList<QRect> places;
    int x = 0, row = 0;
    for (qsizetype k = 0; k < design.size(); ++k) {
      const int control = least_widths.value(k);
      if (x > 0 && x + kLeastGap + control + kLeastGap > width) {
        ++row;
        x = 0;
      }
      x += kLeastGap;
      places.append(
          QRect(x, design[k].top() + row * kToolBarRowHeight, control, design[k].height()));
      x += control;
    }
    return places;
  }

  QList<int> widths;
  for (const QRect& place : design) widths.append(place.width());
  int room_for_gaps = width - design_widths;
  if (room_for_gaps < least_gaps) {
    // Each control gives up the same share of what it can spare beyond its caption.
    int spare = 0;
    for (qsizetype k = 0; k < design.size(); ++k) {
      spare += std::max(0, design[k].width() - least_widths.value(k));
    }
    const int wanted = least_gaps - room_for_gaps;
    const double share = spare > 0 ? std::min(1.0, static_cast<double>(wanted) / spare) : 0.0;
    room_for_gaps = width;
    for (qsizetype k = 0; k < design.size(); ++k) {
      const int can_spare = std::max(0, design[k].width() - least_widths.value(k));
      widths[k] -= static_cast<int>(std::ceil(can_spare * share));
      room_for_gaps -= widths[k];
    }
  }
  // Every gap keeps its least width; what room is left is shared as the design shares it.
  const int extra = std::max(0, room_for_gaps - least_gaps);
  QList<QRect> places;
  int x = 0;
  for (qsizetype k = 0; k < design.size(); ++k) {
    const int gap = kLeastGap + extra * gaps[k] / design_gaps;
    x += gap;
    places.append(QRect(x, design[k].top(), widths[k], design[k].height()));
    x += widths[k];
  }
  return places;
}

int ToolBarLeastWidth(const QList<int>& least_widths) {
  int widest = 0;
  for (const int width : least_widths) widest = std::max(widest, width);
  return widest + 2 * 4;
}
