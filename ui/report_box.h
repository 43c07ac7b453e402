// What the report box shows, owned apart from the window that holds it, as a calculator's display
// owns its value: the view (the report's pairs, the list they came from, which search, the tab
// stops, whether the pairs set aside are shown, its status), the undo of views and judgments, and
// the marks of the pairs on the screen. The form hands it a new view and dispatches the commands;
// it says back, through two callbacks, what the status line must say and which view is shown.
//
// Its rules, kept here in one place: a report the user edited is replaced as an edit, which Ctrl+Z
// brings back whole with its view; the box keeps only the last edited report; a judgment is an
// step that Ctrl+Z takes back, judgment and all, without counting as typing; showing the report
// otherwise (the pairs set aside shown or hidden, another order) is a step too, over the steps
// before it; Ctrl+Z and Ctrl+Y keep the pair they touch in view, and say what they did; what the
// box shows greyed is what the copy leaves out, whichever way it came back.
#ifndef DURORUDI_UI_REPORT_BOX_H_
#define DURORUDI_UI_REPORT_BOX_H_

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/box_reading.h"
#include "ui/memo.h"
#include "ui/set_aside.h"
#include "ui/verdict_gutter.h"
#include "ui/window_search.h"

class ReportBox : public QObject {
  Q_OBJECT

 public:
  /// What the box shows, and how. Ctrl+Z, which brings back an earlier report, brings its view
  /// back whole.
  struct View {
    std::shared_ptr<const QString> list;  // the list searched, as pasted
    bool wide = false;                    // by the wider search
    std::shared_ptr<const WindowSearch> found;
    std::shared_ptr<const ShownPairs> known;  // its pairs, by their text
    bool show_set_aside = false;              // the pairs set aside shown, greyed, to be reviewed
    bool by_certainty = false;  // the pairs grouped by verdict, where they are weighed
    QList<qreal> tab_stops;
    QString status;
    QString status_tip;
    /// The status when Ctrl+Z brings this view back: with nothing behind it, it offers no Ctrl+Z.
    QString status_no_undo;
    /// The status of a search, which says how many pairs have each verdict once they are weighed.
    bool says_verdicts = true;
  };

  /// Says `status` on the status line, `tip` in its tool tip (the status itself where empty).
  using Say = std::function<void(const QString& status, const QString& tip)>;
  /// `view` is now the one shown (a new one, or one Ctrl+Z or Ctrl+Y brought back), with the
  /// status to say for it.
  using Shown = std::function<void(const View& view, const QString& status, const QString& tip)>;

  /// What the status line says now.
  using StatusNow = std::function<QString()>;

  /// The box `memo` and the pairs set aside `set_aside`, both outliving this; an empty report
  /// first, said by `first_status`.
  ReportBox(TMemo& memo, SetAsidePairs& set_aside, Say say, Shown shown, StatusNow status_now,
            const QString& first_status);
  ~ReportBox() override;

  const View& view() const { return *view_; }

  /// A view of `found`, the search of `list`, laid out for the box: its text without the pairs set
  /// aside unless `show_set_aside`, its pairs grouped by verdict where `by_certainty` and they are
  /// weighed, and its columns. Returns the view and its text; counts in `set_aside` the pairs set
  /// aside.
  std::pair<std::shared_ptr<View>, QString> MakeView(std::shared_ptr<const QString> list, bool wide,
                                                     std::shared_ptr<const WindowSearch> found,
                                                     bool show_set_aside, bool by_certainty,
                                                     std::uint64_t& set_aside) const;
  /// Puts `view` with its `text` in the box. A report the user edited is replaced as an edit of the
  /// box, so that Ctrl+Z brings it back with its view; so is the last edited report while the
  /// report that replaced it is left unedited. The box keeps no older report: a day of searches
  /// would pile them up in memory.
  void Show(std::shared_ptr<const View> view, const QString& text);
  /// The same report again, the pairs set aside shown or not as `show_set_aside` says, in the
  /// order `by_certainty` says, with `status`: where `undoable`, as a step that Ctrl+Z takes back
  /// (saying `undone`, the sentence said of the view it brings back), the steps before it kept.
  void ShowAgain(bool show_set_aside, bool by_certainty, const QString& status, const QString& tip,
                 bool undoable = true, const QString& undone = {});

  /// Sets aside the pair of `first` and `second`, judged no duplicate, and takes it out of the box
  /// with its empty line, as an edit that Ctrl+Z takes back, judgment and all.
  void SetAside(const QString& first, const QString& second);
  /// Sets aside every pair of `pairs` at once, as one edit that one Ctrl+Z takes back whole.
  void SetAside(const std::vector<SetAsidePairs::LinePair>& pairs);
  /// Takes back the pair of `first` and `second`, shown greyed: it stays, marked as a pair again.
  void TakeBack(const QString& first, const QString& second);

  /// The box read back as the copy takes it: without the pairs set aside. The rest of a large
  /// report is put in first.
  BoxReading Copied() const;
  /// The pairs of the box, not set aside, whose verdict is `verdict`.
  std::vector<SetAsidePairs::LinePair> PairsJudged(durorudi::Verdict verdict) const;
  /// `box`, as Copied() reads it, with the pairs' verdicts as a first column: both lines of a
  /// pair carry its verdict's words, every other line an empty cell, the empty lines between pairs
  /// staying empty.
  BoxReading WithVerdicts(BoxReading box) const;

  /// What a copy or a saved report leaves out: the pairs set aside (nothing when there are none).
  LeavePairOut SetAsideLeftOut() const;
  /// How many of `view`'s pairs are set aside, shown or not.
  std::uint64_t SetAsideIn(const View& view) const;

  /// Ctrl+Z, or Ctrl+Y, on the box: every way into its history comes here.
  void UndoOrRedo(bool undo);

  /// What the other columns say of the pairs of the view shown: nothing until they are weighed,
  /// or where the list has no such columns.
  const PairVerdicts* Verdicts() const;
  /// The verdict of the pair whose lines are `first` and `second` in the view shown, if known.
  const PairVerdicts::Pair* VerdictOf(QStringView first, QStringView second) const;

  /// Weighs the pairs of the view shown now, where they are not weighed yet: for what needs every
  /// verdict at once.
  void WeighNow();

  /// The gutter beside the box.
  VerdictGutter& gutter() { return *gutter_; }

 protected:
  /// Hovering a pair in the box lists what its other columns say.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// What a step of the box's history did when Ctrl+Z or Ctrl+Y passed over it, done once the
  /// whole step is: only then does the box hold its text again.
  struct Passed {
    std::shared_ptr<const View> view = {};  // the view shown since, where the step changed it
    bool restored = false;                  // an earlier report, brought back by Ctrl+Z
    QString status = {};                    // what to say, where it is not the view's own
    QString tip = {};
    std::optional<bool> modified = {};  // what the box's modified flag becomes, where it says
    int scroll = 0;                     // the first line shown then
    int cursor = 0;                     // and the text cursor
    std::optional<SetAsidePairs::LinePair> pair = {};  // the pair to keep in view
  };
  /// Where the box stands: its first line shown, its text cursor.
  std::pair<int, int> Place() const;
  /// The first line of `pair` in the box, looked for from line `near`; invalid where it is not.
  QTextBlock FindPair(const SetAsidePairs::LinePair& pair, int near) const;
  /// Brings the box back to `passed`'s place, its pair at the text cursor where it is there.
  void KeepInView(const Passed& passed);
  /// The step of judging `pairs` (set aside where `set_aside`, else taken back), in the file and
  /// in the box, as one step of the box's history.
  void Judge(bool set_aside, const std::vector<SetAsidePairs::LinePair>& pairs);
  /// Puts `view` with its `text` in the box as a step over the steps before it.
  void ShowInHistory(std::shared_ptr<const View> view, const QString& text, const QString& undone);
  /// How many of the pairs in the box's text, read as `view`'s, are set aside: greyed.
  std::uint64_t GreyedInBox(const View& view) const;

  /// Makes `view` the one shown: its columns, then the form's part, with `status`.
  void Apply(std::shared_ptr<const View> view, const QString& status, const QString& tip);
  /// Marks, in the pairs shown, the columns that differ between a pair's two lines, tints the
  /// pairs that only the wider search finds, greys those set aside. Only what is shown: a report
  /// has up to 600,000 lines.
  void MarkShownPairs();
  /// The marks placed anew at the next chance.
  void MarkAgain();
  /// The status of `view`, with its verdicts' counts where they are known.
  QString StatusOf(const View& view, const QString& status) const;
  /// Weighs the next pairs of the view shown where they are not all weighed yet, and shows their
  /// verdicts once they are.
  void WeighShownPairs();
  /// Ends the weighing of `found`'s pairs where it runs, and lets go of the search it reads.
  void StopWeighing(const std::shared_ptr<const WindowSearch>& found);
  /// Shows the gutter where the view's pairs have verdicts, and says for screen readers what the
  /// pair at the text cursor is.
  void UpdateVerdicts();
  /// Works out, beside the window, what the wider search would add to the standard search shown,
  /// once its verdicts are in: one list at a time, the latest shown next.
  void CountWider();
  /// Whether the search shown is a standard one whose wider addition is still to work out, its
  /// verdicts in.
  bool WiderToCount() const;
  /// Starts that work for the search shown, where nothing else is being worked out.
  void StartWider();
  /// Takes what the wider search would add, once worked out, and says it.
  void CountedWider();
  /// `verdicts` weighed for `found`.
  void Weighed(const std::shared_ptr<const WindowSearch>& found,
               std::shared_ptr<const PairVerdicts> verdicts);
  /// The pair whose first line is `first_line`, with its verdict and its signs told, where it is
  /// weighed.
  std::optional<VerdictGutter::ShownPair> WeighedPair(const QTextBlock& first_line) const;
  /// The gutter's view of the pair that starts at `block`.
  std::optional<VerdictGutter::ShownPair> GutterPairAt(const QTextBlock& block) const;

  TMemo& memo_;
  SetAsidePairs& set_aside_;
  Say say_;
  Shown shown_;
  std::shared_ptr<const View> view_;    // what the box shows, never null
  std::shared_ptr<const View> behind_;  // what Ctrl+Z brings back, while `behind_token_` lives
  std::weak_ptr<int> behind_token_;     // held by the box's undo step that brings `behind_` back
  bool replaying_ = false;              // undoing the box's steps to replace them, not the user
  std::optional<Passed> passed_;        // what the step Ctrl+Z or Ctrl+Y passes over did
  std::pair<int, int> place_before_{0, 0};  // where the box stood before Ctrl+Z or Ctrl+Y
  std::pair<int, int> marked_{-1, -1};      // the blocks marked last, first to last
  StatusNow status_now_;
  QString said_;       // the status said last for the view shown
  QString said_base_;  // the same without the verdicts' counts
  QString said_tip_;
  VerdictGutter* gutter_;
  // The weighing of a search's pairs while it runs, and that search, which it reads.
  std::shared_ptr<const WindowSearch> weighing_found_;
  std::unique_ptr<ReportWeighing> weighing_;
  QTimer weigh_timer_;  // the weighing's next turn
  // What the wider search would add to a standard search, being worked out beside; the box waits
  // for it as it goes, a second at most for a million guardians.
  std::shared_ptr<const WindowSearch> wider_found_;
  std::future<WiderAdds> wider_;
  QTimer wider_timer_;
  QTimer wider_rest_;  // the moment at rest before it starts
};

#endif  // DURORUDI_UI_REPORT_BOX_H_
