// A plain model of the report box for random sequences of gestures: its history as a list of
// states, each the box's lines, whether the pairs set aside are shown, which report it shows and
// whether it was typed into; and the pairs set aside, as the file must hold them. Written apart
// from the box, with none of its shortcuts: a slip in either shows as a disagreement.
#ifndef DURORUDI_TESTS_BOX_MODEL_H_
#define DURORUDI_TESTS_BOX_MODEL_H_

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class BoxModel {
 public:
  using Pair = std::pair<QString, QString>;

  /// A search's report: its pairs in order, and those said "sans doute deux personnes" where its
  /// list has columns to weigh (`weighed`).
  struct Report {
    std::vector<Pair> pairs;
    bool weighed = false;
    std::vector<Pair> two_people;
  };

  struct State {
    QStringList lines;
    bool shown = false;
    int report = -1;  // -1: nothing searched yet
    bool edited = false;
  };

  /// What the Ctrl+Z or Ctrl+Y last passed over was.
  enum class Kind { kNone, kReport, kJudge, kTakeBack, kShow, kType };

  explicit BoxModel(std::vector<Report> reports) : reports_(std::move(reports)) {
    history_.push_back({{QString()}, false, -1, false});
    steps_.push_back({});
  }

  const State& now() const { return history_[at_]; }
  const QSet<Pair>& file() const { return file_; }
  const Report& report(int index) const { return reports_[index]; }
  bool can_undo() const { return at_ > 0; }
  bool can_redo() const { return at_ + 1 < static_cast<int>(history_.size()); }

  /// A search showing report `index`: the report replaces the box, as a step only where the box
  /// was typed into, or where the last report typed into is the step behind it.
  void Search(int index) { Replace({TextOf(index, false), false, index, false}); }

  /// The pairs set aside shown or hidden: a step of its own unless the box was typed into.
  void ToggleShown() {
    const State& current = now();
    State next{TextOf(current.report, !current.shown), !current.shown, current.report, false};
    if (current.edited) {
      Replace(std::move(next));
    } else {
      Push(std::move(next), {Kind::kShow, {}});
    }
  }

  /// Every pair set aside forgotten: the box shows the report whole, and nothing before can be
  /// undone but a report typed into.
  void Forget() {
    file_.clear();
    Replace({TextOf(now().report, false), false, now().report, false});
  }

  /// The line a pair of the box starts at, for the pair that `line` belongs to.
  std::optional<int> PairStart(int line) const {
    for (const int start : PairStarts()) {
      if (line == start || line == start + 1) return start;
    }
    return std::nullopt;
  }
  Pair PairOf(int start) const { return {now().lines[start], now().lines[start + 1]}; }

  /// « Ce n'est pas un doublon » on the pair starting at `start`.
  void SetAside(int start) { Judge(true, {PairOf(start)}); }
  /// « C'est un doublon » on it.
  void TakeBack(int start) { Judge(false, {PairOf(start)}); }
  /// The pairs of the box, not set aside, said "sans doute deux personnes".
  std::vector<Pair> TwoPeople() const {
    std::vector<Pair> found;
    if (now().report < 0) return found;
    for (const int start : PairStarts()) {
      const Pair pair = PairOf(start);
      const auto& two = reports_[now().report].two_people;
      if (!file_.contains(pair) && std::find(two.begin(), two.end(), pair) != two.end()) {
        found.push_back(pair);
      }
    }
    return found;
  }
  void SetAsideTwoPeople() { Judge(true, TwoPeople()); }

  /// An "x" typed at the start of the box.
  void Type() {
    State next = now();
    next.lines[0].prepend(u'x');
    next.edited = true;
    Push(std::move(next), {Kind::kType, {}});
  }

  /// Ctrl+Z, or Ctrl+Y where not `undo`: what it passed over.
  Kind UndoOrRedo(bool undo) {
    if (undo ? !can_undo() : !can_redo()) return Kind::kNone;
    const Step& step = steps_[undo ? at_ : at_ + 1];
    if (step.kind == Kind::kJudge || step.kind == Kind::kTakeBack) {
      for (const Pair& pair : step.pairs) {
        if ((step.kind == Kind::kJudge) != undo) {
          file_.insert(pair);
        } else {
          file_.remove(pair);
        }
      }
    }
    at_ += undo ? -1 : 1;
    return step.kind;
  }

  /// The lines where the box's pairs start, read as a copy reads them: two lines that are a pair
  /// of the report shown.
  std::vector<int> PairStarts() const {
    std::vector<int> starts;
    const QStringList& lines = now().lines;
    if (now().report < 0) return starts;
    const auto& pairs = reports_[now().report].pairs;
    for (int k = 0; k + 1 < lines.size();) {
      const Pair pair{lines[k], lines[k + 1]};
      if (!lines[k].isEmpty() && !lines[k + 1].isEmpty() &&
          std::find(pairs.begin(), pairs.end(), pair) != pairs.end()) {
        starts.push_back(k);
        k += 2;
      } else {
        ++k;
      }
    }
    return starts;
  }

  /// What the copy takes: the box's lines without the pairs set aside; nothing where only the
  /// last, empty line is left.
  QStringList Copied() const {
    std::vector<int> gone;
    for (const int start : PairStarts()) {
      if (file_.contains(PairOf(start))) gone.push_back(start);
    }
    QStringList kept = Without(now().lines, gone);
    if (kept.size() == 1 && kept.front().isEmpty()) kept.clear();
    return kept;
  }

 private:
  struct Step {
    Kind kind = Kind::kNone;
    std::vector<Pair> pairs;
  };

  QStringList TextOf(int index, bool shown) const {
    QStringList lines;
    if (index >= 0) {
      for (const Pair& pair : reports_[index].pairs) {
        if (!shown && file_.contains(pair)) continue;
        lines << pair.first << pair.second << QString();
      }
    }
    if (lines.isEmpty()) lines << QString();
    return lines;
  }

  // `lines` without the pairs starting at `starts`, each with an empty line: the one after it, or
  // at the end the one before.
  static QStringList Without(const QStringList& lines, const std::vector<int>& starts) {
    std::vector<bool> gone(lines.size(), false);
    for (const int start : starts) {
      gone[start] = gone[start + 1] = true;
      if (start + 3 < lines.size() && lines[start + 2].isEmpty()) {
        gone[start + 2] = true;
        continue;
      }
      int before = start - 1;
      while (before >= 0 && gone[before]) --before;
      if (before >= 0 && lines[before].isEmpty()) gone[before] = true;
    }
    QStringList kept;
    for (int k = 0; k < lines.size(); ++k) {
      if (!gone[k]) kept << lines[k];
    }
    return kept;
  }

  void Judge(bool set_aside, const std::vector<Pair>& pairs) {
    State next = now();
    std::vector<int> starts;
    for (const int start : PairStarts()) {
      if (std::find(pairs.begin(), pairs.end(), PairOf(start)) != pairs.end()) {
        starts.push_back(start);
      }
    }
    for (const Pair& pair : pairs) {
      if (set_aside) {
        file_.insert(pair);
      } else {
        file_.remove(pair);
      }
    }
    if (set_aside && !now().shown) next.lines = Without(now().lines, starts);
    Push(std::move(next), {set_aside ? Kind::kJudge : Kind::kTakeBack, pairs});
  }

  void Push(State state, Step step) {
    history_.resize(at_ + 1);
    steps_.resize(at_ + 1);
    history_.push_back(std::move(state));
    steps_.push_back(std::move(step));
    ++at_;
  }

  void Replace(State state) {
    if (now().edited) {
      State behind = now();
      history_ = {std::move(behind), std::move(state)};
    } else if (at_ >= 1 && steps_[1].kind == Kind::kReport) {
      // The last report typed into stays one Ctrl+Z behind the report shown.
      State behind = history_[0];
      history_ = {std::move(behind), std::move(state)};
    } else {
      history_ = {std::move(state)};
      steps_ = {Step{}};
      at_ = 0;
      return;
    }
    steps_ = {Step{}, Step{Kind::kReport, {}}};
    at_ = 1;
  }

  std::vector<Report> reports_;
  std::vector<State> history_;
  std::vector<Step> steps_;  // steps_[k]: the step from history_[k - 1] to history_[k]
  int at_ = 0;
  QSet<Pair> file_;
};

#endif  // DURORUDI_TESTS_BOX_MODEL_H_
