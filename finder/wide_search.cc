#include "finder/wide_search.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "finder/wide_key.h"

namespace durorudi {
namespace {

std::uint64_t Mix(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDu;
  hash ^= hash >> 33;
  return hash;
}

std::uint64_t HashOf(const WideRow& keys) {
  return Mix(std::hash<std::string>()(keys.Surname) * 31 +
             std::hash<std::string>()(keys.FirstNames));
}

// The groups of equal wider keys: an open-addressing table of group numbers, at most half full,
// whose keys are those of the groups themselves. A node-based map took four times the memory.
class KeyGroups {
 public:
  explicit KeyGroups(std::size_t lines)
      : mask_(std::bit_ceil(std::max<std::size_t>(2 * lines, 2)) - 1), slots_(mask_ + 1, kEmpty) {}

  // The group of `keys`, a new one if none has them yet.
  std::uint32_t Find(WideRow&& keys) {
    for (std::size_t index = HashOf(keys) & mask_;; index = (index + 1) & mask_) {
      std::uint32_t& slot = slots_[index];
      if (slot == kEmpty) {
        slot = static_cast<std::uint32_t>(keys_.size());
        keys_.push_back(std::move(keys));
        return slot;
      }
      const WideRow& other = keys_[slot];
      if (other.Surname == keys.Surname && other.FirstNames == keys.FirstNames) return slot;
    }
  }

  std::vector<WideRow>& keys() { return keys_; }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
  std::size_t mask_;
  std::vector<std::uint32_t> slots_;
  std::vector<WideRow> keys_;
};

// Calls `visit(hash, field)` for each entry of the deletion neighbourhood of `keys`: for each field
// that may slip, the key whole and with each of its letters left out, hashed with the other field's
// key, which must be equal. The entries are polynomial hashes of the letters, so that each one
// costs two multiplications from the key's prefix hashes instead of a string of its own.
template <typename Visit>
void ForEachVariant(const WideRow& keys, std::u32string& points, Visit&& visit) {
  constexpr std::uint64_t kBase = 0x100000001B3u;
  std::uint64_t prefix[kMaxSlipKeyLength + 2];  // hash of the first i letters
  std::uint64_t power[kMaxSlipKeyLength + 2];   // kBase to the i
  for (std::uint32_t field = 0; field < 2; ++field) {
    const std::string& key = field == 0 ? keys.Surname : keys.FirstNames;
    // One letter added to a shorter key must reach the least length of a slip.
    if (key.size() < kMinSlipKeyLength - 1) continue;  // too few bytes, so too few letters
    CodePointsInto(key, points);
    const std::size_t n = points.size();
    if (n < kMinSlipKeyLength - 1 || n > kMaxSlipKeyLength + 1) continue;
    const std::string& other = field == 0 ? keys.FirstNames : keys.Surname;
    const std::uint64_t other_hash = Mix(std::hash<std::string>()(other) * 31 + field);
    prefix[0] = 0;
    power[0] = 1;
    for (std::size_t i = 0; i < n; ++i) {
      prefix[i + 1] = prefix[i] * kBase + points[i] + 1;
      power[i + 1] = power[i] * kBase;
    }
    visit(Mix(prefix[n] ^ other_hash), field);
    for (std::size_t left_out = 0; left_out < n; ++left_out) {
      const std::uint64_t shift = power[n - 1 - left_out];
      const std::uint64_t hash =
          prefix[left_out] * shift + prefix[n] - prefix[left_out + 1] * shift;
      visit(Mix(hash ^ other_hash), field);
    }
  }
}

// One entry of the deletion neighbourhoods: the low bits of its hash (the high ones chose its
// part and its bucket), and its group with the slipping field in the top bit.
struct Variant {
  std::uint32_t hash;
  std::uint32_t group_and_field;
};

constexpr std::uint32_t kFieldBit = 0x80000000u;
constexpr int kBucketBits = 16;

}  // namespace

WideRow WideKeyedRow(std::string_view line) {
  const NameFields fields = ReadNameFields(line);
  return WideRow{WideNameKey(fields.Surname, NameField::kSurname),
                 WideNameKey(fields.FirstNames, NameField::kFirstNames)};
}

WideSearch::WideSearch(const PastedLines& lines) : standard_(lines) {
  const auto rows = static_cast<Row>(lines.size());
  group_of_row_.assign(rows, kNone);
  KeyGroups groups(rows);
  for (Row row = 1; row < rows; ++row) {
    WideRow keys = WideKeyedRow(lines[row]);
    // As in the duplicate search: a blank line, a lone hyphen take part in no pair.
    if (!keys.Surname.empty()) group_of_row_[row] = groups.Find(std::move(keys));
  }
  const std::vector<WideRow>& group_keys = groups.keys();
  if (group_keys.size() >= kFieldBit) throw std::length_error("too many different names");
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
  // Two keys one slip apart share an entry of their deletion neighbourhoods: a letter replaced
  // leaves it out of both at the same place, a letter added leaves the shorter whole, two letters
  // swapped leave either out of one and the other out of the other. The converse does not hold,
  // so each meeting is checked. The entries, some fifteen per line, would take twice the list's
  // memory at once: they are taken a part of the hash space at a time, laid out by the next bits
  // of their hash in two passes (count, then place), then each bucket is sorted. Sorting them all
  // at once took most of the wider search's time.
  // How many entries there are, from the keys' lengths alone.
  const auto letters = [](const std::string& key) {
    return static_cast<std::size_t>(
        std::count_if(key.begin(), key.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
  };
  std::uint64_t total = 0;
  for (const WideRow& row : keys) {
    for (const std::string* key : {&row.Surname, &row.FirstNames}) {
      const std::size_t n = letters(*key);
      if (n >= kMinSlipKeyLength - 1 && n <= kMaxSlipKeyLength + 1) total += n + 1;
    }
  }
  // Parts of at most 4 million entries, 32 MB: the entries of a list of a million guardians would
  // take some 120 MB at once, more than the rest of the search.
  constexpr int kPartEntriesBits = 22;
  const int part_bits =
      total >> kPartEntriesBits == 0 ? 0 : std::bit_width((total - 1) >> kPartEntriesBits);
  const std::size_t parts = std::size_t{1} << part_bits;
  const int bucket_shift = 64 - part_bits - kBucketBits;
  const auto part_of = [&](std::uint64_t hash) {
    return part_bits == 0 ? std::size_t{0} : static_cast<std::size_t>(hash >> (64 - part_bits));
  };
  const auto bucket_of = [&](std::uint64_t hash) {
    return static_cast<std::size_t>((hash >> bucket_shift) & ((1u << kBucketBits) - 1));
  };
  // Every part's bucket sizes in one pass; then a pass per part lays its entries out.
  std::u32string points;
  std::vector<std::uint32_t> counts(parts << kBucketBits);
  for (const WideRow& row : keys) {
    ForEachVariant(row, points, [&](std::uint64_t hash, std::uint32_t) {
      ++counts[(part_of(hash) << kBucketBits) + bucket_of(hash)];
    });
  }
  std::vector<std::uint32_t> bucket_start((1u << kBucketBits) + 1);
  std::vector<Variant> variants;
  std::vector<std::pair<Row, Row>> near;
  std::u32string slipped_x, slipped_y;
  for (std::size_t part = 0; part < parts; ++part) {
    bucket_start[0] = 0;
    for (std::size_t b = 0; b < (1u << kBucketBits); ++b) {
      bucket_start[b + 1] = bucket_start[b] + counts[(part << kBucketBits) + b];
    }
    variants.resize(bucket_start.back());
    std::vector<std::uint32_t> next(bucket_start.begin(), bucket_start.end() - 1);
    for (std::size_t g = 0; g < keys.size(); ++g) {
      ForEachVariant(keys[g], points, [&](std::uint64_t hash, std::uint32_t field) {
        if (part_of(hash) != part) return;
        variants[next[bucket_of(hash)]++] = {static_cast<std::uint32_t>(hash),
                                             static_cast<std::uint32_t>(g) | (field << 31)};
      });
    }
    for (std::size_t b = 0; b + 1 < bucket_start.size(); ++b) {
      const auto begin = variants.begin() + bucket_start[b];
      const auto end = variants.begin() + bucket_start[b + 1];
      std::sort(begin, end, [](const Variant& x, const Variant& y) {
        return x.hash != y.hash ? x.hash < y.hash : x.group_and_field < y.group_and_field;
      });
      for (auto first = begin; first != end;) {
        auto last = first + 1;
        while (last != end && last->hash == first->hash) ++last;
        for (auto x = first; x != last; ++x) {
          for (auto y = x + 1; y != last; ++y) {
            const std::uint32_t field = x->group_and_field >> 31;
            if (field != y->group_and_field >> 31) continue;
            const Row gx = x->group_and_field & ~kFieldBit, gy = y->group_and_field & ~kFieldBit;
            if (gx == gy) continue;
            const WideRow& kx = keys[gx];
            const WideRow& ky = keys[gy];
            // The other field equal, the slipping one one slip apart, both of a length to slip.
            if (field == 0 ? kx.FirstNames != ky.FirstNames : kx.Surname != ky.Surname) continue;
            CodePointsInto(field == 0 ? kx.Surname : kx.FirstNames, slipped_x);
            CodePointsInto(field == 0 ? ky.Surname : ky.FirstNames, slipped_y);
            if (!MaySlip(slipped_x.size()) || !MaySlip(slipped_y.size())) continue;
            if (!OneSlipApart(slipped_x, slipped_y)) continue;
            near.emplace_back(gx, gy);
            near.emplace_back(gy, gx);
          }
        }
        first = last;
      }
    }
  }
  std::vector<Variant>().swap(variants);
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
