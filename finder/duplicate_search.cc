#include "finder/duplicate_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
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
    const NameRow fields = ReadNameFields(line);
    text_.clear();
    AppendNameKey(fields.Surname, text_);
    surname_size_ = text_.size();
    AppendNameKey(fields.FirstNames, text_);
  }

  bool HasSurname() const { return surname_size_ > 0; }

  std::size_t Hash() const {
    return std::hash<std::string_view>()(text_) + surname_size_ * 0x9E3779B97F4A7C15u;
  }

  friend bool operator==(const LineKeys& a, const LineKeys& b) {
    return a.surname_size_ == b.surname_size_ && a.text_ == b.text_;
  }

 private:
  std::string text_;
  std::size_t surname_size_ = 0;
};

// The rows seen so far, grouped by their keys: an open-addressing table of one small slot per
// group, since a node-based map would cost more time and memory than the rest of the search. A slot
// keeps no copy of its keys; they are computed again from the group's first line on a hash match,
// which is rare but for true duplicates. `Row` is the row number's type: four bytes, but for lists
// of more than four billion lines, keep the table small.
template <typename Row>
class RowGroups {
 public:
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

  // Adds `row`, whose keys are `keys`, and returns the row of its group added before it, or 0 when
  // it opens a new group.
  Row Add(Row row, const LineKeys& keys) {
    const std::size_t hash = keys.Hash();
    for (std::size_t index = hash & mask_;; index = (index + 1) & mask_) {
      Slot& slot = slots_[index];
      if (slot.first_row == 0) {
        slot = Slot{hash, row, row};
        return 0;
      }
      if (slot.hash == hash) {
        group_keys_.Compute(lines_[slot.first_row]);
        if (group_keys_ == keys) return std::exchange(slot.last_row, row);
      }
    }
  }

 private:
  struct Slot {
    std::size_t hash;
    Row first_row;  // 0 marks an empty slot: row 0, the header, is never added
    Row last_row;
  };
  struct Free {
    void operator()(Slot* slots) const { std::free(slots); }
  };

  const PastedLines& lines_;
  const std::size_t mask_;
  const std::unique_ptr<Slot[], Free> slots_;
  LineKeys group_keys_;
};

// Hands `on_pair` row `row` with each later row of its group, walking the chain of `next_match`;
// false when `on_pair` stopped.
template <typename Row>
bool ScanFromRow(Row row, const std::vector<Row>& next_match, const PairSink& on_pair) {
  for (Row later = next_match[row]; later != 0; later = next_match[later]) {
    if (!on_pair(row, later)) return false;
  }
  return true;
}

template <typename Row>
bool Search(const PastedLines& lines, const PairSink& on_pair) {
  const Row rows = static_cast<Row>(lines.size());
  // next_match[r]: the next row after r with the same keys, or 0 for none.
  std::vector<Row> next_match(rows, 0);
  RowGroups<Row> groups(lines);
  LineKeys keys;
  for (Row row = 1; row < rows; ++row) {
    keys.Compute(lines[row]);
    if (!keys.HasSurname()) continue;
    if (const Row previous = groups.Add(row, keys)) next_match[previous] = row;
  }
  for (Row row = 1; row < rows; ++row) {
    if (!ScanFromRow(row, next_match, on_pair)) return false;
  }
  return true;
}

}  // namespace

NameRow KeyedRow(std::string_view line) {
  const NameRow fields = ReadNameFields(line);
  return NameRow{NameKey(fields.Surname), NameKey(fields.FirstNames)};
}

NameTable MakeNameTable(const PastedLines& lines) {
  NameTable table(std::max<std::size_t>(lines.size(), 1));
  for (std::size_t row = 1; row < lines.size(); ++row) table[row] = KeyedRow(lines[row]);
  return table;
}

bool FindDuplicates(const PastedLines& lines, const PairSink& on_pair) {
  if (lines.size() <= std::numeric_limits<std::uint32_t>::max()) {
    return Search<std::uint32_t>(lines, on_pair);
  }
  return Search<std::size_t>(lines, on_pair);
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
