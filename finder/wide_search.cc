#include "finder/wide_search.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "finder/wide_key.h"

namespace durorudi {
namespace {

// Both wider keys in one string, the surname's length first, so that no pair of keys can be taken
// for another.
std::string JoinedKeys(const WideRow& keys) {
  std::string joined(4, '\0');
  const auto size = static_cast<std::uint32_t>(keys.Surname.size());
  for (int k = 0; k < 4; ++k) joined[k] = static_cast<char>(size >> (8 * k));
  return joined.append(keys.Surname).append(keys.FirstNames);
}

std::uint64_t Mix(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDu;
  hash ^= hash >> 33;
  return hash;
}

// One entry of the deletion neighbourhoods: the hash of (the field that slips, one of its variants,
// the other field's key) and the group it comes from.
struct Variant {
  std::uint64_t hash;
  std::uint32_t group;
  std::uint32_t field;  // 0: the surname slips, 1: the first names
};

}  // namespace

WideRow WideKeyedRow(std::string_view line) {
  const NameFields fields = ReadNameFields(line);
  return WideRow{WideNameKey(fields.Surname, NameField::kSurname),
                 WideNameKey(fields.FirstNames, NameField::kFirstNames)};
}

WideSearch::WideSearch(const PastedLines& lines) : standard_(lines) {
  const auto rows = static_cast<Row>(lines.size());
  group_of_row_.assign(rows, kNone);
  std::vector<WideRow> group_keys;
  {
    std::unordered_map<std::string, Row> groups;
    groups.reserve(rows);
    for (Row row = 1; row < rows; ++row) {
      WideRow keys = WideKeyedRow(lines[row]);
      if (keys.Surname.empty())
        continue;  // as in the duplicate search: a blank line, a lone hyphen
      const auto [found, added] =
          groups.try_emplace(JoinedKeys(keys), static_cast<Row>(group_keys.size()));
      if (added) group_keys.push_back(std::move(keys));
      group_of_row_[row] = found->second;
    }
  }
  // The rows of each group, ascending: a counting sort by group.
  group_start_.assign(group_keys.size() + 1, 0);
  for (const Row group : group_of_row_) {
    if (group != kNone) ++group_start_[group + 1];
  }
  for (std::size_t g = 1; g < group_start_.size(); ++g) group_start_[g] += group_start_[g - 1];
  group_rows_.resize(group_start_.back());
  std::vector<Row> next(group_start_.begin(), group_start_.end() - 1);
  for (Row row = 1; row < rows; ++row) {
    if (group_of_row_[row] != kNone) group_rows_[next[group_of_row_[row]]++] = row;
  }
  FindSlips(group_keys);
}

void WideSearch::FindSlips(const std::vector<WideRow>& keys) {
  // Every group's keys as code points: a slip is a letter, not a byte.
  std::vector<std::u32string> points(2 * keys.size());
  for (std::size_t g = 0; g < keys.size(); ++g) {
    points[2 * g] = CodePoints(keys[g].Surname);
    points[2 * g + 1] = CodePoints(keys[g].FirstNames);
  }
  // The deletion neighbourhood of each key long enough to slip: the key whole and with each of its
  // letters left out, hashed with the other field's key, which must be equal. Two keys one slip
  // apart share one of these: a letter replaced leaves it out of both at the same place, a letter
  // added leaves the shorter whole, two letters swapped leave either out of one and the other out
  // of the other. The converse does not hold, so each meeting is checked.
  std::vector<Variant> variants;
  std::u32string variant;
  for (std::size_t g = 0; g < keys.size(); ++g) {
    for (std::uint32_t field = 0; field < 2; ++field) {
      const std::u32string& key = points[2 * g + field];
      if (key.size() < kMinSlipKeyLength - 1) continue;  // one letter added must reach five
      const std::string& other = field == 0 ? keys[g].FirstNames : keys[g].Surname;
      const std::uint64_t other_hash = std::hash<std::string>()(other) * 31 + field;
      for (std::size_t left_out = 0; left_out <= key.size(); ++left_out) {
        variant.assign(key, 0, left_out);
        if (left_out < key.size()) variant.append(key, left_out + 1);
        const std::uint64_t hash = Mix(std::hash<std::u32string>()(variant) ^ Mix(other_hash));
        variants.push_back({hash, static_cast<std::uint32_t>(g), field});
      }
    }
  }
  std::sort(variants.begin(), variants.end(), [](const Variant& a, const Variant& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.group < b.group;
  });
  std::vector<std::pair<Row, Row>> near;
  for (std::size_t first = 0; first < variants.size();) {
    std::size_t end = first + 1;
    while (end < variants.size() && variants[end].hash == variants[first].hash) ++end;
    for (std::size_t a = first; a < end; ++a) {
      for (std::size_t b = a + 1; b < end; ++b) {
        const Variant& x = variants[a];
        const Variant& y = variants[b];
        if (x.group == y.group || x.field != y.field) continue;
        const std::u32string& slipped_x = points[2 * x.group + x.field];
        const std::u32string& slipped_y = points[2 * y.group + y.field];
        if (slipped_x.size() < kMinSlipKeyLength || slipped_y.size() < kMinSlipKeyLength) continue;
        if (points[2 * x.group + 1 - x.field] != points[2 * y.group + 1 - y.field]) continue;
        if (!OneSlipApart(slipped_x, slipped_y)) continue;
        near.emplace_back(x.group, y.group);
        near.emplace_back(y.group, x.group);
      }
    }
    first = end;
  }
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  near_start_.assign(keys.size() + 1, 0);
  for (const auto& [from, to] : near) ++near_start_[from + 1];
  for (std::size_t g = 1; g < near_start_.size(); ++g) near_start_[g] += near_start_[g - 1];
  near_.reserve(near.size());
  for (const auto& [from, to] : near) near_.push_back(to);
}

bool WideSearch::ForEachPair(const WidePairSink& on_pair) const {
  // For each row, the later rows it pairs with come from a few ascending lists: its name-key group
  // (a chain), its wider group and the wider groups one slip away. They are merged in order, a row
  // found in two lists handed out once.
  struct Cursor {
    Row row;
    const Row* next;
    const Row* end;
    bool operator>(const Cursor& other) const { return row > other.row; }
  };
  std::vector<Cursor> heap;
  const auto rows = static_cast<Row>(group_of_row_.size());
  for (Row row = 1; row < rows; ++row) {
    heap.clear();
    const auto add_group = [&](Row group) {
      const Row* begin = group_rows_.data() + group_start_[group];
      const Row* end = group_rows_.data() + group_start_[group + 1];
      const Row* later = std::upper_bound(begin, end, row);
      if (later != end) heap.push_back({*later, later + 1, end});
    };
    const Row group = group_of_row_[row];
    if (group != kNone) {
      add_group(group);
      for (Row k = near_start_[group]; k < near_start_[group + 1]; ++k) add_group(near_[k]);
    }
    auto standard = static_cast<Row>(standard_.NextMatch(row));
    if (heap.empty()) {
      // Nothing but the name-key chain, the common case: no merging.
      for (; standard != 0; standard = static_cast<Row>(standard_.NextMatch(standard))) {
        if (!on_pair(row, standard, false)) return false;
      }
      continue;
    }
    std::make_heap(heap.begin(), heap.end(), std::greater<>());
    while (!heap.empty() || standard != 0) {
      Row later = standard;
      if (!heap.empty() && (later == 0 || heap.front().row < later)) later = heap.front().row;
      const bool from_standard = later == standard;
      if (from_standard) standard = static_cast<Row>(standard_.NextMatch(standard));
      while (!heap.empty() && heap.front().row == later) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        Cursor& cursor = heap.back();
        if (cursor.next != cursor.end) {
          cursor.row = *cursor.next++;
          std::push_heap(heap.begin(), heap.end(), std::greater<>());
        } else {
          heap.pop_back();
        }
      }
      if (!on_pair(row, later, !from_standard)) return false;
    }
  }
  return true;
}

std::uint64_t WideSearch::CountPairs(std::uint64_t cap) const {
  std::uint64_t count = 0;
  ForEachPair([&](std::size_t, std::size_t, bool) { return ++count <= cap; });
  return count;
}

}  // namespace durorudi
