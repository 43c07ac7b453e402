// The wider search, opt-in: every pair of the duplicate search, plus each pair of lines that the
// name key keeps apart only through a slip that the wider key forgives (accents and case,
// typographic apostrophes and hyphens, a hyphen in a surname, a doubled last letter) or through one
// typing slip in one of the two fields, the other being equal: a letter replaced, added or left
// out, or two neighbouring letters swapped, in keys of at least five letters on both sides.
//
// Lines are grouped by their name keys and, apart, by their wider keys; the groups of wider keys
// one slip apart are found through the keys' deletion neighbourhoods (each key with one letter left
// out, and whole), checked letter by letter. So the cost grows with the lines times the keys'
// length plus the pairs found; no line is ever compared with every other. The pairs are handed out
// as they are found: the memory grows with the list and its neighbourhoods, never with the pairs.
#ifndef DURORUDI_FINDER_WIDE_SEARCH_H_
#define DURORUDI_FINDER_WIDE_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "finder/duplicate_search.h"
#include "finder/parallel.h"
#include "finder/pasted_lines.h"
#include "finder/table_memory.h"

namespace durorudi {

/// Receives the pairs of a wider search: two line indexes, the first smaller, and whether only the
/// wider search finds the pair. Answers whether the search should go on.
using WidePairSink = std::function<bool(std::size_t first, std::size_t second, bool wide_only)>;

/// The wider keys of one line, as `durorudi-find --keys --wide` shows them.
struct WideRow {
  std::string Surname;
  std::string FirstNames;
};

/// The wider keys of the name fields of one guardian line.
WideRow WideKeyedRow(std::string_view line);

class WideSearch {
 public:
  /// Groups the lines of `lines`, which must outlive the search, split into `parts` parts run side
  /// by side (by default, as many as the list and the processor make worthwhile). Throws
  /// std::length_error for more lines than 32 bits count.
  explicit WideSearch(const PastedLines& lines, std::size_t parts = kAutoParts);

  /// The number of pairs, counted up to `cap`: a count above it is some number above it.
  std::uint64_t CountPairs(std::uint64_t cap = std::numeric_limits<std::uint64_t>::max()) const;

  /// Hands every pair to `on_pair`, each once, ordered by the first line, then by the second, as
  /// the duplicate search does. Returns false when `on_pair` stopped.
  bool ForEachPair(const WidePairSink& on_pair) const;

 private:
  using Row = std::uint32_t;
  static constexpr Row kNone = std::numeric_limits<Row>::max();

  void FindSlips(std::span<const WideRow> keys, std::size_t threads);
  /// Whether the groups `x` and `y`, both in a crowd, are one slip apart in `field` (0 the surname,
  /// 1 the first names), the other field equal.
  bool SlipApart(Row x, Row y, std::uint32_t field, std::u32string& points_x,
                 std::u32string& points_y) const;

  DuplicateSearch standard_;  // pairs by the name keys
  // The rows of each group of equal wider keys, ascending, one group after the other:
  // group_start_[g] to group_start_[g + 1] in group_rows_.
  using Rows = std::vector<Row, TableAllocator<Row>>;
  Rows group_of_row_;  // each row's group, or kNone when it takes part in no pair
  Rows group_start_;
  Rows group_rows_;
  // The groups of wider keys one slip apart from each wider group, found where two groups alone
  // share an entry of their deletion neighbourhoods: near_start_[g] to near_start_[g + 1] in near_.
  Rows near_start_;
  Rows near_;
  // Where three groups or more share an entry (a crowd), their meetings are as many as the square
  // of their number: a list whose lines all differ in one letter at one place has as many as its
  // pairs. So a crowd keeps its members only, each with the field of the entry in its top bit, and
  // its meetings are checked as the pairs are handed out: crowd c is crowd_start_[c] to
  // crowd_start_[c + 1] in crowd_members_; the crowds of group g are group_crowd_start_[g] to
  // group_crowd_start_[g + 1] in group_crowds_ (both empty when there is no crowd), and the keys
  // of every group in a crowd are kept.
  Rows crowd_start_;
  Rows crowd_members_;
  Rows group_crowd_start_;
  Rows group_crowds_;
  std::unordered_map<Row, WideRow> crowd_keys_;
};

}  // namespace durorudi

#endif  // DURORUDI_FINDER_WIDE_SEARCH_H_
