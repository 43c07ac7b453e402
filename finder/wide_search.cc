#include "finder/wide_search.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "finder/encoding.h"
#include "finder/key_hash.h"
#include "finder/parallel.h"
#include "finder/table_memory.h"
#include "finder/wide_key.h"

namespace durorudi {
namespace {

// A counting sort: `for_each(emit)` calls `emit(bucket, value)` for each item, the same items each
// time; the values of bucket b end in `laid_out`, from `start[b]` to `start[b + 1]`, in the order
// they were emitted.
template <class Rows, class ForEach>
void LayOutByBucket(std::size_t buckets, ForEach&& for_each, Rows& start, Rows& laid_out) {
  // start[b + 1] counts bucket b, then holds where it begins and, once its values are placed,
  // where it ends: no second table of cursors, which would cost as much memory as `start`.
  start.assign(buckets + 1, 0);
  for_each([&](std::uint32_t bucket, std::uint32_t) { ++start[bucket + 1]; });
  std::uint32_t begins = 0;
  for (std::size_t b = 1; b < start.size(); ++b) begins += std::exchange(start[b], begins);
  laid_out.resize(begins);
  for_each(
      [&](std::uint32_t bucket, std::uint32_t value) { laid_out[start[bucket + 1]++] = value; });
}

// Calls `visit(hash)` for each entry of the deletion neighbourhood of the key `points`: the key
// whole and with each of its letters left out. The entries are polynomial hashes of the letters,
// so that each one costs two multiplications from the key's prefix hashes instead of a string of
// its own.
template <typename Visit>
void ForEachVariant(std::u32string_view points, Visit&& visit) {
  constexpr std::uint64_t kBase = 0x100000001B3u;
  std::uint64_t prefix[kMaxSlipKeyLength + 1];  // hash of the first i letters
  std::uint64_t power[kMaxSlipKeyLength + 1];   // kBase to the i
  const std::size_t n = points.size();
  prefix[0] = 0;
  power[0] = 1;
  for (std::size_t i = 0; i < n; ++i) {
    prefix[i + 1] = prefix[i] * kBase + points[i] + 1;
    power[i + 1] = power[i] * kBase;
  }
  visit(Mix(prefix[n]));
  for (std::size_t left_out = 0; left_out < n; ++left_out) {
    const std::uint64_t shift = power[n - 1 - left_out];
    visit(Mix(prefix[left_out] * shift + prefix[n] - prefix[left_out + 1] * shift));
  }
}

// The most entries of the deletion neighbourhoods held at once by one thread, 8 MB. Those of a
// whole list would take twice the list's memory at once; a larger block of groups is taken a part
// of its hash space at a time, each part computing the block's entries again and keeping its own.
constexpr std::size_t kMostEntries = std::size_t{1} << 20;

// The letters of the UTF-8 key `key`, as `CodePointsInto` counts them, up to one more than a key
// that may slip.
std::uint8_t LettersOf(std::string_view key) {
  std::size_t letters = 0;
  for (std::size_t pos = 0; pos < key.size() && letters <= kMaxSlipKeyLength; ++letters) {
    NextChar(key, pos);
  }
  return static_cast<std::uint8_t>(letters);
}

}  // namespace

WideSearch::Keys::Keys() : slots_(1024, Slot{kNone, 0}), mask_(slots_.size() - 1) {}

WideSearch::Row WideSearch::Keys::TagOf(std::string_view key) {
  return static_cast<Row>(HashOfKey(key) >> 32);
}

WideSearch::Row WideSearch::Keys::Find(std::string_view key, Row tag) {
  for (std::size_t index = tag & mask_;; index = (index + 1) & mask_) {
    Slot& slot = slots_[index];
    if (slot.id == kNone) {
      if (key.size() > std::numeric_limits<std::uint32_t>::max() - text_.size()) {
        throw std::length_error("the names' keys take more than 4 GiB");
      }
      slot = {static_cast<Row>(size()), tag};
      text_.append(key);
      ends_.push_back(static_cast<std::uint32_t>(text_.size()));
      letters_.push_back(LettersOf(key));
      if (2 * size() > mask_) Grow();
      return static_cast<Row>(size() - 1);
    }
    if (slot.tag == tag && (*this)[slot.id] == key) return slot.id;
  }
}

void WideSearch::Keys::Grow() {
  // The slot of a key comes from its tag, so the keys are placed again without hashing them.
  std::vector<Slot> old_slots(2 * slots_.size(), Slot{kNone, 0});
  old_slots.swap(slots_);
  mask_ = slots_.size() - 1;
  for (const Slot& slot : old_slots) {
    if (slot.id == kNone) continue;
    std::size_t index = slot.tag & mask_;
    while (slots_[index].id != kNone) index = (index + 1) & mask_;
    slots_[index] = slot;
  }
}

void WideSearch::Keys::ForgetTable() { std::vector<Slot>().swap(slots_); }

WideSearch::WideSearch(const PastedLines& lines, std::size_t parts) : standard_(lines, parts) {
  const auto rows = static_cast<Row>(lines.size());
  // Keying is most of the grouping's time: each part keys a range of the rows and numbers the keys
  // of each field on its own, then the parts' numbers are merged into the first part's.
  constexpr std::size_t kRowsPerPart = 1 << 15;
  const std::size_t requested = parts;
  parts = PartsFor(rows, kRowsPerPart, requested);
  std::vector<std::array<Keys, 2>> part_keys(parts);
  Rows surname_of_row(rows, kNone), first_names_of_row(rows, kNone);
  const auto range = [&](std::size_t part) {
    return std::pair(static_cast<Row>(std::max<std::size_t>(PartBegin(rows, parts, part), 1)),
                     static_cast<Row>(PartBegin(rows, parts, part + 1)));
  };
  RunParts(parts, [&](std::size_t part) {
    const auto [begin, end] = range(part);
    // A batch of rows is keyed first and the slots of its surnames asked for, then the keys are
    // found: the processor waits for those slots side by side, not one after the other.
    constexpr Row kBatch = 16;
    std::array<WideRow, kBatch> batch;
    std::array<Row, kBatch> tags;
    Keys& surnames = part_keys[part][0];
    for (Row first = begin; first < end; first += kBatch) {
      const Row count = std::min(kBatch, end - first);
      for (Row k = 0; k < count; ++k) {
        WideKeyedRowInto(lines[first + k], batch[k]);
        tags[k] = Keys::TagOf(batch[k].Surname);
        surnames.PrefetchSlot(tags[k]);
      }
      for (Row k = 0; k < count; ++k) {
        // As in the duplicate search: a blank line, a lone hyphen take part in no pair.
        if (batch[k].Surname.empty()) continue;
        surname_of_row[first + k] = surnames.Find(batch[k].Surname, tags[k]);
        first_names_of_row[first + k] = part_keys[part][1].Find(batch[k].FirstNames);
      }
    }
  });
  keys_ = std::move(part_keys[0]);
  for (std::size_t part = 1; part < parts; ++part) {
    std::array<Rows, 2> merged;
    for (std::size_t field = 0; field < 2; ++field) {
      const Keys& from = part_keys[part][field];
      merged[field].resize(from.size());
      // In batches, the slots asked for first, as when keying.
      constexpr Row kBatch = 16;
      std::array<Row, kBatch> tags;
      for (Row first = 0; first < from.size(); first += kBatch) {
        const Row count = std::min<Row>(kBatch, static_cast<Row>(from.size()) - first);
        for (Row k = 0; k < count; ++k) {
          tags[k] = Keys::TagOf(from[first + k]);
          keys_[field].PrefetchSlot(tags[k]);
        }
        for (Row k = 0; k < count; ++k) {
          merged[field][first + k] = keys_[field].Find(from[first + k], tags[k]);
        }
      }
    }
    part_keys[part] = {};
    const auto [begin, end] = range(part);
    for (Row row = begin; row < end; ++row) {
      if (surname_of_row[row] == kNone) continue;
      surname_of_row[row] = merged[0][surname_of_row[row]];
      first_names_of_row[row] = merged[1][first_names_of_row[row]];
    }
  }
  for (Keys& keys : keys_) keys.ForgetTable();
  GroupRows(surname_of_row, first_names_of_row);
  if (group_surname_.size() >= kFieldBit) throw std::length_error("too many different names");
  FindSlips(PartsFor(group_start_.size(), kRowsPerPart, requested));
}

void WideSearch::GroupRows(Rows& surname_of_row, Rows& first_names_of_row) {
  // The rows of each surname, ascending, with a counting sort; then those of each surname sorted
  // by their first names: the groups of equal keys follow one another, each surname's together,
  // with no table of pairs of keys.
  const auto rows = static_cast<Row>(surname_of_row.size());
  Rows surname_start;
  LayOutByBucket(
      keys_[0].size(),
      [&](auto emit) {
        for (Row row = 1; row < rows; ++row) {
          if (surname_of_row[row] != kNone) emit(surname_of_row[row], row);
        }
      },
      surname_start, group_rows_);
  // Each row's group takes the place of its surname, no longer needed.
  group_of_row_ = std::move(surname_of_row);
  // At most a group a row: reserved, not written, so that the tables are not moved as they grow.
  const Row grouped = surname_start.back();
  group_start_.reserve(grouped + 1);
  group_surname_.reserve(grouped);
  group_first_names_.reserve(grouped);
  group_start_.assign(1, 0);
  std::vector<std::uint64_t> by_first_names;
  for (Row surname = 0; surname < keys_[0].size(); ++surname) {
    const Row begin = surname_start[surname], end = surname_start[surname + 1];
    if (end - begin == 1) {
      // Most surnames are a single line's: one group, nothing to sort.
      group_surname_.push_back(surname);
      group_first_names_.push_back(first_names_of_row[group_rows_[begin]]);
      group_of_row_[group_rows_[begin]] = static_cast<Row>(group_surname_.size() - 1);
      group_start_.push_back(end);
      continue;
    }
    by_first_names.clear();
    for (Row k = begin; k < end; ++k) {
      by_first_names.push_back(std::uint64_t{first_names_of_row[group_rows_[k]]} << 32 |
                               group_rows_[k]);
    }
    std::sort(by_first_names.begin(), by_first_names.end());
    for (Row k = begin; k < end; ++k) {
      const auto row = static_cast<Row>(by_first_names[k - begin]);
      const auto first_names = static_cast<Row>(by_first_names[k - begin] >> 32);
      if (k == begin || first_names != group_first_names_.back()) {
        if (k > begin) group_start_.push_back(k);
        group_surname_.push_back(surname);
        group_first_names_.push_back(first_names);
      }
      group_rows_[k] = row;
      group_of_row_[row] = static_cast<Row>(group_surname_.size() - 1);
    }
    group_start_.push_back(end);
  }
  Rows().swap(first_names_of_row);
}

void WideSearch::FindSlips(std::size_t threads) {
  // Two keys one slip apart share an entry of their deletion neighbourhoods: a letter replaced
  // leaves it out of both at the same place, a letter added leaves the shorter whole, two letters
  // swapped leave either out of one and the other out of the other. The converse does not hold,
  // so each meeting is checked. Groups one slip apart in one field have the other field's key
  // equal, so the neighbourhoods are taken a block at a time, the groups of one key of the other
  // field: the groups of one surname for the first names, found together, and those of one first
  // name, laid out by it, for the surnames. A block is small enough to stay in the processor's
  // cache, and a block of one group, as most surnames are, has nothing to meet.
  std::vector<Meetings> thread_near(threads);
  std::vector<Rows> thread_crowd_sizes(threads), thread_crowd_members(threads);
  for (std::uint32_t field = 0; field < 2; ++field) {
    CompareField(field, threads, thread_near, thread_crowd_sizes, thread_crowd_members);
  }
  GatherCrowds(thread_crowd_sizes, thread_crowd_members);
  // The keys of all the groups are freed before the meetings are laid out, when the search takes
  // the most memory; the crowds' members have a copy of theirs.
  keys_ = {};
  Rows().swap(group_surname_);
  Rows().swap(group_first_names_);
  LayOutMeetings(thread_near);
}

void WideSearch::CompareField(std::uint32_t field, std::size_t threads,
                              std::vector<Meetings>& thread_near,
                              std::vector<Rows>& thread_crowd_sizes,
                              std::vector<Rows>& thread_crowd_members) {
  const auto groups = static_cast<Row>(group_surname_.size());
  const Rows& other = field == 0 ? group_first_names_ : group_surname_;
  const Rows& mine = field == 0 ? group_surname_ : group_first_names_;
  Rows block_start, order;
  LayOutByBucket(
      keys_[1 - field].size(),
      [&](auto emit) {
        for (Row g = 0; g < groups; ++g) emit(other[g], g);
      },
      block_start, order);
  const Plan plan = PlanBlocks(field, block_start, order);
  std::atomic<std::size_t> next_work = 0;
  RunParts(std::min(threads, plan.work.size()), [&](std::size_t thread) {
    BlockScratch scratch;
    for (std::size_t w = next_work++; w < plan.work.size(); w = next_work++) {
      CompareBlocks(field, plan.work[w], plan.blocks, block_start, order, mine, scratch,
                    thread_near[thread], thread_crowd_sizes[thread], thread_crowd_members[thread]);
    }
  });
}

void WideSearch::GatherCrowds(std::vector<Rows>& thread_crowd_sizes,
                              std::vector<Rows>& thread_crowd_members) {
  const auto groups = static_cast<Row>(group_surname_.size());
  for (std::size_t thread = 0; thread < thread_crowd_sizes.size(); ++thread) {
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
        groups,
        [&](auto emit) {
          for (std::size_t c = 0; c < crowds; ++c) {
            for (Row m = crowd_start_[c]; m < crowd_start_[c + 1]; ++m) {
              emit(crowd_members_[m] & ~kFieldBit, static_cast<Row>(c));
            }
          }
        },
        group_crowd_start_, group_crowds_);
    // The crowds' members keep a copy of their keys, as code points, found by their place.
    crowd_groups_.assign(crowd_members_.begin(), crowd_members_.end());
    for (Row& member : crowd_groups_) member &= ~kFieldBit;
    std::sort(crowd_groups_.begin(), crowd_groups_.end());
    crowd_groups_.erase(std::unique(crowd_groups_.begin(), crowd_groups_.end()),
                        crowd_groups_.end());
    crowd_key_ends_.assign(1, 0);
    std::u32string points;
    for (const Row g : crowd_groups_) {
      CodePointsInto(keys_[0][group_surname_[g]], points);
      crowd_key_points_.append(points);
      crowd_key_ends_.push_back(crowd_key_points_.size());
      CodePointsInto(keys_[1][group_first_names_[g]], points);
      crowd_key_points_.append(points);
      crowd_key_ends_.push_back(crowd_key_points_.size());
    }
    crowd_member_keys_.resize(crowd_members_.size());
    for (std::size_t m = 0; m < crowd_members_.size(); ++m) {
      crowd_member_keys_[m] = CrowdKeyOf(crowd_members_[m] & ~kFieldBit);
    }
  }
}

void WideSearch::LayOutMeetings(std::vector<Meetings>& thread_near) {
  const auto groups = static_cast<Row>(group_start_.size() - 1);
  // Laid out by group with a counting sort, each meeting both ways, then each group's few
  // neighbours sorted and made unique in place: sorting all the meetings at once took a tenth of
  // the wider search.
  LayOutByBucket(
      groups,
      [&](auto emit) {
        for (const Meetings& near : thread_near) {
          near.ForEach([&](Row x, Row y) {
            emit(x, y);
            emit(y, x);
          });
        }
      },
      near_start_, near_);
  thread_near.clear();
  Row kept = 0;
  for (Row g = 0; g < groups; ++g) {
    const auto begin = near_.begin() + near_start_[g], end = near_.begin() + near_start_[g + 1];
    std::sort(begin, end);
    near_start_[g] = kept;
    kept = static_cast<Row>(std::unique_copy(begin, end, near_.begin() + kept) - near_.begin());
  }
  near_start_[groups] = kept;
  // Not shrunk to fit, which would hold a copy beside it: a group's neighbours found twice are few.
  near_.resize(kept);
}

WideSearch::Plan WideSearch::PlanBlocks(std::uint32_t field, const Rows& block_start,
                                        const Rows& order) const {
  // Small blocks go together, so that the threads share the work in pieces of some size; a block
  // of more entries than a thread holds at once is split in parts of its hash space.
  constexpr std::size_t kEntriesPerPiece = 1 << 16;
  const Rows& mine = field == 0 ? group_surname_ : group_first_names_;
  Plan plan;
  std::vector<Work>& work = plan.work;
  std::size_t piece_entries = 0;
  for (Row block = 0; block + 1 < block_start.size(); ++block) {
    std::size_t entries = 0, slipping = 0;
    for (Row k = block_start[block]; k < block_start[block + 1]; ++k) {
      const std::size_t letters = keys_[field].letters(mine[order[k]]);
      if (MaySlip(letters)) {
        entries += letters + 1;
        ++slipping;
      }
    }
    if (slipping < 2) continue;  // a single name that may slip: nothing to meet
    const auto planned = static_cast<Row>(plan.blocks.size());
    plan.blocks.push_back(block);
    if (entries > kMostEntries) {
      const int part_bits = std::bit_width((entries - 1) / kMostEntries);
      for (Row part = 0; part < Row{1} << part_bits; ++part) {
        work.push_back({planned, planned + 1, part, part_bits});
      }
      piece_entries = kEntriesPerPiece;
      continue;
    }
    if (work.empty() || piece_entries + entries > kEntriesPerPiece) {
      work.push_back({planned, planned + 1, 0, 0});
      piece_entries = 0;
    }
    work.back().end = planned + 1;
    piece_entries += entries;
  }
  return plan;
}

void WideSearch::CompareBlocks(std::uint32_t field, const Work& work,
                               const std::vector<Row>& blocks, const Rows& block_start,
                               const Rows& order, const Rows& mine, BlockScratch& scratch,
                               Meetings& near, Rows& crowd_sizes, Rows& crowd_members) const {
  for (Row k = work.begin; k < work.end; ++k) {
    const Row block = blocks[k];
    GatherBlock(field, work, order.data() + block_start[block],
                order.data() + block_start[block + 1], mine, scratch);
    KeepMeetings(scratch);
    const auto end = scratch.entries.end();
    for (auto first = scratch.entries.begin(); first != end;) {
      auto last = first + 1;
      while (last != end && *last >> 32 == *first >> 32) ++last;
      if (last - first > 1) Meet(field, first, last, scratch, near, crowd_sizes, crowd_members);
      first = last;
    }
  }
}

void WideSearch::GatherBlock(std::uint32_t field, const Work& work, const Row* begin,
                             const Row* end, const Rows& mine, BlockScratch& scratch) const {
  const Keys& keys = keys_[field];
  scratch.groups.clear();
  scratch.keys.clear();
  scratch.key_ends.assign(1, 0);
  scratch.entries.clear();
  for (const Row* k = begin; k < end; ++k) {
    // The keys of a first name's groups lie far apart: where each one's letters are kept is asked
    // for well ahead, then the letters, so that the waits overlap.
    if (end - k > 16) keys.PrefetchPlace(mine[k[16]]);
    if (end - k > 8) keys.PrefetchLetters(mine[k[8]]);
    const Row g = *k;
    if (!MaySlip(keys.letters(mine[g]))) continue;
    // The block's own copy of its keys, read again where they meet: the keys of the whole list
    // are too far apart for the cache.
    const auto local = static_cast<Row>(scratch.groups.size());
    const std::string_view key = keys[mine[g]];
    scratch.groups.push_back(g);
    scratch.keys.append(key);
    scratch.key_ends.push_back(static_cast<Row>(scratch.keys.size()));
    CodePointsInto(key, scratch.points[0]);
    ForEachVariant(scratch.points[0], [&](std::uint64_t hash) {
      if (work.part_bits == 0 || hash >> (64 - work.part_bits) == work.part) {
        scratch.entries.push_back((hash & 0xFFFFFFFF00000000u) | local);
      }
    });
  }
}

void WideSearch::KeepMeetings(BlockScratch& scratch) {
  // Most entries meet no other. Two bitmaps of eight bits an entry, small enough for the cache,
  // mark the hashes seen once and those seen again; only the entries of hashes seen again are
  // kept, and sorted: sorting them all, even a bucket at a time, took most of the wider search's
  // time. The bits come from the low end of the hash's upper half, that the entries keep, below
  // the bits that chose a part of the hash space.
  std::vector<std::uint64_t>& entries = scratch.entries;
  const std::size_t bits = std::bit_ceil(std::max<std::size_t>(8 * entries.size(), 64));
  const std::uint64_t mask = bits - 1;
  std::vector<std::uint64_t>& seen = scratch.seen;
  std::vector<std::uint64_t>& again = scratch.again;
  seen.assign(bits / 64, 0);
  again.assign(bits / 64, 0);
  for (const std::uint64_t entry : entries) {
    const std::uint64_t bit = (entry >> 32) & mask;
    const std::uint64_t word = seen[bit / 64], one = std::uint64_t{1} << (bit % 64);
    again[bit / 64] |= word & one;
    seen[bit / 64] = word | one;
  }
  std::erase_if(entries, [&](std::uint64_t entry) {
    const std::uint64_t bit = (entry >> 32) & mask;
    return (again[bit / 64] >> (bit % 64) & 1) == 0;
  });
  // Sorted on their hash only, sixteen bits at a time, in order: the entries of a group are
  // gathered in the order of the groups, so those of one hash stay in it, a group met twice next
  // to itself. On lists of many names alike, where many entries meet, this took half the time of
  // a comparison sort.
  constexpr std::size_t kSmall = 1 << 12;
  if (entries.size() <= kSmall) {
    std::sort(entries.begin(), entries.end());
    return;
  }
  std::vector<std::uint64_t>& sorted = scratch.sorted;
  sorted.resize(entries.size());
  std::vector<Row>& next = scratch.next;
  for (const int shift : {32, 48}) {
    next.assign(std::size_t{1} << 16, 0);
    for (const std::uint64_t entry : entries) ++next[entry >> shift & 0xFFFF];
    Row sum = 0;
    for (Row& start : next) sum += std::exchange(start, sum);
    for (const std::uint64_t entry : entries) sorted[next[entry >> shift & 0xFFFF]++] = entry;
    entries.swap(sorted);
  }
}

void WideSearch::Meet(std::uint32_t field, std::vector<std::uint64_t>::iterator first,
                      std::vector<std::uint64_t>::iterator last, BlockScratch& scratch,
                      Meetings& near, Rows& crowd_sizes, Rows& crowd_members) {
  // Sorted, so a group met twice (a letter left out of a run of it) is met next to itself.
  const auto members = std::unique(first, last) - first;
  const auto group = [&](std::ptrdiff_t member) {
    return scratch.groups[static_cast<Row>(first[member])];
  };
  if (members > static_cast<std::ptrdiff_t>(kLargestMeeting)) {
    crowd_sizes.push_back(static_cast<Row>(members));
    for (std::ptrdiff_t m = 0; m < members; ++m) crowd_members.push_back(group(m) | field << 31);
    return;
  }
  std::array<std::u32string, kLargestMeeting>& points = scratch.points;
  for (std::ptrdiff_t m = 0; m < members; ++m) {
    const auto local = static_cast<Row>(first[m]);
    CodePointsInto(
        std::string_view(scratch.keys)
            .substr(scratch.key_ends[local], scratch.key_ends[local + 1] - scratch.key_ends[local]),
        points[m]);
  }
  for (std::ptrdiff_t x = 0; x < members; ++x) {
    for (std::ptrdiff_t y = x + 1; y < members; ++y) {
      if (OneSlipApart(points[x], points[y])) near.Add(group(x), group(y));
    }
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
        // A group in a crowd twice (by both fields) is checked twice: harmless, and rare. Members
        // of one crowd share the other field's key and may slip: the slipping field alone is
        // left to check.
        const Row own =
            group_crowd_start_[group] == group_crowd_start_[group + 1] ? 0 : CrowdKeyOf(group);
        for (Row k = group_crowd_start_[group]; k < group_crowd_start_[group + 1]; ++k) {
          const Row crowd = group_crowds_[k];
          const Row field = crowd_members_[crowd_start_[crowd]] >> 31;
          const std::u32string_view key = CrowdKey(own, field);
          for (Row m = crowd_start_[crowd]; m < crowd_start_[crowd + 1]; ++m) {
            const Row member = crowd_members_[m] & ~kFieldBit;
            if (member != group && OneSlipApart(key, CrowdKey(crowd_member_keys_[m], field))) {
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

WideSearch::Row WideSearch::CrowdKeyOf(Row group) const {
  return static_cast<Row>(std::lower_bound(crowd_groups_.begin(), crowd_groups_.end(), group) -
                          crowd_groups_.begin());
}

std::u32string_view WideSearch::CrowdKey(Row index, Row field) const {
  const std::size_t begin = crowd_key_ends_[2 * index + field];
  return std::u32string_view(crowd_key_points_)
      .substr(begin, crowd_key_ends_[2 * index + field + 1] - begin);
}

std::uint64_t WideSearch::CountPairs(std::uint64_t cap) const {
  std::uint64_t count = 0;
  ForEachPair([&](std::size_t, std::size_t, bool) { return ++count <= cap; });
  return count;
}

}  // namespace durorudi
