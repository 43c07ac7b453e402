#include "finder/contact_values.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "finder/key_hash.h"
#include "finder/wide_key.h"

namespace durorudi {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Takes a link's "mailto:", in any case, off the start of `cell`.
void PeelMailto(std::string_view& cell) {
  constexpr std::string_view kScheme = "mailto:";
  if (cell.size() >= kScheme.size() &&
      std::equal(kScheme.begin(), kScheme.end(), cell.begin(),
                 [](char scheme, char c) { return scheme == AsciiLower(c); })) {
    cell.remove_prefix(kScheme.size());
  }
}

// The no-break spaces (U+00A0, U+202F) that word processors put into numbers: spaces, to Trim and
// inside an e-mail address.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0", kNarrowNoBreakSpace = "\xE2\x80\xAF";

// What the bytes of an e-mail cell tell: what no address holds (what lists several addresses or
// quotes one, a colon: a second "mailto:"), and the first byte of a no-break space.
constexpr std::uint8_t kNoAddress = 1, kNoBreakSpaceStart = 2;
constexpr std::array<std::uint8_t, 256> kEmailBytes = [] {
  std::array<std::uint8_t, 256> bytes{};
  for (const char c : std::string_view(" \t,;<>\":")) {
    bytes[static_cast<unsigned char>(c)] = kNoAddress;
  }
  for (const std::string_view space : {kNoBreakSpace, kNarrowNoBreakSpace}) {
    bytes[static_cast<unsigned char>(space.front())] = kNoBreakSpaceStart;
  }
  return bytes;
}();

bool HasNoBreakSpace(std::string_view text) {
  return text.find(kNoBreakSpace) != std::string_view::npos ||
         text.find(kNarrowNoBreakSpace) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
  // Spaces, quotes and the no-break spaces.
  const auto starts_space = [](std::string_view t) -> std::size_t {
    if (t.empty()) return 0;
    if (t[0] == ' ' || t[0] == '\t' || t[0] == '"') return 1;
    // Most cells begin with a letter or a digit: the longer spaces are only compared after the
    // byte that begins them.
    if (t[0] == kNoBreakSpace.front() && t.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
    if (t[0] == kNarrowNoBreakSpace.front() && t.starts_with(kNarrowNoBreakSpace)) {
      return kNarrowNoBreakSpace.size();
    }
    return 0;
  };
  const auto ends_space = [](std::string_view t) -> std::size_t {
    if (t.empty()) return 0;
    if (t.back() == ' ' || t.back() == '\t' || t.back() == '"') return 1;
    if (t.back() == kNoBreakSpace.back() && t.ends_with(kNoBreakSpace)) return kNoBreakSpace.size();
    if (t.back() == kNarrowNoBreakSpace.back() && t.ends_with(kNarrowNoBreakSpace)) {
      return kNarrowNoBreakSpace.size();
    }
    return 0;
  };
  while (const std::size_t n = starts_space(text)) text.remove_prefix(n);
  while (const std::size_t n = ends_space(text)) text.remove_suffix(n);
  return text;
}

// The overseas departments whose numbers have a country code of their own; the national form is
// 0 and the nine digits after it (+262 692 12 34 56 is 0692 12 34 56).
constexpr std::array<std::string_view, 5> kFrenchCodes = {"33", "262", "590", "594", "596"};

// Whether the `count` bytes at `bytes`, eight at most, are all digits, at once: each byte 0x30 to
// 0x3F, then none past 0x39 once 6 is added, which carries into no other byte.
bool DigitsOnly(const char* bytes, std::size_t count) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0xF0 * kOnes;
  const std::uint64_t mask = count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * count) - 1;
  const std::uint64_t packed = LoadUpTo8(bytes, count), threes = 0x30 * kOnes & mask;
  return (packed & kHigh & mask) == threes && ((packed + 6 * kOnes) & kHigh & mask) == threes;
}

// Whether `digits` is a French number in its national form: ten digits, a 0, then no other 0.
bool IsNational(std::string_view digits) {
  return digits.size() == 10 && digits[0] == '0' && digits[1] != '0' &&
         DigitsOnly(digits.data(), 8) && DigitsOnly(digits.data() + 8, 2);
}

// The longest cell read as words: an address is a line of an envelope, and a cell of a million
// letters is none.
constexpr std::size_t kMaxWordsCell = 200;

// The words of a cell in plain capitals: accents folded as the wider key folds them, every
// character that is no letter or digit a separator. Views into `FoldedCell`, the caller's, kept as
// places in it: an array of views would be cleared whole for every cell read.
struct Words {
  static constexpr std::size_t kMost = 24;
  struct Place {
    std::uint16_t start, size;
  };
  const char* text = nullptr;
  std::array<Place, kMost> places;  // set up to `count`
  std::size_t count = 0;

  std::string_view operator[](std::size_t k) const {
    return {text + places[k].start, places[k].size};
  }
};

// A cell in plain capitals, on the caller's stack: every paired line's address is read, and
// taking memory for it cost more than reading it.
struct FoldedCell {
  std::array<char, 3 * kMaxWordsCell> text;
};

// The bytes words are made of, letters and digits, by a look-up: every byte of every paired line's
// address is tested.
constexpr std::array<bool, 256> kInWord = [] {
  std::array<bool, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    table[byte] = IsDigit(static_cast<char>(byte)) || IsLetter(static_cast<char>(byte));
  }
  return table;
}();

// The words of a cell of ASCII alone and of 64 bytes at most, as most addresses are: eight bytes
// folded and told apart at once, each byte's being part of a word a bit of one number, and the
// words read off its runs of ones. Nothing where the cell is longer or holds another byte.
bool PlainAsciiWords(std::string_view cell, FoldedCell& folded, Words& words) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighBits = 0x80 * kOnes;
  if (cell.size() > 64) return false;
  // Of bytes below 0x80, adding 0x80 - c sets the high bit from c up, and never carries into the
  // next byte.
  const auto from = [](std::uint64_t bytes, char c) {
    return bytes + static_cast<std::uint64_t>(0x80 - c) * kOnes;
  };
  const auto within = [&](std::uint64_t bytes, char low, char high) {
    return from(bytes, low) & ~from(bytes, static_cast<char>(high + 1)) & kHighBits;
  };
  std::uint64_t in_word = 0;  // bit k: byte k is a letter or a digit
  for (std::size_t at = 0; at < cell.size(); at += 8) {
    std::uint64_t bytes = LoadUpTo8(cell.data() + at, std::min<std::size_t>(8, cell.size() - at));
    if ((bytes & kHighBits) != 0) return false;
    bytes ^= within(bytes, 'a', 'z') >> 2;  // 0x20 off each small letter
    std::memcpy(folded.text.data() + at, &bytes, 8);
    const std::uint64_t word_bytes = within(bytes, 'A', 'Z') | within(bytes, '0', '9');
    // The high bit of byte k to bit 56 + k, then down to bit k of the eight.
    in_word |= ((word_bytes >> 7) * 0x0102040810204080u) >> 56 << at;
  }
  words.text = folded.text.data();
  while (in_word != 0 && words.count < Words::kMost) {
    const int start = std::countr_zero(in_word);
    const int size = std::countr_one(in_word >> start);
    words.places[words.count++] = {static_cast<std::uint16_t>(start),
                                   static_cast<std::uint16_t>(size)};
    in_word = start + size >= 64 ? 0 : in_word & ~std::uint64_t{0} << (start + size);
  }
  return true;
}

Words PlainWords(std::string_view cell, FoldedCell& folded) {
  Words words;
  if (PlainAsciiWords(cell, folded, words)) return words;
  if (cell.size() > kMaxWordsCell) return words;
  const std::string_view text(
      folded.text.data(),
      static_cast<std::size_t>(FoldInto(cell, folded.text.data()) - folded.text.data()));
  words.text = text.data();
  const auto in_word = [&](std::size_t at) {
    return kInWord[static_cast<unsigned char>(text[at])];
  };
  for (std::size_t at = 0; at < text.size() && words.count < Words::kMost;) {
    while (at < text.size() && !in_word(at)) ++at;
    const std::size_t start = at;
    while (at < text.size() && in_word(at)) ++at;
    if (at > start) {
      words.places[words.count++] = {static_cast<std::uint16_t>(start),
                                     static_cast<std::uint16_t>(at - start)};
    }
  }
  return words;
}

// Street types and the ways people abbreviate them (La Poste's list, and what offices type), in
// the order of their bytes. The type is left out of the key: La Poste allows it to be left out,
// and one number in one street name of one postcode is one place whatever its type.
constexpr std::string_view kStreetTypes[] = {
    "ALL",      "ALLEE",     "ALLEES", "AV",          "AVE",  "AVENUE",   "BD",
    "BLD",      "BLVD",      "BOUL",   "BOULEVARD",   "CH",   "CHAUSSEE", "CHE",
    "CHEM",     "CHEMIN",    "CITE",   "COURS",       "CRS",  "DIT",      "FAUB",
    "FAUBOURG", "FG",        "HAM",    "HAMEAU",      "IMP",  "IMPASSE",  "LD",
    "LIEU",     "LIEUDIT",   "LOT",    "LOTISSEMENT", "MAIL", "PAS",      "PASSAGE",
    "PL",       "PLACE",     "PROM",   "PROMENADE",   "QU",   "QUAI",     "R",
    "RES",      "RESIDENCE", "ROUTE",  "RT",          "RTE",  "RUE",      "SENTE",
    "SENTIER",  "SQ",        "SQUARE", "TRAVERSE",    "VC",   "VOIE",     "ZA",
    "ZAC",      "ZI",
};

// Words that tell nothing of a street: "rue de la Paix" is "rue Paix". In the order of their bytes.
constexpr std::string_view kLittleWords[] = {"A",  "AU", "AUX", "D",  "DE", "DES",
                                             "DU", "ET", "L",   "LA", "LE", "LES"};

template <std::size_t N>
constexpr bool Sorted(const std::string_view (&list)[N]) {
  for (std::size_t k = 1; k < N; ++k) {
    if (!(list[k - 1] < list[k])) return false;
  }
  return true;
}
static_assert(Sorted(kStreetTypes) && Sorted(kLittleWords));
template <std::size_t N>
constexpr bool OfLetters(const std::string_view (&list)[N]) {
  return std::none_of(std::begin(list), std::end(list),
                      [](std::string_view word) { return word.empty() || IsDigit(word[0]); });
}
static_assert(OfLetters(kStreetTypes) && OfLetters(kLittleWords));

// The longest word packed into a number for the table of left-out words below.
constexpr std::size_t kPackedLetters = 8;
static_assert(kPackedLetters <= 8, "LoadUpTo8 packs eight bytes at most");
constexpr bool TooLongToPack(std::string_view word) { return word.size() > kPackedLetters; }

// The street types too long to pack: a few, looked through one by one.
constexpr std::size_t kLongTypeCount =
    std::count_if(std::begin(kStreetTypes), std::end(kStreetTypes), TooLongToPack);
constexpr std::array<std::string_view, kLongTypeCount> kLongTypes = [] {
  std::array<std::string_view, kLongTypeCount> types{};
  std::copy_if(std::begin(kStreetTypes), std::end(kStreetTypes), types.begin(), TooLongToPack);
  return types;
}();

template <std::size_t N>
bool OneOf(std::string_view word, const std::string_view (&list)[N]) {
  return std::binary_search(std::begin(list), std::end(list), word);
}

// The words of kStreetTypes and kLittleWords of up to eight letters, each packed into a number,
// in a table of their own, built as the program is compiled: every word of every paired line's
// address is looked up, most of them names of streets that are in no list, found missing at the
// first empty slot.
constexpr std::uint64_t Packed(std::string_view word) {
  return LoadUpTo8(word.data(), word.size());
}

class PackedWords {
 public:
  constexpr PackedWords() {
    for (const std::string_view word : kStreetTypes) {
      if (!TooLongToPack(word)) Insert(Packed(word));
    }
    for (const std::string_view word : kLittleWords) Insert(Packed(word));
  }
  bool Has(std::uint64_t packed) const {
    for (std::size_t at = SlotOf(packed);; at = (at + 1) % kSlots) {
      if (slots_[at] == packed) return true;
      if (slots_[at] == 0) return false;
    }
  }

 private:
  // About four times the words, so that a search rarely goes past its first slot.
  static constexpr std::size_t kSlots = 256;
  static constexpr std::size_t SlotOf(std::uint64_t packed) {
    return static_cast<std::size_t>((packed * 0x9E3779B97F4A7C15u) >> 56);
  }
  constexpr void Insert(std::uint64_t packed) {
    std::size_t at = SlotOf(packed);
    while (slots_[at] != 0 && slots_[at] != packed) at = (at + 1) % kSlots;
    slots_[at] = packed;
  }
  std::array<std::uint64_t, kSlots> slots_{};
};

constexpr PackedWords kPackedWords;

// Whether an address leaves `word` out of its key: a street type or a little word. A word is never
// empty, so never packed as 0, the empty slot.
bool Unsaid(std::string_view word) {
  if (IsDigit(word[0])) return false;  // every word left out is of letters: most numbers are done
  if (TooLongToPack(word)) {
    return std::find(kLongTypes.begin(), kLongTypes.end(), word) != kLongTypes.end();
  }
  return kPackedWords.Has(Packed(word));
}

// The suffix a street number carries, as one letter: bis, ter, quater, quinquies.
char NumberSuffix(std::string_view word) {
  if (word == "B" || word == "BIS") return 'B';
  if (word == "T" || word == "TER") return 'T';
  if (word == "Q" || word == "QUATER") return 'Q';
  if (word == "C" || word == "QUINQUIES") return 'C';
  return 0;
}

}  // namespace

std::optional<Phone> ReadPhone(std::string_view cell) {
  cell = Trim(cell);
  // A word after the number, as offices note it: "06 12 34 56 78 (portable)", "... perso".
  const auto digit = [](char c) { return IsDigit(c); };
  const std::size_t letter = static_cast<std::size_t>(
      std::find_if(cell.begin(), cell.end(), [](char c) { return IsLetter(c); }) - cell.begin());
  if (letter < cell.size() && letter > 0 &&
      std::none_of(cell.begin() + static_cast<std::ptrdiff_t>(letter), cell.end(), digit) &&
      (cell[letter - 1] == ' ' || cell[letter - 1] == '(')) {
    cell = Trim(cell.substr(0, cell[letter - 1] == '(' ? letter - 1 : letter));
  }
  if (cell.empty() || cell.size() > 40) return std::nullopt;
  // The digits on the stack, never more than the cell's bytes: every paired line's phones are read.
  std::array<char, 40> kept;
  std::size_t count = 0;
  bool plus = false;
  for (std::size_t at = 0; at < cell.size(); ++at) {
    const char c = cell[at];
    if (IsDigit(c)) {
      kept[count++] = c;
    } else if (c == '+' && count == 0 && !plus) {
      plus = true;
    } else if (c == '(' && cell.substr(at, 3) == "(0)" && count > 0) {
      at += 2;  // the national 0 people keep in brackets after the country code: "+33 (0)6..."
    } else if (c == ' ' || c == '.' || c == '-' || c == '/' || c == '(' || c == ')') {
      continue;
    } else if (static_cast<unsigned char>(c) == 0xC2 && at + 1 < cell.size() &&
               static_cast<unsigned char>(cell[at + 1]) == 0xA0) {
      ++at;  // a no-break space
    } else {
      return std::nullopt;
    }
  }
  std::string_view digits(kept.data(), count);
  if (digits.size() > 15) return std::nullopt;
  bool international = plus;
  if (!plus && digits.size() > 10 && digits.starts_with("00")) {
    digits.remove_prefix(2);
    international = true;
  } else if (!plus && digits.size() == 11 && digits.starts_with("33") && digits[2] != '0') {
    international = true;  // +33 whose plus was lost
  }
  std::string national;
  if (international) {
    for (const std::string_view code : kFrenchCodes) {
      if (digits.starts_with(code) && digits.size() == code.size() + 9 &&
          digits[code.size()] != '0') {
        national.append("0").append(digits.substr(code.size()));
        break;
      }
    }
    if (national.empty()) {
      // France's codes have nine digits after them; any other length is a slip, not a number.
      for (const std::string_view code : kFrenchCodes) {
        if (digits.starts_with(code)) return std::nullopt;
      }
      if (digits.size() < 8) return std::nullopt;
      return Phone{std::string("+").append(digits), false, false};
    }
  } else if (IsNational(digits)) {
    national = digits;
  } else if (digits.size() == 9 && digits[0] != '0' && digits[0] != '8') {
    national.append("0").append(digits);
  } else {
    return std::nullopt;
  }
  const bool mobile = IsMobileNumber(national);
  return Phone{std::move(national), mobile, true};
}

std::string_view PlainNationalDigits(std::string_view cell, std::array<char, 10>& paired) {
  std::string_view digits;
  if (cell.size() == 10) {
    digits = cell;
  } else if (cell.size() == 14) {
    for (std::size_t pair = 0; pair < 5; ++pair) {
      const char before = pair > 0 ? cell[3 * pair - 1] : ' ';
      if (before != ' ' && before != '.' && before != '-') return {};
      paired[2 * pair] = cell[3 * pair];
      paired[2 * pair + 1] = cell[3 * pair + 1];
    }
    digits = std::string_view(paired.data(), paired.size());
  } else {
    return {};
  }
  return IsNational(digits) ? digits : std::string_view();
}

std::string ShownPhone(const Phone& phone) {
  if (!phone.french) return phone.digits;
  std::string shown;
  for (std::size_t at = 0; at < phone.digits.size(); at += 2) {
    if (at > 0) shown += ' ';
    shown += phone.digits.substr(at, 2);
  }
  return shown;
}

std::optional<std::string> ReadEmail(std::string_view cell) {
  std::string address;
  if (!AppendEmail(cell, address)) return std::nullopt;
  return address;
}

bool AppendEmail(std::string_view cell, std::string& out) {
  // A link's wrapping, in whichever order and case a mail program or a spreadsheet left it
  // ("<mailto:…>", "Mailto:"), peeled off wholly: an address read here must read the same when
  // read again, or one line's "MAILTO:a@b.fr" and another's "a@b.fr" would not meet.
  std::size_t before = 0;
  do {
    before = cell.size();
    cell = Trim(cell);
    PeelMailto(cell);
    if (cell.size() >= 2 && cell.front() == '<' && cell.back() == '>') {
      cell = cell.substr(1, cell.size() - 2);
    }
  } while (cell.size() != before);
  if (cell.empty() || cell.size() > 254) return false;
  const std::size_t at = cell.find('@');
  if (at == 0 || at == std::string_view::npos || cell.find('@', at + 1) != std::string_view::npos) {
    return false;
  }
  // Every byte looked up, without a branch: an e-mail is read on every line.
  std::uint8_t seen = 0;
  for (const char c : cell) seen |= kEmailBytes[static_cast<unsigned char>(c)];
  if ((seen & kNoAddress) != 0) return false;
  const bool wide_byte = (seen & kNoBreakSpaceStart) != 0;
  if (wide_byte && HasNoBreakSpace(cell)) return false;
  // Appended whole, then lowered in place: every paired line's e-mail is read.
  const std::size_t start = out.size();
  out.append(cell);
  for (char& c : std::span(out).subspan(start)) c = AsciiLower(c);
  const std::string_view address = std::string_view(out).substr(start);
  const std::string_view domain = address.substr(at + 1);
  const std::size_t dot = domain.find('.');
  if (dot == 0 || dot == std::string_view::npos || domain.back() == '.') {
    out.resize(start);
    return false;
  }
  if (domain == "gmail.com" || domain == "googlemail.com") {
    std::string local;
    for (const char c : address.substr(0, at)) {
      if (c == '+') break;
      if (c != '.') local += c;
    }
    out.resize(start);
    // The dots left out may join the halves of a no-break space ("\xC2.\xA0").
    if (local.empty() || (wide_byte && HasNoBreakSpace(local))) return false;
    out.append(local).append("@gmail.com");
  }
  return true;
}

std::optional<std::string> ReadStreet(std::string_view cell) {
  std::string key;
  if (!AppendStreet(cell, key)) return std::nullopt;
  return key;
}

bool AppendStreet(std::string_view cell, std::string& key) {
  FoldedCell folded;
  const Words words = PlainWords(cell, folded);
  const std::size_t count = words.count;
  // Each word asked once whether the key leaves it out: the number is looked for past such words,
  // then every word is taken or left.
  std::array<bool, Words::kMost> unsaid;
  for (std::size_t k = 0; k < count; ++k) unsaid[k] = Unsaid(words[k]);
  // The key is put together on the stack and appended once: every paired line's address is read.
  // No longer than the folded words with a space or a suffix between each.
  std::array<char, 3 * kMaxWordsCell + 2 * Words::kMost> made;
  std::size_t size = 0;
  const auto put = [&](std::string_view text) {
    std::memcpy(made.data() + size, text.data(), text.size());
    size += text.size();
  };
  std::size_t at = 0;
  // A word glued to the number that is no suffix of it ("12RUE", "3PAIX"): a word of the street.
  std::string_view glued;
  // The number first, after whatever the key leaves out: "12", "12B", "12BIS", "12 bis", "15/17"
  // (the first of them).
  while (at < count && unsaid[at]) ++at;
  if (at < count && IsDigit(words[at][0])) {
    const std::string_view first = words[at];
    std::size_t digits = 0;
    while (digits < first.size() && IsDigit(first[digits])) ++digits;
    if (digits <= 4) {
      put(first.substr(0, digits));
      const std::string_view rest = first.substr(digits);
      char suffix = NumberSuffix(rest);
      ++at;
      // A little word glued to the number ("81de B") is left out as if it stood apart: the key,
      // with the number then the words, must read as itself again.
      if (rest.empty() || Unsaid(rest)) {
        // "15/17" and "15-17": the second number is the same building's. Only so written: "12 14"
        // is no such pair, and the key, written with spaces, reads as itself again.
        if (at < count && words[at].size() <= 4 &&
            words[at].find_first_not_of("0123456789") == std::string_view::npos) {
          const std::string_view between(
              first.data() + first.size(),
              static_cast<std::size_t>(words[at].data() - (first.data() + first.size())));
          if (between == "/" || between == "-") ++at;
        }
        // The words the key leaves out may stand between ("12, rue B"): the key reads as itself.
        std::size_t next = at;
        while (next < count && unsaid[next]) ++next;
        if (next < count && (suffix = NumberSuffix(words[next])) != 0) at = next + 1;
      } else if (suffix == 0) {
        glued = rest;
      }
      if (suffix != 0) made[size++] = suffix;
    }
  }
  bool has_letters = false;
  // No more words than a cell is read for: a glued number and word make two of one ("2N"), and a
  // longer key would lose its last word when read again.
  std::size_t said = size > 0 ? 1 : 0;
  for (bool first = true; at < count || (first && !glued.empty()); first = false) {
    const bool is_glued = first && !glued.empty();
    const std::string_view word = is_glued ? glued : words[at];
    const bool left_out = is_glued ? Unsaid(glued) : unsaid[at];
    if (!is_glued) ++at;
    if (left_out) continue;
    if (said == Words::kMost) break;
    ++said;
    if (size > 0) made[size++] = ' ';
    put(word);
    has_letters = has_letters || IsLetter(word[0]) || IsLetter(word.back());
  }
  // Nor more bytes: the space a glued number gains could make the key too long to be read again.
  const bool read = has_letters && size <= kMaxWordsCell;
  if (read) key.append(made.data(), size);
  return read;
}

bool LooksLikeStreet(std::string_view cell) {
  FoldedCell folded;
  const Words words = PlainWords(cell, folded);
  if (words.count < 2) return false;
  if (IsDigit(words[0][0]) && IsLetter(words[words.count - 1][0])) return true;
  for (std::size_t k = 0; k < words.count; ++k) {
    if (words[k].size() > 1 && OneOf(words[k], kStreetTypes)) return true;
  }
  return false;
}

std::optional<std::string> ReadPostcode(std::string_view cell) {
  std::string code;
  if (!ReadPostcodeInto(cell, code)) return std::nullopt;
  return code;
}

bool ReadPostcodeInto(std::string_view cell, std::string& code) {
  // Five digits alone, as the school application copies a postcode, have nothing to trim.
  if (cell.size() == 5 && DigitsOnly(cell.data(), 5)) {
    if (cell.starts_with("00")) return false;
    code.assign(cell);
    return true;
  }
  cell = Trim(cell);
  if ((cell.size() != 5 && cell.size() != 4) || !std::all_of(cell.begin(), cell.end(), IsDigit)) {
    return false;
  }
  // No department is 00, whether written 00100 or 0100, its first 0 dropped by a spreadsheet.
  if (cell.size() == 4 ? cell[0] == '0' : cell.starts_with("00")) return false;
  if (cell.size() == 5) {
    code.assign(cell);
  } else {
    code.assign(1, '0').append(cell);
  }
  return true;
}

namespace {

// The readers of civilities and relationships, word by word.
std::optional<Sex> ReadCivilityWords(std::string_view cell) {
  if (cell.size() > 20) return std::nullopt;
  FoldedCell folded;
  const Words words = PlainWords(cell, folded);
  if (words.count != 1) return std::nullopt;
  const std::string_view word = words[0];
  if (word == "MME" || word == "MADAME" || word == "MLLE" || word == "MADEMOISELLE" ||
      word == "MRS" || word == "MS") {
    return Sex::kFemale;
  }
  if (word == "M" || word == "MR" || word == "MONSIEUR") return Sex::kMale;
  return std::nullopt;
}

std::optional<Relationship> ReadRelationshipWords(std::string_view cell) {
  if (cell.size() > 60) return std::nullopt;
  FoldedCell folded;
  const Words words = PlainWords(cell, folded);
  if (words.count == 0 || words.count > 6) return std::nullopt;
  std::string joined;
  for (std::size_t k = 0; k < words.count; ++k) {
    if (k > 0) joined += '-';
    joined += words[k];
  }
  struct Known {
    std::string_view joined;
    std::string_view word;
    Sex sex;
  };
  static constexpr Known kKnown[] = {
      {"MERE", "MERE", Sex::kFemale},
      {"PERE", "PERE", Sex::kMale},
      {"TUTEUR", "TUTEUR", Sex::kUnknown},  // the masculine, used for either
      {"TUTRICE", "TUTRICE", Sex::kFemale},
      {"TUTEUR-TUTRICE", "TUTEUR", Sex::kUnknown},
      {"GRAND-MERE", "GRAND-MERE", Sex::kFemale},
      {"GRAND-PERE", "GRAND-PERE", Sex::kMale},
      {"BELLE-MERE", "BELLE-MERE", Sex::kFemale},
      {"BEAU-PERE", "BEAU-PERE", Sex::kMale},
      {"TANTE", "TANTE", Sex::kFemale},
      {"ONCLE", "ONCLE", Sex::kMale},
      {"SOEUR", "SOEUR", Sex::kFemale},
      {"FRERE", "FRERE", Sex::kMale},
      {"AUTRE", "AUTRE", Sex::kUnknown},
      {"AUTRE-MEMBRE-DE-LA-FAMILLE", "AUTRE MEMBRE DE LA FAMILLE", Sex::kUnknown},
      {"AUTRE-LIEN", "AUTRE", Sex::kUnknown},
      {"FAMILLE-D-ACCUEIL", "FAMILLE D'ACCUEIL", Sex::kUnknown},
      {"ASE", "ASE", Sex::kUnknown},
      {"AIDE-SOCIALE-A-L-ENFANCE", "ASE", Sex::kUnknown},
      {"EDUCATEUR", "EDUCATEUR", Sex::kMale},
      {"EDUCATRICE", "EDUCATRICE", Sex::kFemale},
      {"ELEVE", "ELEVE", Sex::kUnknown},
  };
  for (const Known& known : kKnown) {
    if (joined == known.joined) return Relationship{std::string(known.word), known.sex};
  }
  return std::nullopt;
}

// The civilities and relationships as most lists spell them, each read word by word once, the first
// time one is needed: a cell spelt so, as nearly all are, is then looked up rather than read.
template <class Value>
class Spellings {
 public:
  Spellings(std::initializer_list<std::string_view> spellings,
            std::optional<Value> (*read)(std::string_view)) {
    for (const std::string_view spelling : spellings) known_.emplace_back(spelling, read(spelling));
  }
  /// What `cell` reads as, where it is one of the spellings; else none.
  const std::optional<Value>* Find(std::string_view cell) const {
    for (const auto& [spelling, value] : known_) {
      if (cell == spelling) return &value;
    }
    return nullptr;
  }

 private:
  std::vector<std::pair<std::string_view, std::optional<Value>>> known_;
};

}  // namespace

std::optional<Sex> ReadCivility(std::string_view cell) {
  static const Spellings<Sex> kCommon({"M.", "M", "Mme", "MME", "Mlle", "MLLE", "Madame", "MADAME",
                                       "Monsieur", "MONSIEUR", "Mr", "MR"},
                                      ReadCivilityWords);
  if (const auto* known = kCommon.Find(cell)) return *known;
  return ReadCivilityWords(cell);
}

std::optional<Relationship> ReadRelationship(std::string_view cell) {
  static const Spellings<Relationship> kCommon(
      {"M\xC3\xA8re", "P\xC3\xA8re", "MERE", "PERE", "M\xC3\x88RE", "P\xC3\x88RE", "Mere", "Pere",
       "Tuteur", "TUTEUR", "Tutrice", "TUTRICE"},
      ReadRelationshipWords);
  if (const auto* known = kCommon.Find(cell)) return *known;
  return ReadRelationshipWords(cell);
}

bool AppendClasses(std::string_view cell, std::string& key) {
  constexpr std::size_t kMostClasses = 8, kClassLetters = 8;
  std::string folded;
  AppendFolded(cell.substr(0, 200), folded);
  std::array<std::string, kMostClasses> classes;
  std::size_t count = 0;
  std::string part;
  const auto end_part = [&] {
    if (part.empty()) return true;
    // "6EME A" is "6A": the "ème" after a class's number is dropped.
    if (const std::size_t at = part.find("EME");
        at != std::string::npos && at > 0 && part[at - 1] >= '0' && part[at - 1] <= '9') {
      part.erase(at, 3);
    }
    const bool digit = part.find_first_of("0123456789") != std::string::npos;
    const bool letter =
        std::any_of(part.begin(), part.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!digit || !letter || part.size() > kClassLetters || count == kMostClasses) return false;
    classes[count++] = std::move(part);
    part.clear();
    return true;
  };
  for (const char c : folded) {
    if (c == ',' || c == ';' || c == '/' || c == '+' || c == '&') {
      if (!end_part()) return false;
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      part += c;
    } else if (c != ' ' && c != '-' && c != '.') {
      return false;
    }
  }
  if (!end_part() || count == 0) return false;
  // A family's few classes, sorted in place: by insertion, as std::sort over part of the array
  // makes GCC see a subscript past its end.
  for (std::size_t k = 1; k < count; ++k) {
    for (std::size_t at = k; at > 0 && classes[at] < classes[at - 1]; --at) {
      std::swap(classes[at], classes[at - 1]);
    }
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0) key += '|';
    key += classes[k];
  }
  return true;
}

}  // namespace durorudi
