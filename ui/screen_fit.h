// Where the window opens. The design places it at 248, 83 with a client area of 969 x 609, which
// with its frame takes about 985 x 650 pixels: more than a 1366 x 768 laptop screen leaves free at
// 125 % or 150 % scaling (1093 x 574 or 911 x 472 device-independent pixels above the task bar).
// There the window would open with its bottom, scroll bar included, under the task bar.
#ifndef DURORUDI_UI_SCREEN_FIT_H_
#define DURORUDI_UI_SCREEN_FIT_H_

#include <QMargins>
#include <QRect>

/// The client area of a window whose design wants `design`, framed by `frame`, on a screen whose
/// free area is `available`: the design itself when it fits whole, else as much of it as fits,
/// moved only as far as needed to bring the frame within the free area.
QRect FitOnScreen(const QRect& design, const QMargins& frame, const QRect& available);

#endif  // DURORUDI_UI_SCREEN_FIT_H_
