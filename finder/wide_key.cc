#include "finder/wide_key.h"

#include "finder/encoding.h"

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

// Appends the wide folding of `c` to `out`: one or two characters.
void FoldWide(char32_t c, std::u32string& out) {
  char plain = 0;
  if (c >= U'a' && c <= U'z') {
    plain = static_cast<char>(c - U'a' + 'A');
  } else if (c >= 0xC0 && c <= 0xFF && kLatin1[c - 0xC0] != '-') {
    plain = kLatin1[c - 0xC0];
  } else if (c >= 0x100 && c <= 0x17F) {
    plain = kExtendedA[c - 0x100];
  }
  switch (plain) {
    case 0:
      break;
    case '1':
      out += c < 0x100 ? U"AE" : U"IJ";
      return;
    case '2':
      out += c < 0x100 ? U"TH" : U"OE";
      return;
    case '3':
      out += U"SS";
      return;
    default:
      out += static_cast<char32_t>(plain);
      return;
  }
  switch (c) {
    case U'\u2018':  // ‘
    case U'\u2019':  // ’
    case U'\u02BC':  // ʼ
      out += U'\'';
      return;
    case U'\u2010':  // ‐
    case U'\u2011':  // non-breaking hyphen
    case U'\u2012':  // figure dash
    case U'\u2013':  // –
    case U'\u2014':  // —
      out += U'-';
      return;
    case U'_':
    case U'"':
      out += U' ';
      return;
    default:
      out += c;
  }
}

}  // namespace

std::u32string CodePoints(std::string_view text) {
  std::u32string points;
  CodePointsInto(text, points);
  return points;
}

void CodePointsInto(std::string_view text, std::u32string& points) {
  points.clear();
  for (std::size_t pos = 0; pos < text.size();) points += NextChar(text, pos);
}

std::string WideNameKey(std::string_view text, NameField field) {
  // One pass, character by character, as the name key does: a field can be a pasted paragraph or a
  // line of a hundred megabytes, and is never copied whole. The first word is kept up to the first
  // hyphen (a space, in a surname) and up to the first space at position 4 or later; then no
  // spaces and no runs, and the last character left out.
  std::string key;
  std::size_t last_start = 0;  // where the last character kept starts in `key`
  char32_t last = 0;
  std::size_t kept = 0;
  std::size_t position = 0;
  std::u32string folded;
  char scratch[4];
  bool word_ended = false;
  for (std::size_t pos = 0; pos < text.size() && !word_ended;) {
    folded.clear();
    FoldWide(NextChar(text, pos), folded);
    for (char32_t c : folded) {
      ++position;
      if (c == U'-' && field == NameField::kFirstNames) word_ended = true;
      if (c == U'-' || c == U' ') {
        word_ended = word_ended || position >= 4;
        if (word_ended) break;
        continue;
      }
      if (kept > 0 && c == last) continue;
      last_start = key.size();
      key.append(scratch, WriteUtf8(c, scratch) - scratch);
      last = c;
      ++kept;
    }
  }
  if (kept > 1) key.resize(last_start);
  return key;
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
