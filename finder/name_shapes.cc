#include "finder/name_shapes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <string>

#include "finder/columns.h"
#include "finder/evidence.h"
#include "finder/first_names.h"
#include "finder/key_hash.h"
#include "finder/name_key.h"
#include "finder/person_rules.h"
#include "finder/wide_key.h"

namespace durorudi {
namespace {

// Keys of fewer letters than these slip into too many other names: a surname of three letters, a
// first name of two (LEA and LIA), the least a slip is read in where another column agrees.
constexpr std::size_t kLeastSurnameSlip = 3;
constexpr std::size_t kLeastFirstNameSlip = 2;

// The most words of a surname cell tried as both names joined.
constexpr std::size_t kJoinedWords = 6;

// A line's names as the shapes read them: the fields the searches read, and whether the line's own
// first names' cell is empty (the fields then take the next cell that holds text).
struct Names {
  NameFields fields;
  bool no_first_names;
};

Names ReadNames(std::string_view line) {
  const NameFields fields = ReadNameFields(line);
  const bool quoted = !line.empty() && line.front() == '"';
  std::size_t at = (quoted ? 2 : 0) + fields.Surname.size() + 1;
  while (at < line.size() && line[at] == ' ') ++at;
  return {fields, at >= line.size() || line[at] == '\t' ||
                      (line[at] == '"' && at + 1 < line.size() && line[at + 1] == '"')};
}

// A field's key for comparing it across columns: the wider key as a first name's, which a surname
// in the first names' column or a first name in the surname's takes alike.
std::string ShapeKey(std::string_view text) {
  std::string key;
  AppendWideNameKey(text, NameField::kFirstNames, key);
  return key;
}

std::string WideKey(std::string_view text, NameField field) {
  std::string key;
  AppendWideNameKey(text, field, key);
  return key;
}

// OneSlipApart on the bytes of keys of plain letters, which are their characters: most names'.
bool OneByteSlipApart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t start = 0;
  while (start < a.size() && a[start] == b[start]) ++start;
  if (a.size() == b.size()) {
    if (start == a.size()) return false;
    if (a.substr(start + 1) == b.substr(start + 1)) return true;
    return start + 1 < a.size() && a[start] == b[start + 1] && a[start + 1] == b[start] &&
           a.substr(start + 2) == b.substr(start + 2);
  }
  return a.substr(start) == b.substr(start + 1);
}

bool Ascii(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

bool SlipApart(std::string_view a, std::string_view b, std::size_t least) {
  if (a == b) return false;
  if (Ascii(a) && Ascii(b)) {
    return a.size() >= least && b.size() >= least && a.size() <= kMaxSlipKeyLength &&
           b.size() <= kMaxSlipKeyLength && OneByteSlipApart(a, b);
  }
  const std::u32string p = CodePoints(a), q = CodePoints(b);
  return p.size() >= least && q.size() >= least && p.size() <= kMaxSlipKeyLength &&
         q.size() <= kMaxSlipKeyLength && OneSlipApart(p, q);
}

// The letter of first names that are an initial alone ("J.", "j"), or 0.
char InitialOf(std::string_view first_names) {
  FoldedFirstWord folded;
  const std::string_view word = FirstNameWord(first_names, folded);
  if (word.size() != 1) return 0;
  std::string all;
  AppendFolded(first_names.substr(0, kFirstWordBytes), all);
  return std::count_if(all.begin(), all.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) == 1
             ? word.front()
             : 0;
}

// The first word of first names that are no initial, or empty.
char LeadOf(std::string_view first_names) {
  FoldedFirstWord folded;
  const std::string_view word = FirstNameWord(first_names, folded);
  return word.size() >= 2 ? word.front() : 0;
}

// `text` folded, without its spaces, hyphens and apostrophes: a surname typed again as it was.
std::string Squeezed(std::string_view text) {
  std::string folded, squeezed;
  AppendFolded(text.substr(0, 256), folded);
  for (const char c : folded) {
    if (c != ' ' && c != '-' && c != '\'') squeezed += c;
  }
  return squeezed;
}

// The places of `text` where it may be cut into two names: its spaces between words, at most
// kJoinedWords words.
std::vector<std::size_t> Cuts(std::string_view text) {
  std::vector<std::size_t> cuts;
  for (std::size_t at = 1; at + 1 < text.size() && cuts.size() + 1 < kJoinedWords; ++at) {
    if (text[at] == ' ' && text[at - 1] != ' ') cuts.push_back(at);
  }
  return cuts;
}

// Whether `joined`, both names in one cell, holds the surname `surname` and the first names
// `first` whose shape keys they are, in either order.
bool HoldsBoth(std::string_view joined, const std::string& surname, const std::string& first) {
  if (surname.empty() || first.empty()) return false;
  for (const std::size_t cut : Cuts(joined)) {
    const std::string left = ShapeKey(joined.substr(0, cut)), right = ShapeKey(joined.substr(cut));
    if ((left == surname && right == first) || (left == first && right == surname)) return true;
  }
  return false;
}

}  // namespace

std::string_view FoundByName(FoundBy found_by) {
  switch (found_by) {
    case FoundBy::kWide:
      return "wide";
    case FoundBy::kContact:
      return "contact";
    case FoundBy::kAddress:
      return "address";
    case FoundBy::kShape:
      return "shape";
    case FoundBy::kKey:
      break;
  }
  return "key";
}

std::string_view NameRelationName(NameRelation relation) {
  switch (relation) {
    case NameRelation::kSame:
      return "same";
    case NameRelation::kKey:
      return "key";
    case NameRelation::kSlip:
      return "slip";
    case NameRelation::kSwapped:
      return "swapped";
    case NameRelation::kInitial:
      return "initial";
    case NameRelation::kJoined:
      return "joined";
    case NameRelation::kMissing:
      return "missing";
    case NameRelation::kSurnamesDiffer:
    case NameRelation::kOther:
      break;
  }
  return "other";
}

bool SameOrOneSlip(std::string_view a, std::string_view b, std::size_t least) {
  return (a == b && !a.empty()) || SlipApart(a, b, least);
}

NameRelation RelateByWideKeys(std::string_view a, std::string_view b) {
  WideRow x, y;
  WideKeyedRowInto(a, x);
  WideKeyedRowInto(b, y);
  return x.Surname == y.Surname && x.FirstNames == y.FirstNames ? NameRelation::kKey
                                                                : NameRelation::kSlip;
}

bool FirstNamesMeet(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return false;
  if (NameKey(a) == NameKey(b)) return true;
  const std::string x = WideKey(a, NameField::kFirstNames), y = WideKey(b, NameField::kFirstNames);
  if (x == y) return !x.empty();
  const std::u32string p = CodePoints(x), q = CodePoints(y);
  return MaySlip(p.size()) && MaySlip(q.size()) && OneSlipApart(p, q);
}

NameRelation RelateNames(std::string_view a, std::string_view b) {
  const Names x = ReadNames(a), y = ReadNames(b);
  const NameFields& p = x.fields;
  const NameFields& q = y.fields;
  if (p.Surname == q.Surname && p.FirstNames == q.FirstNames &&
      x.no_first_names == y.no_first_names) {
    return NameRelation::kSame;
  }
  const std::string plain_surname = NameKey(p.Surname);
  if (!plain_surname.empty() && plain_surname == NameKey(q.Surname) &&
      NameKey(p.FirstNames) == NameKey(q.FirstNames)) {
    return NameRelation::kKey;
  }
  const std::string surname_p = WideKey(p.Surname, NameField::kSurname),
                    surname_q = WideKey(q.Surname, NameField::kSurname);
  const std::string first_p = WideKey(p.FirstNames, NameField::kFirstNames),
                    first_q = WideKey(q.FirstNames, NameField::kFirstNames);
  const bool surnames_equal = !surname_p.empty() && surname_p == surname_q;
  if (surnames_equal && first_p == first_q) return NameRelation::kKey;
  if (!x.no_first_names && !y.no_first_names && !surname_p.empty() && !surname_q.empty()) {
    const bool surname_slip = SlipApart(surname_p, surname_q, kLeastSurnameSlip);
    const bool first_slip = SlipApart(first_p, first_q, kLeastFirstNameSlip);
    if ((surnames_equal && first_slip) ||
        (first_p == first_q && !first_p.empty() && surname_slip) || (surname_slip && first_slip)) {
      return NameRelation::kSlip;
    }
    const std::string shape_p = ShapeKey(p.Surname), shape_q = ShapeKey(q.Surname);
    if (!shape_p.empty() && shape_p == ShapeKey(q.FirstNames) &&
        shape_q == ShapeKey(p.FirstNames)) {
      return NameRelation::kSwapped;
    }
    if (shape_p == shape_q && !shape_p.empty()) {
      const char initial_p = InitialOf(p.FirstNames), initial_q = InitialOf(q.FirstNames);
      if ((initial_p != 0 && initial_p == LeadOf(q.FirstNames)) ||
          (initial_q != 0 && initial_q == LeadOf(p.FirstNames))) {
        return NameRelation::kInitial;
      }
    }
    if (FirstNamesMeet(p.FirstNames, q.FirstNames)) return NameRelation::kSurnamesDiffer;
    return NameRelation::kOther;
  }
  if (x.no_first_names != y.no_first_names) {
    const NameFields& joined = x.no_first_names ? p : q;
    const NameFields& whole = x.no_first_names ? q : p;
    if (HoldsBoth(joined.Surname, ShapeKey(whole.Surname), ShapeKey(whole.FirstNames))) {
      return NameRelation::kJoined;
    }
    // The surname alone, with nothing more in its cell: another word there is other first names.
    if (!surname_p.empty() && Squeezed(joined.Surname) == Squeezed(whole.Surname)) {
      return NameRelation::kMissing;
    }
  }
  return NameRelation::kOther;
}

bool SharedByTwoPeople(std::string_view a, std::string_view b) {
  return RelateNames(a, b) == NameRelation::kOther;
}

namespace {

// A line as the shape rules see it: its surname's and first names' shape keys hashed (0: empty),
// the letter of first names that are an initial, and the first letter of those that are not.
struct ShapeLine {
  std::uint32_t surname = 0;
  std::uint32_t first = 0;
  char initial = 0;
  char lead = 0;
  bool no_first_names = false;
};

// A first word in capitals, its runs of one letter squashed and its last letter left out, hashed
// (0: no word): what a field's shape key holds of it, worked out at a tenth of the cost, to tell
// the lines that may meet in a shape; RelateNames then compares their shape keys.
std::uint32_t WordKeyHash(std::string_view word);

std::uint32_t FieldKeyHash(std::string_view field) {
  FoldedFirstWord folded;
  return WordKeyHash(FirstNameWord(field, folded));
}

std::uint32_t WordKeyHash(std::string_view word) {
  if (word.empty()) return 0;
  char key[kFirstWordBytes * 3];
  std::size_t size = 0;
  for (const char c : word) {
    if (size == 0 || key[size - 1] != c) key[size++] = c;
  }
  if (size > 1) --size;
  return static_cast<std::uint32_t>(HashOfKey(std::string_view(key, size))) | 1;
}

// The 64-bit hash of two fields' hashes in their order, which a bitmap places.
std::uint64_t PairHash(std::uint32_t x, std::uint32_t y) {
  return Mix((std::uint64_t{x} << 32 | y) ^ 0x5851F42D4C957F2Du);
}

// A bitmap of hashes, set side by side.
class Bits {
 public:
  explicit Bits(std::size_t values)
      : words_(std::bit_ceil(std::max<std::size_t>(64, values * 16)) / 64) {}
  void Set(std::uint64_t hash) {
    for (const std::size_t bit : Places(hash)) {
      std::atomic_ref<std::uint64_t>(words_[bit / 64])
          .fetch_or(std::uint64_t{1} << (bit % 64), std::memory_order_relaxed);
    }
  }
  bool Has(std::uint64_t hash) const {
    const auto [one, two] = Places(hash);
    return (words_[one / 64] >> (one % 64) & words_[two / 64] >> (two % 64) & 1) != 0;
  }

 private:
  // Two bits a value: one value in seventy found where it is not, where one bit made it one in
  // sixteen, each a line grouped for nothing.
  std::array<std::size_t, 2> Places(std::uint64_t hash) const {
    const std::size_t mask = words_.size() * 64 - 1;
    return {static_cast<std::size_t>(hash >> 7) & mask,
            static_cast<std::size_t>(hash >> 37) & mask};
  }
  std::vector<std::uint64_t> words_;
};

// A line that looks for others (a probe), or that another looks for (a target), under `hash`.
struct Entry {
  std::uint64_t hash;
  std::uint32_t row;
  bool probe;
};

}  // namespace

ShapeSearch::ShapeSearch(const PastedLines& lines, std::size_t parts) {
  if (lines.size() < 3) return;
  const std::size_t rows = lines.size() - 1;
  std::vector<ShapeLine> shapes(lines.size());
  const std::size_t count = PartsFor(rows, 16'384, parts);
  // Both names in one cell: the rare lines with no first names of their own and some words in
  // their surname's cell, each with the names it may hold.
  std::vector<std::vector<Entry>> joined(count);
  RunParts(count, [&](std::size_t part) {
    const std::size_t end = 1 + PartBegin(rows, count, part + 1);
    for (std::size_t row = 1 + PartBegin(rows, count, part); row < end; ++row) {
      const Names names = ReadNames(lines[row]);
      ShapeLine& line = shapes[row];
      line.surname = FieldKeyHash(names.fields.Surname);
      line.no_first_names = names.no_first_names;
      if (names.no_first_names) {
        for (const std::size_t cut : Cuts(names.fields.Surname)) {
          const std::uint32_t left = FieldKeyHash(names.fields.Surname.substr(0, cut));
          const std::uint32_t right = FieldKeyHash(names.fields.Surname.substr(cut));
          joined[part].push_back({PairHash(left, right), static_cast<std::uint32_t>(row), true});
          joined[part].push_back({PairHash(right, left), static_cast<std::uint32_t>(row), true});
        }
        continue;
      }
      FoldedFirstWord folded;
      const std::string_view word = FirstNameWord(names.fields.FirstNames, folded);
      line.first = WordKeyHash(word);
      if (word.size() == 1) {
        line.initial = InitialOf(names.fields.FirstNames);
      } else if (word.size() > 1) {
        line.lead = word.front();
      }
    }
  });

  // Every whole line's names in their order; the initials' surnames with their letter.
  Bits whole(rows), initials(rows);
  const auto initial_hash = [](std::uint32_t surname, char letter) {
    return PairHash(surname, static_cast<unsigned char>(letter)) ^ 0x9E3779B97F4A7C15u;
  };
  RunParts(count, [&](std::size_t part) {
    const std::size_t end = 1 + PartBegin(rows, count, part + 1);
    for (std::size_t row = 1 + PartBegin(rows, count, part); row < end; ++row) {
      const ShapeLine& line = shapes[row];
      if (line.surname == 0 || line.first == 0) continue;
      if (line.initial != 0) {
        initials.Set(initial_hash(line.surname, line.initial));
      } else {
        whole.Set(PairHash(line.surname, line.first));
      }
    }
  });
  // The probes whose names some whole line may carry, and those lines: swapped names look for the
  // line whose surname is their first names; an initial for the lines of its surname and letter;
  // joined names for a line of the names they hold.
  Bits wanted(rows);
  std::vector<std::vector<Entry>> probes(count);
  RunParts(count, [&](std::size_t part) {
    const std::size_t end = 1 + PartBegin(rows, count, part + 1);
    for (std::size_t row = 1 + PartBegin(rows, count, part); row < end; ++row) {
      const ShapeLine& line = shapes[row];
      if (line.surname == 0 || line.first == 0) continue;
      if (line.initial != 0) {
        probes[part].push_back(
            {initial_hash(line.surname, line.initial), static_cast<std::uint32_t>(row), true});
      } else if (line.first != line.surname && whole.Has(PairHash(line.first, line.surname))) {
        probes[part].push_back(
            {PairHash(line.first, line.surname), static_cast<std::uint32_t>(row), true});
      }
    }
    for (const Entry& entry : joined[part]) {
      if (whole.Has(entry.hash)) probes[part].push_back(entry);
    }
    for (const Entry& entry : probes[part]) wanted.Set(entry.hash);
  });
  std::vector<std::vector<Entry>> found(count);
  RunParts(count, [&](std::size_t part) {
    const std::size_t end = 1 + PartBegin(rows, count, part + 1);
    for (std::size_t row = 1 + PartBegin(rows, count, part); row < end; ++row) {
      const ShapeLine& line = shapes[row];
      if (line.surname == 0 || line.first == 0 || line.initial != 0) continue;
      if (const std::uint64_t hash = PairHash(line.surname, line.first); wanted.Has(hash)) {
        found[part].push_back({hash, static_cast<std::uint32_t>(row), false});
      }
      if (line.lead != 0) {
        if (const std::uint64_t hash = initial_hash(line.surname, line.lead);
            initials.Has(hash) && wanted.Has(hash)) {
          found[part].push_back({hash, static_cast<std::uint32_t>(row), false});
        }
      }
    }
  });
  std::vector<Entry> entries;
  for (auto* lists : {&probes, &found}) {
    for (const std::vector<Entry>& list : *lists)
      entries.insert(entries.end(), list.begin(), list.end());
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    return x.hash != y.hash ? x.hash < y.hash : x.row < y.row;
  });

  if (entries.empty()) return;
  // The columns, which say a woman and a man, are only told apart where a shape may pair lines.
  const ListColumns columns = ReadColumns(lines);
  RowScratch scratch;
  const auto sexes = [&](std::uint32_t row) {
    return ReadRowSigns(lines[row], columns, scratch).sexes;
  };
  for (auto group = entries.begin(); group != entries.end();) {
    auto end = group + 1;
    while (end != entries.end() && end->hash == group->hash) ++end;
    // Names alone tell one person only where the shape meets one line: beside two lines of the
    // names it points to, they may be namesakes as well as one person entered twice, and the
    // shape anyone's.
    const auto probes = std::count_if(group, end, [](const Entry& entry) { return entry.probe; });
    const auto first_probe = std::find_if(group, end, [](const Entry& e) { return e.probe; });
    const auto first_target = std::find_if(group, end, [](const Entry& e) { return !e.probe; });
    const bool one_each = end - group == 2 && probes == 1;
    group = end;
    if (!one_each) continue;
    {
      const std::uint32_t p = first_probe->row, t = first_target->row;
      {
        if (p == t) continue;
        const NameRelation relation = RelateNames(lines[p], lines[t]);
        if (relation != NameRelation::kSwapped && relation != NameRelation::kInitial &&
            relation != NameRelation::kJoined) {
          continue;
        }
        const SexSigns x = sexes(p), y = sexes(t);
        if (FirstNamesInPlace(relation)
                ? AWomanAndAMan(x, y)
                : AWomanAndAMan(WithoutFirstNames(x), WithoutFirstNames(y))) {
          continue;
        }
        pairs_.emplace_back(std::min(p, t), std::max(p, t));
      }
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
  pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
}

}  // namespace durorudi
