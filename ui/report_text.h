// Between the finder's report and the report box. The box holds one report line per text line and
// knows nothing of CR LF; the clipboard gets every line followed by CR LF, as a spreadsheet
// expects.
//
// The box also has limits: each line costs it about 520 bytes of memory and 7 microseconds to show,
// and a single long line some 3.5 seconds per million characters to lay out. A report beyond them
// would freeze the window for minutes or exhaust the memory of a school PC, so it is refused with a
// message instead; durorudi-find writes any report whole.
#ifndef DURORUDI_UI_REPORT_TEXT_H_
#define DURORUDI_UI_REPORT_TEXT_H_

#include <QString>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// What the report box takes.
struct ReportLimits {
  std::uint64_t pairs;
  std::size_t characters;
  std::size_t line_characters;
};

/// The window's limits: 200,000 pairs are 600,000 lines, about 310 MB and 4 seconds in the box; a
/// report of 50 million characters is at most about 100 MB of text; a line of 10,000 characters
/// takes some 35 milliseconds to lay out.
inline constexpr ReportLimits kWindowLimits{200'000, 50'000'000, 10'000};

/// A report the box does not take; what() says why, in French, in UTF-8.
class ReportTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The duplicate report of `list` (UTF-8), or ReportTooLarge when it is beyond `limits`. The number
/// of pairs is known before the report is written, so a list that would give billions of pairs is
/// refused at once.
std::string WindowReport(const std::string& list, const ReportLimits& limits);

/// The text the report box shows for `report` (UTF-8, each line ended by CR LF).
QString MemoText(std::string_view report);

/// What copying the report box puts on the clipboard: each of its lines followed by CR LF.
QString ClipboardText(const QString& memo_text);

#endif  // DURORUDI_UI_REPORT_TEXT_H_
