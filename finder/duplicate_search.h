// The duplicate search and its report.
//
// Every guardian line is keyed (`KeyedRow`); two lines whose `Surname` keys and `FirstNames` keys
// are both equal are a pair, whatever their order in the list. Lines are grouped by their keys in
// one pass, so the search costs time in proportion to the lines plus the pairs found, sorted list
// or not.
//
// The report shows each pair as its two lines, exactly as pasted, and an empty line, every line
// ended by CR LF: pasted into a spreadsheet, each guardian lands on a row of its own with all its
// columns, and the pairs are separated by a blank row.
#ifndef DURORUDI_FINDER_DUPLICATE_SEARCH_H_
#define DURORUDI_FINDER_DUPLICATE_SEARCH_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finder/parallel.h"
#include "finder/pasted_lines.h"
#include "finder/table_memory.h"

namespace durorudi {

/// The keys of the two name fields of one guardian line.
struct NameRow {
  std::string Surname;
  std::string FirstNames;

  friend bool operator==(const NameRow&, const NameRow&) = default;
};

/// One `NameRow` per line; row 0, the header's, stays empty.
using NameTable = std::vector<NameRow>;

/// Receives the pairs of a search, two line indexes with the first smaller, and answers whether the
/// search should go on: a caller whose output failed, or that has seen enough, stops it.
using PairSink = std::function<bool(std::size_t first, std::size_t second)>;

/// The keys of the name fields of one guardian line.
NameRow KeyedRow(std::string_view line);

/// The keys of every guardian line of `lines`.
NameTable MakeNameTable(const PastedLines& lines);

/// Calls `visit(first, count)` for the rows from `begin` to `end` (not included), `size` at a time.
/// Counted in 64 bits: a list may have up to 2^32 - 1 lines, where a 32-bit row stepping past the
/// last batch would wrap round and start again.
template <typename Visit>
void ForEachBatch(std::uint64_t begin, std::uint64_t end, std::uint32_t size, Visit&& visit) {
  for (std::uint64_t first = begin; first < end; first += size) {
    visit(static_cast<std::uint32_t>(first),
          static_cast<std::uint32_t>(std::min<std::uint64_t>(size, end - first)));
  }
}

/// The guardian lines of a list grouped by their keys, ready to hand out every pair of duplicates.
/// Their number is known before any is handed out, so a caller can refuse a report too large for it
/// (a guardian pasted 200,000 times makes twenty billion pairs).
class DuplicateSearch {
 public:
  /// The most lines a list can have.
  static constexpr std::size_t kMaxLines = std::numeric_limits<std::uint32_t>::max();

  /// Groups the lines of `lines`, split into `parts` parts run side by side (by default, as many
  /// as the list and the processor make worthwhile). Throws std::length_error for more than
  /// `kMaxLines` lines.
  explicit DuplicateSearch(const PastedLines& lines, std::size_t parts = kAutoParts);

  /// The number of pairs: n(n - 1) / 2 for each group of n lines with the same keys.
  std::uint64_t pair_count() const { return pair_count_; }

  /// The next row after `row` with the same keys, or 0 when there is none.
  std::size_t NextMatch(std::size_t row) const { return next_match_[row]; }

  /// Hands every pair to `on_pair`, ordered by the first line, then by the second. A guardian
  /// entered three times gives three pairs. A line whose `Surname` key is empty (a blank line, a
  /// lone hyphen) takes part in no pair. Returns false when `on_pair` stopped.
  bool ForEachPair(const PairSink& on_pair) const;

 private:
  void GroupOnOneThread(const PastedLines& lines);
  void GroupInParts(const PastedLines& lines, std::size_t parts);

  /// Hands `on_pair` row `row` with each later row of its group; false when `on_pair` stopped.
  bool ScanFromRow(std::uint32_t row, const PairSink& on_pair) const;

  // next_match_[r]: the next row after r with the same keys, or 0 for none (row 0, the header, is
  // never in a group). Four bytes a row keep the search's memory well under the list's own size.
  std::vector<std::uint32_t, TableAllocator<std::uint32_t>> next_match_;
  std::uint64_t pair_count_ = 0;
};

/// Every pair of `lines`, handed to `on_pair` as `DuplicateSearch::ForEachPair` does.
bool FindDuplicates(const PastedLines& lines, const PairSink& on_pair);

/// Appends the pair of lines `first` and `second` to `report`: both lines as pasted, then an empty
/// line.
void ReportPair(const PastedLines& lines, std::size_t first, std::size_t second,
                std::string& report);

/// Two line indexes of a pair, the first smaller.
struct RowPair {
  std::size_t first;
  std::size_t second;
};

/// Appends each of `pairs` to `report`, as `ReportPair` does. Faster than a pair at a time on large
/// lists: the lines of all the pairs are looked up first, so that the processor waits for them side
/// by side rather than one after the other.
void ReportPairs(const PastedLines& lines, std::span<const RowPair> pairs, std::string& report);

/// The whole report of `lines`: every pair, as `ReportPair` writes it.
std::string DuplicateReport(const PastedLines& lines);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_DUPLICATE_SEARCH_H_
