// The window's search of a pasted list, within the report box's limits, and the whole report
// written to a file when it is beyond them.
//
// Each line costs the box memory and time to show, and a single long line time to lay out in
// proportion to its characters (the figures are in the README). A report beyond the limits would
// freeze the window for minutes or exhaust the memory of a school PC, so it is not shown; the
// window offers to write it whole to a file instead.
#ifndef DURORUDI_UI_WINDOW_SEARCH_H_
#define DURORUDI_UI_WINDOW_SEARCH_H_

#include <QIODevice>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/status_text.h"

/// What the report box takes.
struct ReportLimits {
  std::uint64_t pairs;
  std::size_t characters;
  std::size_t line_characters;
};

/// The window's limits: 200,000 pairs are 600,000 lines, which the box still shows in seconds
/// within a school PC's memory; 50 million characters are at most about 100 MB of text; a line of
/// 10,000 characters is laid out without a pause the user notices.
inline constexpr ReportLimits kWindowLimits{200'000, 50'000'000, 10'000};

/// A report the box does not take; what() says why, in French, in UTF-8.
class ReportTooLarge : public std::runtime_error {
 public:
  ReportTooLarge(const std::string& message, std::uint64_t guardians, std::uint64_t pairs,
                 bool more)
      : std::runtime_error(message), guardians_(guardians), pairs_(pairs), more_(more) {}
  std::uint64_t guardians() const { return guardians_; }
  /// The pairs found; with more(), more than that, since the wider search stops counting there.
  std::uint64_t pairs() const { return pairs_; }
  bool more() const { return more_; }

 private:
  std::uint64_t guardians_;
  std::uint64_t pairs_;
  bool more_;
};

/// What a search of a pasted list gives the window.
struct WindowSearch {
  std::string report;           // UTF-8, each line ended by CR LF
  std::uint64_t guardians = 0;  // the list's guardian lines that hold anything
  std::uint64_t pairs = 0;
  bool list_like = false;       // some line has a name, a TAB, and a second name after it
  std::vector<bool> wide_only;  // for each pair, whether only the wider search finds it
  /// The first line's surname and first names (UTF-8), when that line reads as a guardian whose
  /// keys meet another guardian's: the list was most likely copied without its header line, and
  /// the first line, always taken for the header, was searched with no other. Empty otherwise.
  std::string header_guardian;
};

/// The duplicate report of `list` (UTF-8), or ReportTooLarge when it is beyond `limits`. The number
/// of pairs is known before the report is written, so a list that would give billions of pairs is
/// refused at once. `wide`: the wider search, whose pairs are counted only up to the limit.
WindowSearch WindowReport(const std::string& list, const ReportLimits& limits, bool wide = false);

/// The most pairs a spreadsheet opens, three rows a pair.
inline constexpr std::uint64_t kSpreadsheetPairs = kSpreadsheetRows / 3;

/// What the whole report of a list comes to, to say before it is written.
struct WholeReportSize {
  std::uint64_t pairs = 0;
  std::uint64_t bytes = 0;  // byte-order mark included
  /// More than that: the wider search, whose pairs are known only by finding them, stops counting
  /// past what a spreadsheet opens.
  bool at_least = false;
};

/// The number of pairs and bytes that WriteWholeReport would write for `list`. Exact for the
/// standard search, from its groups' sizes, however many pairs; for the wider one, exact up to
/// `kSpreadsheetPairs` pairs and a lower bound beyond.
WholeReportSize MeasureWholeReport(const std::string& list, bool wide);

/// Writes the whole report of `list`, whatever its size, to `file`, for a spreadsheet: the bytes
/// the clipboard would give, UTF-8 behind a byte-order mark, which tells a spreadsheet the encoding
/// (a bare UTF-8 text file opens with its accents garbled in Excel). `progress` hears the share of
/// pairs written (for the wider search, whose pairs are not counted first, the share of lines
/// gone through), from 0 to 1, now and then, and stops the writing by answering false. Returns
/// false when stopped or when `file` failed.
bool WriteWholeReport(const std::string& list, bool wide, QIODevice& file,
                      const std::function<bool(double done)>& progress);

#endif  // DURORUDI_UI_WINDOW_SEARCH_H_
