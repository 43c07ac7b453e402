// The report box. A plain-text box like any other, except for what is pasted into it, for Enter
// and Tab, and for how a report is put in. The obvious gesture of a user who has just copied the
// list in Vadrino is to click the big white box and press Ctrl+V: the list must then be searched,
// not land in the box as if it were the report. Its lines are pairs of guardians: Enter breaks none
// of them, and a TAB typed into one would shift its columns in the spreadsheet. A report may have
// hundreds of thousands of lines, which the box takes about a microsecond and a half each to put
// in: it shows the first ones at once and takes the rest in while the window goes on.
#ifndef DURORUDI_UI_MEMO_H_
#define DURORUDI_UI_MEMO_H_

#include <QMimeData>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

class QAbstractUndoItem;

class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  /// Receives what was pasted or dropped into the box from outside it, instead of the box.
  using PasteHandler = std::function<void(const QMimeData& pasted)>;

  explicit TMemo(QWidget* parent = nullptr);

  /// Hands every paste (Ctrl+V, Shift+Insert, the menu's "Coller", a drop from another program) to
  /// `handler`. Text dragged within the box still moves as in any box.
  void SetPasteHandler(PasteHandler handler) { paste_handler_ = std::move(handler); }

  /// Hands Ctrl+Z (`undo`) and Ctrl+Y typed in the box to `handler`, which owns what the box's
  /// history holds beside its text.
  using UndoHandler = std::function<void(bool undo)>;
  void SetUndoHandler(UndoHandler handler) { undo_handler_ = std::move(handler); }

  /// Puts the report `text` in the box in place of what it shows, each character the box would
  /// take for a line break shown by a stand-in that the box's lines read back as that character
  /// (see `report_text.h`). Without `step`, not as an edit, and the box's history goes. With it, as
  /// one edit over what the box shows, which Ctrl+Z takes back with `step` (the box takes it), and
  /// the history before it goes unless `keep_history`. Its first lines show at once; the rest goes
  /// in a chunk at a time while the window goes on, or whole at anything the user does in the box.
  void ShowText(const QString& text, QAbstractUndoItem* step = nullptr, bool keep_history = false);

  /// Whether the history may keep the text shown now, replaced by one of `characters`: it holds
  /// every text it replaced, and a day of large reports shown again and again would fill memory.
  bool HistoryHasRoomFor(qsizetype characters) const;

  /// The document, whole: what is still to come of the text shown last put in first. Whatever
  /// reads the box whole, or edits it from outside, goes through here.
  QTextDocument& Whole();

  /// Ctrl+Z, or Ctrl+Y, from anywhere in the window: on the whole text.
  void UndoOrRedo(bool undo);

  /// Takes back every step of the box's history, dropping first what is still to come of the text
  /// shown last.
  void UndoAll();

  /// A line of the box on the screen: its block, and where it stands, in the viewport's
  /// coordinates.
  struct ShownLine {
    QTextBlock block;
    QRectF place;
  };
  /// The lines on the screen, from the top.
  std::vector<ShownLine> ShownLines() const;

  /// Leaves `width` pixels left of the text for `gutter`, a child of the box that shows something
  /// beside its lines (0: no room, and the gutter hidden).
  void SetGutter(QWidget* gutter, int width);
  int GutterWidth() const { return viewportMargins().left(); }

 protected:
  /// Everything the user does in the box puts the rest of the text in first: a key, a click, a
  /// word from an input method, a drag, the menu.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void dropEvent(QDropEvent* event) override;
  /// Enter inserts no line break (Ctrl+Enter does, as in any such box on Windows); Tab and
  /// Shift+Tab move the focus, as in a Windows memo that takes no tabs, and type nothing.
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  /// The rest of a report, put in a chunk at a time once its first lines show.
  struct Fill {
    QString shown;            // the whole text being put in, stand-ins and all
    QString copied;           // the same with the characters the stand-ins stand for
    qsizetype next = 0;       // where the rest starts: at a line break
    qsizetype put_in = 0;     // the characters the document holds: what was put in so far
    bool in_history = false;  // part of the edit that put the text in
  };

  /// Sets the document to `shown`, whose stand-ins stand for the characters of `copied`: not as an
  /// edit, and with no history.
  void SetText(const QString& shown, QStringView copied);
  /// Puts in whatever is still to come of the text shown last.
  void FinishText();
  /// Puts the next `lines` lines of the rest in.
  void FillSome(qsizetype lines);
  /// Drops the rest still to come, and the marks' cursors, which every line put in would move.
  void StopFill();

  /// Places the gutter beside the viewport, as high as it.
  void PlaceGutter();

  PasteHandler paste_handler_;
  UndoHandler undo_handler_;
  QWidget* gutter_ = nullptr;
  bool dropping_from_itself_ = false;
  std::optional<Fill> fill_;
  QTimer fill_timer_;
  qsizetype document_text_ = 0;  // the characters the document keeps, about: what was put in
};

#endif  // DURORUDI_UI_MEMO_H_
