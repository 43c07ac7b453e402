// The busy cursor, shown while an object of this type lives: a search or a measure of a large list
// takes seconds, and the user must see that the window works.
#ifndef DURORUDI_UI_WAIT_CURSOR_H_
#define DURORUDI_UI_WAIT_CURSOR_H_

#include <QGuiApplication>

class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

#endif  // DURORUDI_UI_WAIT_CURSOR_H_
