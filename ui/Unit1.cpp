#include "ui/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTextBlock>
#include <QTextOption>
#include <QTimer>
#include <exception>
#include <functional>
#include <new>
#include <tuple>

#include "ui/report_html.h"
#include "ui/save_report.h"
#include "ui/screen_fit.h"
#include "ui/status_text.h"
#include "ui/wait_cursor.h"
#include "ui_Unit1.h"

namespace {

// The design's place and client area.
const QRect kDesignGeometry(248, 83, 969, 609);

// A Windows 10 frame at 100 %, the usual case, for placing the window before its real frame is
// known.
const QMargins kUsualFrame(8, 31, 8, 8);

// The design's font, "MS Sans Serif" at a height in pixels, or the nearest sans-serif where it is
// missing (everywhere but old Windows).
QFont DesignFont(int pixel_height) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_height);
  return font;
}

// Line breaks as the clipboard of each system hands them back: the comparison ignores CR.
QString WithoutCarriageReturns(QString text) { return text.remove(u'\r'); }

// Whether `text` is `copied` (which holds no CR), but for CRs: without copying `text`, since a
// paste holds a list of up to a hundred megabytes.
bool SameButForCarriageReturns(QStringView text, QStringView copied) {
  if (text.size() < copied.size()) return false;
  qsizetype k = 0;
  for (const QChar c : text) {
    if (c == u'\r') continue;
    if (k == copied.size() || c != copied[k]) return false;
    ++k;
  }
  return k == copied.size();
}

}  // namespace

const QString TForm1::kReportFormat = QStringLiteral("application/x-durorudi-report");
const QString TForm1::kWideSetting = QStringLiteral("recherche-elargie");

WindowSearch TForm1::FindDuplicatesIn(const std::string& list, bool wide) {
  return WindowReport(list, kWindowLimits, wide);
}

TForm1::TForm1(Search search, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), search_(std::move(search)) {
  ui_->setupUi(this);
  for (const QWidget* control : ToolBarControls()) tool_bar_design_.append(control->geometry());
  // uic keeps only the size of a top-level form; the design also places its client area.
  setGeometry(kDesignGeometry);
  FitOnItsScreen();
  setFont(DesignFont(11));
  for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4}) {
    label->setFont(DesignFont(19));
    label->adjustSize();  // as wide as its caption
  }
  // The help keeps its layout in a smaller window and scrolls instead, so nothing is cut off
  // unseen.
  ui_->Panel2->setMinimumSize(ui_->Panel2->childrenRect().bottomRight().x() + 8,
                              ui_->Panel2->childrenRect().bottom() + 8);
  SetStatus(FirstStatus());
  ui_->Memo2->installEventFilter(this);
  // Tool-bar buttons take no focus, so typing always goes to the report box.
  ui_->Memo2->setFocus();

  // Each command from the keyboard too, without touching the design's captions: the key is told in
  // the button's tooltip. A hidden button's key does nothing, so the help still leaves only itself.
  const struct {
    QToolButton* button;
    QKeySequence key;
    QString what;
  } commands[] = {
      {ui_->SpeedButton1, QKeySequence(Qt::Key_F5),
       QStringLiteral("Coller la liste copi\u00e9e dans Vadrino et chercher les doublons")},
      {ui_->SpeedButton2, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
       QStringLiteral("Copier les paires de doublons, \u00e0 coller dans un tableur")},
      {ui_->SpeedButton3, QKeySequence(Qt::Key_F1), QStringLiteral("Afficher ou masquer l'aide")},
  };
  for (const auto& command : commands) {
    command.button->setShortcut(command.key);
    command.button->setToolTip(QStringLiteral("%1 (%2)").arg(
        command.what, command.key.toString(QKeySequence::NativeText)));
  }

  // Unchecked at first; then as the user left it.
  ui_->CheckBox1->setChecked(QSettings().value(kWideSetting, false).toBool());
  connect(ui_->CheckBox1, &QCheckBox::toggled, this, [this](bool wide) {
    RunCommand([this, wide] {
      QSettings().setValue(kWideSetting, wide);
      if (searched_) SearchHeldList();
    });
  });
  // Queued: the box asks for a repaint in the middle of an edit, while the document still holds
  // on to the cursors of the marks; replacing them then would leave it with freed ones.
  connect(
      ui_->Memo2, &QPlainTextEdit::updateRequest, this, [this] { HighlightShownPairs(); },
      Qt::QueuedConnection);
  // An edit may break a pair or make one whole again: the marks are placed anew once it is done.
  connect(ui_->Memo2->document(), &QTextDocument::contentsChanged, this, [this] {
    highlighted_ = {-1, -1};
    QMetaObject::invokeMethod(
        this, [this] { HighlightShownPairs(); }, Qt::QueuedConnection);
  });
  ui_->Memo2->SetPasteHandler([this](const QMimeData& pasted) { PasteAndSearch(&pasted); });
  ui_->Memo2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_->Memo2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowMemoMenu(pos); });

  connect(ui_->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(ui_->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(ui_->SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

TForm1::~TForm1() {
  // The controls are deleted after this part of the form is gone: nothing they signal while they
  // go (the report box repaints as it closes) may reach it, nor any event they are sent.
  for (QObject* child : findChildren<QObject*>()) {
    child->disconnect(this);
    child->removeEventFilter(this);
  }
  ui_->Memo2->SetPasteHandler(nullptr);
}

void TForm1::SpeedButton1Click() { PasteAndSearch(QApplication::clipboard()->mimeData()); }

void TForm1::PasteAndSearch(const QMimeData* pasted) {
  RunCommand([this, pasted] {
    const QString text = pasted != nullptr && pasted->hasText() ? pasted->text() : QString();
    // The report this window copied is still there: searching it would list nonsense pairs and lose
    // the report, so both stay as they are.
    if (pasted != nullptr && !text.isEmpty() &&
        (pasted->hasFormat(kReportFormat) ||
         (!last_copied_.isEmpty() && SameButForCarriageReturns(text, last_copied_)))) {
      // Kept only if the box still shows it: the user may have emptied or changed the box since.
      const std::unique_ptr<QTextDocument> without_set_aside = CopiedDocument();
      const QString shown = WithoutCarriageReturns(
          ClipboardText(without_set_aside ? *without_set_aside : *ui_->Memo2->document()));
      const bool kept = !shown.isEmpty() && SameButForCarriageReturns(text, shown);
      SearchOutcome outcome;
      outcome.kind =
          kept ? SearchOutcome::Kind::kOwnReport : SearchOutcome::Kind::kOwnReportNotShown;
      SetStatus(SearchStatus(outcome));
      return;
    }
    memo1_ = ListBytes(text);
    SearchHeldList();
  });
}

void TForm1::SearchHeldList() {
  SearchOutcome outcome;
  outcome.wide = ui_->CheckBox1->isChecked();
  outcome.edits_replaced = ui_->Memo2->document()->isModified();
  try {
    WindowSearch found;
    {
      // A large list takes seconds, during which the window cannot answer: say so with the cursor.
      const WaitCursor wait_cursor;
      found = search_(memo1_, outcome.wide);
      shown_set_aside_ = ShowReport(found);
      outcome.set_aside = shown_set_aside_;
      shown_search_ = std::move(found);
    }
    const WindowSearch& shown = shown_search_;
    outcome.kind = memo1_.empty()     ? SearchOutcome::Kind::kNoText
                   : !shown.list_like ? SearchOutcome::Kind::kNotAList
                                      : SearchOutcome::Kind::kSearched;
    outcome.guardians = shown.guardians;
    outcome.pairs = shown.pairs;
    outcome.header_guardian = QString::fromStdString(shown.header_guardian);
    outcome.set_aside_unreadable = set_aside_.unreadable();
  } catch (const ReportTooLarge& refused) {
    shown_search_ = WindowSearch();
    shown_set_aside_ = ShowReport(shown_search_);
    outcome.kind = SearchOutcome::Kind::kTooLarge;
    outcome.guardians = refused.guardians();
    outcome.pairs = refused.pairs();
    outcome.more = refused.more();
    SetStatus(SearchStatus(outcome));
    searched_ = true;
    OfferToSaveReport(refused);
    refused_status_ = ui_->StatusBar1->text();
    return;  // nothing shown to copy: the copy button stays as it was
  }
  searched_ = true;
  refused_status_.clear();
  ui_->SpeedButton2->setEnabled(true);
  SetStatus(SearchStatus(outcome));
}

void TForm1::SpeedButton2Click() {
  RunCommand([this] {
    const std::unique_ptr<QTextDocument> without_set_aside = CopiedDocument();
    const QTextDocument& memo = without_set_aside ? *without_set_aside : *ui_->Memo2->document();
    const QString text = ClipboardText(memo);
    // As a Windows edit box with nothing selected: an empty report copies nothing, so the list the
    // user copied in Vadrino stays on the clipboard.
    if (text.isEmpty()) {
      // After a refusal the box is empty because the report was too large, not because there is
      // no pair: the refusal stays said.
      SetStatus(refused_status_.isEmpty() ? CopyStatus(0, 0)
                                          : refused_status_ + u' ' + CopyAfterRefusalStatus());
      return;
    }
    auto* data = new QMimeData;
    data->setText(text);
    // A spreadsheet pastes the table rather than the text, each cell kept as the list had it.
    const std::optional<QString> table = ReportHtml(memo, shown_pairs_);
    if (table) data->setHtml(*table);
    data->setData(kReportFormat, QByteArrayLiteral("1"));
    QApplication::clipboard()->setMimeData(data);
    last_copied_ = WithoutCarriageReturns(text);
    SetStatus(CopyStatus(PairCount(memo), ClipboardLineCount(memo), table.has_value()));
  });
}

void TForm1::SpeedButton3Click() {
  RunCommand([this] {
    const bool help = ui_->ScrollBox1->isHidden();
    ui_->ScrollBox1->setVisible(help);
    // Hidden, not merely covered: no key typed while the help is read may change the report unseen.
    ui_->Memo2->setVisible(!help);
    ui_->SpeedButton1->setVisible(!help);
    ui_->SpeedButton2->setVisible(!help);
    ui_->CheckBox1->setVisible(!help);
    // A new caption takes the button's key away (it would look for an & in it): give it back.
    const QKeySequence key = ui_->SpeedButton3->shortcut();
    ui_->SpeedButton3->setText(help ? QStringLiteral("Quitter Aide")
                                    : QStringLiteral("Afficher Aide"));
    ui_->SpeedButton3->setShortcut(key);
    if (!help) ui_->Memo2->setFocus();
  });
}

std::uint64_t TForm1::ShowReport(const WindowSearch& found) {
  QString report = MemoText(found.report);
  std::vector<bool> wide_only = found.wide_only;
  std::uint64_t set_aside = 0;
  if (!set_aside_.empty()) {
    // The pairs set aside leave the report, unless asked for (and then greyed).
    QString kept;
    std::vector<bool> kept_wide_only;
    qsizetype start = 0;
    for (const bool wide : found.wide_only) {
      const qsizetype first_end = report.indexOf(u'\n', start);
      const qsizetype second_end = report.indexOf(u'\n', first_end + 1);
      if (first_end < 0 || second_end < 0) break;
      const bool aside = set_aside_.Contains(
          QStringView(report).sliced(start, first_end - start),
          QStringView(report).sliced(first_end + 1, second_end - first_end - 1));
      set_aside += aside;
      if (!aside || show_set_aside_) {
        if (!kept.isEmpty()) kept += u'\n';
        kept += QStringView(report).sliced(start, second_end + 1 - start);
        kept_wide_only.push_back(wide);
      }
      start = second_end + 2;
    }
    report = std::move(kept);
    wide_only = std::move(kept_wide_only);
  }
  const QString text = WithStandIns(report);
  QTextDocument* document = ui_->Memo2->document();
  // Edits, or an earlier report that Ctrl+Z would bring back: replaced as an edit, undoable, and
  // the pairs of the earlier reports still known, so that what comes back is marked as before.
  const bool undoable = document->isModified() || document->isUndoAvailable();
  if (!undoable) shown_pairs_.Clear();
  qsizetype start = 0;
  for (const bool wide : wide_only) {
    // Each pair is two lines and an empty one.
    const qsizetype first_end = text.indexOf(u'\n', start);
    const qsizetype second_end = text.indexOf(u'\n', first_end + 1);
    if (first_end < 0 || second_end < 0) break;
    shown_pairs_.Add(QStringView(text).sliced(start, first_end - start),
                     QStringView(text).sliced(first_end + 1, second_end - first_end - 1), wide);
    start = second_end + 2;
  }
  // Tab stops that fit the widest field of each column: a long surname would otherwise push the
  // rest of its line one column to the right of the lines around it.
  CharacterWidths widths(ui_->Memo2->font());
  QTextOption option = document->defaultTextOption();
  option.setTabArray(ColumnTabStops(text, std::ref(widths), 2 * widths(u' ')));
  document->setDefaultTextOption(option);
  highlighted_ = {-1, -1};
  if (undoable) {
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    MarkStandIns(*document, report);
    cursor.endEditBlock();
    ui_->Memo2->moveCursor(QTextCursor::Start);
  } else {
    // Set once, whole: appending pair by pair would lay the box out again for every pair.
    ui_->Memo2->setPlainText(text);
    // Part of showing the report, not an edit to undo.
    document->setUndoRedoEnabled(false);
    MarkStandIns(*document, report);
    document->setUndoRedoEnabled(true);
  }
  document->setModified(false);
  HighlightShownPairs();
  return set_aside;
}

bool TForm1::IsSetAside(const QTextBlock& first) const {
  return !set_aside_.empty() && set_aside_.Contains(CopiedLine(first), CopiedLine(first.next()));
}

std::unique_ptr<QTextDocument> TForm1::CopiedDocument() const {
  const QTextDocument* memo = ui_->Memo2->document();
  if (!show_set_aside_ || set_aside_.empty()) return nullptr;
  std::unique_ptr<QTextDocument> copied(memo->clone());
  // From the end, so that the places still to remove stay where they were.
  QList<std::pair<int, int>> removed;  // where each pair set aside and its empty line start and end
  for (QTextBlock block = copied->begin(); block.isValid(); block = block.next()) {
    if (!StartsAPair(block) || !IsSetAside(block)) continue;
    const QTextBlock after = block.next().next();  // the empty line, or a note typed there
    if (after.isValid() && after.length() == 1 && after.next().isValid()) {
      removed.append({block.position(), after.next().position()});
    } else if (after.isValid() && after.length() == 1) {
      // The last pair: the line break before it goes, the empty line stays last.
      removed.append({std::max(block.position() - 1, 0), after.position() - 1});
    } else {
      removed.append({block.position(), block.next().position() + block.next().length()});
    }
  }
  for (auto it = removed.crbegin(); it != removed.crend(); ++it) {
    QTextCursor cursor(copied.get());
    cursor.setPosition(it->first);
    cursor.setPosition(it->second, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  return copied;
}

void TForm1::ShowMemoMenu(const QPoint& pos) {
  QPlainTextEdit* memo = ui_->Memo2;
  const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu(pos));
  menu->addSeparator();
  // The pair of the line clicked: its first line, or the one before.
  QTextBlock block = memo->cursorForPosition(pos).block();
  if (!StartsAPair(block)) block = block.previous();
  const bool a_pair = block.isValid() && StartsAPair(block) &&
                      shown_pairs_.WideOnly(block.text(), block.next().text()).has_value();
  const bool aside = a_pair && IsSetAside(block);
  QAction* judge = menu->addAction(aside ? QStringLiteral("C'est un doublon")
                                         : QStringLiteral("Ce n'est pas un doublon"));
  judge->setEnabled(a_pair);
  QAction* show = menu->addAction(
      show_set_aside_ ? QStringLiteral("Masquer les paires \u00e9cart\u00e9es")
                      : QStringLiteral("Afficher les paires \u00e9cart\u00e9es (%1)")
                            .arg(FrenchNumber(shown_set_aside_)));
  show->setEnabled(show_set_aside_ || shown_set_aside_ > 0);
  QAction* forget = menu->addAction(QStringLiteral("Oublier les paires \u00e9cart\u00e9es"));
  forget->setEnabled(!set_aside_.empty());
  const QAction* chosen = menu->exec(memo->viewport()->mapToGlobal(pos));
  if (chosen == nullptr) return;
  RunCommand([&] {
    QString failure;
    SetAsideChange change;
    if (chosen == judge) {
      const QString first = CopiedLine(block), second = CopiedLine(block.next());
      const bool written = aside ? set_aside_.TakeBack(first, second, failure)
                                 : set_aside_.SetAside(first, second, failure);
      if (written) failure.clear();
      change = aside ? SetAsideChange::kTakenBack : SetAsideChange::kSetAside;
    } else if (chosen == show) {
      show_set_aside_ = !show_set_aside_;
      change = show_set_aside_ ? SetAsideChange::kShown : SetAsideChange::kHidden;
    } else if (chosen == forget) {
      if (QMessageBox::question(
              this, QApplication::applicationName(),
              QStringLiteral("Oublier les %1\u00a0? Elles seront de nouveau montr\u00e9es \u00e0 "
                             "chaque recherche.")
                  .arg(Counted(set_aside_.size(), QStringLiteral("paire \u00e9cart\u00e9e"),
                               QStringLiteral("paires \u00e9cart\u00e9es"))),
              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
      }
      if (set_aside_.Forget(failure)) failure.clear();
      show_set_aside_ = false;
      change = SetAsideChange::kForgotten;
    } else {
      return;  // one of the box's own entries, done by the box
    }
    shown_set_aside_ = ShowReport(shown_search_);
    SetStatus(SetAsideStatus(change, failure));
  });
}

void TForm1::HighlightShownPairs() {
  QPlainTextEdit* memo = ui_->Memo2;
  const int first = memo->cursorForPosition(QPoint(0, 0)).blockNumber();
  const int last = memo->cursorForPosition(QPoint(0, memo->viewport()->height())).blockNumber();
  // Setting the highlights asks for a repaint, which comes back here: only a scroll, an edit or a
  // new report makes new ones.
  if (std::pair(first, last) == highlighted_) return;
  highlighted_ = {first, last};
  QList<QTextEdit::ExtraSelection> marks;
  QTextCharFormat differs;
  differs.setForeground(QColor(kDifferingColour));
  QTextCharFormat tint;
  tint.setBackground(QColor(kWideOnlyTint));
  tint.setProperty(QTextFormat::FullWidthSelection, true);
  QTextCharFormat set_aside;
  set_aside.setForeground(QColor(kSetAsideColour));
  set_aside.setProperty(QTextFormat::FullWidthSelection, true);
  // From the line before the first shown: it may start a pair whose second line is shown.
  QTextBlock block = memo->document()->findBlockByNumber(std::max(first - 1, 0));
  for (; block.isValid() && block.blockNumber() <= last; block = block.next()) {
    if (!StartsAPair(block)) continue;
    const QTextBlock second = block.next();
    const QString first_line = block.text();
    const QString second_line = second.text();
    const std::optional<bool> wide_only = shown_pairs_.WideOnly(first_line, second_line);
    if (!wide_only) continue;  // edited, or put together by an edit: no pair of the search
    if (show_set_aside_ && IsSetAside(block)) {
      for (const QTextBlock& line : {block, second}) marks.append({QTextCursor(line), set_aside});
      continue;
    }
    if (*wide_only) {
      for (const QTextBlock& line : {block, second}) marks.append({QTextCursor(line), tint});
    }
    const std::vector<bool> columns = DifferingColumns(first_line, second_line);
    for (const auto& [line, text] :
         {std::pair(block, first_line), std::pair(second, second_line)}) {
      qsizetype start = 0;
      for (const bool column_differs : columns) {
        if (start > text.size()) break;
        qsizetype end = text.indexOf(u'\t', start);
        if (end < 0) end = text.size();
        if (column_differs && end > start) {
          QTextCursor cursor(line);
          cursor.setPosition(line.position() + static_cast<int>(start));
          cursor.setPosition(line.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
          marks.append({cursor, differs});
        }
        start = end + 1;
      }
    }
  }
  memo->setExtraSelections(marks);
}

void TForm1::OfferToSaveReport(const ReportTooLarge& refused) {
  SaveWholeReport(
      this, refused, memo1_, ui_->CheckBox1->isChecked(),
      [this](const QString& status) { SetStatus(status); }, ui_->StatusBar1->text());
}

void TForm1::FitOnItsScreen() {
  const QScreen* screen = QGuiApplication::screenAt(kDesignGeometry.topLeft());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The real frame once the window system has framed the window; the usual one until then.
  const QRect frame_geometry = frameGeometry();
  QMargins frame(geometry().left() - frame_geometry.left(), geometry().top() - frame_geometry.top(),
                 frame_geometry.right() - geometry().right(),
                 frame_geometry.bottom() - geometry().bottom());
  if (frame.isNull()) frame = kUsualFrame;
  QRect available = screen->availableGeometry();
  // At 125 % or 150 % a screen's width and height in device-independent pixels are rounded: one
  // pixel less keeps the last device pixel of the frame on the screen.
  const qreal ratio = screen->devicePixelRatio();
  if (ratio != static_cast<int>(ratio)) available.adjust(0, 0, -1, -1);
  const QRect fitted = FitOnScreen(kDesignGeometry, frame, available);
  if (fitted != geometry()) setGeometry(fitted);
}

std::array<QWidget*, 4> TForm1::ToolBarControls() const {
  return {ui_->SpeedButton1, ui_->SpeedButton3, ui_->SpeedButton2, ui_->CheckBox1};
}

void TForm1::PlaceToolBar() {
  const std::array<QWidget*, 4> controls = ToolBarControls();
  QList<int> least_widths;
  for (const QWidget* control : controls) least_widths.append(control->sizeHint().width());
  const QList<QRect> places = ToolBarPlaces(tool_bar_design_, least_widths, ui_->Panel1->width());
  for (qsizetype k = 0; k < places.size(); ++k) controls[k]->setGeometry(places[k]);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceToolBar();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (fitted_) return;
  fitted_ = true;
  // The window manager frames the window a moment after it is shown; place it again then, with the
  // frame it really has.
  QTimer::singleShot(250, this, [this] { FitOnItsScreen(); });
}

void TForm1::SetStatus(const QString& status) {
  ui_->StatusBar1->setText(status);
  // The line is as wide as the window: a long sentence in a narrow window is read whole here.
  ui_->StatusBar1->setToolTip(status);
}

void TForm1::RunCommand(const std::function<void()>& command) {
  QString message;
  try {
    command();
    return;
  } catch (const std::bad_alloc&) {
    message = QStringLiteral("M\u00e9moire insuffisante.");
  } catch (const std::exception& failure) {
    message = QString::fromUtf8(failure.what());
  } catch (...) {
    message = QStringLiteral("Erreur inconnue.");
  }
  SetStatus(message);
  QMessageBox::critical(this, QApplication::applicationName(), message);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The report box takes no line break from Enter, as a box whose lines are pairs should;
  // Ctrl+Enter still inserts one, as in any such box on Windows.
  if (watched == ui_->Memo2 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && !(key->modifiers() & Qt::ControlModifier)) return true;
    if (enter) {
      ui_->Memo2->insertPlainText(QStringLiteral("\n"));
      return true;
    }
    // Tab moves the focus, as in a Windows memo that takes no tabs; where there is nowhere else to
    // go, the box would take the TAB itself and shift a guardian's columns in the spreadsheet.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
