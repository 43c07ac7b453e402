// The main window. A tool bar of three buttons and a check box above the report box: paste a
// guardians list from the clipboard and search it, copy the pairs found for a spreadsheet, show or
// hide the four-step help that lies over the report, search wider. A status line under the report
// says, after every command, what happened. Unit1.ui holds the controls' positions, sizes,
// captions, tool tips and accessible names and the help's texts and pictures; this class gives the
// commands their keys, dispatches them to the plain units that decide (the search, the report's
// pairs, the box read back, the pairs set aside, the sentences), and holds the state they change.
//
// Everything runs on the event loop's thread, one command at a time. A command that fails ends
// there: its message is shown in the standard error box and the window goes on.
#ifndef DURORUDI_UI_UNIT1_H_
#define DURORUDI_UI_UNIT1_H_

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/box_reading.h"
#include "ui/set_aside.h"
#include "ui/window_search.h"

class QAction;
class QMimeData;
class QTextBlock;
class QTextDocument;

namespace Ui {
class TForm1;
}  // namespace Ui

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  /// Searches a pasted list for the window, by the wider search when `wide`.
  using Search = std::function<WindowSearch(QStringView list, bool wide)>;

  /// The search every paste runs: the duplicate finder's, within what the report box takes.
  static WindowSearch FindDuplicatesIn(QStringView list, bool wide);

  /// The clipboard format that marks the report this window copied, so that pasting it back is not
  /// taken for a guardians list.
  static const QString kReportFormat;

  explicit TForm1(Search search = FindDuplicatesIn, QWidget* parent = nullptr);
  ~TForm1() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  /// Asks first where the report holds text the user typed, as every editor does; the judgments
  /// are kept already.
  void closeEvent(QCloseEvent* event) override;

 private:
  /// What the report box shows, and how: the search whose pairs it holds, its columns and its
  /// status. Ctrl+Z, which brings back an earlier report, brings back its view whole.
  struct View {
    std::shared_ptr<const QString> list;  // the list searched, as pasted
    bool wide = false;                    // by the wider search
    std::shared_ptr<const WindowSearch> found;
    std::shared_ptr<const ShownPairs> known;  // its pairs, by their text
    bool show_set_aside = false;              // the pairs set aside shown, greyed, to be reviewed
    QList<qreal> tab_stops;
    QString status;
    QString status_tip;
    /// The status when Ctrl+Z brings this view back: with nothing behind it, it offers no Ctrl+Z.
    QString status_no_undo;
  };

  /// Paste and search: replaces the pasted list and the report with the clipboard's list and its
  /// duplicate pairs, then allows copying. The report this window copied is not searched again.
  void SpeedButton1Click();
  /// Paste and search from `pasted`: the clipboard's content, or what was pasted into the box.
  void PasteAndSearch(const QMimeData* pasted);
  /// Copy: puts the report box's text, as it stands, on the clipboard, but for the pairs set aside.
  /// Nothing is left selected, where one stray key would erase the whole report.
  void SpeedButton2Click();
  /// The help toggle: the help panel over the report, or the report and its two commands.
  void SpeedButton3Click();

  /// Searches the held list again, the wider search or not as the check box says, and shows what
  /// it found.
  void SearchHeldList();
  /// Searches `list` and shows what it found, which the box then holds. A paste that searches
  /// nothing (no text, no list, a report too large for the box) leaves the box as it was.
  void SearchList(std::shared_ptr<const QString> list);
  /// The search of `list`: said at once on the status line, with the busy cursor; a large list is
  /// searched beside while the window goes on painting, though it takes no command meanwhile.
  WindowSearch Searched(const QString& list, bool wide);
  /// A view of `found`, the search of `list`, laid out for the box: its text without the pairs set
  /// aside unless `show_set_aside`, and its columns. Returns the view and its text, before the
  /// stand-ins of the characters the box would take for line breaks; counts in `set_aside` the
  /// pairs set aside.
  std::pair<std::shared_ptr<View>, QString> MakeView(std::shared_ptr<const QString> list, bool wide,
                                                     std::shared_ptr<const WindowSearch> found,
                                                     bool show_set_aside,
                                                     std::uint64_t& set_aside) const;
  /// Puts `view` with its `text` in the box. A report the user edited is replaced as an edit of the
  /// box, so that Ctrl+Z brings it back with its view; so is the last edited report while the
  /// report that replaced it is left unedited. The box keeps no older report: a day of searches
  /// would pile them up in memory.
  void ShowView(std::shared_ptr<const View> view, const QString& text);
  /// Makes `view` the one the box shows: its columns, its status, the list and the check box it
  /// was searched with. `restored`: brought back by Ctrl+Z, so its status offers no Ctrl+Z
  /// further back and counts the pairs set aside since, which it shows greyed.
  void ApplyView(std::shared_ptr<const View> view, bool restored = false);
  /// Ctrl+Z and Ctrl+Y (Ctrl+Maj+Z too) on the report, wherever the focus is in the window.
  void UndoOrRedo(bool undo);
  /// Which commands may run now, decided here alone: none of the report's while the help hides
  /// it, and the copy once a list is searched.
  void UpdateCommands();
  /// The report box's menu at `pos`: the box's own entries, then what sets a pair aside, takes it
  /// back, shows the pairs set aside or forgets them.
  void ShowMemoMenu(const QPoint& pos);
  /// Sets aside the pair of `first` and `second`, judged no duplicate, and takes it out of the box
  /// with its empty line, as an edit that Ctrl+Z takes back, judgment and all.
  void SetAsideFromBox(const QString& first, const QString& second);
  /// What a copy or a saved report leaves out: the pairs set aside (nothing when there are none).
  LeavePairOut SetAsideLeftOut() const;
  /// The box read back as the copy takes it: without the pairs set aside.
  BoxReading CopiedBox() const;
  /// Marks, in the pairs shown, the columns that differ between a pair's two lines, and tints the
  /// pairs that only the wider search finds. Only what is shown: a report has up to 600,000 lines.
  void HighlightShownPairs();
  /// Offers to write the report that the box refused to a file; says in the status what became of
  /// it.
  void OfferToSaveReport(const ReportTooLarge& refused, const QString& list, bool wide);
  /// Brings the window within the free area of its screen, keeping the design where it fits.
  void FitOnItsScreen();
  /// Places the tool bar's controls: the design's places where the design's width fits, else
  /// closer together, so that no caption is cut.
  void PlaceToolBar();
  /// Lays the help out for a panel `width` wide: the design's places where its lines fit, else
  /// its lines wrapped within the width, what follows moved down as far as they grew.
  void LayOutHelp(int width);
  /// The tool bar's controls from left to right: paste-and-search, help, copy, the check box.
  std::array<QWidget*, 4> ToolBarControls() const;

  /// Says `status` on the status line; its tool tip says `tip`, the status itself where empty.
  void SetStatus(const QString& status, const QString& tip = {});

  /// Runs `command`; a failure shows its message instead of ending the program.
  void RunCommand(const std::function<void()>& command);

  std::unique_ptr<Ui::TForm1> ui_;
  // One action a command, holding its key, its tool tip and its state; the tool bar shows them.
  QAction* paste_action_ = nullptr;
  QAction* copy_action_ = nullptr;
  QAction* help_action_ = nullptr;
  QAction* undo_action_ = nullptr;
  QAction* redo_action_ = nullptr;
  Search search_;
  std::shared_ptr<const QString> memo1_;  // the pasted list, kept until the next paste
  QString last_copied_;                   // what the copy button last put on the clipboard
  QString refused_status_;            // the status of the last search, when its report was refused
  bool fitted_ = false;               // placed on its screen with its real frame
  bool searched_ = false;             // a list is held, searched at least once
  bool searching_ = false;            // a search runs beside; the window must not close
  QList<QRect> tool_bar_design_;      // the tool bar's controls as the design places them
  QList<std::pair<QWidget*, QRect>> help_design_;  // the help's items, top to bottom, as designed
  SetAsidePairs set_aside_;           // the pairs judged not to be duplicates, kept between runs
  std::shared_ptr<const View> view_;  // what the box shows, never null
  std::shared_ptr<const View> behind_;  // what Ctrl+Z brings back, while `behind_token_` lives
  std::weak_ptr<int> behind_token_;     // held by the box's undo step that brings `behind_` back
  bool replaying_ = false;              // undoing the box's steps to replace them, not the user
  std::pair<int, int> highlighted_{-1, -1};  // the blocks highlighted last, first to last
};

#endif  // DURORUDI_UI_UNIT1_H_
