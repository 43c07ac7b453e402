#include "finder/contact_search.h"

#include <algorithm>

#include "finder/contact_values.h"
#include "finder/evidence.h"
#include "finder/key_hash.h"
#include "finder/name_key.h"
#include "finder/name_shapes.h"
#include "finder/table_memory.h"
#include "finder/wide_key.h"

namespace durorudi {
namespace {

// How many candidates ahead their lines are asked for: most candidates are told from their names in
// less time than a line takes to come from memory.
constexpr std::size_t kAhead = 16;

// What an entry's value is: a contact of one person pairs names in any shape that points to one
// person; an address, a household's, only names with a slip.
enum class Carried : std::uint8_t { kMobile, kEmail, kAddress };

// One contact of one line.
struct Entry {
  std::uint64_t hash;
  std::uint32_t row;
  Carried carried;
};

// Contacts as a part of the list finds them: a table of millions for a list of a million.
using Entries = std::vector<Entry, TableAllocator<Entry>>;

// The columns of phones and e-mails, a bit for each, and those of the address.
struct Wanted {
  std::uint64_t contacts = 0;
  std::uint64_t address = 0;
};

Wanted ContactColumns(const ListColumns& columns) {
  Wanted wanted;
  bool street = false;
  for (std::size_t index = 0; index < std::min(columns.kinds.size(), kMaxColumns); ++index) {
    const std::uint64_t bit = std::uint64_t{1} << index;
    switch (columns.kinds[index]) {
      case ColumnKind::kMobile:
      case ColumnKind::kPhone:
      case ColumnKind::kEmail:
        wanted.contacts |= bit;
        break;
      case ColumnKind::kStreet:
        street = true;
        [[fallthrough]];
      case ColumnKind::kPostcode:
      case ColumnKind::kTown:
        wanted.address |= bit;
        break;
      default:
        break;
    }
  }
  // A place alone is no address; a street without a place is passed over line by line.
  if (!street) wanted.address = 0;
  return wanted;
}

// Which of `buckets` ranges of the hashes, in their order, `hash` falls in.
std::size_t BucketOf(std::uint64_t hash, std::size_t buckets) {
  return static_cast<std::size_t>((hash >> 32) * buckets >> 32);
}

// A cell's letters and digits, ASCII ones upper-cased, hashed: an address typed again as it was,
// but for case, spaces and signs. Only a key for finding the lines to compare: the evidence reads
// the address whole.
std::uint64_t LooseHash(std::string_view cell) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (const char c : cell) {
    const auto byte = static_cast<unsigned char>(c);
    const bool ascii_letter = (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
    if (!ascii_letter && !(byte >= '0' && byte <= '9') && byte < 0x80) continue;
    hash = (hash ^ (ascii_letter ? byte & ~0x20u : byte)) * 0x100000001B3u;
  }
  return hash;
}

// The contacts in the columns `wanted` of `line`, each into the bucket of its hash, and its
// address: the other cells of every line of the list are only passed over.
void AddContacts(std::string_view line, std::uint32_t row, const ListColumns& columns,
                 const Wanted& wanted, std::vector<Entries>& buckets, std::string& scratch) {
  const auto add = [&](std::uint64_t hash, Carried carried) {
    Entries& entries = buckets[BucketOf(hash, buckets.size())];
    for (auto it = entries.rbegin(); it != entries.rend() && it->row == row; ++it) {
      if (it->hash == hash) return;  // the same number typed in two columns
    }
    entries.push_back({hash, row, carried});
  };
  std::uint64_t street = 0, postcode = 0, town = 0;
  ForEachCellIn(
      line, wanted.contacts | wanted.address, [&](std::size_t index, std::string_view cell) {
        if (cell.empty()) return;
        const ColumnKind kind = columns.KindOf(index);
        switch (kind) {
          case ColumnKind::kStreet:
            if (street == 0) street = LooseHash(cell);
            return;
          case ColumnKind::kPostcode:
            if (postcode == 0) postcode = LooseHash(cell);
            return;
          case ColumnKind::kTown:
            if (town == 0) town = LooseHash(cell);
            return;
          default:
            break;
        }
        // The same reading as the evidence's: a pair found by contact shows that contact agree.
        if (const auto contact = ReadContact(cell, kind, scratch);
            contact && contact->sign != Sign::kPhone) {
          add(contact->hash, contact->sign == Sign::kEmail ? Carried::kEmail : Carried::kMobile);
        }
      });
  const std::uint64_t place = postcode != 0 ? postcode : town;
  if (street != 0 && place != 0) {
    // With the first names' first letter: a household's people, whose first names mostly begin
    // otherwise, then share no entry, and a list's addresses make few candidates. A slip in that
    // very letter is left to a contact both lines carry.
    const NameFields names = ReadNameFields(line);
    const auto letter = names.FirstNames.empty()
                            ? 0u
                            : static_cast<unsigned char>(names.FirstNames.front()) | 0x20u;
    add(Mix(street * 0x9E3779B97F4A7C15u ^ place ^ (std::uint64_t{letter} << 56) ^ 0xADD7E55u) | 1,
        Carried::kAddress);
  }
}

// Sorts `entries`, which hold a line's contact once and are in their lines' order, by hash, then
// line. The hashes need only be grouped: the entries are put by some of their bits in bins of a few
// each, as many bins as a quarter of the entries, and each bin sorted alone. A comparison sort of
// them all cost twice the sieve that left them.
void SortByHash(std::vector<Entry>& entries) {
  if (entries.size() < 2) return;
  int bin_bits = 1;
  while (bin_bits < 24 && (std::size_t{4} << bin_bits) < entries.size()) ++bin_bits;
  // Below the top bits, which chose the bucket these entries are in.
  const auto bin = [&](std::uint64_t hash) {
    return static_cast<std::size_t>(hash << 8 >> (64 - bin_bits));
  };
  std::vector<std::size_t> starts((std::size_t{1} << bin_bits) + 1);
  for (const Entry& entry : entries) ++starts[bin(entry.hash) + 1];
  for (std::size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
  std::vector<Entry> binned(entries.size());
  {
    std::vector<std::size_t> at(starts.begin(), starts.end() - 1);
    for (const Entry& entry : entries) binned[at[bin(entry.hash)]++] = entry;
  }
  const auto before = [](const Entry& x, const Entry& y) {
    return x.hash != y.hash ? x.hash < y.hash : x.row < y.row;
  };
  for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
    const auto first = binned.begin() + static_cast<std::ptrdiff_t>(starts[b]);
    const auto last = binned.begin() + static_cast<std::ptrdiff_t>(starts[b + 1]);
    // A large bin is many lines of one contact, or hashes made to share their bits: never a
    // quadratic sort of them.
    if (last - first > 16) {
      std::sort(first, last, before);
      continue;
    }
    for (auto moving = first + 1; moving < last; ++moving) {
      const Entry entry = *moving;
      auto to = moving;
      for (; to != first && before(entry, *(to - 1)); --to) *to = *(to - 1);
      *to = entry;
    }
  }
  entries.swap(binned);
}

// The entries whose contact another entry carries too, sorted by contact then line, from the
// entries each part of the list found, in buckets by their hashes (`found[part][bucket]`). Most
// contacts are one line's: two bitmaps of the hashes seen once and again sift those out before
// anything is sorted, as the wider search sifts its neighbourhoods. Each bucket is sifted and
// sorted on its own, side by side, and the buckets in order are the entries in order.
std::vector<Entry> SharedEntries(std::vector<std::vector<Entries>>& found) {
  const std::size_t buckets = found.empty() ? 0 : found[0].size();
  std::vector<std::vector<Entry>> shared_parts(buckets);
  RunParts(buckets, [&](std::size_t bucket) {
    std::size_t count = 0;
    for (const std::vector<Entries>& part : found) count += part[bucket].size();
    int bits = 16;
    while (bits < 30 && (std::size_t{1} << bits) < count * 8) ++bits;
    // By the hash's low bits: its top ones chose the bucket.
    const auto place = [&](std::uint64_t hash) { return hash & ((std::uint64_t{1} << bits) - 1); };
    std::vector<std::uint64_t> seen((std::size_t{1} << bits) / 64), again(seen.size());
    for (const std::vector<Entries>& part : found) {
      for (const Entry& entry : part[bucket]) {
        const std::uint64_t at = place(entry.hash), bit = std::uint64_t{1} << (at % 64);
        if (seen[at / 64] & bit) {
          again[at / 64] |= bit;
        } else {
          seen[at / 64] |= bit;
        }
      }
    }
    std::vector<Entry>& shared = shared_parts[bucket];
    for (std::vector<Entries>& part : found) {
      for (const Entry& entry : part[bucket]) {
        const std::uint64_t at = place(entry.hash);
        if (again[at / 64] >> (at % 64) & 1) shared.push_back(entry);
      }
      Entries().swap(part[bucket]);
    }
    SortByHash(shared);
  });
  std::vector<Entry> shared;
  for (const std::vector<Entry>& part : shared_parts) {
    shared.insert(shared.end(), part.begin(), part.end());
  }
  return shared;
}

// Whether the lines from `begin` to `end`, which carry one e-mail, show two people's names: the
// e-mail is a household's.
bool TwoPeople(const PastedLines& lines, std::vector<Entry>::const_iterator begin,
               std::vector<Entry>::const_iterator end) {
  for (auto x = begin; x != end; ++x) {
    for (auto y = x + 1; y != end; ++y) {
      if (SharedByTwoPeople(lines[x->row], lines[y->row])) return true;
    }
  }
  return false;
}

// Whether the lines from `begin` to `end`, more than a contact of one person is carried by, are all
// one guardian entered again and again, whose contact it is: each line's names point to the
// first's, under its surname (one woman under five surnames is no one).
bool OnePersonOnly(const PastedLines& lines, std::vector<Entry>::const_iterator begin,
                   std::vector<Entry>::const_iterator end) {
  if (static_cast<std::size_t>(end - begin) > kOnePersonLines) return false;
  for (auto x = begin + 1; x != end; ++x) {
    const NameRelation relation = RelateNames(lines[begin->row], lines[x->row]);
    if (relation == NameRelation::kOther || relation == NameRelation::kSurnamesDiffer) return false;
  }
  return true;
}

}  // namespace

ContactSearch::ContactSearch(const PastedLines& lines, const ListColumns& columns,
                             std::size_t parts) {
  if (lines.size() < 3) return;
  const std::size_t rows = lines.size() - 1;
  const std::size_t count = PartsFor(rows, 16'384, parts);
  // Each part's entries in as many buckets as parts, by their hashes, so that each bucket is then
  // sifted by one part alone.
  std::vector<std::vector<Entries>> found(count);
  const Wanted wanted = ContactColumns(columns);
  RunParts(count, [&](std::size_t part) {
    const std::size_t begin = 1 + PartBegin(rows, count, part);
    const std::size_t end = 1 + PartBegin(rows, count, part + 1);
    // Filled in the thread's own vectors, then moved: the parts' vectors stand side by side in
    // `found`, on one cache line, which every entry added would send from core to core.
    std::vector<Entries> mine(count);
    // A mobile, an e-mail and an address a line, most often: room for them without growing and
    // copying.
    for (Entries& bucket : mine) bucket.reserve(3 * (end - begin) / count + 1024);
    std::string scratch;
    for (std::size_t row = begin; row < end; ++row) {
      AddContacts(lines[row], static_cast<std::uint32_t>(row), columns, wanted, mine, scratch);
    }
    found[part] = std::move(mine);
  });
  const std::vector<Entry> entries = SharedEntries(found);

  // Each candidate with whether only an address gathered it: sorted, a pair that a contact gathers
  // too comes first, and is kept as found by contact.
  struct Candidate {
    std::uint32_t first, second;
    bool by_address;
    auto operator<=>(const Candidate&) const = default;
  };
  std::vector<Candidate> candidates;
  for (auto group = entries.begin(); group != entries.end();) {
    auto end = group + 1;
    while (end != entries.end() && end->hash == group->hash) ++end;
    const std::size_t size = static_cast<std::size_t>(end - group);
    const bool address = group->carried == Carried::kAddress;
    const bool few = size <= (address ? 2 * kSharedContact : kSharedContact);
    if (!few && !address && !OnePersonOnly(lines, group, end)) {
      ++shared_;
    } else if (size > 1 && (few || !address) &&
               !(group->carried == Carried::kEmail && TwoPeople(lines, group, end))) {
      // A household's e-mail (two people's names) pairs nothing; a mobile is one person's
      // whatever the names typed beside it.
      for (auto x = group; x != end; ++x) {
        for (auto y = x + 1; y != end; ++y) candidates.push_back({x->row, y->row, address});
      }
    }
    group = end;
  }
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end(),
                               [](const Candidate& x, const Candidate& y) {
                                 return x.first == y.first && x.second == y.second;
                               }),
                   candidates.end());

  // Most candidates are one guardian entered twice, whom the names' own searches pair already:
  // told by the plain keys before the wider ones are worked out. The candidates are checked side
  // by side, each part's pairs kept in the candidates' order.
  // The keys of a candidate's two lines, in buffers each part reuses: most candidates are told
  // from their keys alone.
  struct Keys {
    NameRow plain_a, plain_b;
    WideRow wide_a, wide_b;
    RowScratch row;
  };
  const auto is_pair = [&](const Candidate& candidate, Keys& keys) {
    const std::string_view a = lines[candidate.first], b = lines[candidate.second];
    // Names typed alike have the same keys: most of them, before any key is worked out.
    const NameFields names_a = ReadNameFields(a), names_b = ReadNameFields(b);
    if (names_a.Surname == names_b.Surname && names_a.FirstNames == names_b.FirstNames) {
      return false;
    }
    const auto plain = [](const NameFields& names, NameRow& row) {
      row.Surname.clear();
      AppendNameKey(names.Surname, row.Surname);
      row.FirstNames.clear();
      AppendNameKey(names.FirstNames, row.FirstNames);
    };
    WideKeyedRowInto(a, keys.wide_a);
    WideKeyedRowInto(b, keys.wide_b);
    // Most of an address's lines are a household's people, whose first names no slip parts: told
    // by the wider keys before anything else is worked out.
    if (candidate.by_address &&
        !(SameOrOneSlip(keys.wide_a.Surname, keys.wide_b.Surname, 3) &&
          SameOrOneSlip(keys.wide_a.FirstNames, keys.wide_b.FirstNames, 2))) {
      return false;
    }
    plain(names_a, keys.plain_a);
    plain(names_b, keys.plain_b);
    if (!keys.plain_a.Surname.empty() && keys.plain_a == keys.plain_b) return false;
    if (WideKeysMeet(keys.wide_a, keys.wide_b)) return false;
    // The names in any shape that points to one person (an address's, told above, a slip).
    const NameRelation relation = RelateNames(a, b);
    if (relation == NameRelation::kOther) return false;
    const SexSigns x = ReadRowSigns(a, columns, keys.row).sexes;
    const SexSigns y = ReadRowSigns(b, columns, keys.row).sexes;
    return FirstNamesInPlace(relation) ? !AWomanAndAMan(x, y)
                                       : !AWomanAndAMan(WithoutFirstNames(x), WithoutFirstNames(y));
  };
  const std::size_t check_parts = PartsFor(candidates.size(), 4'096, parts);
  std::vector<std::vector<FoundPair>> part_pairs(check_parts);
  RunParts(check_parts, [&](std::size_t part) {
    std::vector<FoundPair> mine;
    Keys keys;
    const std::size_t end = PartBegin(candidates.size(), check_parts, part + 1);
    for (std::size_t k = PartBegin(candidates.size(), check_parts, part); k < end; ++k) {
      // A candidate's lines lie anywhere in the list, each a wait on memory: asked for ahead.
      if (k + kAhead < end) {
        Prefetch(lines[candidates[k + kAhead].first].data());
        Prefetch(lines[candidates[k + kAhead].second].data());
      }
      if (is_pair(candidates[k], keys)) {
        mine.push_back({candidates[k].first, candidates[k].second,
                        candidates[k].by_address ? FoundBy::kAddress : FoundBy::kContact});
      }
    }
    part_pairs[part] = std::move(mine);
  });
  for (const auto& part : part_pairs) pairs_.insert(pairs_.end(), part.begin(), part.end());
}

}  // namespace durorudi
