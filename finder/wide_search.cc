#include "finder/wide_search.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "finder/parallel.h"
#include "finder/table_memory.h"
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
  // The keys are reserved at once, for at most one group per line: grown as they came, they were
  // moved again and again into fresh memory, which was most of the grouping's time.
  explicit KeyGroups(std::size_t lines)
      : mask_(std::bit_ceil(std::max<std::size_t>(2 * lines, 2)) - 1), slots_(mask_ + 1, kEmpty) {
    keys_.reserve(lines);
  }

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

  using Keys = std::vector<WideRow, TableAllocator<WideRow>>;
  Keys& keys() { return keys_; }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
  std::size_t mask_;
  std::vector<std::uint32_t, TableAllocator<std::uint32_t>> slots_;
  Keys keys_;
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

// The most groups that meet in one entry whose meetings are checked and kept at once: at most 15
// per entry, so the memory still grows with the neighbourhoods. More make a crowd, checked as the
// pairs are handed out. A realistic list of a million guardians has some 140,000 meetings of three
// groups or more, nearly all small: checking those again for every pair's line took a third more
// time.
constexpr std::ptrdiff_t kLargestMeeting = 16;

// Whether the groups of keys `x` and `y` are one slip apart in `field` (0 the surname, 1 the first
// names): the other field equal, the slipping one one slip apart, both of a length to slip.
bool SlipApartIn(const WideRow& x, const WideRow& y, std::uint32_t field, std::u32string& points_x,
                 std::u32string& points_y) {
  if (field == 0 ? x.FirstNames != y.FirstNames : x.Surname != y.Surname) return false;
  CodePointsInto(field == 0 ? x.Surname : x.FirstNames, points_x);
  CodePointsInto(field == 0 ? y.Surname : y.FirstNames, points_y);
  return MaySlip(points_x.size()) && MaySlip(points_y.size()) && OneSlipApart(points_x, points_y);
}

// A counting sort: `for_each(emit)` calls `emit(bucket, value)` for each item, the same items each
// time; the values of bucket b end in `laid_out`, from `start[b]` to `start[b + 1]`, in the order
// they were emitted.
template <class Rows, class ForEach>
void LayOutByBucket(std::size_t buckets, ForEach&& for_each, Rows& start, Rows& laid_out) {
  start.assign(buckets + 1, 0);
  for_each([&](std::uint32_t bucket, std::uint32_t) { ++start[bucket + 1]; });
  for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
  laid_out.resize(start.back());
  Rows next(start.begin(), start.end() - 1);
  for_each([&](std::uint32_t bucket, std::uint32_t value) { laid_out[next[bucket]++] = value; });
}
constexpr int kBucketBits = 16;

}  // namespace

WideRow WideKeyedRow(std::string_view line) {
  const NameFields fields = ReadNameFields(line);
  return WideRow{WideNameKey(fields.Surname, NameField::kSurname),
                 WideNameKey(fields.FirstNames, NameField::kFirstNames)};
}

WideSearch::WideSearch(const PastedLines& lines, std::size_t parts) : standard_(lines, parts) {
  const auto rows = static_cast<Row>(lines.size());
  group_of_row_.assign(rows, kNone);
  // Keying is most of the grouping's time: each part keys a range of the rows and groups them on
  // its own, then the parts' groups are merged into the first part's, in order.
  constexpr std::size_t kRowsPerPart = 1 << 15;
  const std::size_t requested = parts;
  parts = PartsFor(rows, kRowsPerPart, requested);
  std::vector<KeyGroups> part_groups;
  part_groups.reserve(parts);
  // The first part's table takes every part's groups in the end.
  for (std::size_t part = 0; part < parts; ++part) {
    part_groups.emplace_back(
        part == 0 ? rows : PartBegin(rows, parts, part + 1) - PartBegin(rows, parts, part));
  }
  const auto range = [&](std::size_t part) {
    return std::pair(static_cast<Row>(std::max<std::size_t>(PartBegin(rows, parts, part), 1)),
                     static_cast<Row>(PartBegin(rows, parts, part + 1)));
  };
  RunParts(parts, [&](std::size_t part) {
    const auto [begin, end] = range(part);
    for (Row row = begin; row < end; ++row) {
      WideRow keys = WideKeyedRow(lines[row]);
      // As in the duplicate search: a blank line, a lone hyphen take part in no pair.
      if (!keys.Surname.empty()) group_of_row_[row] = part_groups[part].Find(std::move(keys));
    }
  });
  KeyGroups& groups = part_groups[0];
  for (std::size_t part = 1; part < parts; ++part) {
    KeyGroups::Keys& part_keys = part_groups[part].keys();
    std::vector<Row> merged(part_keys.size());
    for (std::size_t g = 0; g < part_keys.size(); ++g)
      merged[g] = groups.Find(std::move(part_keys[g]));
    KeyGroups::Keys().swap(part_keys);
    const auto [begin, end] = range(part);
    for (Row row = begin; row < end; ++row) {
      if (group_of_row_[row] != kNone) group_of_row_[row] = merged[group_of_row_[row]];
    }
  }
  const KeyGroups::Keys& group_keys = groups.keys();
  if (group_keys.size() >= kFieldBit) throw std::length_error("too many different names");
  // The rows of each group, ascending.
  LayOutByBucket(
      group_keys.size(),
      [&](auto emit) {
        for (Row row = 1; row < rows; ++row) {
          if (group_of_row_[row] != kNone) emit(group_of_row_[row], row);
        }
      },
      group_start_, group_rows_);
  FindSlips(group_keys, PartsFor(group_keys.size(), kRowsPerPart, requested));
}

void WideSearch::FindSlips(std::span<const WideRow> keys, std::size_t threads) {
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
  // Every part's bucket sizes in one pass; then a pass per part lays its entries out. Both run
  // side by side on large lists: the groups split for counting, the parts for laying out, each
  // thread with entries of its own: 32 MB more memory per thread, and the neighbourhoods of a
  // million lines took 2.1 s on one core, 1.2 s on two.
  std::vector<std::vector<std::uint32_t>> thread_counts(threads);
  RunParts(threads, [&](std::size_t thread) {
    std::vector<std::uint32_t>& counts = thread_counts[thread];
    counts.assign(parts << kBucketBits, 0);
    std::u32string points;
    const std::size_t end = PartBegin(keys.size(), threads, thread + 1);
    for (std::size_t g = PartBegin(keys.size(), threads, thread); g < end; ++g) {
      ForEachVariant(keys[g], points, [&](std::uint64_t hash, std::uint32_t) {
        ++counts[(part_of(hash) << kBucketBits) + bucket_of(hash)];
      });
    }
  });
  std::vector<std::uint32_t>& counts = thread_counts[0];
  for (std::size_t thread = 1; thread < threads; ++thread) {
    for (std::size_t k = 0; k < counts.size(); ++k) counts[k] += thread_counts[thread][k];
    std::vector<std::uint32_t>().swap(thread_counts[thread]);
  }
  const std::size_t part_threads = std::min(threads, parts);
  using Pairs = std::vector<std::pair<Row, Row>, TableAllocator<std::pair<Row, Row>>>;
  std::vector<Pairs> thread_near(part_threads);
  std::vector<Rows> thread_crowd_sizes(part_threads), thread_crowd_members(part_threads);
  RunParts(part_threads, [&](std::size_t thread) {
    std::vector<std::uint32_t> bucket_start((1u << kBucketBits) + 1);
    std::vector<Variant, TableAllocator<Variant>> variants;
    Pairs& near = thread_near[thread];
    Rows& crowd_sizes = thread_crowd_sizes[thread];
    Rows& crowd_members = thread_crowd_members[thread];
    std::u32string points, slipped_x, slipped_y;
    for (std::size_t part = thread; part < parts; part += part_threads) {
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
          // Sorted, so a group met twice in one field (a letter left out of a run of it) is met
          // next to itself.
          const auto distinct_end =
              std::unique(first, last, [](const Variant& x, const Variant& y) {
                return x.group_and_field == y.group_and_field;
              });
          const auto meeting = distinct_end - first;
          if (meeting <= kLargestMeeting) {
            for (auto x = first; x != distinct_end; ++x) {
              for (auto y = x + 1; y != distinct_end; ++y) {
                const std::uint32_t field = x->group_and_field >> 31;
                if (field != y->group_and_field >> 31) continue;
                const Row gx = x->group_and_field & ~kFieldBit;
                const Row gy = y->group_and_field & ~kFieldBit;
                if (gx == gy || !SlipApartIn(keys[gx], keys[gy], field, slipped_x, slipped_y)) {
                  continue;
                }
                near.emplace_back(gx, gy);
                near.emplace_back(gy, gx);
              }
            }
          } else {
            crowd_sizes.push_back(static_cast<Row>(meeting));
            for (auto member = first; member != distinct_end; ++member) {
              crowd_members.push_back(member->group_and_field);
            }
          }
          first = last;
        }
      }
    }
  });
  Pairs& near = thread_near[0];
  for (std::size_t thread = 1; thread < part_threads; ++thread) {
    near.insert(near.end(), thread_near[thread].begin(), thread_near[thread].end());
    Pairs().swap(thread_near[thread]);
  }
  for (std::size_t thread = 0; thread < part_threads; ++thread) {
    if (thread_crowd_sizes[thread].empty()) continue;
    if (crowd_start_.empty()) crowd_start_.push_back(0);
    for (const Row size : thread_crowd_sizes[thread]) {
      crowd_start_.push_back(crowd_start_.back() + size);
    }
    crowd_members_.insert(crowd_members_.end(), thread_crowd_members[thread].begin(),
                          thread_crowd_members[thread].end());
    Rows().swap(thread_crowd_members[thread]);
  }
  if (!crowd_start_.empty()) {
    const std::size_t crowds = crowd_start_.size() - 1;
    LayOutByBucket(
        keys.size(),
        [&](auto emit) {
          for (std::size_t c = 0; c < crowds; ++c) {
            for (Row m = crowd_start_[c]; m < crowd_start_[c + 1]; ++m) {
              emit(crowd_members_[m] & ~kFieldBit, static_cast<Row>(c));
            }
          }
        },
        group_crowd_start_, group_crowds_);
    for (const Row member : crowd_members_) {
      crowd_keys_.try_emplace(member & ~kFieldBit, keys[member & ~kFieldBit]);
    }
  }
  // Laid out by group with a counting sort, then each group's few neighbours sorted and made
  // unique: sorting all the meetings at once took a tenth of the wider search.
  Rows start, laid_out;
  LayOutByBucket(
      keys.size(),
      [&](auto emit) {
        for (const auto& [from, to] : near) emit(from, to);
      },
      start, laid_out);
  Pairs().swap(near);
  near_start_.assign(keys.size() + 1, 0);
  near_.reserve(laid_out.size());
  for (std::size_t g = 0; g < keys.size(); ++g) {
    const auto begin = laid_out.begin() + start[g], end = laid_out.begin() + start[g + 1];
    std::sort(begin, end);
    near_.insert(near_.end(), begin, std::unique(begin, end));
    near_start_[g + 1] = static_cast<Row>(near_.size());
  }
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
  std::u32string points_x, points_y;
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
      if (!group_crowd_start_.empty()) {
        // A group in a crowd twice (by both fields) is checked twice: harmless, and rare.
        for (Row k = group_crowd_start_[group]; k < group_crowd_start_[group + 1]; ++k) {
          const Row crowd = group_crowds_[k];
          for (Row m = crowd_start_[crowd]; m < crowd_start_[crowd + 1]; ++m) {
            const Row member = crowd_members_[m] & ~kFieldBit;
            if (member != group &&
                SlipApart(group, member, crowd_members_[m] >> 31, points_x, points_y)) {
              add_group(member);
            }
          }
        }
      }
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

bool WideSearch::SlipApart(Row x, Row y, std::uint32_t field, std::u32string& points_x,
                           std::u32string& points_y) const {
  return SlipApartIn(crowd_keys_.at(x), crowd_keys_.at(y), field, points_x, points_y);
}

std::uint64_t WideSearch::CountPairs(std::uint64_t cap) const {
  std::uint64_t count = 0;
  ForEachPair([&](std::size_t, std::size_t, bool) { return ++count <= cap; });
  return count;
}

}  // namespace durorudi
