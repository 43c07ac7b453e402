// Where the window opens. The design places it at 248, 83 with a client area of 969 x 609, which
// with its frame takes about 985 x 650 pixels: more than a 1366 x 768 laptop screen leaves free at
// 125 % or 150 % scaling (1093 x 574 or 911 x 472 device-independent pixels above the task bar).
// There the window would open with its bottom, scroll bar included, under the task bar.
#ifndef DURORUDI_UI_SCREEN_FIT_H_
#define DURORUDI_UI_SCREEN_FIT_H_

#include <QList>
#include <QMargins>
#include <QRect>

/// The client area of a window whose design wants `design`, framed by `frame`, on a screen whose
/// free area is `available`: the design itself when it fits whole, else as much of it as fits,
/// moved only as far as needed to bring the frame within the free area.
QRect FitOnScreen(const QRect& design, const QMargins& frame, const QRect& available);

/// The width the tool bar is designed for: the design's client area.
inline constexpr int kToolBarDesignWidth = 969;

/// Where the tool bar's controls go in a tool bar `width` wide, from left to right, given their
/// places in the design (`design`, in a tool bar `kToolBarDesignWidth` wide) and the least width
/// each needs to show its caption whole: the design where it fits; else the gaps between the
/// controls shrink alike, then, where that is not enough, each control down to its least width.
/// A tool bar narrower than all the least widths side by side wraps: the controls at their least
/// widths, in rows `kToolBarRowHeight` apart. Only a tool bar narrower than one control cuts it.
QList<QRect> ToolBarPlaces(const QList<QRect>& design, const QList<int>& least_widths, int width);

/// How far apart the rows of a wrapped tool bar are.
inline constexpr int kToolBarRowHeight = 30;

/// The tool bar's least width: its widest control at its least width, with a gap on either side.
int ToolBarLeastWidth(const QList<int>& least_widths);

#endif  // DURORUDI_UI_SCREEN_FIT_H_
