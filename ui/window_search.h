// The window's search of a pasted list, within the report box's limits, and the whole report
// written to a file when it is beyond them.
//
// Each line costs the box memory and time to show, and a single long line time to lay out in
// proportion to its characters (the figures are in the README). A report beyond the limits would
// freeze the window for minutes or exhaust the memory of a school PC, so it is not shown; the
// window offers to write it whole to a file instead.
#ifndef DURORUDI_UI_WINDOW_SEARCH_H_
#define DURORUDI_UI_WINDOW_SEARCH_H_

#include <QChar>
#include <QIODevice>
#include <QStringView>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/pair_verdicts.h"
#include "ui/report_pairs.h"
#include "ui/status_text.h"

namespace durorudi {
class ListEvidence;
class ListSearch;
}  // namespace durorudi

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
  /// Which of the window's limits the report goes beyond.
  enum class Beyond { kPairs, kLineCharacters, kCharacters };

  ReportTooLarge(std::uint64_t guardians, std::uint64_t pairs, bool more, bool wide, Beyond beyond,
                 std::uint64_t limit, std::uint64_t line_characters = 0)
      : std::runtime_error("report beyond the window's limits"),
        guardians_(guardians),
        pairs_(pairs),
        more_(more),
        wide_(wide),
        beyond_(beyond),
        limit_(limit),
        line_characters_(line_characters) {}
  std::uint64_t guardians() const { return guardians_; }
  /// The pairs found; with more(), more than that, since the wider search stops counting there.
  std::uint64_t pairs() const { return pairs_; }
  bool more() const { return more_; }
  bool wide() const { return wide_; }
  Beyond beyond() const { return beyond_; }
  /// The limit gone beyond: pairs, or characters of a line or of the whole report.
  std::uint64_t limit() const { return limit_; }
  /// For kLineCharacters, the characters of the line that goes beyond.
  std::uint64_t line_characters() const { return line_characters_; }

 private:
  std::uint64_t guardians_;
  std::uint64_t pairs_;
  bool more_;
  bool wide_;
  Beyond beyond_;
  std::uint64_t limit_;
  std::uint64_t line_characters_;
};

/// What the wider search would add to a standard search's report: its pairs that only it finds, and
/// how many of those the other columns say are one person.
struct WiderAdds {
  std::uint64_t pairs = 0;
  std::uint64_t same = 0;
};

/// What the wider search of `list` adds to its standard search. Safe on any thread: it reads only
/// `list`.
WiderAdds WiderSearchAdds(QStringView list);

/// What the other columns say of a search's pairs, once they are weighed. Filled in on the window's
/// thread only; a search's views share it.
struct LateVerdicts {
  std::shared_ptr<const PairVerdicts> ready;
  /// The search that found the pairs, kept until they are weighed: the list's lines, already read
  /// into it, are what the weighing reads (reading a million guardians again took longer than
  /// weighing their pairs).
  std::shared_ptr<const durorudi::ListSearch> searched;
  /// For a standard search, what the wider one would add, once worked out.
  std::optional<WiderAdds> wider;
};

/// What a search of a pasted list gives the window.
struct WindowSearch {
  ReportPairs report;           // the pairs found, with their lines
  std::uint64_t guardians = 0;  // the list's guardian lines that hold anything
  std::uint64_t pairs = 0;
  /// Some line has a name, a TAB, and a second name after it. A text that has none is not searched:
  /// its lines would all read as names, and every repeated line would make a pair.
  bool list_like = false;
  /// For a text that is not list-like, what separates its columns where they are separated by ';'
  /// or ',' on most of its lines, as in a CSV file opened in a text editor; nothing otherwise.
  QChar separator;
  /// The first line's surname and first names (UTF-8), when that line reads as a guardian whose
  /// keys meet another guardian's: the list was most likely copied without its header line, and
  /// the first line, always taken for the header, was searched with no other. Empty otherwise.
  std::string header_guardian;
  /// The pairs weighed: at once by the wider search, which weighs them to find the pairs that share
  /// a contact; after the report is shown for the standard one (`WeighReport`), which would
  /// otherwise show it later.
  std::shared_ptr<LateVerdicts> verdicts = std::make_shared<LateVerdicts>();
};

/// The duplicate report of the pasted text `list`, or ReportTooLarge when it is beyond `limits`.
/// The number of pairs is known before the report is written, so a list that would give billions of
/// pairs is refused at once. `wide`: the wider search, whose pairs are counted only up to the
/// limit.
WindowSearch WindowReport(QStringView list, const ReportLimits& limits, bool wide = false);

/// The weighing of a standard search's pairs a batch at a time, so that the window takes its
/// events between the batches: a million guardians' pairs take a tenth of a second or more.
class ReportWeighing {
 public:
  /// Weighs the pairs of `report`, found in `list` by `searched`, which is read again where it is
  /// given; without it, the list is read anew.
  ReportWeighing(QStringView list, const ReportPairs& report,
                 std::shared_ptr<const durorudi::ListSearch> searched);
  ReportWeighing(const ReportWeighing&) = delete;
  ReportWeighing& operator=(const ReportWeighing&) = delete;
  ~ReportWeighing();

  /// Weighs batches of pairs until all are weighed or `budget` has passed, a batch at least, and
  /// returns the verdicts once all are (null before).
  std::shared_ptr<const PairVerdicts> Go(std::chrono::steady_clock::duration budget);

  /// Weighs what is left, at once.
  std::shared_ptr<const PairVerdicts> Finish() {
    return Go(std::chrono::steady_clock::duration::max());
  }

 private:
  std::shared_ptr<const durorudi::ListSearch> searched_;
  const ReportPairs& report_;
  std::unique_ptr<const durorudi::ListEvidence> evidence_;  // read at the first batch
  std::shared_ptr<PairVerdicts> verdicts_;
  std::size_t weighed_ = 0;  // the report's pairs weighed so far
};

/// What the other columns of `list` say of each pair of `found`, its standard search, at once; the
/// search it kept is let go.
std::shared_ptr<const PairVerdicts> WeighReport(QStringView list, const WindowSearch& found);

/// What the status says of `found`, the search of a pasted text (of none, when `no_text`): what
/// was pasted, the counts, the first line taken for the header. What only the window knows (the
/// check box, its edits, the pairs set aside) is the caller's to add.
SearchOutcome OutcomeOf(const WindowSearch& found, bool no_text);

/// What the status says of a search whose report was `refused`.
SearchOutcome OutcomeOf(const ReportTooLarge& refused);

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

/// Whether a report of `size` is more than a spreadsheet opens: said before it is written, and
/// then not written by a mere Enter.
inline bool BeyondASpreadsheet(const WholeReportSize& size) {
  return size.pairs > kSpreadsheetPairs || size.at_least;
}

/// The number of pairs and bytes that WriteWholeReport would write for `list` with no pair left
/// out. Exact for the standard search, from its groups' sizes, however many pairs; for the wider
/// one, exact up to `kSpreadsheetPairs` pairs and a lower bound beyond. (The pairs set aside, left
/// out as it writes, are a few lines among what is told.)
WholeReportSize MeasureWholeReport(QStringView list, bool wide);

/// What writing a whole report came to.
struct WholeReportWritten {
  bool finished = false;       // every pair written and `file` without failure
  std::uint64_t left_out = 0;  // pairs left out
  std::uint64_t replaced = 0;  // characters UTF-8 cannot hold, written as U+FFFD
};

/// Writes the whole report of `list`, whatever its size, to `file`, for a spreadsheet: the bytes
/// the clipboard would give, UTF-8 behind a byte-order mark, which tells a spreadsheet the encoding
/// (a bare UTF-8 text file opens with its accents garbled in Excel), but for the pairs `leave_out`
/// names (the pairs set aside, as the box and the copy leave them out). A lone surrogate, which the
/// clipboard carries but UTF-8 cannot, is written as U+FFFD, so that the file is valid UTF-8.
/// `progress` hears the share of pairs gone through (for the wider search, whose pairs are not
/// counted first, the share of lines), from 0 to 1, now and then, and stops the writing by
/// answering false.
WholeReportWritten WriteWholeReport(QStringView list, bool wide, QIODevice& file,
                                    const std::function<bool(double done)>& progress,
                                    const LeavePairOut& leave_out = nullptr);

#endif  // DURORUDI_UI_WINDOW_SEARCH_H_
