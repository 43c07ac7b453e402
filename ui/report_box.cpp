#include "ui/report_box.h"

#include <QAbstractUndoItem>
#include <QColor>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <set>
#include <vector>

#include "ui/keep_hint.h"
#include "ui/report_marks.h"
#include "ui/report_text.h"
#include "ui/status_text.h"

namespace {

// A step of the box's undo history that is not the box's text: what must be done when Ctrl+Z, or
// Ctrl+Y, passes over it.
class ViewStep : public QAbstractUndoItem {
 public:
  explicit ViewStep(std::function<void(bool undo)> step) : step_(std::move(step)) {}
  void undo() override { step_(true); }
  void redo() override { step_(false); }

 private:
  std::function<void(bool undo)> step_;
};

// Marks `document` as holding no typed edit from its history's present step on. Qt moves the
// history's clean point only where the flag changes: already down, it would keep the old one, and
// Ctrl+Z on typing after a judgment would count as typing again.
void MarkUntyped(QTextDocument& document) {
  document.setModified(true);
  document.setModified(false);
}

}  // namespace

ReportBox::ReportBox(TMemo& memo, SetAsidePairs& set_aside, Say say, Shown shown,
                     StatusNow status_now, const QString& first_status)
    : QObject(nullptr),
      memo_(memo),
      set_aside_(set_aside),
      say_(std::move(say)),
      shown_(std::move(shown)),
      status_now_(std::move(status_now)),
      gutter_(new VerdictGutter(memo,
                                [this](const QTextBlock& block) { return GutterPairAt(block); })) {
  memo_.SetGutter(gutter_, 0);
  memo_.viewport()->installEventFilter(this);
  // Queued, as the marks are: the cursor moves in the middle of an edit too.
  connect(
      &memo_, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateVerdicts(); },
      Qt::QueuedConnection);
  // Nothing searched yet: an empty report, which Ctrl+Z may come back to.
  auto nothing = std::make_shared<View>();
  nothing->list = std::make_shared<const QString>();
  nothing->found = std::make_shared<const WindowSearch>();
  nothing->known = std::make_shared<const ShownPairs>();
  nothing->status = first_status;
  view_ = nothing;
  weigh_timer_.setSingleShot(true);
  connect(&weigh_timer_, &QTimer::timeout, this, [this] { WeighShownPairs(); });
  wider_timer_.setInterval(20);
  connect(&wider_timer_, &QTimer::timeout, this, [this] { CountedWider(); });
  wider_rest_.setSingleShot(true);
  wider_rest_.setInterval(250);
  connect(&wider_rest_, &QTimer::timeout, this, [this] { StartWider(); });
  // Queued: the box asks for a repaint in the middle of an edit, while the document still holds
  // on to the cursors of the marks; replacing them then would leave it with freed ones.
  connect(
      &memo_, &QPlainTextEdit::updateRequest, this, [this] { MarkShownPairs(); },
      Qt::QueuedConnection);
  // An edit may break a pair or make one whole again: the marks are placed anew once it is done.
  connect(memo_.document(), &QTextDocument::contentsChanged, this, [this] { MarkAgain(); });
}

ReportBox::~ReportBox() {
  // The box's undo steps call back into this: gone before it is.
  memo_.document()->clearUndoRedoStacks();
}

std::pair<std::shared_ptr<ReportBox::View>, QString> ReportBox::MakeView(
    std::shared_ptr<const QString> list, bool wide, std::shared_ptr<const WindowSearch> found,
    bool show_set_aside, bool by_certainty, std::uint64_t& set_aside) const {
  auto view = std::make_shared<View>();
  view->list = std::move(list);
  view->wide = wide;
  view->known = std::make_shared<const ShownPairs>(found->report);
  view->show_set_aside = show_set_aside;
  view->by_certainty = by_certainty;
  const ReportPairs& report = found->report;
  const std::shared_ptr<const PairVerdicts>& verdicts = found->verdicts->ready;
  std::vector<std::size_t> order;
  if (by_certainty && verdicts && verdicts->weighable() && verdicts->size() == report.size()) {
    order = verdicts->ByCertainty();
  }
  const std::vector<std::size_t>* in_order = order.empty() ? nullptr : &order;
  set_aside = 0;
  QString text;
  if (set_aside_.empty()) {
    text = report.Text(nullptr, in_order);
  } else {
    text = report.Text(
        [&](std::size_t pair) {
          const bool aside = set_aside_.Contains(report.First(pair), report.Second(pair));
          set_aside += aside;
          return !aside || show_set_aside;
        },
        in_order);
  }
  view->found = std::move(found);
  // Tab stops that fit the widest field of each column: a long surname would otherwise push the
  // rest of its line one column to the right of the lines around it.
  CharacterWidths widths(memo_.font());
  view->tab_stops = ColumnTabStops(WithStandIns(text), widths, 2 * widths(u' '));
  return {std::move(view), std::move(text)};
}

void ReportBox::Show(std::shared_ptr<const View> view, const QString& text) {
  const bool edited = memo_.document()->isModified();
  // The last edited report is one Ctrl+Z behind the unedited report shown: brought back first, so
  // that it stays one Ctrl+Z behind the new one, and nothing older is kept.
  const bool edited_behind = !edited && !behind_token_.expired();
  std::shared_ptr<const View> before = view_;
  if (edited_behind) {
    before = behind_;
    replaying_ = true;
    memo_.UndoAll();
    replaying_ = false;
  }
  behind_.reset();

  QTextOption option = memo_.document()->defaultTextOption();
  option.setTabArray(view->tab_stops);
  memo_.document()->setDefaultTextOption(option);
  marked_ = {-1, -1};
  if (edited || edited_behind) {
    auto token = std::make_shared<int>();
    behind_token_ = token;
    behind_ = before;
    // Where the edited report stood, for Ctrl+Z; where the new one stands, for Ctrl+Y.
    auto places = std::make_shared<std::array<std::pair<int, int>, 2>>();
    (*places)[0] = Place();
    memo_.ShowText(text, new ViewStep([this, before, view, token, places](bool undo) {
                     if (replaying_) return;
                     (*places)[undo ? 1 : 0] = place_before_;
                     const auto [scroll, cursor] = (*places)[undo ? 0 : 1];
                     // The edited report keeps its edits: it counts as typed into.
                     passed_ = Passed{.view = undo ? before : view,
                                      .restored = undo,
                                      .modified = undo,
                                      .scroll = scroll,
                                      .cursor = cursor};
                   }));
  } else {
    // Part of showing the report, not an edit to undo.
    memo_.ShowText(text);
  }
  Apply(view, view->status, view->status_tip);
  MarkShownPairs();
}

void ReportBox::ShowInHistory(std::shared_ptr<const View> view, const QString& text,
                              const QString& undone) {
  std::shared_ptr<const View> before = view_;
  const QString done = ShownAgainStatus(false, view->status);
  auto places = std::make_shared<std::array<std::pair<int, int>, 2>>();
  (*places)[0] = Place();
  marked_ = {-1, -1};
  memo_.ShowText(text, new ViewStep([this, before, view, places, done, undone](bool undo) {
                   if (replaying_) return;
                   (*places)[undo ? 1 : 0] = place_before_;
                   const auto [scroll, cursor] = (*places)[undo ? 0 : 1];
                   // Both sides are views of a report that was not typed into.
                   passed_ = Passed{.view = undo ? before : view,
                                    .status = undo ? undone : done,
                                    .modified = false,
                                    .scroll = scroll,
                                    .cursor = cursor};
                 }),
                 true);
  Apply(view, view->status, view->status_tip);
  MarkShownPairs();
}

void ReportBox::ShowAgain(bool show_set_aside, bool by_certainty, const QString& status,
                          const QString& tip, bool undoable, const QString& undone) {
  std::uint64_t set_aside = 0;
  auto [view, text] =
      MakeView(view_->list, view_->wide, view_->found, show_set_aside, by_certainty, set_aside);
  view->says_verdicts = false;
  view->status = status;
  view->status_tip = tip;
  // A report typed into is replaced as any edited report is, which Ctrl+Z brings back whole.
  if (undoable && !memo_.document()->isModified() && memo_.HistoryHasRoomFor(text.size())) {
    ShowInHistory(std::move(view), text, ShownAgainStatus(true, undone));
    return;
  }
  Show(std::move(view), text);
}

void ReportBox::Apply(std::shared_ptr<const View> view, const QString& status, const QString& tip) {
  QTextDocument* document = memo_.document();
  QTextOption option = document->defaultTextOption();
  if (option.tabArray() != view->tab_stops) {
    option.setTabArray(view->tab_stops);
    document->setDefaultTextOption(option);
  }
  // A search no longer shown lets go of its lines: a million guardians' take some 100 MB, and the
  // weighing reads the list anew should Ctrl+Z bring it back.
  if (view->found != view_->found) StopWeighing(view_->found);
  view_ = std::move(view);
  said_base_ = status;
  said_tip_ = tip;
  said_ = StatusOf(*view_, status);
  shown_(*view_, said_, said_tip_);
  MarkAgain();
  UpdateVerdicts();
  // A timer's, not a posted call: after the paint the report's first lines are waiting for.
  weigh_timer_.start(1);
  CountWider();
}

QString ReportBox::StatusOf(const View& view, const QString& status) const {
  if (!view.says_verdicts) return status;
  QString said = status;
  const std::shared_ptr<const PairVerdicts>& verdicts = view.found->verdicts->ready;
  if (verdicts && verdicts->weighable() && verdicts->size() > 0) {
    said += VerdictCountsStatus(verdicts->Counts());
  }
  if (const std::optional<WiderAdds>& wider = view.found->verdicts->wider; wider && !view.wide) {
    said += WiderAddsStatus(wider->pairs, wider->same);
  }
  return said;
}

bool ReportBox::WiderToCount() const {
  const std::shared_ptr<const WindowSearch>& found = view_->found;
  if (view_->wide || !found->list_like || found->verdicts->wider) return false;
  // After the verdicts, which the user reads first.
  return found->verdicts->ready || found->report.empty();
}

void ReportBox::CountWider() {
  // Once the window has been at rest a moment: a search right after would share the cores with it.
  if (WiderToCount()) wider_rest_.start();
}

void ReportBox::StartWider() {
  if (wider_.valid() || !WiderToCount()) return;
  const std::shared_ptr<const WindowSearch>& found = view_->found;
  wider_found_ = found;
  wider_ = std::async(std::launch::async, [list = view_->list] { return WiderSearchAdds(*list); });
  wider_timer_.start();
}

void ReportBox::CountedWider() {
  if (!wider_.valid() || wider_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  wider_timer_.stop();
  const std::shared_ptr<const WindowSearch> found = std::move(wider_found_);
  wider_found_.reset();
  try {
    found->verdicts->wider = wider_.get();
  } catch (...) {
    // Short of memory: the status goes without it.
    wider_ = {};
    return;
  }
  if (view_->found == found && status_now_() == said_) {
    said_ = StatusOf(*view_, said_base_);
    say_(said_, said_tip_);
  }
  CountWider();
}

void ReportBox::WeighShownPairs() {
  // On the window's thread, a batch of pairs at each turn of the timer, the user's events taken
  // between: the window waits no longer than while the rest of the report goes in, and what it
  // shows is only ever touched by it.
  constexpr auto kTurn = std::chrono::milliseconds(8);
  const std::shared_ptr<const WindowSearch> found = view_->found;
  if (found->verdicts->ready || found->report.empty() || view_->list->isEmpty()) return;
  std::shared_ptr<const PairVerdicts> verdicts;
  try {
    // A view no longer shown has had its weighing stopped already.
    if (weighing_found_ != found) {
      weighing_ =
          std::make_unique<ReportWeighing>(*view_->list, found->report, found->verdicts->searched);
      weighing_found_ = found;
    }
    verdicts = weighing_->Go(kTurn);
  } catch (...) {
    // Short of memory: the report stands without its verdicts.
    StopWeighing(found);
    return;
  }
  if (!verdicts) {
    weigh_timer_.start(0);
    return;
  }
  StopWeighing(found);
  Weighed(found, std::move(verdicts));
}

void ReportBox::StopWeighing(const std::shared_ptr<const WindowSearch>& found) {
  if (!found) return;
  if (weighing_found_ == found) {
    weighing_.reset();
    weighing_found_.reset();
  }
  found->verdicts->searched.reset();
}

void ReportBox::Weighed(const std::shared_ptr<const WindowSearch>& found,
                        std::shared_ptr<const PairVerdicts> verdicts) {
  found->verdicts->ready = std::move(verdicts);
  if (view_->found != found) return;
  UpdateVerdicts();
  CountWider();
  // Said again with the counts, unless the status line has said something else since.
  if (status_now_() == said_) {
    said_ = StatusOf(*view_, said_base_);
    say_(said_, said_tip_);
  }
}

void ReportBox::WeighNow() {
  const std::shared_ptr<const WindowSearch>& found = view_->found;
  if (found->verdicts->ready || found->report.empty()) return;
  found->verdicts->ready =
      weighing_found_ == found ? weighing_->Finish() : WeighReport(*view_->list, *found);
  StopWeighing(found);
  UpdateVerdicts();
  CountWider();
}

const PairVerdicts* ReportBox::Verdicts() const {
  const std::shared_ptr<const PairVerdicts>& verdicts = view_->found->verdicts->ready;
  return verdicts && verdicts->weighable() ? verdicts.get() : nullptr;
}

const PairVerdicts::Pair* ReportBox::VerdictOf(QStringView first, QStringView second) const {
  const PairVerdicts* verdicts = Verdicts();
  if (verdicts == nullptr) return nullptr;
  const std::optional<std::size_t> index = view_->known->Index(first, second);
  if (!index || *index >= verdicts->size()) return nullptr;
  return &(*verdicts)[*index];
}

std::optional<VerdictGutter::ShownPair> ReportBox::WeighedPair(const QTextBlock& first_line) const {
  if (Verdicts() == nullptr || !first_line.isValid()) return std::nullopt;
  const QString first = CopiedLine(first_line);
  const QString second = CopiedLine(first_line.next());
  const PairVerdicts::Pair* pair = VerdictOf(first, second);
  if (pair == nullptr) return std::nullopt;
  QString text = EvidenceText(*pair, first, second);
  if (const QString hint =
          KeepHint(*pair, first, second, Verdicts()->kinds(), Verdicts()->titles());
      !hint.isEmpty()) {
    text += u'\n' + hint;
  }
  return VerdictGutter::ShownPair{pair, text, set_aside_.Contains(first, second)};
}

std::optional<VerdictGutter::ShownPair> ReportBox::GutterPairAt(const QTextBlock& block) const {
  if (Verdicts() == nullptr || !PairAt(block, *view_->known)) return std::nullopt;
  return WeighedPair(block);
}

void ReportBox::UpdateVerdicts() {
  // The gutter stays as it is while the verdicts are on their way: the box lays out every line
  // again when its width changes, and its text would move twice.
  if (const std::shared_ptr<const PairVerdicts>& verdicts = view_->found->verdicts->ready;
      verdicts || view_->found->report.empty()) {
    const int width = Verdicts() != nullptr ? gutter_->WidthNeeded() : 0;
    if (memo_.GutterWidth() != width) memo_.SetGutter(gutter_, width);
    // The marks follow the evidence, now at hand: marked again.
    marked_ = {-1, -1};
    MarkShownPairs();
  }
  gutter_->update();
  // A screen reader reads the box, not the gutter's paint: the pair at the text cursor, told.
  QString told;
  if (Verdicts() != nullptr) {
    const auto pair = WeighedPair(PairOf(memo_.textCursor().block(), *view_->known));
    if (pair) told = pair->evidence;
  }
  memo_.setAccessibleDescription(told);
  gutter_->setAccessibleDescription(told);
}

bool ReportBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || Verdicts() == nullptr) {
    return QObject::eventFilter(watched, event);
  }
  const auto* help = static_cast<QHelpEvent*>(event);
  const auto pair =
      WeighedPair(PairOf(memo_.cursorForPosition(help->pos()).block(), *view_->known));
  if (pair) {
    QToolTip::showText(help->globalPos(), pair->evidence, memo_.viewport());
    return true;
  }
  QToolTip::hideText();
  return true;
}

void ReportBox::SetAside(const QString& first, const QString& second) {
  SetAside(std::vector<SetAsidePairs::LinePair>{{first, second}});
}

void ReportBox::SetAside(const std::vector<SetAsidePairs::LinePair>& pairs) { Judge(true, pairs); }

void ReportBox::TakeBack(const QString& first, const QString& second) {
  Judge(false, {{first, second}});
}

void ReportBox::Judge(bool set_aside, const std::vector<SetAsidePairs::LinePair>& pairs) {
  const SetAsidePairs::Written written =
      set_aside ? set_aside_.SetAside(pairs) : set_aside_.TakeBack(pairs);
  const std::uint64_t count = pairs.size();
  const SetAsideChange change = !set_aside              ? SetAsideChange::kTakenBack
                                : view_->show_set_aside ? SetAsideChange::kSetAsideShown
                                                        : SetAsideChange::kSetAside;
  const QString status = SetAsideStatus(change, written, count);
  say_(status, StatusToolTip(status, written.failure));
  QTextDocument* document = &memo_.Whole();
  const bool edited = document->isModified();
  auto [scroll, cursor] = Place();
  std::optional<SetAsidePairs::LinePair> touched;
  if (pairs.size() == 1) {
    touched = pairs.front();
    // Ctrl+Y comes back to where the pair stood, the lines after it now there.
    if (const QTextBlock at = FindPair(*touched, scroll); at.isValid()) cursor = at.position();
  }
  // Ctrl+Z takes the judgment back with the lines it took out, so that the box and the file
  // agree; it leaves the box as typed into as it was.
  auto* step = new ViewStep([=, this](bool undo) {
    if (replaying_) return;
    const SetAsidePairs::Written again =
        set_aside != undo ? set_aside_.SetAside(pairs) : set_aside_.TakeBack(pairs);
    const SetAsideChange passed_change =
        set_aside ? (undo ? SetAsideChange::kUndone : SetAsideChange::kRedone)
                  : (undo ? SetAsideChange::kTakeBackUndone : SetAsideChange::kTakeBackRedone);
    const QString said = SetAsideStatus(passed_change, again, count);
    passed_ = Passed{.status = said,
                     .tip = StatusToolTip(said, again.failure),
                     .modified = edited ? std::nullopt : std::optional<bool>(false),
                     .scroll = scroll,
                     .cursor = cursor,
                     .pair = touched};
  });
  if (set_aside && !view_->show_set_aside) {
    // Every place the pair stands, with its empty line, the same lines a copy would leave out.
    const BoxReading box = ReadBox(*document, *view_->known);
    const std::set<SetAsidePairs::LinePair> judged(pairs.begin(), pairs.end());
    const std::vector<bool> gone = LinesLeftOut(
        box.lines.size(), box.pairs,
        [&](const BoxPair& pair) {
          return judged.contains({box.lines[pair.line], box.lines[pair.line + 1]});
        },
        [&](qsizetype line) { return box.lines[line].isEmpty(); });
    QTextCursor edit(document);
    edit.beginEditBlock();
    RemoveLines(edit, gone);
    document->appendUndoItem(step);
    edit.endEditBlock();
  } else {
    // Shown greyed, or marked as a pair again: the text stays as it is.
    document->appendUndoItem(step);
  }
  // A judgment, not an edit of the report: a search then replaces the box as if it were untouched.
  if (!edited) MarkUntyped(*document);
  MarkAgain();
}

std::pair<int, int> ReportBox::Place() const {
  return {memo_.verticalScrollBar()->value(), memo_.textCursor().position()};
}

void ReportBox::KeepInView(const Passed& passed) {
  QTextDocument* document = memo_.document();
  QTextCursor cursor(document);
  cursor.setPosition(std::clamp(passed.cursor, 0, document->characterCount() - 1));
  if (passed.pair) {
    if (const QTextBlock found = FindPair(*passed.pair, passed.scroll); found.isValid()) {
      cursor.setPosition(found.position());
    }
  }
  memo_.setTextCursor(cursor);
  memo_.verticalScrollBar()->setValue(passed.scroll);
  // The pair, or the cursor, in view: the first line shown then may now be far from it.
  memo_.ensureCursorVisible();
}

QTextBlock ReportBox::FindPair(const SetAsidePairs::LinePair& pair, int near) const {
  // Looked for from where the box stands: found there at once, as a rule.
  const QString shown_first = WithStandIns(pair.first);
  const QString shown_second = WithStandIns(pair.second);
  const QTextDocument* document = memo_.document();
  const QTextBlock from = document->findBlockByNumber(std::max(near - 1, 0));
  const auto is_pair = [&](const QTextBlock& block) {
    return block.text() == shown_first && block.next().isValid() &&
           block.next().text() == shown_second && CopiedLine(block) == pair.first &&
           CopiedLine(block.next()) == pair.second;
  };
  for (QTextBlock block = from; block.isValid(); block = block.next()) {
    if (is_pair(block)) return block;
  }
  for (QTextBlock block = document->begin(); block.isValid() && block != from;
       block = block.next()) {
    if (is_pair(block)) return block;
  }
  return {};
}

std::uint64_t ReportBox::GreyedInBox(const View& view) const {
  if (set_aside_.empty()) return 0;
  const BoxReading box = ReadBox(memo_.Whole(), *view.known);
  std::uint64_t greyed = 0;
  for (const BoxPair& pair : box.pairs) {
    greyed += set_aside_.Contains(box.lines[pair.line], box.lines[pair.line + 1]);
  }
  return greyed;
}

BoxReading ReportBox::Copied() const {
  return ReadBox(memo_.Whole(), *view_->known, SetAsideLeftOut());
}

std::vector<SetAsidePairs::LinePair> ReportBox::PairsJudged(durorudi::Verdict verdict) const {
  std::vector<SetAsidePairs::LinePair> judged;
  if (Verdicts() == nullptr) return judged;
  const BoxReading box = Copied();
  for (const BoxPair& pair : box.pairs) {
    const QString& first = box.lines[pair.line];
    const QString& second = box.lines[pair.line + 1];
    const PairVerdicts::Pair* weighed = VerdictOf(first, second);
    if (weighed != nullptr && weighed->verdict == verdict) judged.emplace_back(first, second);
  }
  return judged;
}

BoxReading ReportBox::WithVerdicts(BoxReading box) const {
  std::vector<QString> words(box.lines.size());
  for (const BoxPair& pair : box.pairs) {
    const PairVerdicts::Pair* weighed = VerdictOf(box.lines[pair.line], box.lines[pair.line + 1]);
    // One of the four verdicts in its column, how the names meet in the next where the keys did
    // not pair them: a spreadsheet sorts and filters by either.
    if (weighed == nullptr) {
      words[pair.line] = words[pair.line + 1] = QStringLiteral("\t\t");
      continue;
    }
    // And which line to keep, and what to carry over from the other, in a third.
    const QString said = VerdictInWords(weighed->verdict) + u'\t' + NamesInWords(*weighed) + u'\t';
    const auto [keep_first, keep_second] =
        KeepHintByLine(*weighed, box.lines[pair.line], box.lines[pair.line + 1],
                       Verdicts()->kinds(), Verdicts()->titles());
    words[pair.line] = said + keep_first;
    words[pair.line + 1] = said + keep_second;
  }
  for (qsizetype line = 0; line < box.lines.size(); ++line) {
    if (box.lines[line].isEmpty() && words[line].isEmpty()) continue;
    box.lines[line] = words[line] + u'\t' + box.lines[line];
  }
  return box;
}

LeavePairOut ReportBox::SetAsideLeftOut() const {
  if (set_aside_.empty()) return nullptr;
  return
      [this](QStringView first, QStringView second) { return set_aside_.Contains(first, second); };
}

std::uint64_t ReportBox::SetAsideIn(const View& view) const {
  if (set_aside_.empty()) return 0;
  const ReportPairs& report = view.found->report;
  std::uint64_t set_aside = 0;
  for (std::size_t pair = 0; pair < report.size(); ++pair) {
    set_aside += set_aside_.Contains(report.First(pair), report.Second(pair));
  }
  return set_aside;
}

void ReportBox::UndoOrRedo(bool undo) {
  QTextDocument* document = &memo_.Whole();
  if (undo ? !document->isUndoAvailable() : !document->isRedoAvailable()) {
    say_(NothingToUndoStatus(undo), QString());
    return;
  }
  place_before_ = Place();
  passed_.reset();
  memo_.UndoOrRedo(undo);
  if (!passed_) {
    // Only typing: the box's own history, and its own modified flag.
    say_(TypingUndoneStatus(undo), QString());
    return;
  }
  const Passed passed = std::move(*passed_);
  passed_.reset();
  if (passed.view) {
    QString status = passed.status;
    if (passed.restored) {
      // Brought back as it was then, its pairs set aside since are greyed, and the copy leaves
      // them out; it offers no Ctrl+Z further back.
      status =
          passed.view->status_no_undo.isEmpty() ? passed.view->status : passed.view->status_no_undo;
      if (!passed.view->show_set_aside) status += SetAsideSinceStatus(GreyedInBox(*passed.view));
    } else if (status.isEmpty()) {
      status = passed.view->status;
    }
    Apply(passed.view, status, passed.restored ? QString() : passed.tip);
  } else {
    say_(passed.status, passed.tip);
  }
  if (passed.modified == true) document->setModified(true);
  if (passed.modified == false) MarkUntyped(*document);
  KeepInView(passed);
  MarkAgain();
  UpdateVerdicts();
}

void ReportBox::MarkAgain() {
  marked_ = {-1, -1};
  QMetaObject::invokeMethod(
      this, [this] { MarkShownPairs(); }, Qt::QueuedConnection);
}

void ReportBox::MarkShownPairs() {
  const int first = memo_.cursorForPosition(QPoint(0, 0)).blockNumber();
  const int last = memo_.cursorForPosition(QPoint(0, memo_.viewport()->height())).blockNumber();
  // Setting the marks asks for a repaint, which comes back here: only a scroll, an edit or a new
  // report makes new ones.
  if (std::pair(first, last) == marked_) return;
  marked_ = {first, last};
  const ShownPairs& known = *view_->known;
  QList<QTextEdit::ExtraSelection> marks;
  QTextCharFormat differs;
  differs.setForeground(QColor(kDifferingColour));
  QTextCharFormat tint;
  tint.setBackground(QColor(kWideOnlyTint));
  tint.setProperty(QTextFormat::FullWidthSelection, true);
  QTextCharFormat set_aside;
  set_aside.setForeground(QColor(kSetAsideColour));
  set_aside.setProperty(QTextFormat::FullWidthSelection, true);
  // From the line before the first shown, which may start a pair whose second line is shown; from
  // the pair's first line where it is a second line itself.
  QTextBlock block = memo_.document()->findBlockByNumber(std::max(first - 1, 0));
  if (const QTextBlock pair = PairOf(block, known); pair.isValid()) block = pair;
  // To one line past the last shown: the box lays its lines out as they come into view, and the
  // last one may not be laid out yet when this runs.
  while (block.isValid() && block.blockNumber() <= last + 1) {
    const std::optional<bool> wide_only = PairAt(block, known);
    if (!wide_only) {
      block = block.next();
      continue;
    }
    const QTextBlock second = block.next();
    const QString first_line = CopiedLine(block);
    const QString second_line = CopiedLine(second);
    // Set aside, whether shown on purpose or brought back by Ctrl+Z with an earlier report: greyed,
    // as the copy leaves it out.
    if (set_aside_.Contains(first_line, second_line)) {
      for (const QTextBlock& line : {block, second}) marks.append({QTextCursor(line), set_aside});
      block = second.next();
      continue;
    }
    if (*wide_only) {
      for (const QTextBlock& line : {block, second}) marks.append({QTextCursor(line), tint});
    }
    std::vector<bool> columns = DifferingColumns(first_line, second_line);
    if (const PairVerdicts::Pair* weighed = VerdictOf(first_line, second_line)) {
      UnmarkAgreeingColumns(*weighed, columns);
    }
    for (const auto& [line, text] :
         {std::pair(block, first_line), std::pair(second, second_line)}) {
      for (const auto& [start, end] : DifferingSpans(text, columns)) {
        QTextCursor cursor(line);
        cursor.setPosition(line.position() + static_cast<int>(start));
        cursor.setPosition(line.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
        marks.append({cursor, differs});
      }
    }
    block = second.next();
  }
  memo_.setExtraSelections(marks);
}
