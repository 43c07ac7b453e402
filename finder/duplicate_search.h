// The duplicate search and its report.
//
// Every guardian line is keyed (`KeyedRow`); two lines whose `Surname` keys and `FirstNames` keys
// are both equal are a pair, whatever their order in the list. Lines are grouped by their keys in
// one pass, so the search costs time in proportion to the lines plus the pairs found, sorted list
// or not.
//
// The report of the pairs is written by `finder/report.h`.
#ifndef DURORUDI_FINDER_DUPLICATE_SEARCH_H_
#define DURORUDI_FINDER_DUPLICATE_SEARCH_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "finder/parallel.h"
#include "finder/pasted_lines.h"
#include "finder/table_memory.h"

namespace durorudi {

/// Receives the pairs of a search, two line indexes with the first smaller, and answers whether the
/// search should go on: a caller whose output failed, or that has seen enough, stops it.
using PairSink = std::function<bool(std::size_t first, std::size_t second)>;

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

}  // namespace durorudi

#endif  // DURORUDI_FINDER_DUPLICATE_SEARCH_H_
