// The main window. A tool bar of three buttons above the report box: paste a guardians list from
// the clipboard and search it, copy the pairs found for a spreadsheet, and show or hide the
// four-step help that lies over the report. A status line under the report says, after every
// command, what happened. Positions, sizes and captions live in Unit1.ui; this class holds the
// commands and the state they change.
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

#include "ui/report_marks.h"
#include "ui/report_text.h"
#include "ui/set_aside.h"
#include "ui/window_search.h"

class QMimeData;
class QTextBlock;
class QTextDocument;

namespace Ui {
class TForm1;
}  // namespace Ui

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  /// Searches a pasted list (UTF-8) for the window, by the wider search when `wide`.
  using Search = std::function<WindowSearch(const std::string& list, bool wide)>;

  /// The search every paste runs: the duplicate finder's, within what the report box takes.
  static WindowSearch FindDuplicatesIn(const std::string& list, bool wide);

  /// Where the state of the wider search's check box is kept between runs.
  static const QString kWideSetting;

  /// The clipboard format that marks the report this window copied, so that pasting it back is not
  /// taken for a guardians list.
  static const QString kReportFormat;

  explicit TForm1(Search search = FindDuplicatesIn, QWidget* parent = nullptr);
  ~TForm1() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  /// Paste and search: replaces the pasted list and the report with the clipboard's list and its
  /// duplicate pairs, then allows copying. The report this window copied is not searched again.
  void SpeedButton1Click();
  /// Paste and search from `pasted`: the clipboard's content, or what was pasted into the box.
  void PasteAndSearch(const QMimeData* pasted);
  /// Copy: puts the report box's text, as it stands, on the clipboard. Nothing is left selected,
  /// where one stray key would erase the whole report.
  void SpeedButton2Click();
  /// The help toggle: the help panel over the report, or the report and its two commands.
  void SpeedButton3Click();

  /// Searches the held list again, the wider search or not as the check box says, and shows what
  /// it found.
  void SearchHeldList();
  /// Shows the report `found` in the box, its columns lined up, without the pairs set aside unless
  /// they are asked for. A report the user edited is replaced as an edit of the box would be, so
  /// that Ctrl+Z brings it back. Returns how many of its pairs are set aside.
  std::uint64_t ShowReport(const WindowSearch& found);
  /// The report box's menu at `pos`: the box's own entries, then what sets a pair aside, takes it
  /// back, shows the pairs set aside or forgets them.
  void ShowMemoMenu(const QPoint& pos);
  /// The report box as the copy takes it: without the pairs set aside, which the box shows greyed
  /// only when asked to. The box's own document when it holds none of them.
  std::unique_ptr<QTextDocument> CopiedDocument() const;
  /// Whether the pair whose first line is `first` is set aside.
  bool IsSetAside(const QTextBlock& first) const;
  /// Marks, in the pairs shown, the columns that differ between a pair's two lines, and tints the
  /// pairs that only the wider search finds. Only what is shown: a report has up to 600,000 lines.
  void HighlightShownPairs();
  /// Offers to write the report that the box refused to a file; says in the status what became of
  /// it.
  void OfferToSaveReport(const ReportTooLarge& refused);
  /// Brings the window within the free area of its screen, keeping the design where it fits.
  void FitOnItsScreen();
  /// Places the tool bar's controls: the design's places where the design's width fits, else
  /// closer together, so that no caption is cut.
  void PlaceToolBar();
  /// The tool bar's controls from left to right: paste-and-search, help, copy, the check box.
  std::array<QWidget*, 4> ToolBarControls() const;

  /// Says `status` on the status line.
  void SetStatus(const QString& status);

  /// Runs `command`; a failure shows its message instead of ending the program.
  void RunCommand(const std::function<void()>& command);

  std::unique_ptr<Ui::TForm1> ui_;
  Search search_;
  std::string memo1_;             // the pasted list, kept until the next paste
  QString last_copied_;           // what the copy button last put on the clipboard, without its CRs
  QString refused_status_;        // the status of the last search, when its report was refused
  bool fitted_ = false;           // placed on its screen with its real frame
  bool searched_ = false;         // a list is held, searched at least once
  QList<QRect> tool_bar_design_;  // the tool bar's controls as the design places them
  ShownPairs shown_pairs_;        // the pairs the searches put in the box, to mark them
  SetAsidePairs set_aside_;       // the pairs judged not to be duplicates, kept between runs
  bool show_set_aside_ = false;   // the pairs set aside shown, greyed, to be reviewed
  WindowSearch shown_search_;     // the search whose report the box shows, to show it again
  std::uint64_t shown_set_aside_ = 0;        // of its pairs, those set aside
  std::pair<int, int> highlighted_{-1, -1};  // the blocks highlighted last, first to last
};

#endif  // DURORUDI_UI_UNIT1_H_
