// The report box. A plain-text box like any other, except for what is pasted into it and for Enter
// and Tab. The obvious gesture of a user who has just copied the list in Vadrino is to click the
// big white box and press Ctrl+V: the list must then be searched, not land in the box as if it were
// the report. Its lines are pairs of guardians: Enter breaks none of them, and a TAB typed into one
// would shift its columns in the spreadsheet.
#ifndef DURORUDI_UI_MEMO_H_
#define DURORUDI_UI_MEMO_H_

#include <QMimeData>
#include <QPlainTextEdit>
#include <functional>

class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  /// Receives what was pasted or dropped into the box from outside it, instead of the box.
  using PasteHandler = std::function<void(const QMimeData& pasted)>;

  explicit TMemo(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

  /// Hands every paste (Ctrl+V, Shift+Insert, the menu's "Coller", a drop from another program) to
  /// `handler`. Text dragged within the box still moves as in any box.
  void SetPasteHandler(PasteHandler handler) { paste_handler_ = std::move(handler); }

  /// Calls `before` ahead of whatever the user does in the box with the keyboard or the mouse, and
  /// ahead of a drag entering it: the window puts the rest of a large report in first.
  void SetBeforeUserInput(std::function<void()> before) { before_user_input_ = std::move(before); }

 protected:
  void insertFromMimeData(const QMimeData* source) override;
  void dropEvent(QDropEvent* event) override;
  /// Enter inserts no line break (Ctrl+Enter does, as in any such box on Windows); Tab and
  /// Shift+Tab move the focus, as in a Windows memo that takes no tabs, and type nothing.
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;

 private:
  void BeforeUserInput() {
    if (before_user_input_) before_user_input_();
  }

  PasteHandler paste_handler_;
  std::function<void()> before_user_input_;
  bool dropping_from_itself_ = false;
};

#endif  // DURORUDI_UI_MEMO_H_
