#include "finder/evidence.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <thread>

#include "finder/key_hash.h"
#include "finder/name_key.h"
#include "finder/wide_key.h"

namespace durorudi {
namespace {

// Marks the carrier of an e-mail that two people's names carry: no line of a list's has this bit.
constexpr std::uint32_t kTwoPeople = 0x80000000;

// Lines looked at on either side of a guardian for another of the same surname, in a list sorted
// by surname as the school application copies it.
constexpr std::size_t kNeighbours = 24;

// The fewest lines that carry a value of a pair, whatever a sample saw: the pair's own two.
constexpr double kPairCarriers = 2;

// How many lines ahead of the one read the next are asked for.
constexpr std::size_t kAhead = 8;

std::size_t Index(Sign sign) { return static_cast<std::size_t>(sign); }

// A sign's weight when both sides have it: its agreement as log2(m / u), u the share of the lines
// with that kind of value that carry this one; its difference as log2(1 - m).
double AgreementBits(Sign sign, double carriers, double with) {
  const double u = std::clamp(carriers / std::max(with, 1.0), 1e-9, 1.0);
  return std::clamp(std::log2(kWeights[Index(sign)].m / u), 0.0, kMostBits);
}
double DifferenceBits(Sign sign);

// The key under which the list's lines that carry a name's first word are counted, a surname's
// apart from a first name's (never 0, an empty slot).
std::uint32_t NameKeyOf(Sign field, std::uint32_t word) {
  return static_cast<std::uint32_t>(
             Mix(std::uint64_t{word} ^ (static_cast<std::uint64_t>(field) + 0x51) << 40)) |
         1;
}

// The share of a list's lines that one guardian entered twice takes, in a school's list: with the
// list's length, the odds of two of its lines being one person before anything is known of them.
constexpr double kTwiceShare = 0.05;

}  // namespace

const std::array<SignWeight, static_cast<std::size_t>(Sign::kSignCount)> kWeights = {{
    {0.85, false,
     "a mobile is one person's and kept for years; it changes now and then, so two numbers for one "
     "person are not rare"},
    {0.75, false,
     "an e-mail of one person; people have several, and give one or another from one form to the "
     "next"},
    {0.70, true, "an e-mail a household shares: it says the household, not which of its members"},
    {0.70, true,
     "a home's number is the household's, shared by spouses; a work number, by colleagues"},
    {0.80, true,
     "the address is the household's, shared by spouses; one person's two entries may be from "
     "before and after a move"},
    {0.995, false,
     "one person's civility is the same in both entries but for a slip: Mme and M. are two people"},
    {0.99, false,
     "one person's relationship to the child does not change: a mother and a father are two "
     "people; other differences (Tutrice and Autre membre de la famille) happen"},
    {0.99, false,
     "a woman's first name and a man's (Michel and Michelle) are seldom one person's slip, and "
     "often a couple's, who may give one mobile"},
    {0.95, false,
     "one person's names are typed alike but for a slip; two people bear the same names by chance "
     "as often as their names are common in the list, so a rare surname and first name say one "
     "person, MARTIN Marie hardly anything: the weight is the odds, in a list of this size with a "
     "school's share of guardians entered twice, that lines bearing them are one person"},
    {0.90, true,
     "the children's classes are the household's, shared by both parents; one person's two "
     "entries name the same children, unless one was made before a child joined"},
}};

const double kOtherRelationshipBits = -1;

namespace {

// Worked out as the program starts, after kWeights: every pair weighed looks up several.
const std::array<double, static_cast<std::size_t>(Sign::kSignCount)> kDifferenceBits = [] {
  std::array<double, static_cast<std::size_t>(Sign::kSignCount)> table;
  for (std::size_t k = 0; k < table.size(); ++k) table[k] = std::log2(1 - kWeights[k].m);
  return table;
}();

double DifferenceBits(Sign sign) { return kDifferenceBits[Index(sign)]; }

}  // namespace

bool SurnameHoldsTheOther(std::string_view a, std::string_view b) {
  std::string x, y;
  AppendFolded(a, x);
  AppendFolded(b, y);
  const auto words = [](const std::string& text) {
    std::vector<std::string> list;
    std::string word;
    for (const char c : text) {
      if ((c >= 'A' && c <= 'Z') || (c & 0x80) != 0) {
        word += c;
      } else if (!word.empty()) {
        list.push_back(std::move(word));
        word.clear();
      }
    }
    if (!word.empty()) list.push_back(std::move(word));
    return list;
  };
  const std::vector<std::string> p = words(x), q = words(y);
  if (p.empty() || q.empty() || p == q) return false;
  const auto holds = [](const std::vector<std::string>& outer,
                        const std::vector<std::string>& inner) {
    if (inner.size() >= outer.size()) return false;
    return std::search(outer.begin(), outer.end(), inner.begin(), inner.end()) != outer.end();
  };
  return holds(p, q) || holds(q, p);
}

ListEvidence::ListEvidence(const PastedLines& lines, ListColumns columns, std::size_t parts,
                           bool wide_keys)
    : lines_(lines),
      columns_(std::move(columns)),
      weighable_(columns_.Weighable()),
      wide_keys_(wide_keys),
      parts_(parts) {
  if (!weighable_) return;
  const std::size_t rows = lines.size() > 0 ? lines.size() - 1 : 0;
  record_of_row_ = std::make_unique<ZeroedTable<std::uint32_t>>(lines.size());
  // Room for every line at once, so that the lines prepared are never copied; the system gives
  // the pages only as lines are read into them, by the threads that read them.
  records_ = std::make_unique<ZeroedTable<RowSigns>>(lines.size());

  // The values counted, on every line or an even sample of them: each part of the lines read
  // side by side into values, then counted on one thread.
  const std::size_t step = std::max<std::size_t>(1, (rows + kCountedLines - 1) / kCountedLines);
  scale_ = static_cast<double>(step);
  const std::size_t counted = (rows + step - 1) / step;
  struct Counted {
    std::uint64_t hash;
    std::uint32_t row;
    bool email;
  };
  // The names' first words, apart: a few thousand, in a table a cache holds.
  struct PartCounts {
    std::vector<Counted> values;
    std::vector<std::uint32_t> names;
    std::array<double, static_cast<std::size_t>(Sign::kSignCount)> with{};
    std::array<double, 3> with_sex{};
  };
  // Some 2,048 lines, a millisecond of reading, pay for a thread: the sample is never split
  // finer.
  const std::size_t count_parts = PartsFor(counted, 2048, parts);
  std::vector<PartCounts> part_counts(count_parts);
  RunParts(count_parts, [&](std::size_t part) {
    // Counted apart and moved in at the end: the parts' counts side by side in `part_counts`
    // share cache lines, which every value counted would send from core to core.
    PartCounts mine;
    RowScratch scratch;
    const std::size_t end = PartBegin(counted, count_parts, part + 1);
    for (std::size_t k = PartBegin(counted, count_parts, part); k < end; ++k) {
      const std::size_t row = 1 + k * step;
      if (k + kAhead < end) Prefetch(lines[row + kAhead * step].data());
      RowSigns row_signs;
      ReadNameSigns(lines[row], ReadOtherColumns(lines[row], columns_, scratch, row_signs),
                    row_signs);
      const auto line = static_cast<std::uint32_t>(row);
      const auto add = [&](Sign sign, const RowSigns::Values& values) {
        if (values.count > 0) mine.with[Index(sign)] += 1;
        for (std::uint8_t v = 0; v < values.count; ++v) {
          mine.values.push_back({values.hashes[v], line, sign == Sign::kEmail});
        }
      };
      add(Sign::kMobile, row_signs.mobiles);
      add(Sign::kPhone, row_signs.phones);
      add(Sign::kEmail, row_signs.emails);
      if (row_signs.address != 0) {
        mine.with[Index(Sign::kAddress)] += 1;
        mine.values.push_back({row_signs.address, line, false});
      }
      if (row_signs.relationship != 0) {
        mine.with[Index(Sign::kRelationship)] += 1;
        mine.values.push_back({row_signs.relationship, line, false});
      }
      if (row_signs.classes != 0) {
        mine.with[Index(Sign::kClasses)] += 1;
        mine.values.push_back({row_signs.classes, line, false});
      }
      if (row_signs.surname_word != 0) {
        mine.names.push_back(NameKeyOf(Sign::kNames, row_signs.surname_word));
      }
      if (row_signs.first_word != 0) {
        mine.names.push_back(NameKeyOf(Sign::kFirstNames, row_signs.first_word));
      }
      mine.with_sex[static_cast<std::size_t>(row_signs.sexes.civility)] += 1;
    }
    part_counts[part] = std::move(mine);
  });
  std::size_t values = 0, names = 0;
  for (const PartCounts& part : part_counts) {
    values += part.values.size();
    names += part.names.size();
  }
  // Counted in a table for every name the sample holds, then laid out again in one for the names
  // it holds apart, a fraction of them, which a cache holds better.
  name_slots_.assign(std::bit_ceil(std::max<std::size_t>(64, names * 2)), NameSlot{});
  std::size_t distinct = 0;
  for (const PartCounts& part : part_counts) {
    for (const std::uint32_t key : part.names) distinct += CountName(key) ? 1 : 0;
  }
  {
    std::vector<NameSlot> counted(std::bit_ceil(std::max<std::size_t>(64, distinct * 2)));
    counted.swap(name_slots_);
    for (const NameSlot& slot : counted) {
      if (slot.key != 0) PutName(slot);
    }
  }
  slots_.assign(std::bit_ceil(std::max<std::size_t>(64, values * 2)), Slot{});
  seen_.assign(std::bit_ceil(std::max<std::size_t>(64, values * kSeenBitsPerValue)) / 64, 0);
  for (const PartCounts& part : part_counts) {
    for (const Counted& value : part.values) {
      CountValue(value.hash, value.row, value.email);
      for (const std::size_t bit : SeenBits(value.hash)) {
        seen_[bit / 64] |= std::uint64_t{1} << (bit % 64);
      }
    }
    for (std::size_t k = 0; k < with_.size(); ++k) with_[k] += part.with[k];
    for (std::size_t k = 0; k < with_sex_.size(); ++k) with_sex_[k] += part.with_sex[k];
  }
  rows_ = static_cast<double>(rows);
  for (double& with : with_) with *= scale_;
  for (std::size_t sign = 0; sign < telling_bits_.size(); ++sign) {
    const double most = kWeights[sign].household ? 2 * kFewCarriers : kFewCarriers;
    telling_bits_[sign] = AgreementBits(static_cast<Sign>(sign), most, with_[sign]) - 1e-6;
    pair_only_bits_[sign] =
        static_cast<float>(AgreementBits(static_cast<Sign>(sign), kPairCarriers, with_[sign]));
  }
  for (std::size_t sex = 0; sex < civility_bits_.size(); ++sex) {
    const double share = with_sex_[sex] / std::max(1.0, with_sex_[1] + with_sex_[2]);
    civility_bits_[sex] = AgreementBits(Sign::kCivility, share, 1.0);
  }
}

std::vector<std::uint32_t> ListEvidence::Enlist(const std::vector<std::size_t>& rows) const {
  std::vector<std::uint32_t> fresh;
  for (const std::size_t row : rows) {
    if (row == 0 || row >= lines_.size() || (*record_of_row_)[row] != 0) continue;
    fresh.push_back(static_cast<std::uint32_t>(row));
    (*record_of_row_)[row] = static_cast<std::uint32_t>(record_count_ + fresh.size());
  }
  record_count_ += fresh.size();
  return fresh;
}

void ListEvidence::ReadRecords(const std::vector<std::uint32_t>& fresh, std::size_t base,
                               std::size_t begin, std::size_t end, RowScratch& scratch) const {
  // One guardian entered twice often stands twice with the very same other columns, the lines
  // read one after the other: those are not read again, only the first names. The name columns
  // are never weighed, so a line's other columns are all it has from its second TAB on.
  const bool names_first =
      columns_.KindOf(0) == ColumnKind::kOther && columns_.KindOf(1) == ColumnKind::kOther;
  const RowSigns* before = nullptr;
  std::string_view before_rest;
  for (std::size_t k = begin; k < end; ++k) {
    // The lines of a batch of pairs lie all over the list, each a wait on memory: asked for ahead.
    if (k + kAhead < end) Prefetch(lines_[fresh[k + kAhead]].data());
    const std::string_view line = lines_[fresh[k]];
    const std::size_t first_tab = FindTab(line, 0);
    const std::size_t second_tab =
        first_tab == std::string_view::npos ? first_tab : FindTab(line, first_tab + 1);
    const std::string_view rest =
        second_tab == std::string_view::npos ? std::string_view() : line.substr(second_tab);
    RowSigns& signs = (*records_)[base + k];
    if (names_first && before != nullptr && rest == before_rest) {
      signs = *before;
      ReadNameSigns(line,
                    FirstNamesOf(line, first_tab == std::string_view::npos
                                           ? std::nullopt
                                           : std::optional(line.substr(
                                                 first_tab + 1, second_tab - first_tab - 1))),
                    signs);
      ResolveNames(signs);
    } else {
      // Read into the record itself: zeroed memory is a record of no sign, as RowSigns{} is, and
      // a record read on the stack first was cleared and then copied for every line.
      ReadNameSigns(line, ReadOtherColumns(line, columns_, scratch, signs), signs);
      Resolve(signs);
    }
    if (wide_keys_) NoteWideKeys(line, signs, scratch);
    before = &signs;
    before_rest = rest;
  }
}

void ListEvidence::Prepare(const std::vector<std::size_t>& rows) const {
  if (!weighable_) return;
  const std::size_t base = record_count_;
  const std::vector<std::uint32_t> fresh = Enlist(rows);
  // A batch whose pairs' lines were mostly read with the batches before has few left: a thousand
  // lines, a few hundred microseconds of reading, already pay for a second thread.
  const std::size_t parts = PartsFor(fresh.size(), 1024, parts_);
  RunParts(parts, [&](std::size_t part) {
    RowScratch scratch;
    ReadRecords(fresh, base, PartBegin(fresh.size(), parts, part),
                PartBegin(fresh.size(), parts, part + 1), scratch);
  });
}

bool ListEvidence::WeighWhilePreparing(const std::vector<std::uint8_t>& paired,
                                       const PairSource& pairs, const WeighedSink& on_pair) const {
  if (!weighable_) {
    return pairs([&](std::size_t first, std::size_t second) {
      return on_pair(first, second, PairEvidence{});
    });
  }
  // The list is read a share of its lines at a time, each share taken by whichever thread comes to
  // it first: the others take them in order from the first, the calling thread only those its
  // pairs need before the others have come to them. Each share's lines are given their records
  // together, once they are read, after those of the shares done before.
  constexpr std::size_t kShareLines = 4096;
  const std::size_t lines = std::min(paired.size(), lines_.size());
  const std::size_t shares = (lines + kShareLines - 1) / kShareLines;
  enum : std::uint8_t { kUnread, kRead, kLeft };
  const std::unique_ptr<std::atomic<std::uint8_t>[]> state(new std::atomic<std::uint8_t>[shares]);
  for (std::size_t share = 0; share < shares; ++share) state[share].store(kUnread);
  std::atomic<std::size_t> next_share{0}, records{record_count_};
  std::atomic<bool> stop{false}, failed{false};
  const auto read_share = [&](std::size_t share, std::vector<std::uint32_t>& fresh,
                              RowScratch& scratch) {
    fresh.clear();
    const auto take = [&](std::size_t row) {
      if (row != 0 && (*record_of_row_)[row] == 0) fresh.push_back(static_cast<std::uint32_t>(row));
    };
    // Eight lines' marks at a time: most lines are in no pair.
    const std::size_t end = std::min(lines, (share + 1) * kShareLines);
    std::size_t row = share * kShareLines;
    for (; row + 8 <= end; row += 8) {
      std::uint64_t marks;
      std::memcpy(&marks, paired.data() + row, 8);
      while (marks != 0) {
        const int byte = std::countr_zero(marks) / 8;
        take(row + static_cast<std::size_t>(byte));
        marks &= ~(std::uint64_t{0xFF} << (8 * byte));
      }
    }
    for (; row < end; ++row) {
      if (paired[row] != 0) take(row);
    }
    const std::size_t base = records.fetch_add(fresh.size(), std::memory_order_relaxed);
    ReadRecords(fresh, base, 0, fresh.size(), scratch);
    for (std::size_t k = 0; k < fresh.size(); ++k) {
      (*record_of_row_)[fresh[k]] = static_cast<std::uint32_t>(base + k + 1);
    }
    state[share].store(kRead, std::memory_order_release);
  };
  // However the hand-out ends, the records given stay given: a share read keeps its lines read.
  struct KeepCount {
    std::size_t& count;
    const std::atomic<std::size_t>& records;
    ~KeepCount() { count = records.load(std::memory_order_relaxed); }
  } keep_count{record_count_, records};
  const std::size_t parts = PartsFor(lines, 1 << 15, parts_);
  bool went_on = true;
  RunParts(parts, [&](std::size_t part) {
    std::vector<std::uint32_t> fresh;
    RowScratch scratch;
    if (part != 0) {
      std::size_t share = 0;
      try {
        while (!stop.load(std::memory_order_relaxed) &&
               (share = next_share.fetch_add(1, std::memory_order_relaxed)) < shares) {
          read_share(share, fresh, scratch);
        }
      } catch (...) {
        // The calling thread would wait for this share for ever: it stops, and the failure is
        // thrown again once every thread is done.
        state[share].store(kLeft, std::memory_order_release);
        failed.store(true, std::memory_order_release);
        throw;
      }
      return;
    }
    // However the hand-out ends, the other threads stop after the share they are reading.
    struct StopOthers {
      std::atomic<bool>& stop;
      ~StopOthers() { stop.store(true, std::memory_order_relaxed); }
    } stop_others{stop};
    std::size_t read_before = 0;  // the shares from the first that are all read
    // Whether line `row` is read, reading its share here where no other thread has come to it.
    const auto await = [&](std::size_t row) {
      const std::size_t share = row / kShareLines;
      while (share >= read_before && read_before < shares) {
        const std::uint8_t now = state[read_before].load(std::memory_order_acquire);
        if (now == kRead) {
          ++read_before;
        } else if (now == kLeft || failed.load(std::memory_order_acquire)) {
          return false;
        } else if (const std::size_t mine = next_share.fetch_add(1, std::memory_order_relaxed);
                   mine < shares) {
          read_share(mine, fresh, scratch);
        } else {
          std::this_thread::yield();
        }
      }
      return true;
    };
    went_on = pairs([&](std::size_t first, std::size_t second) {
      if (!await(second)) return false;
      return on_pair(first, second, Weigh(first, second, FoundBy::kKey));
    });
  });
  return went_on;
}

void ListEvidence::CountValue(std::uint64_t hash, std::uint32_t row, bool email) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.hash == 0) {
      slot = {hash, 1, row};
      return;
    }
    if (slot.hash == hash) {
      ++slot.count;
      // Each carrier's names against the first's: one person's entries in whatever shape keep the
      // e-mail one person's; the first two people make it a household's.
      if (email && (slot.carrier & kTwoPeople) == 0 && slot.carrier != row &&
          SharedByTwoPeople(lines_[slot.carrier], lines_[row])) {
        slot.carrier |= kTwoPeople;
      }
      return;
    }
  }
}

const ListEvidence::Slot* ListEvidence::FindSlot(std::uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  const auto [one, two] = SeenBits(hash);
  if ((seen_[one / 64] >> (one % 64) & seen_[two / 64] >> (two % 64) & 1) == 0) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.hash == 0) return nullptr;
    if (slot.hash == hash) return &slot;
  }
}

ListEvidence::Count ListEvidence::CountIn(const Slot* slot) const {
  if (slot == nullptr) return {};
  return {slot->count * scale_, (slot->carrier & kTwoPeople) != 0};
}

const RowSigns* ListEvidence::RecordOf(std::size_t row) const {
  const std::uint32_t record = row < lines_.size() ? (*record_of_row_)[row] : 0;
  return record != 0 ? &(*records_)[record - 1] : nullptr;
}

const RowSigns& ListEvidence::SignsOf(std::size_t row, std::optional<RowSigns>& read) const {
  if (const RowSigns* record = RecordOf(row)) return *record;
  RowScratch scratch;
  read = ReadRowSigns(lines_[row], columns_, scratch);
  Resolve(*read);
  if (wide_keys_) NoteWideKeys(lines_[row], *read, scratch);
  return *read;
}

void ListEvidence::Resolve(RowSigns& signs) const {
  // Most of the values a pair carries, the sample never saw.
  const auto bits = [&](Sign sign, const Slot* slot) {
    if (slot == nullptr) return pair_only_bits_[Index(sign)];
    return static_cast<float>(
        AgreementBits(sign, std::max(CountIn(slot).lines, kPairCarriers), with_[Index(sign)]));
  };
  for (std::uint8_t k = 0; k < signs.mobiles.count; ++k) {
    signs.mobiles.bits[k] = bits(Sign::kMobile, FindSlot(signs.mobiles.hashes[k]));
  }
  for (std::uint8_t k = 0; k < signs.phones.count; ++k) {
    signs.phones.bits[k] = bits(Sign::kPhone, FindSlot(signs.phones.hashes[k]));
  }
  for (std::uint8_t k = 0; k < signs.emails.count; ++k) {
    const Slot* slot = FindSlot(signs.emails.hashes[k]);
    const bool shared = CountIn(slot).two_people;
    signs.emails.shared_by_two_names[k] = shared;
    signs.emails.bits[k] = bits(shared ? Sign::kFamilyEmail : Sign::kEmail, slot);
  }
  if (signs.address != 0) signs.address_bits = bits(Sign::kAddress, FindSlot(signs.address));
  if (signs.relationship != 0) {
    signs.relationship_bits = bits(Sign::kRelationship, FindSlot(signs.relationship));
  }
  if (signs.classes != 0) signs.classes_bits = bits(Sign::kClasses, FindSlot(signs.classes));
  ResolveNames(signs);
}

void ListEvidence::NoteWideKeys(std::string_view line, RowSigns& signs, RowScratch& scratch) const {
  const NameFields names = ReadNameFields(line);
  std::string& key = scratch.value;
  key.clear();
  AppendWideNameKey(names.Surname, NameField::kSurname, key);
  key += '\t';
  AppendWideNameKey(names.FirstNames, NameField::kFirstNames, key);
  signs.wide_names = static_cast<std::uint32_t>(HashOfKey(key)) | 1;
}

bool ListEvidence::CountName(std::uint32_t key) {
  const std::size_t mask = name_slots_.size() - 1;
  for (std::size_t at = Mix(key) & mask;; at = (at + 1) & mask) {
    NameSlot& slot = name_slots_[at];
    if (slot.key == 0 || slot.key == key) {
      const bool fresh = slot.key == 0;
      slot.key = key;
      ++slot.count;
      return fresh;
    }
  }
}

void ListEvidence::PutName(const NameSlot& counted) {
  const std::size_t mask = name_slots_.size() - 1;
  std::size_t at = Mix(counted.key) & mask;
  while (name_slots_[at].key != 0) at = (at + 1) & mask;
  name_slots_[at] = counted;
}

double ListEvidence::NameLines(std::uint32_t key) const {
  if (name_slots_.empty()) return 0;
  const std::size_t mask = name_slots_.size() - 1;
  for (std::size_t at = Mix(key) & mask;; at = (at + 1) & mask) {
    const NameSlot& slot = name_slots_[at];
    if (slot.key == key) return slot.count * scale_;
    if (slot.key == 0) return 0;
  }
}

void ListEvidence::ResolveNames(RowSigns& signs) const {
  const auto lines = [&](Sign field, std::uint32_t word) {
    return word == 0 ? 0.0f : static_cast<float>(NameLines(NameKeyOf(field, word)));
  };
  signs.surname_lines = lines(Sign::kNames, signs.surname_word);
  signs.first_lines = lines(Sign::kFirstNames, signs.first_word);
}

PairEvidence ListEvidence::Weigh(std::size_t first, std::size_t second, FoundBy found_by) const {
  if (!weighable_) {
    PairEvidence evidence;
    if (found_by != FoundBy::kKey) {
      evidence.names = RelateNames(lines_[first], lines_[second]);
    } else if (const NameFields a = ReadNameFields(lines_[first]),
               b = ReadNameFields(lines_[second]);
               a.Surname == b.Surname && a.FirstNames == b.FirstNames) {
      evidence.names = NameRelation::kSame;
    }
    return evidence;
  }
  // Both lines prepared, as every pair of a batch is: weighed from their records, with no room
  // made for lines read here.
  const RowSigns* a = RecordOf(first);
  const RowSigns* b = RecordOf(second);
  if (a != nullptr && b != nullptr) return WeighSigns(first, second, *a, *b, found_by);
  // Filled only for a line not prepared: clearing two records for each pair cost as much as a
  // tenth of the weighing.
  std::optional<RowSigns> read_a, read_b;
  return WeighSigns(first, second, SignsOf(first, read_a), SignsOf(second, read_b), found_by);
}

double ListEvidence::NamesBits(const RowSigns& a, const RowSigns& b, NameRelation relation) const {
  if (relation == NameRelation::kSurnamesDiffer || relation == NameRelation::kOther) return 0;
  // The odds that the pair is one person, against two people who bear these names by chance: a
  // school's share of guardians entered twice among the list's lines, over the other lines that
  // carry the surname times the share of the list that carries the first names. The pair's own
  // lines are its two carriers; the more common side of each name is taken, a slip or a shape
  // making one side rarer than it is.
  const double surnames = std::max(1.0, std::max(a.surname_lines, b.surname_lines) - 1.0);
  const double first_names = std::max(1.0, std::max(a.first_lines, b.first_lines) - 1.0);
  return std::clamp(std::log2(kTwiceShare * rows_ / (surnames * first_names)), -kMostBits,
                    kMostBits);
}

namespace {

using SignBits = std::array<double, static_cast<std::size_t>(Sign::kSignCount)>;

// The comparisons of one pair, each adding its signs to `signs`: a person's own contacts, the
// household's, the sexes. Kept on the stack for each pair weighed; the values stay in the records,
// since copied into lists of their own for every pair they cost a tenth of the weighing.
struct Comparisons {
  const ListColumns& columns;
  const SignBits& telling;  // the least weight of an agreement that tells, by sign
  SignList& signs;

  // Compares the values of one kind that `x_in` and `y_in` take of `x` and `y`, a bit for each of
  // their values; answers what it found, having added its sign.
  Shows Values(Sign sign, const RowSigns::Values& x, unsigned x_in, const RowSigns::Values& y,
               unsigned y_in) {
    if (x_in == 0 || y_in == 0) {
      if ((x_in | y_in) == 0) return Shows::kMissing;
      const std::uint16_t column =
          x_in != 0 ? x.columns[std::countr_zero(x_in)] : y.columns[std::countr_zero(y_in)];
      signs.push_back({sign, columns.KindOf(column), column, Shows::kMissing, 0});
      return Shows::kMissing;
    }
    for (unsigned i = 0; i < x.count; ++i) {
      if ((x_in >> i & 1) == 0) continue;
      for (unsigned j = 0; j < y.count; ++j) {
        if ((y_in >> j & 1) == 0 || y.hashes[j] != x.hashes[i]) continue;
        signs.push_back(
            {sign, columns.KindOf(x.columns[i]), x.columns[i], Shows::kAgrees, x.bits[i]});
        return Shows::kAgrees;
      }
    }
    const std::uint16_t column = x.columns[std::countr_zero(x_in)];
    signs.push_back({sign, columns.KindOf(column), column, Shows::kDiffers, DifferenceBits(sign)});
    return Shows::kDiffers;
  }

  // One value of a kind on each line: the address, the children's classes.
  void Value(Sign sign, std::uint64_t x, std::uint64_t y, float bits, std::uint8_t x_column,
             std::uint8_t y_column) {
    if (x == 0 && y == 0) return;
    const std::uint8_t column = x != 0 ? x_column : y_column;
    const Shows shows = x == 0 || y == 0 ? Shows::kMissing
                        : x == y         ? Shows::kAgrees
                                         : Shows::kDiffers;
    signs.push_back({sign, columns.KindOf(column), column, shows,
                     shows == Shows::kAgrees    ? bits
                     : shows == Shows::kDiffers ? DifferenceBits(sign)
                                                : 0});
  }

  // Whether the sign last added agrees, on a value few enough lines carry to tell who the pair is:
  // a placeholder number or a town's e-mail is shown with its small weight, but says nothing.
  bool Tells(Shows shows) const {
    if (shows != Shows::kAgrees) return false;  // nothing may have been added
    const SignShown& last = signs[signs.size() - 1];
    return last.weight >= telling[Index(last.sign)];
  }

  // The e-mails the list shows under two people's names, a bit for each.
  static unsigned Family(const RowSigns::Values& emails) {
    unsigned in = 0;
    for (unsigned k = 0; k < emails.count; ++k) {
      in |= static_cast<unsigned>(emails.shared_by_two_names[k]) << k;
    }
    return in;
  }
  static unsigned All(const RowSigns::Values& values) { return (1u << values.count) - 1; }

  // A person's own contacts: the mobiles, and the e-mails the list shows under one person's names
  // only (a pair's own two lines point to one person, so only other lines can show a household's).
  struct Own {
    bool agrees, differs;
  };
  Own OwnContacts(const RowSigns& a, const RowSigns& b) {
    const Shows mobile =
        Values(Sign::kMobile, a.mobiles, All(a.mobiles), b.mobiles, All(b.mobiles));
    const bool mobile_tells = Tells(mobile);
    const Shows email = Values(Sign::kEmail, a.emails, All(a.emails) & ~Family(a.emails), b.emails,
                               All(b.emails) & ~Family(b.emails));
    return {mobile_tells || Tells(email), mobile == Shows::kDiffers || email == Shows::kDiffers};
  }

  // The household: one sign, its strongest agreement, else one difference (the address's first);
  // its other signs shown with weight 0. An agreement too common to tell (a building's address, a
  // class of thirty) says no household, but keeps the household from differing.
  struct Household {
    bool agrees, differs;
  };
  Household HouseholdOf(const RowSigns& a, const RowSigns& b) {
    const std::size_t begin = signs.size();
    Values(Sign::kFamilyEmail, a.emails, Family(a.emails), b.emails, Family(b.emails));
    Values(Sign::kPhone, a.phones, All(a.phones), b.phones, All(b.phones));
    Value(Sign::kAddress, a.address, b.address, a.address_bits, a.address_column, b.address_column);
    Value(Sign::kClasses, a.classes, b.classes, a.classes_bits, a.classes_column, b.classes_column);
    std::size_t kept = signs.size();
    for (std::size_t at = begin; at < signs.size(); ++at) {
      if (signs[at].shows == Shows::kAgrees &&
          (kept == signs.size() || signs[at].weight > signs[kept].weight)) {
        kept = at;
      }
    }
    const bool agrees =
        kept != signs.size() && signs[kept].weight >= telling[Index(signs[kept].sign)];
    if (kept == signs.size()) {
      for (std::size_t at = begin; at < signs.size(); ++at) {
        if (signs[at].shows == Shows::kDiffers &&
            (kept == signs.size() || signs[at].sign == Sign::kAddress)) {
          kept = at;
        }
      }
    }
    const bool differs = kept != signs.size() && signs[kept].shows == Shows::kDiffers;
    for (std::size_t at = begin; at < signs.size(); ++at) {
      if (at != kept) signs[at].weight = 0;
    }
    return {agrees, differs};
  }

  // A woman and a man are two people: said once, by the source both lines read their sex from, or
  // the weaker of theirs (`x` and `y` are what the lines say, their first names left out where
  // their column holds something else). A civility or a relationship that agrees is a sign too.
  // Answers whether the pair is a woman and a man.
  bool Sexes(const RowSigns& a, const RowSigns& b, const SexSigns& x, const SexSigns& y,
             const std::array<double, 3>& civility_bits) {
    const bool conflict = AWomanAndAMan(x, y);
    const SexSource source = conflict ? ConflictSource(x, y) : SexSource::kNone;
    if (a.sexes.civility != Sex::kUnknown && b.sexes.civility != Sex::kUnknown) {
      const bool agrees = a.sexes.civility == b.sexes.civility;
      signs.push_back({Sign::kCivility, columns.KindOf(a.civility_column), a.civility_column,
                       agrees ? Shows::kAgrees : Shows::kDiffers,
                       agrees ? civility_bits[static_cast<std::size_t>(a.sexes.civility)]
                              : DifferenceBits(Sign::kCivility),
                       !agrees});
    }
    if (a.relationship != 0 && b.relationship != 0) {
      const bool agrees = a.relationship == b.relationship;
      // Mère and Père where the civilities said a woman and a man already: shown, not counted
      // again.
      const bool of_two_sexes = a.sexes.relationship != Sex::kUnknown &&
                                b.sexes.relationship != Sex::kUnknown &&
                                a.sexes.relationship != b.sexes.relationship;
      signs.push_back({Sign::kRelationship, columns.KindOf(a.relationship_column),
                       a.relationship_column, agrees ? Shows::kAgrees : Shows::kDiffers,
                       agrees                               ? a.relationship_bits
                       : source == SexSource::kRelationship ? DifferenceBits(Sign::kRelationship)
                       : of_two_sexes                       ? 0.0
                                                            : kOtherRelationshipBits,
                       !agrees && (of_two_sexes || source == SexSource::kRelationship)});
    } else if (source == SexSource::kRelationship) {
      // One side's civility against the other's relationship: the relationship's column says it.
      const RowSigns& related = a.relationship != 0 ? a : b;
      signs.push_back({Sign::kRelationship, columns.KindOf(related.relationship_column),
                       related.relationship_column, Shows::kDiffers,
                       DifferenceBits(Sign::kRelationship), true});
    }
    if (source == SexSource::kFirstNames) {
      signs.push_back({Sign::kFirstNames, columns.KindOf(1), 1, Shows::kDiffers,
                       DifferenceBits(Sign::kFirstNames), true});
    }
    return conflict;
  }

  // The most telling first, by insertion: a handful of signs, and no buffer to allocate as a
  // stable sort would. Each sign's rank worked out once, beside it.
  void Rank() {
    std::array<double, SignList::kCapacity> rank;
    for (std::size_t k = 0; k < signs.size(); ++k) {
      rank[k] = signs[k].shows == Shows::kMissing ? -1.0 : std::abs(signs[k].weight);
    }
    for (std::size_t k = 1; k < signs.size(); ++k) {
      const SignShown moving = signs[k];
      const double moving_rank = rank[k];
      std::size_t at = k;
      for (; at > 0 && rank[at - 1] < moving_rank; --at) {
        signs[at] = signs[at - 1];
        rank[at] = rank[at - 1];
      }
      signs[at] = moving;
      rank[at] = moving_rank;
    }
  }
};

}  // namespace

PairEvidence ListEvidence::WeighSigns(std::size_t first, std::size_t second, const RowSigns& a,
                                      const RowSigns& b, FoundBy found_by) const {
  PairEvidence evidence;
  // A pair of the name keys is typed alike or meets by its keys: nothing more to work out.
  evidence.names =
      found_by == FoundBy::kWide
          ? (a.wide_names != 0 && b.wide_names != 0
                 ? (a.wide_names == b.wide_names ? NameRelation::kKey : NameRelation::kSlip)
                 : RelateByWideKeys(lines_[first], lines_[second]))
      : found_by != FoundBy::kKey      ? RelateNames(lines_[first], lines_[second])
      : a.typed_names == b.typed_names ? NameRelation::kSame
                                       : NameRelation::kKey;

  Comparisons compare{columns_, telling_bits_, evidence.signs};
  const Comparisons::Own own = compare.OwnContacts(a, b);
  const Comparisons::Household household = compare.HouseholdOf(a, b);
  const bool in_place = FirstNamesInPlace(evidence.names);
  const SexSigns sexes_a = in_place ? a.sexes : WithoutFirstNames(a.sexes);
  const SexSigns sexes_b = in_place ? b.sexes : WithoutFirstNames(b.sexes);
  const bool two_sexes = compare.Sexes(a, b, sexes_a, sexes_b, civility_bits_);
  // The names, where both surnames and first names meet in some shape.
  if (evidence.names != NameRelation::kSurnamesDiffer && evidence.names != NameRelation::kOther) {
    evidence.signs.push_back(
        {Sign::kNames, columns_.KindOf(0), 0, Shows::kAgrees, NamesBits(a, b, evidence.names)});
  }

  // Birth name and married name: a woman's first names under two surnames, one holding the other,
  // or one the surname of another guardian who shares the other's home (address or home phone).
  if (evidence.names == NameRelation::kSurnamesDiffer && !two_sexes &&
      (sexes_a.Decided() == Sex::kFemale || sexes_b.Decided() == Sex::kFemale)) {
    const NameFields names_a = ReadNameFields(lines_[first]);
    const NameFields names_b = ReadNameFields(lines_[second]);
    const std::string surname_a = NameKey(names_a.Surname), surname_b = NameKey(names_b.Surname);
    evidence.birth_and_married = SurnameHoldsTheOther(names_a.Surname, names_b.Surname) ||
                                 LivesWithNamesake(second, surname_b, a, first) ||
                                 LivesWithNamesake(first, surname_a, b, second);
  }

  // The verdict, by rules a user can check against the signs.
  VerdictFacts facts{two_sexes, own.agrees, own.differs, household.agrees, household.differs};
  for (const SignShown& sign : evidence.signs) {
    evidence.score += sign.weight;
    if (sign.shows != Shows::kAgrees ||
        (sign.sign != Sign::kCivility && sign.sign != Sign::kRelationship)) {
      facts.weighed += sign.weight;
    }
  }
  const Decision decision = Decide(facts);
  evidence.verdict = decision.verdict;
  evidence.reason = decision.reason;
  compare.Rank();
  return evidence;
}

bool ListEvidence::LivesWithNamesake(std::size_t row, std::string_view surname,
                                     const RowSigns& home, std::size_t other) const {
  if (home.address == 0 && home.phones.count == 0) return false;  // nothing to share
  RowScratch scratch;
  std::string home_place;  // where home's address stands, to which a neighbour's is compared
  if (home.address != 0) {
    HomeCells home_cells;
    ReadHomeCells(lines_[other], columns_, false, scratch, home_cells);
    home_place = scratch.place;
  }
  const auto shares_home = [&](std::size_t near) {
    // Only the values are compared, not how many lines carry them: a line not prepared is read
    // without counting its values, and only as far as comparing them takes.
    std::optional<RowSigns> read;
    const RowSigns* record = RecordOf(near);
    HomeCells cells;
    if (record == nullptr) {
      ReadHomeCells(lines_[near], columns_, home.phones.count > 0, scratch, cells);
      if (cells.more_streets) record = &read.emplace(ReadRowSigns(lines_[near], columns_, scratch));
    }
    const RowSigns::Values& phones = record != nullptr ? record->phones : cells.phones;
    for (std::uint8_t k = 0; k < phones.count; ++k) {
      if (home.phones.Has(phones.hashes[k])) return true;
    }
    if (home.address == 0) return false;
    if (record != nullptr) return record->address == home.address;
    // An address in another place is another address, whatever its street.
    if (cells.street_count == 0 || scratch.place != home_place) return false;
    std::string& street = scratch.street;
    street.clear();
    for (std::size_t k = 0; k < cells.street_count && street.empty(); ++k) {
      AppendStreet(cells.streets[k], street);
    }
    return !street.empty() && AddressHash(street, scratch.place) == home.address;
  };
  // The guardians of `row`'s surname stand around it in a list sorted by surname: looked for on
  // either side up to the first of another surname (or kNeighbours away). A surname typed as
  // `row`'s is its surname without its key worked out.
  const std::string_view typed = ReadNameFields(lines_[row]).Surname;
  std::string key;
  for (const int step : {-1, 1}) {
    for (std::size_t d = 1; d <= kNeighbours; ++d) {
      const std::size_t near = step < 0 ? row - d : row + d;
      if (step < 0 ? d >= row : near >= lines_.size()) break;
      if (const std::string_view near_surname = ReadNameFields(lines_[near]).Surname;
          near_surname != typed) {
        key.clear();
        AppendNameKey(near_surname, key);
        if (key != surname) break;
      }
      if (near != other && shares_home(near)) return true;
    }
  }
  return false;
}

}  // namespace durorudi
