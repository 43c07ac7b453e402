// The report of a search: each pair as its two lines, exactly as pasted, and an empty line, every
// line ended by CR LF. Pasted into a spreadsheet, each guardian lands on a row of its own with all
// its columns, and the pairs are separated by a blank row.
#ifndef DURORUDI_FINDER_REPORT_H_
#define DURORUDI_FINDER_REPORT_H_

#include <cstddef>
#include <span>
#include <string>

#include "finder/pasted_lines.h"

namespace durorudi {

/// Appends the pair of lines `first` and `second` to `report`: both lines as pasted, then an empty
/// line.
void ReportPair(const PastedLines& lines, std::size_t first, std::size_t second,
                std::string& report);

/// What `ReportPair` appends for lines of `first` and `second` bytes: each line and its CR LF, then
/// the empty line's. (The window's copy has the same shape, in characters.)
constexpr std::size_t ReportPairSize(std::size_t first, std::size_t second) {
  return first + 2 + second + 2 + 2;
}

/// Two line indexes of a pair, the first smaller.
struct RowPair {
  std::size_t first;
  std::size_t second;
};

/// Appends each of `pairs` to `report`, as `ReportPair` does. Faster than a pair at a time on large
/// lists: the lines of all the pairs are looked up first, so that the processor waits for them side
/// by side rather than one after the other.
void ReportPairs(const PastedLines& lines, std::span<const RowPair> pairs, std::string& report);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_REPORT_H_
