// The main window. A tool bar of three buttons and a check box above the report box: paste a
// guardians list from the clipboard and search it, copy the pairs found for a spreadsheet, show or
// hide the four-step help that lies over the report, search wider. A status line under the report
// says, after every command, what happened. Unit1.ui holds the controls' positions, sizes,
// captions, tool tips and accessible names and the help's texts and pictures; this class gives each
// command its action (its key, tool tip and state), dispatches it to the units that decide (the
// search, the report box's view and undo, the pairs set aside, the sentences), and holds the list
// searched and the window's layout.
//
// Everything runs on the event loop's thread, one command at a time; a large list is searched
// beside while the window paints. A command that fails ends there: its message is shown in the
// standard error box and the window goes on.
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
#include "ui/report_box.h"
#include "ui/set_aside.h"
#include "ui/window_search.h"

class QAction;
class QMenu;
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
  /// The controls placed, sized and captioned as the design has them, and the help laid out.
  void LayOutAsDesigned();
  /// The report box's unit, which says back the status and the view it shows.
  void MakeReportBox();
  /// One action a command, with its key and its tool tip; the tool bar's buttons show them.
  void MakeActions();
  /// The check box, the box's pastes, keys and menu, each to its command.
  void ConnectControls();

  /// Paste and search: replaces the pasted list and the report with the clipboard's list and its
  /// duplicate pairs, then allows copying. The report this window copied is not searched again.
  void SpeedButton1Click();
  /// Paste and search from `pasted`: the clipboard's content, or what was pasted into the box.
  void PasteAndSearch(const QMimeData* pasted);
  /// Copy: puts the report box's text, as it stands, on the clipboard, but for the pairs set aside.
  /// Nothing is left selected, where one stray key would erase the whole report.
  void SpeedButton2Click();
  /// Copies the report, with its pairs' verdicts as a first column where `with_verdicts`.
  void CopyReport(bool with_verdicts);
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
  /// Which commands may run now, decided here alone: none of the report's while the help hides
  /// it, and the copy once a list is searched.
  void UpdateCommands();
  /// The report box's menu at `pos`: the box's own entries, then what sets a pair aside, takes it
  /// back, shows the pairs set aside or forgets them.
  void ShowMemoMenu(const QPoint& pos);
  /// Adds to `menu` an entry that runs `run` as a command, enabled where `enabled`.
  QAction* AddEntry(QMenu& menu, const QString& text, bool enabled, std::function<void()> run);
  /// The menu's entries on the pairs set aside: set aside or take back `pair` (invalid where the
  /// line clicked is no pair's), show or hide them, forget them all after asking.
  void AddSetAsideEntries(QMenu& menu, const QTextBlock& pair);
  /// Its entries on the verdicts: the order by verdict, the copy with them, the namesakes set
  /// aside after asking.
  void AddVerdictEntries(QMenu& menu);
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
  QString refused_status_;        // the status of the last search, when its report was refused
  bool fitted_ = false;           // placed on its screen with its real frame
  bool searched_ = false;         // a list is held, searched at least once
  bool searching_ = false;        // a search runs beside; the window must not close
  QList<QRect> tool_bar_design_;  // the tool bar's controls as the design places them
  QList<std::pair<QWidget*, QRect>> help_design_;  // the help's items, top to bottom, as designed
  SetAsidePairs set_aside_;         // the pairs judged not to be duplicates, kept between runs
  std::unique_ptr<ReportBox> box_;  // what the report box shows, its undo and its marks
};

#endif  // DURORUDI_UI_UNIT1_H_
