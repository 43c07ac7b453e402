// The sentences of the window's status line, which says after every command what happened, in
// French: how many guardians were read and how many pairs found, or why nothing could be searched.
// Plain functions of counts, so that numbers and plurals can be tested without a window.
#ifndef DURORUDI_UI_STATUS_TEXT_H_
#define DURORUDI_UI_STATUS_TEXT_H_

#include <QString>
#include <cstdint>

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
};

/// What the user did to the pairs set aside, through the report box's menu.
enum class SetAsideChange { kSetAside, kTakenBack, kShown, kHidden, kForgotten };

/// The sentence shown after `change`; `failure`, when not empty, says why the file of the pairs set
/// aside could not be written.
QString SetAsideStatus(SetAsideChange change, const QString& failure = {});

/// The sentence shown before any search.
QString FirstStatus();

/// The sentence shown after a paste-and-search.
QString SearchStatus(const SearchOutcome& outcome);

/// A spreadsheet's most rows: 1,048,576, which hold 349,525 pairs.
inline constexpr std::uint64_t kSpreadsheetRows = 1'048'576;

/// The question that offers to save a whole report of `pairs` pairs and `bytes` bytes (more than
/// that when `at_least`), with what a spreadsheet makes of it.
QString SaveQuestion(std::uint64_t pairs, std::uint64_t bytes, bool at_least);

/// Added to the refusal of a report too large for the window when the copy finds the box empty.
QString CopyAfterRefusalStatus();

/// The sentence shown after a copy of `lines` report lines holding `pairs` pairs (no lines:
/// nothing was copied). `as_table`: the copy holds the table that keeps each cell's characters in a
/// spreadsheet, which a very long report goes without.
QString CopyStatus(std::uint64_t pairs, std::uint64_t lines, bool as_table = true);

#endif  // DURORUDI_UI_STATUS_TEXT_H_
