#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <tuple>

#include "durorudi_version.h"
#include "ui/report_html.h"
#include "ui/report_marks.h"
#include "ui/report_text.h"
#include "ui/save_report.h"
#include "ui/screen_fit.h"
#include "ui/settings.h"
#include "ui/status_text.h"
#include "ui/wait_cursor.h"
#include "ui_Unit1.h"

namespace {

// The design's place and client area.
const QRect kDesignGeometry(248, 83, 969, 609);

// The design's tool bar: 41 pixels high, its controls ending 33 pixels down.
constexpr int kToolBarDesignHeight = 41;

// Lists of more characters than this are searched beside, the window painting meanwhile: about
// 200,000 guardians, whose search takes a tenth of a second; a smaller list is done before a
// repaint would show.
constexpr qsizetype kSearchedBeside = 16'000'000;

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

}  // namespace

const QString TForm1::kReportFormat = QStringLiteral("application/x-durorudi-report");

WindowSearch TForm1::FindDuplicatesIn(QStringView list, bool wide) {
  return WindowReport(list, kWindowLimits, wide);
}

TForm1::TForm1(Search search, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), search_(std::move(search)) {
  ui_->setupUi(this);
  LayOutAsDesigned();
  MakeReportBox();
  MakeActions();
  ConnectControls();
}

void TForm1::LayOutAsDesigned() {
  for (const QWidget* control : ToolBarControls()) tool_bar_design_.append(control->geometry());
  // uic keeps only the size of a top-level form; the design also places its client area.
  setGeometry(kDesignGeometry);
  FitOnItsScreen();
  setFont(DesignFont(11));
  for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4}) {
    label->setFont(DesignFont(19));
    label->adjustSize();  // as wide as its caption
  }
  // The version, from the one place every copy of it comes from, for whoever asks which one runs.
  ui_->Label7->setText(ui_->Label7->text().arg(QStringLiteral(DURORUDI_VERSION)));
  for (QLabel* label : {ui_->Label5, ui_->Label8, ui_->Label6, ui_->Label7}) label->adjustSize();
  // The help keeps the design's layout where it fits; in a narrower window its lines wrap, and its
  // pictures scroll, so nothing is cut off unseen.
  for (QWidget* item : {static_cast<QWidget*>(ui_->Label4), static_cast<QWidget*>(ui_->Image2),
                        static_cast<QWidget*>(ui_->Label1), static_cast<QWidget*>(ui_->Image1),
                        static_cast<QWidget*>(ui_->Label2), static_cast<QWidget*>(ui_->Label3),
                        static_cast<QWidget*>(ui_->Label5), static_cast<QWidget*>(ui_->Label8),
                        static_cast<QWidget*>(ui_->Label6), static_cast<QWidget*>(ui_->Label7)}) {
    help_design_.append({item, item->geometry()});
    if (auto* label = qobject_cast<QLabel*>(item); label != nullptr && label->pixmap().isNull()) {
      label->setWordWrap(true);
    }
  }
  LayOutHelp(kDesignGeometry.width());
}

void TForm1::MakeReportBox() {
  box_ = std::make_unique<ReportBox>(
      *ui_->Memo2, set_aside_,
      [this](const QString& status, const QString& tip) { SetStatus(status, tip); },
      [this](const ReportBox::View& view, const QString& status, const QString& tip) {
        // The list and the check box it was searched with come back with it.
        memo1_ = view.list;
        if (ui_->CheckBox1->isChecked() != view.wide) {
          const QSignalBlocker quiet(ui_->CheckBox1);
          ui_->CheckBox1->setChecked(view.wide);
          settings::SetWideSearch(view.wide);
        }
        // So does the order its pairs were shown in, for the next search.
        if (settings::ByCertainty() != view.by_certainty)
          settings::SetByCertainty(view.by_certainty);
        SetStatus(status, tip);
      },
      [this] { return ui_->StatusBar1->text(); }, FirstStatus());
  memo1_ = box_->view().list;
  SetStatus(FirstStatus());
  // Tool-bar buttons take no focus, so typing always goes to the report box.
  ui_->Memo2->setFocus();
}

void TForm1::MakeActions() {
  // Each command is an action, from the keyboard too, anywhere in the window: its key is told in
  // its tool tip, and the tool bar's buttons show the design's captions.
  const auto command = [this](QToolButton* button, const QList<QKeySequence>& keys,
                              const QString& what, const std::function<void()>& run) {
    auto* action = new QAction(button != nullptr ? button->text() : what, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(what, keys.front().toString(QKeySequence::NativeText)));
    addAction(action);
    if (button != nullptr) button->setDefaultAction(action);
    connect(action, &QAction::triggered, this, run);
    return action;
  };
  paste_action_ =
      command(ui_->SpeedButton1, {QKeySequence(Qt::Key_F5)},
              QStringLiteral("Coller la liste copi\u00e9e dans Vadrino et chercher les doublons"),
              [this] { SpeedButton1Click(); });
  copy_action_ =
      command(ui_->SpeedButton2, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
              QStringLiteral("Copier les paires de doublons, \u00e0 coller dans un tableur"),
              [this] { SpeedButton2Click(); });
  help_action_ =
      command(ui_->SpeedButton3, {QKeySequence(Qt::Key_F1)},
              QStringLiteral("Afficher ou masquer l'aide"), [this] { SpeedButton3Click(); });
  // Undo and redo from anywhere in the window: after a click on the check box, the Ctrl+Z the
  // status offers still works. Where the report box has the focus it takes its own keys first;
  // Ctrl+Y, the Windows habit, is not one of them everywhere.
  undo_action_ = command(nullptr, {QKeySequence::Undo}, QStringLiteral("Annuler"),
                         [this] { box_->UndoOrRedo(true); });
  redo_action_ = command(
      nullptr, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
      QStringLiteral("R\u00e9tablir"), [this] { box_->UndoOrRedo(false); });
  UpdateCommands();
}

void TForm1::ConnectControls() {
  // Unchecked at first; then as the user left it.
  ui_->CheckBox1->setChecked(settings::WideSearch());
  connect(ui_->CheckBox1, &QCheckBox::toggled, this, [this](bool wide) {
    RunCommand([this, wide] {
      const QString not_kept = settings::SetWideSearch(wide);
      if (searched_) SearchHeldList();
      if (!not_kept.isEmpty()) SetStatus(ui_->StatusBar1->text() + u' ' + not_kept);
    });
  });
  ui_->Memo2->SetPasteHandler([this](const QMimeData& pasted) { PasteAndSearch(&pasted); });
  ui_->Memo2->SetUndoHandler([this](bool undo) { box_->UndoOrRedo(undo); });
  ui_->Memo2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_->Memo2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowMemoMenu(pos); });
}

TForm1::~TForm1() {
  // The box's undo steps call back into the form: gone before the form is.
  box_.reset();
  // The controls are deleted after this part of the form is gone: nothing they signal while they
  // go (the report box repaints as it closes) may reach it, nor any event they are sent.
  for (QObject* child : findChildren<QObject*>()) {
    child->disconnect(this);
    child->removeEventFilter(this);
  }
  ui_->Memo2->SetPasteHandler(nullptr);
  ui_->Memo2->SetUndoHandler(nullptr);
}

void TForm1::SpeedButton1Click() { PasteAndSearch(QApplication::clipboard()->mimeData()); }

void TForm1::PasteAndSearch(const QMimeData* pasted) {
  RunCommand([this, pasted] {
    const QString text = pasted != nullptr && pasted->hasText() ? pasted->text() : QString();
    const PastedReport own =
        OwnReport(text, pasted != nullptr && pasted->hasFormat(kReportFormat), last_copied_,
                  [this] { return ClipboardText(box_->Copied().lines); });
    if (own != PastedReport::kNotOurs) {
      // The report this window copied is still there: searching it would list nonsense pairs and
      // lose the report, so both stay as they are.
      SearchOutcome outcome;
      outcome.kind = own == PastedReport::kShown ? SearchOutcome::Kind::kOwnReport
                                                 : SearchOutcome::Kind::kOwnReportNotShown;
      SetStatus(SearchStatus(outcome));
      return;
    }
    SearchList(std::make_shared<const QString>(text));
  });
}

void TForm1::SearchHeldList() { SearchList(memo1_); }

WindowSearch TForm1::Searched(const QString& list, bool wide) {
  const WaitCursor wait_cursor;
  SetStatus(SearchingStatus());
  ui_->StatusBar1->repaint();
  // Grouped by verdict, the report needs every pair weighed before it shows.
  const bool by_certainty = settings::ByCertainty();
  const auto search = [&] {
    WindowSearch found = search_(list, wide);
    if (by_certainty && !found.verdicts->ready && !found.report.empty()) {
      found.verdicts->ready = WeighReport(list, found);
    }
    return found;
  };
  if (list.size() < kSearchedBeside) return search();
  searching_ = true;
  std::future<WindowSearch> found = std::async(std::launch::async, search);
  // The window repaints and takes the timers' events, not the user's: no second command starts
  // while this one runs.
  while (found.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  searching_ = false;
  return found.get();
}

void TForm1::SearchList(std::shared_ptr<const QString> list) {
  const bool wide = ui_->CheckBox1->isChecked();
  const bool edited = ui_->Memo2->document()->isModified();
  // What the box holds stays where nothing new replaces it.
  const bool box_holds_a_report = searched_ && !ui_->Memo2->document()->isEmpty();
  // Another window may have set pairs aside since.
  set_aside_.Reload();
  std::shared_ptr<ReportBox::View> view;
  QString text;
  SearchOutcome outcome;
  try {
    auto found = std::make_shared<const WindowSearch>(Searched(*list, wide));
    outcome = OutcomeOf(*found, list->isEmpty());
    if (outcome.kind != SearchOutcome::Kind::kSearched) {
      outcome.report_kept = box_holds_a_report;
      SetStatus(SearchStatus(outcome));
      return;
    }
    std::tie(view, text) =
        box_->MakeView(list, wide, found, false, settings::ByCertainty(), outcome.set_aside);
  } catch (const ReportTooLarge& refused) {
    outcome = OutcomeOf(refused);
    outcome.wide = wide;
    outcome.report_kept = box_holds_a_report;
    SetStatus(SearchStatus(outcome));
    OfferToSaveReport(refused, *list, wide);
    refused_status_ = ui_->StatusBar1->text();
    return;
  } catch (...) {
    SetStatus(box_->view().status, box_->view().status_tip);
    throw;
  }
  memo1_ = list;
  outcome.wide = wide;
  outcome.set_aside_unreadable = set_aside_.unreadable();
  outcome.set_aside_skipped = set_aside_.skipped_lines();
  view->status_no_undo = SearchStatus(outcome);
  outcome.edits_replaced = edited;
  view->status = SearchStatus(outcome);
  box_->Show(view, text);
  searched_ = true;
  refused_status_.clear();
  UpdateCommands();
}

void TForm1::SpeedButton2Click() { CopyReport(false); }

void TForm1::CopyReport(bool with_verdicts) {
  RunCommand([this, with_verdicts] {
    const BoxReading box = with_verdicts ? box_->WithVerdicts(box_->Copied()) : box_->Copied();
    if (box.lines.isEmpty()) {
      // Nothing to copy: the clipboard keeps what was there, the list copied in Vadrino perhaps.
      SetStatus(refused_status_.isEmpty()
                    ? CopyStatus(0, 0)
                    : QStringLiteral("%1 %2").arg(refused_status_, CopyAfterRefusalStatus()));
      return;
    }
    const QString text = ClipboardText(box.lines);
    auto* data = new QMimeData;
    data->setText(text);
    // Spreadsheets paste the table in preference to the text, each cell kept as text.
    const std::optional<QString> table = ReportHtml(box);
    if (table) data->setHtml(*table);
    data->setData(kReportFormat, QByteArray());
    QApplication::clipboard()->setMimeData(data);
    // Nothing left selected: one stray key would replace the whole report.
    QTextCursor cursor = ui_->Memo2->textCursor();
    cursor.clearSelection();
    ui_->Memo2->setTextCursor(cursor);
    last_copied_ = text;
    SetStatus(CopyStatus(box.pairs.size(), static_cast<std::uint64_t>(box.lines.size()),
                         table.has_value(), with_verdicts,
                         table ? CellsCalcRespaces(box.lines) : 0));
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
    help_action_->setText(help ? QStringLiteral("Quitter Aide") : QStringLiteral("Afficher Aide"));
    UpdateCommands();
    if (!help) ui_->Memo2->setFocus();
  });
}

void TForm1::ShowMemoMenu(const QPoint& pos) {
  {
    // Its entries for the verdicts need them all: weighed now where they are still on their way.
    const WaitCursor wait_cursor;
    box_->WeighNow();
  }
  QPlainTextEdit* memo = ui_->Memo2;
  const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu(pos));
  // Its Annuler and Rétablir pass over judgments and views too: the box's history decides.
  for (QAction* entry : menu->actions()) {
    const bool undo = entry->objectName() == QLatin1String("edit-undo");
    if (!undo && entry->objectName() != QLatin1String("edit-redo")) continue;
    QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
    connect(entry, &QAction::triggered, this, [this, undo] { box_->UndoOrRedo(undo); });
  }
  // The window's own commands, as the tool bar shows them, with their keys and their state.
  menu->addSeparator();
  menu->addAction(paste_action_);
  menu->addAction(copy_action_);
  menu->addSeparator();
  // The pair of the line clicked, either of its lines.
  AddSetAsideEntries(*menu, PairOf(memo->cursorForPosition(pos).block(), *box_->view().known));
  // What the other columns say, where the list has such columns.
  if (box_->Verdicts() != nullptr) {
    menu->addSeparator();
    AddVerdictEntries(*menu);
  }
  menu->exec(memo->viewport()->mapToGlobal(pos));
}

QAction* TForm1::AddEntry(QMenu& menu, const QString& text, bool enabled,
                          std::function<void()> run) {
  QAction* entry = menu.addAction(text);
  entry->setEnabled(enabled);
  connect(entry, &QAction::triggered, this, [this, run = std::move(run)] { RunCommand(run); });
  return entry;
}

void TForm1::AddSetAsideEntries(QMenu& menu, const QTextBlock& pair) {
  const bool a_pair = pair.isValid();
  const QString first = a_pair ? CopiedLine(pair) : QString();
  const QString second = a_pair ? CopiedLine(pair.next()) : QString();
  if (a_pair && set_aside_.Contains(first, second)) {
    // Taken back from the pairs shown greyed: it stays where it is, now marked as a pair to deal
    // with.
    AddEntry(menu, SetAsideMenuText(SetAsideMenuEntry::kTakeBack), true,
             [this, first, second] { box_->TakeBack(first, second); });
  } else {
    AddEntry(menu, SetAsideMenuText(SetAsideMenuEntry::kSetAside), a_pair,
             [this, first, second] { box_->SetAside(first, second); });
  }
  const ReportBox::View& view = box_->view();
  const bool shown = view.show_set_aside;
  const std::uint64_t in_report = box_->SetAsideIn(view);
  AddEntry(menu,
           shown ? SetAsideMenuText(SetAsideMenuEntry::kHide)
                 : SetAsideMenuText(SetAsideMenuEntry::kShow, in_report),
           shown || in_report > 0, [this, shown, by_certainty = view.by_certainty] {
             const auto said = [](bool show) {
               return SetAsideStatus(show ? SetAsideChange::kShown : SetAsideChange::kHidden);
             };
             box_->ShowAgain(!shown, by_certainty, said(!shown), QString(), true, said(shown));
           });
  AddEntry(menu, SetAsideMenuText(SetAsideMenuEntry::kForget), !set_aside_.empty(),
           [this, by_certainty = view.by_certainty] {
             if (QMessageBox::question(
                     this, QApplication::applicationName(), ForgetQuestion(set_aside_.size()),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
               return;
             }
             const SetAsidePairs::Written written = set_aside_.Forget();
             // What was forgotten cannot come back, and no step before may set a pair aside
             // again.
             const QString status = SetAsideStatus(SetAsideChange::kForgotten, written);
             box_->ShowAgain(false, by_certainty, status, StatusToolTip(status, written.failure),
                             false);
           });
}

void TForm1::AddVerdictEntries(QMenu& menu) {
  const ReportBox::View& view = box_->view();
  QAction* order = AddEntry(
      menu, VerdictMenuText(VerdictMenuEntry::kByCertainty), true,
      [this, shown = view.show_set_aside, by_certainty = !view.by_certainty] {
        QString status = OrderStatus(by_certainty);
        if (const QString unkept = settings::SetByCertainty(by_certainty); !unkept.isEmpty()) {
          status += u' ' + unkept;
        }
        box_->ShowAgain(shown, by_certainty, status, QString(), true, OrderStatus(!by_certainty));
      });
  order->setCheckable(true);
  order->setChecked(view.by_certainty);
  // The copy says its own failure, as the button's does.
  connect(menu.addAction(VerdictMenuText(VerdictMenuEntry::kCopyWithVerdicts)), &QAction::triggered,
          this, [this] { CopyReport(true); });
  std::vector<SetAsidePairs::LinePair> two_people =
      box_->PairsJudged(durorudi::Verdict::kDifferent);
  AddEntry(menu, VerdictMenuText(VerdictMenuEntry::kSetAsideTwoPeople, two_people.size()),
           !two_people.empty(), [this, two_people] {
             if (QMessageBox::question(
                     this, QApplication::applicationName(), TwoPeopleQuestion(two_people.size()),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
               box_->SetAside(two_people);
             }
           });
}

void TForm1::OfferToSaveReport(const ReportTooLarge& refused, const QString& list, bool wide) {
  SaveWholeReport(
      this, refused, list, wide, box_->SetAsideLeftOut(),
      [this](const QString& status, const QString& tip) { SetStatus(status, tip); },
      ui_->StatusBar1->text());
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
  int bottom = 0;
  for (qsizetype k = 0; k < places.size(); ++k) {
    controls[k]->setGeometry(places[k]);
    bottom = std::max(bottom, places[k].bottom() + 1);
  }
  // A wrapped tool bar grows by its rows; the window never gets narrower than its widest control.
  const int height = std::max(kToolBarDesignHeight, bottom + kToolBarDesignHeight - 33);
  if (ui_->Panel1->height() != height) ui_->Panel1->setFixedHeight(height);
  setMinimumWidth(ToolBarLeastWidth(least_widths));
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceToolBar();
  LayOutHelp(width() - ui_->ScrollBox1->verticalScrollBar()->sizeHint().width());
}

void TForm1::LayOutHelp(int width) {
  constexpr int kMargin = 8;
  // Below the last line, the window's edge: the help fits the design's window whole.
  constexpr int kBottomMargin = 4;
  int moved_down = 0, right = 0, bottom = 0;
  for (const auto& [item, design] : help_design_) {
    QRect place = design.translated(0, moved_down);
    if (const auto* label = qobject_cast<const QLabel*>(item);
        label != nullptr && label->wordWrap()) {
      // As wide as its caption on one line where that fits, as the design has it.
      const int room = std::max(100, width - design.left() - kMargin);
      place.setWidth(std::min(design.width(), room));
      place.setHeight(std::max(design.height(), label->heightForWidth(place.width())));
      moved_down += place.height() - design.height();
    }
    item->setGeometry(place);
    right = std::max(right, place.right() + 1);
    bottom = std::max(bottom, place.bottom() + 1);
  }
  ui_->Panel2->setMinimumSize(right + kMargin, bottom + kBottomMargin);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (fitted_) return;
  fitted_ = true;
  // The window manager frames the window a moment after it is shown; place it again then, with the
  // frame it really has.
  QTimer::singleShot(250, this, [this] { FitOnItsScreen(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (searching_ || (ui_->Memo2->document()->isModified() &&
                     QMessageBox::question(this, QApplication::applicationName(), CloseQuestion(),
                                           QMessageBox::Yes | QMessageBox::No,
                                           QMessageBox::No) != QMessageBox::Yes)) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void TForm1::UpdateCommands() {
  // While the help hides the report, no key may change it unseen; the help leaves only itself.
  const bool report_shown = ui_->ScrollBox1->isHidden();
  paste_action_->setEnabled(report_shown);
  copy_action_->setEnabled(report_shown && searched_);
  undo_action_->setEnabled(report_shown);
  redo_action_->setEnabled(report_shown);
}

void TForm1::SetStatus(const QString& status, const QString& tip) {
  ui_->StatusBar1->setText(status);
  // The line is as wide as the window: a long sentence in a narrow window is read whole here.
  ui_->StatusBar1->setToolTip(tip.isEmpty() ? status : tip);
}

void TForm1::RunCommand(const std::function<void()>& command) {
  QString message;
  try {
    command();
    return;
  } catch (...) {
    message = FailureSentence(std::current_exception());
  }
  SetStatus(message);
  QMessageBox::critical(this, QApplication::applicationName(), message);
}
