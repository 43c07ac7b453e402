// The status line under the report. A sentence longer than the window is cut with "…" where the
// line ends, its tool tip holding it whole: a plain label would ask the window to be as wide as
// its sentence, and a long one (a list pasted without its header, at 150 % on a laptop) pushed the
// window's edge, its scroll bar and its close button off the screen.
#ifndef DURORUDI_UI_STATUS_LINE_H_
#define DURORUDI_UI_STATUS_LINE_H_

#include <QLabel>

class TStatusLine : public QLabel {
  Q_OBJECT

 public:
  explicit TStatusLine(QWidget* parent = nullptr) : QLabel(parent) {}

  /// As narrow as the window wants it: the sentence gives way, not the window.
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

#endif  // DURORUDI_UI_STATUS_LINE_H_
