#include "finder/wide_key.h"

#include <cstdint>
#include <cstring>

#include "finder/encoding.h"
#include "finder/pasted_lines.h"

namespace durorudi {
namespace {

// Plain letters of U+0100 to U+017F (Latin Extended-A) in order; '1' stands for IJ, '2' for OE.
constexpr std::string_view kExtendedA =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII11JJKKKLLLLLLLLLLNNNNNNNNNOOOOOO22RRRRRR"
    "SSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";
static_assert(kExtendedA.size() == 0x80);

// Plain letters of U+00C0 to U+00FF (Latin-1); '1' stands for AE, '2' for TH, '3' for SS, '-' for
// the two signs that are no letters (× and ÷), which stay as they are.
constexpr std::string_view kLatin1 =
    "AAAAAA1CEEEEIIIIDNOOOOO-OUUUUY23AAAAAA1CEEEEIIIIDNOOOOO-OUUUUY2Y";
static_assert(kLatin1.size() == 0x40);

// The wide folding of one character: one or two characters.
struct Folded {
  char32_t chars[2];
  int count;
};

// The wide folding of `c`, a character outside ASCII: `AppendWideNameKey` folds ASCII inline.
Folded FoldWide(char32_t c) {
  char plain = 0;
  if (c >= 0xC0 && c <= 0xFF && kLatin1[c - 0xC0] != '-') {
    plain = kLatin1[c - 0xC0];
  } else if (c >= 0x100 && c <= 0x17F) {
    plain = kExtendedA[c - 0x100];
  }
  switch (plain) {
    case 0:
      break;
    case '1':
      return c < 0x100 ? Folded{{U'A', U'E'}, 2} : Folded{{U'I', U'J'}, 2};
    case '2':
      return c < 0x100 ? Folded{{U'T', U'H'}, 2} : Folded{{U'O', U'E'}, 2};
    case '3':
      return {{U'S', U'S'}, 2};
    default:
      return {{static_cast<char32_t>(plain)}, 1};
  }
  switch (c) {
    case U'\u2018':  // ‘
    case U'\u2019':  // ’
    case U'\u02BC':  // ʼ
      return {{U'\''}, 1};
    case U'\u2010':  // ‐
    case U'\u2011':  // non-breaking hyphen
    case U'\u2012':  // figure dash
    case U'\u2013':  // –
    case U'\u2014':  // —
      return {{U'-'}, 1};
    default:
      return {{c}, 1};
  }
}

}  // namespace

bool WideKeysMeet(const WideRow& a, const WideRow& b) {
  const auto slip = [](std::string_view x, std::string_view y) {
    const std::u32string p = CodePoints(x), q = CodePoints(y);
    return MaySlip(p.size()) && MaySlip(q.size()) && OneSlipApart(p, q);
  };
  if (a.Surname.empty()) return false;
  if (a.Surname == b.Surname)
    return a.FirstNames == b.FirstNames || slip(a.FirstNames, b.FirstNames);
  return a.FirstNames == b.FirstNames && slip(a.Surname, b.Surname);
}

void AppendFolded(std::string_view text, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + 3 * text.size());
  out.resize(static_cast<std::size_t>(FoldInto(text, out.data() + start) - out.data()));
}

char* FoldInto(std::string_view text, char* out) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighBits = 0x80 * kOnes;
  for (std::size_t pos = 0; pos < text.size();) {
    // Eight ASCII bytes at once where they are all ASCII, as most of every paired line's address
    // is: adding 0x1F to a byte sets its high bit from 'a' up, adding 0x05 from past 'z' up, and
    // no byte below 0x80 carries into the next.
    if (pos + 8 <= text.size()) {
      std::uint64_t bytes;
      std::memcpy(&bytes, text.data() + pos, 8);
      if ((bytes & kHighBits) == 0) {
        const std::uint64_t from_a = bytes + (0x80 - 'a') * kOnes;
        const std::uint64_t past_z = bytes + (0x80 - 'z' - 1) * kOnes;
        bytes ^= (from_a & ~past_z & kHighBits) >> 2;  // 0x20 off each small letter
        std::memcpy(out, &bytes, 8);
        out += 8;
        pos += 8;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      *out++ = static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
      ++pos;
      continue;
    }
    // The accented letters of French (U+00C0 to U+00FF, C3 and a second byte), those of most
    // names and streets beyond ASCII, by the table itself, without decoding them.
    if (byte == 0xC3 && pos + 1 < text.size() &&
        (static_cast<unsigned char>(text[pos + 1]) & 0xC0) == 0x80) {
      const char second = text[pos + 1];
      pos += 2;
      switch (const char plain = kLatin1[static_cast<unsigned char>(second) & 0x3F]) {
        case '-':  // × and ÷, no letters, as they are
          *out++ = static_cast<char>(byte);
          *out++ = second;
          break;
        case '1':
          *out++ = 'A';
          *out++ = 'E';
          break;
        case '2':
          *out++ = 'T';
          *out++ = 'H';
          break;
        case '3':
          *out++ = 'S';
          *out++ = 'S';
          break;
        default:
          *out++ = plain;
      }
      continue;
    }
    const Folded folded = FoldWide(detail::NextNonAsciiChar(text, pos));
    for (int k = 0; k < folded.count; ++k) out = WriteUtf8(folded.chars[k], out);
  }
  return out;
}

std::u32string CodePoints(std::string_view text) {
  std::u32string points;
  CodePointsInto(text, points);
  return points;
}

void CodePointsInto(std::string_view text, std::u32string& points) {
  // Written in place, never more characters than bytes: appending one at a time cost a check of
  // the capacity each.
  points.resize(text.size());
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) points[count++] = NextChar(text, pos);
  points.resize(count);
}

WideRow WideKeyedRow(std::string_view line) {
  WideRow row;
  WideKeyedRowInto(line, row);
  return row;
}

void WideKeyedRowInto(std::string_view line, WideRow& row) {
  const NameFields fields = ReadNameFields(line);
  row.Surname.clear();
  AppendWideNameKey(fields.Surname, NameField::kSurname, row.Surname);
  row.FirstNames.clear();
  AppendWideNameKey(fields.FirstNames, NameField::kFirstNames, row.FirstNames);
}

void AppendWideNameKey(std::string_view text, NameField field, std::string& key) {
  // One pass, character by character, as the name key does: a field can be a pasted paragraph or a
  // line of a hundred megabytes, and is never copied whole. The first word is kept up to the first
  // hyphen (a space, in a surname) and up to the first space at position 4 or later; then no
  // spaces and no runs, and the last character left out.
  std::size_t last_start = key.size();  // where the last character kept starts in `key`
  char32_t last = 0;
  std::size_t kept = 0;
  std::size_t position = 0;
  char scratch[4];
  bool word_ended = false;
  for (std::size_t pos = 0; pos < text.size() && !word_ended;) {
    // ASCII folded inline: every line of a list is keyed, and names are mostly ASCII.
    const auto byte = static_cast<unsigned char>(text[pos]);
    Folded folded;
    if (byte < 0x80) {
      ++pos;
      folded = {{byte >= 'a' && byte <= 'z'   ? static_cast<char32_t>(byte - 'a' + 'A')
                 : byte == '_' || byte == '"' ? U' '
                                              : static_cast<char32_t>(byte)},
                1};
    } else {
      folded = FoldWide(detail::NextNonAsciiChar(text, pos));
    }
    for (int k = 0; k < folded.count; ++k) {
      const char32_t c = folded.chars[k];
      ++position;
      if (c == U'-' && field == NameField::kFirstNames) word_ended = true;
      if (c == U'-' || c == U' ') {
        word_ended = word_ended || position >= 4;
        if (word_ended) break;
        continue;
      }
      if (kept > 0 && c == last) continue;
      last_start = key.size();
      if (c < 0x80) {
        key += static_cast<char>(c);
      } else {
        key.append(scratch, WriteUtf8(c, scratch) - scratch);
      }
      last = c;
      ++kept;
    }
  }
  if (kept > 1) key.resize(last_start);
}

bool OneSlipApart(std::u32string_view a, std::u32string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t start = 0;
  while (start < a.size() && a[start] == b[start]) ++start;
  if (a.size() == b.size()) {
    if (start == a.size()) return false;  // equal: no slip
    // One replaced, or this one and the next swapped; the rest equal.
    if (a.substr(start + 1) == b.substr(start + 1)) return true;
    return start + 1 < a.size() && a[start] == b[start + 1] && a[start + 1] == b[start] &&
           a.substr(start + 2) == b.substr(start + 2);
  }
  return a.substr(start) == b.substr(start + 1);  // one added to the shorter
}

}  // namespace durorudi
