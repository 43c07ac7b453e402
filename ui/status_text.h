// The sentences of the window's status line, which says after every command what happened, in
// French: how many guardians were read and how many pairs found, or why nothing could be searched.
// Plain functions of counts, so that numbers and plurals can be tested without a window.
#ifndef DURORUDI_UI_STATUS_TEXT_H_
#define DURORUDI_UI_STATUS_TEXT_H_

#include <QChar>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "ui/file_failure.h"
#include "ui/set_aside.h"

class ReportTooLarge;

/// A number as French writes it: groups of three digits separated by a narrow no-break space
/// (1 232, 19 999 900 000).
QString FrenchNumber(std::uint64_t number);

/// A size in bytes as French writes it, in decimal units: "850 octets", "4,2 ko", "12 Mo",
/// "1,3 To".
QString FrenchSize(std::uint64_t bytes);

/// "1 paire", "2 paires", "0 paire": `count`, then `singular` or `plural` as French agrees them
/// (below two, singular).
QString Counted(std::uint64_t count, const QString& singular, const QString& plural);

/// What a search found, or why it found nothing.
struct SearchOutcome {
  enum class Kind {
    kNoText,     // the clipboard held no text: empty, or a picture
    kOwnReport,  // the clipboard held the report that the copy button put there, still shown
    kOwnReportNotShown,  // the same, but the report box is empty or no longer holds that report
    kNotAList,           // text, but no line with a second, TAB-separated column
    kSeparatedColumns,   // no TAB, but columns separated by `separator`: a CSV file's text
    kSearched,           // a guardians list, searched
    kTooLarge,           // searched, but the report is beyond what the box shows
  };
  Kind kind = Kind::kNoText;
  std::uint64_t guardians = 0;
  std::uint64_t pairs = 0;
  bool more = false;  // more pairs than `pairs` (the wider search stops counting at the limit)
  bool wide = false;  // the wider search was used
  QString header_guardian =
      {};  // the first line's names, when it reads as a guardian that meets one
  bool edits_replaced = false;  // the report replaced had been edited (Ctrl+Z brings it back)
  std::uint64_t set_aside =
      0;  // of the pairs, those the user set aside ("Ce n'est pas un doublon")
  bool set_aside_unreadable = false;  // the file of the pairs set aside could not be read
  std::size_t set_aside_skipped = 0;  // lines of that file that could not be read, the rest kept
  QChar separator = {};               // what separates the columns of a text of kSeparatedColumns
  bool report_kept = false;  // nothing new to show: the report box keeps the report it held
};

/// Why the window does not show the report `refused`: what was found and the limit gone beyond.
QString RefusalSentence(const ReportTooLarge& refused);

/// Said the moment a search starts, while a large list keeps the window waiting.
QString SearchingStatus();

/// Added to the status of an earlier report that Ctrl+Z brought back, where `count` of its pairs
/// were set aside since: they show greyed, and the copy leaves them out.
QString SetAsideSinceStatus(std::uint64_t count);

/// Said when Ctrl+Z (`undo`), or Ctrl+Y, brings back how the report was shown, `shown` being the
/// sentence that said it then.
QString ShownAgainStatus(bool undo, const QString& shown);
/// Said when Ctrl+Z (`undo`), or Ctrl+Y, takes back or makes again what was typed in the report.
QString TypingUndoneStatus(bool undo);
/// Said when Ctrl+Z (`undo`), or Ctrl+Y, has nothing to take back or to make again.
QString NothingToUndoStatus(bool undo);

/// Added to a search's status once its pairs are weighed: how many have each verdict, by
/// `durorudi::Verdict`.
QString VerdictCountsStatus(const std::array<std::uint64_t, 4>& counts);

/// Added to a standard search's status once worked out: what the wider search would add, `pairs`
/// pairs of which `same` are one person by the other columns (nothing where it adds none).
QString WiderAddsStatus(std::uint64_t pairs, std::uint64_t same);

/// The question asked before the window closes on notes the user typed into the report.
QString CloseQuestion();

/// What the user did to the pairs set aside, through the report box's menu or Ctrl+Z.
enum class SetAsideChange {
  kSetAside,
  kSetAsideShown,  // set aside while the pairs set aside are shown: it stays, greyed
  kTakenBack,
  kShown,
  kHidden,
  kForgotten,
  kUndone,          // Ctrl+Z took back the pair just set aside
  kRedone,          // Ctrl+Y set it aside again
  kTakeBackUndone,  // Ctrl+Z set aside again the pair just taken back
  kTakeBackRedone,  // Ctrl+Y took it back again
};

/// The sentence shown after `change` of `count` pairs (setting aside, and its undoing and redoing,
/// may be of several at once), with what became of the file of the pairs set aside.
QString SetAsideStatus(SetAsideChange change, const SetAsidePairs::Written& file = {},
                       std::uint64_t count = 1);

/// The entries of the report box's menu that judge pairs.
enum class SetAsideMenuEntry { kSetAside, kTakeBack, kShow, kHide, kForget };

/// The caption of `entry`; for kShow, with the number of the report's pairs set aside, `count`.
QString SetAsideMenuText(SetAsideMenuEntry entry, std::uint64_t count = 0);

/// The entries of the report box's menu that deal with the pairs' verdicts.
enum class VerdictMenuEntry { kByCertainty, kCopyWithVerdicts, kSetAsideTwoPeople };

/// The caption of `entry`; for kSetAsideTwoPeople, with the number of such pairs, `count`.
QString VerdictMenuText(VerdictMenuEntry entry, std::uint64_t count = 0);

/// Said once the report shows its pairs grouped by verdict (`by_certainty`) or in the list's order.
QString OrderStatus(bool by_certainty);

/// The question asked before setting aside the `count` pairs said to be two people.
QString TwoPeopleQuestion(std::uint64_t count);

/// The question asked before forgetting the `count` pairs set aside.
QString ForgetQuestion(std::uint64_t count);

/// A failure's cause, as the sentences tell it: "le disque est plein".
QString FailureCauseText(const FileFailure& failure);

/// The tool tip of a status line that says `status` about `failure`: the sentence whole, then the
/// system's own message, for whoever helps the user.
QString StatusToolTip(const QString& status, const FileFailure& failure = {});

/// What the window says of a command that failed with `failure`: its own words where it has them,
/// in French (the window's own failures speak French).
QString FailureSentence(std::exception_ptr failure);

/// The sentence shown before any search.
QString FirstStatus();

/// The sentence shown after a paste-and-search.
QString SearchStatus(const SearchOutcome& outcome);

/// A spreadsheet's most rows: 1,048,576, which hold 349,525 pairs.
inline constexpr std::uint64_t kSpreadsheetRows = 1'048'576;

/// The question that offers to save a whole report of `pairs` pairs and `bytes` bytes (more than
/// that when `at_least`), with what a spreadsheet makes of it.
QString SaveQuestion(std::uint64_t pairs, std::uint64_t bytes, bool at_least);

/// Added to the refusal after the whole report was written to the file `where`: `left_out` pairs
/// set aside left out, `replaced` characters a file in UTF-8 cannot hold written as U+FFFD.
QString SavedStatus(const QString& where, std::uint64_t left_out, std::uint64_t replaced);

/// Why the whole report was not written to `where`: it needs `bytes` (more, when `at_least`) and
/// the disk has `available`.
QString DiskTooSmallStatus(const QString& where, std::uint64_t bytes, bool at_least,
                           std::uint64_t available);

/// Added to the refusal when the user cancelled the writing of the whole report.
QString SaveCancelledStatus();

/// Why the whole report could not be written to `where`.
QString SaveFailedStatus(const QString& where, const FileFailure& failure);

/// Added to the refusal of a report too large for the window when the copy finds the box empty.
QString CopyAfterRefusalStatus();

/// The sentence shown after a copy of `lines` report lines holding `pairs` pairs (no lines:
/// nothing was copied). `as_table`: the copy holds the table that keeps each cell's characters in a
/// spreadsheet, which a very long report goes without.
/// `with_verdicts`: the pairs' verdicts copied as a first column. `respaced`: the cells whose
/// spaces LibreOffice Calc changes as it pastes the table.
QString CopyStatus(std::uint64_t pairs, std::uint64_t lines, bool as_table = true,
                   bool with_verdicts = false, std::uint64_t respaced = 0);

#endif  // DURORUDI_UI_STATUS_TEXT_H_
