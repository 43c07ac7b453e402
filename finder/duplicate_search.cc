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
#include <utility>

#include "finder/name_key.h"

namespace durorudi {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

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
    hash_ = std::hash<std::string_view>()(text_) + surname_size_ * 0x9E3779B97F4A7C15u;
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
// keeps no copy of its keys; they are computed again from the group's first line on a hash match,
// which is rare but for true duplicates.
class RowGroups {
 public:
  using Row = std::uint32_t;

  explicit RowGroups(const PastedLines& lines)
      : lines_(lines),
        // At most one group per line, at most half full: probes stay short and the table never
        // grows.
        mask_(std::bit_ceil(std::max<std::size_t>(2 * lines.size(), 2)) - 1),
        // calloc, because its memory is known to be zero: pages of the table that no group reaches
        // (lists of many duplicates or blank lines) are then never touched.
        slots_(static_cast<Slot*>(std::calloc(mask_ + 1, sizeof(Slot)))) {
    if (slots_ == nullptr) throw std::bad_alloc();
  }

  struct Added {
    Row previous;  // the row of the group added before, or 0 when the row opens a group
    Row earlier;   // how many rows of the group came before
  };

  // Adds `row`, whose keys are `keys`.
  Added Add(Row row, const LineKeys& keys) {
    const std::uint64_t hash = keys.hash();
    // The high bits: the low ones already chose the slot, so they tell apart little in its chain.
    const auto tag = static_cast<Row>(hash >> 32);
    for (std::size_t index = hash & mask_;; index = (index + 1) & mask_) {
      Slot& slot = slots_[index];
      if (slot.first_row == 0) {
        slot = Slot{tag, row, row, 1};
        return {0, 0};
      }
      if (slot.tag == tag) {
        group_keys_.Compute(lines_[slot.first_row]);
        if (group_keys_ == keys) return {std::exchange(slot.last_row, row), slot.size++};
      }
    }
  }

 private:
  struct Slot {
    Row tag;        // part of the keys' hash, to pass over other groups without keying them again
    Row first_row;  // 0 marks an empty slot: row 0, the header, is never added
    Row last_row;
    Row size;
  };
  struct Free {
    void operator()(Slot* slots) const { std::free(slots); }
  };

  const PastedLines& lines_;
  const std::size_t mask_;
  const std::unique_ptr<Slot[], Free> slots_;
  LineKeys group_keys_;
};

}  // namespace

NameRow KeyedRow(std::string_view line) {
  const NameFields fields = ReadNameFields(line);
  return NameRow{NameKey(fields.Surname), NameKey(fields.FirstNames)};
}

NameTable MakeNameTable(const PastedLines& lines) {
  NameTable table(std::max<std::size_t>(lines.size(), 1));
  for (std::size_t row = 1; row < lines.size(); ++row) table[row] = KeyedRow(lines[row]);
  return table;
}

DuplicateSearch::DuplicateSearch(const PastedLines& lines) {
  if (lines.size() > kMaxLines) {
    throw std::length_error("a list has at most " + std::to_string(kMaxLines) + " lines");
  }
  const auto rows = static_cast<std::uint32_t>(lines.size());
  next_match_.assign(rows, 0);
  RowGroups groups(lines);
  // Lines are keyed a batch at a time, then added: each addition waits on a slot that is rarely in
  // the cache, and with the keys ready the processor overlaps those waits instead of keying between
  // them. On a list of a million guardians the whole search takes a third less time.
  constexpr std::uint32_t kBatch = 64;
  std::array<LineKeys, kBatch> batch;
  for (std::uint32_t first = 1; first < rows; first += kBatch) {
    const std::uint32_t count = std::min(kBatch, rows - first);
    for (std::uint32_t k = 0; k < count; ++k) batch[k].Compute(lines[first + k]);
    for (std::uint32_t k = 0; k < count; ++k) {
      if (!batch[k].HasSurname()) continue;
      const std::uint32_t row = first + k;
      const RowGroups::Added added = groups.Add(row, batch[k]);
      if (added.previous != 0) next_match_[added.previous] = row;
      pair_count_ += added.earlier;
    }
  }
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

void ReportPair(const PastedLines& lines, std::size_t first, std::size_t second,
                std::string& report) {
  report.append(lines[first]).append(kLineBreak);
  report.append(lines[second]).append(kLineBreak);
  report.append(kLineBreak);
}

std::string DuplicateReport(const PastedLines& lines) {
  std::string report;
  FindDuplicates(lines, [&](std::size_t first, std::size_t second) {
    ReportPair(lines, first, second, report);
    return true;
  });
  return report;
}

}  // namespace durorudi
