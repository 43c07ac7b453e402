#include "ui/memo.h"

#include <QAbstractUndoItem>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "ui/report_text.h"

namespace {

// The first lines of a report, painted before the rest goes in; then the rest a chunk at a time.
constexpr qsizetype kFirstLines = 600;
constexpr qsizetype kLinesAtATime = 5'000;
constexpr int kPaintFirstMs = 20;

// The place of the line break that ends the first `lines` lines of `text` from `from`, or its end.
qsizetype AfterLines(QStringView text, qsizetype from, qsizetype lines) {
  for (qsizetype k = from; k < text.size(); ++k) {
    if (text[k] == u'\n' && --lines == 0) return k;
  }
  return text.size();
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  connect(&fill_timer_, &QTimer::timeout, this, [this] { FillSome(kLinesAtATime); });
  // The mouse, drags and the menu reach the box through its viewport; keys and input methods
  // through the box itself.
  installEventFilter(this);
  viewport()->installEventFilter(this);
}

bool TMemo::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::ContextMenu:
      FinishText();
      break;
    default:
      break;
  }
  return QPlainTextEdit::eventFilter(watched, event);
}

QTextDocument& TMemo::Whole() {
  FinishText();
  return *document();
}

void TMemo::UndoOrRedo(bool undo) {
  FinishText();
  if (undo) {
    this->undo();
  } else {
    redo();
  }
}

std::vector<TMemo::ShownLine> TMemo::ShownLines() const {
  std::vector<ShownLine> lines;
  const qreal bottom = viewport()->height();
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF place = blockBoundingGeometry(block).translated(contentOffset());
    if (place.top() > bottom) break;
    if (block.isVisible()) lines.push_back({block, place});
  }
  return lines;
}

void TMemo::SetGutter(QWidget* gutter, int width) {
  gutter_ = gutter;
  setViewportMargins(width, 0, 0, 0);
  gutter_->setVisible(width > 0);
  PlaceGutter();
}

void TMemo::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  PlaceGutter();
}

void TMemo::PlaceGutter() {
  if (gutter_ == nullptr) return;
  const QRect area = contentsRect();
  gutter_->setGeometry(area.left(), area.top(), viewportMargins().left(), viewport()->height());
}

bool TMemo::HistoryHasRoomFor(qsizetype characters) const {
  // Some 32 MB of text, or four times the report's own: a report of a few thousand pairs is shown
  // again a hundred times before its history goes.
  constexpr qsizetype kHistoryCharacters = 16'000'000;
  return document_text_ + characters <=
         std::max(kHistoryCharacters,
                  4 * std::max<qsizetype>(characters, document()->characterCount()));
}

void TMemo::ShowText(const QString& text, QAbstractUndoItem* step, bool keep_history) {
  StopFill();
  QTextDocument* document = this->document();
  const QString shown = WithStandIns(text);
  const qsizetype first = AfterLines(shown, 0, kFirstLines);
  if (step != nullptr) {
    // The document keeps every text put into it until it is set anew, a report per search, and
    // its history holds on to the text replaced: set anew with the text it shows once it keeps
    // more than twice that, so that a day of searches keeps at most three reports' text.
    // Kept, the history holds the text replaced with the steps before it.
    if (!keep_history && document_text_ > 2 * document->characterCount()) {
      QString kept_shown, kept_copied;
      for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin()) {
          kept_shown += u'\n';
          kept_copied += u'\n';
        }
        kept_shown += block.text();
        kept_copied += CopiedLine(block);
      }
      SetText(kept_shown, kept_copied);
    } else if (!keep_history) {
      // Off and on again: the history goes.
      document->setUndoRedoEnabled(false);
      document->setUndoRedoEnabled(true);
    }
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(shown.first(first));
    document_text_ += first;
    MarkStandIns(*document, QStringView(text).first(first));
    document->appendUndoItem(step);
    cursor.endEditBlock();
    moveCursor(QTextCursor::Start);
  } else {
    SetText(shown.first(first), QStringView(text).first(first));
  }
  if (first < shown.size()) {
    fill_ = Fill{shown, text, first, document->characterCount() - 1, step != nullptr};
    // The first lines painted first, before the window takes the next chunk.
    fill_timer_.start(kPaintFirstMs);
  }
  document->setModified(false);
}

void TMemo::FinishText() {
  if (fill_) FillSome(fill_->shown.size());
}

void TMemo::UndoAll() {
  StopFill();
  while (document()->isUndoAvailable()) document()->undo();
}

void TMemo::SetText(const QString& shown, QStringView copied) {
  QTextDocument* document = this->document();
  // The document itself, set once, whole: the box's own setPlainText sets a format over all of it
  // once more, and appending pair by pair would lay it out again for every pair.
  document->setUndoRedoEnabled(false);
  document->setPlainText(shown);
  MarkStandIns(*document, copied);
  document->setUndoRedoEnabled(true);
  document_text_ = shown.size();
  moveCursor(QTextCursor::Start);
}

void TMemo::FillSome(qsizetype lines) {
  if (!fill_) return;
  QTextDocument* document = this->document();
  const qsizetype next = fill_->next;
  const qsizetype end = AfterLines(fill_->shown, next + 1, lines);
  // The marks hold cursors that every line put in would move; the window places them anew after.
  setExtraSelections({});
  QTextCursor cursor(document);
  cursor.movePosition(QTextCursor::End);
  // The rest goes at the document's end, the stand-ins marked from there: that holds while the
  // document holds exactly what was put in so far, which everything that reads or edits the box
  // keeps by going through `Whole`. Were anything to edit it unseen, the rest still goes in whole,
  // its stand-ins marked where they stand, and the slip is said where a test sees it.
  const qsizetype at = cursor.position();
  if (at != fill_->put_in) {
    qWarning("TMemo: the report box was edited while its report was still going in");
  }
  if (fill_->in_history) {
    cursor.joinPreviousEditBlock();
  } else {
    document->setUndoRedoEnabled(false);
  }
  cursor.insertText(fill_->shown.sliced(next, end - next));
  MarkStandIns(*document, QStringView(fill_->copied).sliced(next, end - next), at);
  if (fill_->in_history) {
    cursor.endEditBlock();
  } else {
    document->setUndoRedoEnabled(true);
  }
  document->setModified(false);
  document_text_ += end - next;
  fill_->next = end;
  fill_->put_in = document->characterCount() - 1;
  if (end == fill_->shown.size()) {
    fill_.reset();
    fill_timer_.stop();
  } else {
    fill_timer_.setInterval(0);
  }
}

void TMemo::StopFill() {
  fill_.reset();
  fill_timer_.stop();
  // A report of thousands of lines spent a third of its showing moving the marks' cursors.
  setExtraSelections({});
}

void TMemo::insertFromMimeData(const QMimeData* source) {
  if (paste_handler_ && source != nullptr && !dropping_from_itself_) {
    paste_handler_(*source);
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter) {
    if (event->modifiers() & Qt::ControlModifier) insertPlainText(QStringLiteral("\n"));
    event->accept();
    return;
  }
  // Shift+F10 opens the box's menu, as Windows' own boxes do and as the Menu key does here; the
  // platform does not turn it into a menu event everywhere.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    const QPoint at = cursorRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
    QApplication::sendEvent(this, &menu);
    event->accept();
    return;
  }
  // Ctrl+Z and Ctrl+Y pass over judgments and views as well as typing: the history's owner decides.
  if (undo_handler_) {
    const bool undo = event->matches(QKeySequence::Undo);
    if (undo || event->matches(QKeySequence::Redo) ||
        (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
      undo_handler_(undo);
      event->accept();
      return;
    }
  }
  // Here only where the focus found nowhere else to go, or with Ctrl: the box would take the TAB
  // itself.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TMemo::dropEvent(QDropEvent* event) {
  // The box's own text dragged to another place in it is an edit, not a list to search.
  dropping_from_itself_ = event->source() == this || event->source() == viewport();
  QPlainTextEdit::dropEvent(event);
  dropping_from_itself_ = false;
}
