#include "finder/duplicate_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "finder/key_hash.h"
#include "finder/name_key.h"
#include "finder/parallel.h"
#include "finder/table_memory.h"

namespace durorudi {
namespace {

// Both keys of one line in one reused buffer, the surname key first: the search keys every line,
// and a pair of fresh strings per line would cost more than the keys themselves.
class LineKeys {
 public:
  void Compute(std::string_view line) {
    const NameFields fields = ReadNameFields(line);
    text_.clear();
    AppendNameKey(fields.Surname, text_);
    surname_size_ = text_.size();
    AppendNameKey(fields.FirstNames, text_);
    hash_ = HashOfKey(text_) + surname_size_ * 0x9E3779B97F4A7C15u;
  }

  bool HasSurname() const { return surname_size_ > 0; }

  std::uint64_t hash() const { return hash_; }

  friend bool operator==(const LineKeys& a, const LineKeys& b) {
    return a.surname_size_ == b.surname_size_ && a.text_ == b.text_;
  }

 private:
  std::string text_;
  std::size_t surname_size_ = 0;
  std::uint64_t hash_ = 0;
};

// The rows seen so far, grouped by their keys: an open-addressing table of one small slot per
// group, since a node-based map would cost more time and memory than the rest of the search. A slot
// keeps no copy of its keys; they are computed again from the group's last line on a hash match,
// which is rare but for true duplicates.
class RowGroups {
 public:
  using Row = std::uint32_t;

  // A table for at most `rows` rows of `lines`.
  RowGroups(const PastedLines& lines, std::size_t rows)
      : lines_(lines),
        // At most one group per row, at most half full: probes stay short and the table never
        // grows.
        mask_(std::bit_ceil(std::max<std::size_t>(2 * rows, 2)) - 1),
        // Memory known to be zero: pages of the table that no group reaches (lists of many
        // duplicates or blank lines) are then never touched.
        slots_(static_cast<Slot*>(AllocateTable((mask_ + 1) * sizeof(Slot))), Free{mask_ + 1}) {}

  struct Added {
    Row previous;       // the row of the group added before, or 0 when the row opens a group
    Row earlier;        // how many rows of the group came before
    std::size_t index;  // the group's slot
  };

  // Reads the slot where the search for `hash` starts, so that it is in the cache when `Add`
  // needs it.
  Row Peek(std::uint64_t hash) const { return slots_[hash & mask_].last_row; }

  // Adds `row`, whose keys hash to `hash`; `row_keys()` gives its keys, asked for only when a
  // group's hash matches.
  template <class RowKeys>
  Added Add(Row row, std::uint64_t hash, RowKeys&& row_keys) {
    // The high bits: the low ones already chose the slot, so they tell apart little in its chain.
    const auto tag = static_cast<std::uint16_t>(hash >> 48);
    for (std::size_t index = hash & mask_;; index = (index + 1) & mask_) {
      Slot& slot = slots_[index];
      if (slot.last_row == 0) {
        slot = Slot{tag, 1, row};
        return {0, 0, index};
      }
      if (slot.tag == tag) {
        group_keys_.Compute(lines_[slot.last_row]);
        if (group_keys_ == row_keys()) return Join(index, row);
      }
    }
  }

  // Adds `row` to the group in slot `index`, known to have its keys.
  Added Join(std::size_t index, Row row) {
    Slot& slot = slots_[index];
    return {std::exchange(slot.last_row, row), Grow(slot, index), index};
  }

 private:
  // Eight bytes: the table of a list of a million lines is then 16 MB, half the fresh memory for
  // the system to fault in and zero that sixteen would be.
  struct Slot {
    std::uint16_t tag;   // part of the keys' hash, to pass over other groups without keying them
    std::uint16_t size;  // the group's rows, up to kLarge; larger groups count in large_sizes_
    Row last_row;        // 0 marks an empty slot: row 0, the header, is never added
  };
  static constexpr std::uint16_t kLarge = std::numeric_limits<std::uint16_t>::max();

  // Counts one more row in the group of `slot`, at `index`: how many came before it.
  Row Grow(Slot& slot, std::size_t index) {
    if (slot.size < kLarge) return slot.size++;
    const auto [size, added] = large_sizes_.try_emplace(index, kLarge);
    return size->second++;
  }
  struct Free {
    std::size_t count;
    void operator()(Slot* slots) const { FreeTable(slots, count * sizeof(Slot)); }
  };

  const PastedLines& lines_;
  const std::size_t mask_;
  const std::unique_ptr<Slot[], Free> slots_;
  LineKeys group_keys_;
  // The sizes of the groups of more than kLarge rows, by slot: only a list that holds a guardian
  // tens of thousands of times has one.
  std::unordered_map<std::size_t, Row> large_sizes_;
};

// Whether `row` has the keys of `before`, the row before it: in a list sorted by name, as Vadrino
// sorts them, half the duplicates follow each other, and comparing keys already at hand spares
// searching the table and keying a line again, long out of the cache.
bool SameAsRowBefore(const LineKeys& before, const LineKeys& row) {
  return before.hash() == row.hash() && before == row;
}

// A row's hash as the parts of the grouping hand it on, with one bit of its own that says the row
// has the keys of the row before: the table is then not searched for it, nor its line keyed again,
// since that row's group is the one just added to. Zero, as a fresh table holds, is no row's.
class RowHash {
 public:
  RowHash() = default;
  RowHash(std::uint64_t hash, bool same_as_row_before)
      : value_(std::max<std::uint64_t>(hash & ~kSameAsRowBefore, 1) |
               (same_as_row_before ? kSameAsRowBefore : 0)) {}

  /// The row's hash, without the bit; never 0.
  std::uint64_t hash() const { return value_ & ~kSameAsRowBefore; }
  bool same_as_row_before() const { return (value_ & kSameAsRowBefore) != 0; }
  /// Whether a row's hash was written here.
  bool IsSet() const { return value_ != 0; }

 private:
  // Above the bits that choose a share (32 to 46) and a slot.
  static constexpr std::uint64_t kSameAsRowBefore = std::uint64_t{1} << 47;
  std::uint64_t value_;
};

}  // namespace

DuplicateSearch::DuplicateSearch(const PastedLines& lines, std::size_t parts) {
  if (lines.size() > kMaxLines) {
    throw std::length_error("a list has at most " + std::to_string(kMaxLines) + " lines");
  }
  const auto rows = static_cast<std::uint32_t>(lines.size());
  next_match_.assign(rows, 0);
  // At least 32,768 rows a part, so fewer than 65,536 stay on one thread: at 100,000 lines, two
  // threads only match one.
  constexpr std::size_t kRowsPerPart = 1 << 15;
  parts = PartsFor(rows, kRowsPerPart, parts);
  if (parts == 1 || rows < 2) {
    GroupOnOneThread(lines);
  } else {
    GroupInParts(lines, parts);
  }
}

void DuplicateSearch::GroupOnOneThread(const PastedLines& lines) {
  const auto rows = static_cast<std::uint32_t>(lines.size());
  RowGroups groups(lines, rows);
  // Lines are keyed a batch at a time, then added: each addition waits on a slot that is rarely in
  // the cache, and with the keys ready the processor overlaps those waits instead of keying between
  // them. On a list of a million guardians the whole search takes a third less time.
  constexpr std::uint32_t kBatch = 64;
  std::array<LineKeys, kBatch> batch;
  ForEachBatch(1, rows, kBatch, [&](std::uint32_t first, std::uint32_t count) {
    for (std::uint32_t k = 0; k < count; ++k) batch[k].Compute(lines[first + k]);
    for (std::uint32_t k = 0; k < count; ++k) {
      if (!batch[k].HasSurname()) continue;
      const std::uint32_t row = first + k;
      const RowGroups::Added added =
          groups.Add(row, batch[k].hash(), [&]() -> const LineKeys& { return batch[k]; });
      if (added.previous != 0) next_match_[added.previous] = row;
      pair_count_ += added.earlier;
    }
  });
}

void DuplicateSearch::GroupInParts(const PastedLines& lines, std::size_t parts) {
  const auto rows = static_cast<std::uint32_t>(lines.size());
  // Lines of equal keys have equal hashes, so a share of the hashes holds whole groups: each part
  // first keys a range of the rows, listing each row with a surname under its share, then groups
  // the rows of one share, in order, in a table of its own. No group is ever seen by two parts,
  // and the chains and counts come out as one thread would make them.
  const auto share_of = [parts](std::uint64_t hash) {
    return static_cast<std::size_t>((hash >> 32) & 0x7FFF) % parts;
  };
  // Written for the rows with a surname and read for them alone: a clipboard of a hundred million
  // empty lines touches none of it, where a vector is written whole as it is made.
  ZeroedTable<RowHash> hashes(rows);
  using RowList = std::vector<std::uint32_t>;
  std::vector<std::vector<RowList>> listed(parts);  // [part][share]: the rows, ascending
  RunParts(parts, [&](std::size_t part) {
    std::array<LineKeys, 2> keys;  // the row's, and the row's before
    const auto end = static_cast<std::uint32_t>(PartBegin(rows - 1, parts, part + 1) + 1);
    const auto begin = static_cast<std::uint32_t>(PartBegin(rows - 1, parts, part) + 1);
    std::vector<RowList>& shares = listed[part];
    shares.resize(parts);
    for (RowList& share : shares) share.reserve((end - begin) / parts + (end - begin) / 16);
    for (std::uint32_t row = begin; row < end; ++row) {
      LineKeys& row_keys = keys[row % 2];
      const LineKeys& before = keys[(row + 1) % 2];
      row_keys.Compute(lines[row]);
      if (!row_keys.HasSurname()) continue;
      const bool same = row > begin && hashes[row - 1].IsSet() && SameAsRowBefore(before, row_keys);
      hashes[row] = RowHash(row_keys.hash(), same);
      shares[share_of(hashes[row].hash())].push_back(row);
    }
  });
  std::vector<std::uint64_t> pair_counts(parts);
  RunParts(parts, [&](std::size_t share) {
    std::size_t share_size = 0;
    for (std::size_t part = 0; part < parts; ++part) share_size += listed[part][share].size();
    RowGroups groups(lines, share_size);
    LineKeys keys;
    std::uint64_t pairs = 0;
    std::size_t index = 0;  // the slot of the row last added
    for (std::size_t part = 0; part < parts; ++part) {
      const RowList& members = listed[part][share];
      // The rows are taken a batch at a time, and the slots where their searches start read first,
      // all together: the processor then waits for those cache misses side by side, not one after
      // the other.
      constexpr std::size_t kBatch = 32;
      std::uint32_t peeked = 0;
      for (std::size_t first = 0; first < members.size(); first += kBatch) {
        const std::size_t last = std::min(members.size(), first + kBatch);
        for (std::size_t k = first; k < last; ++k) {
          const RowHash hash = hashes[members[k]];
          if (!hash.same_as_row_before()) peeked |= groups.Peek(hash.hash());
        }
        for (std::size_t k = first; k < last; ++k) {
          const std::uint32_t member = members[k];
          const RowHash hash = hashes[member];
          // The row before, with the same hash, is in this share and was the last one added.
          const RowGroups::Added added =
              hash.same_as_row_before() ? groups.Join(index, member)
                                        : groups.Add(member, hash.hash(), [&]() -> const LineKeys& {
                                            keys.Compute(lines[member]);
                                            return keys;
                                          });
          if (added.previous != 0) next_match_[added.previous] = member;
          pairs += added.earlier;
          index = added.index;
        }
      }
      // Written where the compiler must keep it, or it would drop the reads as useless.
      [[maybe_unused]] volatile std::uint32_t kept = peeked;
    }
    pair_counts[share] = pairs;
  });
  for (const std::uint64_t pairs : pair_counts) pair_count_ += pairs;
}

bool DuplicateSearch::ForEachPair(const PairSink& on_pair) const {
  for (std::uint32_t row = 1; row < next_match_.size(); ++row) {
    if (!ScanFromRow(row, on_pair)) return false;
  }
  return true;
}

bool DuplicateSearch::ScanFromRow(std::uint32_t row, const PairSink& on_pair) const {
  for (std::uint32_t later = next_match_[row]; later != 0; later = next_match_[later]) {
    if (!on_pair(row, later)) return false;
  }
  return true;
}

bool FindDuplicates(const PastedLines& lines, const PairSink& on_pair) {
  return DuplicateSearch(lines).ForEachPair(on_pair);
}

}  // namespace durorudi
