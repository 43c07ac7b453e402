// The wider key and the slip it forgives, rule by rule: each folding class, the first-word cut of
// each field, runs and the last letter, and both ends of the lengths that may slip.
#include "finder/wide_key.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "finder/encoding.h"

namespace durorudi {
namespace {

// `points` in UTF-8, for messages.
std::string Utf8(std::u32string_view points) {
  std::string text;
  char scratch[4];
  for (const char32_t c : points) text.append(scratch, WriteUtf8(c, scratch) - scratch);
  return text;
}

TEST(WideKeyTest, Keys) {
  const NameField kSurname = NameField::kSurname, kFirstNames = NameField::kFirstNames;
  const struct {
    const char* name;
    const char* text;
    NameField field;
    const char* key;
  } cases[] = {
      // Folding, one class at a time; the last letter is always left out.
      {"lower case, a to z", "zola", kSurname, "ZOL"},
      {"Latin-1 capital", "\xC3\x89TIENNE", kSurname, "ETIEN"},
      {"Latin-1 small, the last of the block", "\xC3\xBFVES", kSurname, "YVE"},
      {"Latin-1 signs stay",
       "A\xC3\x97"
       "B\xC3\xB7"
       "C",
       kSurname,
       "A\xC3\x97"
       "B\xC3\xB7"},
      {"AE ligature", "\xC3\x86TIE", kSurname, "AETI"},
      {"thorn", "\xC3\x9EOR", kSurname, "THO"},
      {"sharp s",
       "STRA\xC3\x9F"
       "E",
       kSurname, "STRAS"},
      {"Latin Extended-A, its first",
       "\xC4\x80"
       "DAM",
       kSurname, "ADA"},
      {"Latin Extended-A, its last (long s)",
       "\xC5\xBF"
       "ALE",
       kSurname, "SAL"},
      {"IJ ligature", "\xC4\xB2SEL", kSurname, "IJSE"},
      {"OE ligature",
       "\xC5\x92"
       "dipe",
       kFirstNames, "OEDIP"},
      {"past Latin Extended-A, as it is",
       "\xC6\x80"
       "BC",
       kSurname,
       "\xC6\x80"
       "B"},
      {"right single quote",
       "N\xE2\x80\x99"
       "DIAYE",
       kSurname, "N'DIAY"},
      {"left single quote",
       "N\xE2\x80\x98"
       "DIAYE",
       kSurname, "N'DIAY"},
      {"modifier apostrophe",
       "N\xCA\xBC"
       "DIAYE",
       kSurname, "N'DIAY"},
      {"en dash in a surname, read as a space", "DA\xE2\x80\x93SILVA", kSurname, "DASILV"},
      {"em dash in a first name, ending it", "Jean\xE2\x80\x94Marc", kFirstNames, "JEA"},
      {"non-breaking hyphen", "Jean\xE2\x80\x91Marc", kFirstNames, "JEA"},
      {"underscore read as a space", "LE_GOFF", kSurname, "LEGO"},
      {"double quote read as a space", "DE\"LA", kSurname, "DEL"},
      // The first word, field by field.
      {"a surname's hyphen early is a space", "DA-SILVA", kSurname, "DASILV"},
      {"a surname's hyphen late ends it", "MARTIN-DUPONT", kSurname, "MARTI"},
      {"a first name's hyphen ends it, however early", "Jo-Ann", kFirstNames, "J"},
      {"a space at position 3 is kept out", "LE GOFF", kSurname, "LEGO"},
      {"a space at position 4 ends the word", "ABC DEF", kSurname, "AB"},
      {"in first names too", "Jean Pierre", kFirstNames, "JEA"},
      // Runs and the last letter.
      {"runs squashed from the first letter", "AABBBC", kSurname, "AB"},
      {"a doubled last letter", "SCHMITT", kSurname, "SCHMI"},
      {"two letters keep the first", "AB", kSurname, "A"},
      {"one letter is its own key", "A", kSurname, "A"},
      {"nothing", "", kSurname, ""},
      {"malformed bytes", "\xFF\xFE", kSurname, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string key;
    AppendWideNameKey(c.text, c.field, key);
    EXPECT_EQ(key, c.key);
  }
}

// Keys of five to sixty-four letters may slip, on both sides.
// The wider search's rule for one pair, by the keys of two lines: both equal, or one equal and the
// other one slip apart, both of a length that may slip (five letters to 64, on both sides).
TEST(WideKeyTest, KeysMeet) {
  const std::string k64 = std::string(63, 'B') + "Z";
  const struct {
    const char* name;
    WideRow a, b;
    bool meet;
  } cases[] = {
      {"both equal", {"DUPON", "JEA"}, {"DUPON", "JEA"}, true},
      {"a slip in the surname", {"BERNARD", "LUC"}, {"BERNRAD", "LUC"}, true},
      {"a slip in the first names", {"DUPON", "CHRISTOPH"}, {"DUPON", "CRISTOPH"}, true},
      {"a slip in each", {"BERNARD", "CHRISTOPH"}, {"BERNRAD", "CRISTOPH"}, false},
      {"two slips in one", {"BERNARD", "LUC"}, {"BERNRAT", "LUC"}, false},
      {"a slip at the first letter", {"BERNARD", "LUC"}, {"XERNARD", "LUC"}, true},
      {"keys of five letters", {"MARTI", "PAU"}, {"MARTY", "PAU"}, true},
      {"keys of four letters", {"MART", "PAU"}, {"MARY", "PAU"}, false},
      {"five letters against four", {"MARTI", "PAU"}, {"MART", "PAU"}, false},
      {"keys of 64 letters", {k64, "PAU"}, {k64.substr(0, 63) + "Y", "PAU"}, true},
      {"keys of 65 letters", {k64 + "C", "PAU"}, {k64 + "D", "PAU"}, false},
      {"an empty surname meets none", {"", "JEA"}, {"", "JEA"}, false},
      {"first names one slip apart, surnames not equal",
       {"DUPON", "MARTI"},
       {"DUPAN", "MARTY"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WideKeysMeet(c.a, c.b), c.meet);
    EXPECT_EQ(WideKeysMeet(c.b, c.a), c.meet);
  }
}

// One slip, checked letter by letter: the definition the deletion neighbourhoods only approach.
TEST(WideKeyTest, OneSlipApart) {
  const struct {
    std::u32string a, b;
    bool slip;
  } cases[] = {
      {U"BERNARD", U"BERNARD", false},  // equal
      {U"BERNARD", U"BERNART", true},   // the last replaced
      {U"BERNARD", U"XERNARD", true},   // the first replaced
      {U"BERNARD", U"BERNADR", true},   // the last two swapped
      {U"BERNARD", U"EBRNARD", true},   // the first two swapped
      {U"BERNARD", U"BERNRAD", true},   // two in the middle swapped
      {U"BERNARD", U"BERNAD", true},    // one left out
      {U"BERNARD", U"BERNARDS", true},  // one added at the end
      {U"BERNARD", U"XBERNARD", true},  // one added at the start
      {U"BERNARD", U"BERNA", false},    // a length gap of two
      {U"BERNARD", U"BERNARDXY", false},
      {U"BERNARD", U"BERNDRA", false},  // three letters moved
      {U"BERNARD", U"BXRNARX", false},  // two replaced
      {U"BERNARD", U"BRENADR", false},  // two swaps
      {U"XBCDE", U"BCDEY", false},      // one left out at each end: two slips
      {U"ABCDE", U"XACDE", false},      // a swap half made: two replaced
      {U"\u4E00BCDEFG", U"\u4E01BCDEFG", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OneSlipApart(c.a, c.b), c.slip) << Utf8(c.a) << " " << Utf8(c.b);
    EXPECT_EQ(OneSlipApart(c.b, c.a), c.slip) << Utf8(c.b) << " " << Utf8(c.a);
  }
}

TEST(WideKeyTest, FoldsEveryAsciiByteWhereverItStands) {
  // Runs of eight ASCII bytes are folded at once: every byte, at each place in such a run and on
  // either side of an accented letter, folds as it does alone.
  std::string ascii, upper;
  for (int byte = 1; byte < 0x80; ++byte) {
    ascii += static_cast<char>(byte);
    upper += static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
  }
  for (std::size_t shift = 0; shift < 8; ++shift) {
    std::string folded;
    AppendFolded(std::string(shift, 'x') + ascii + "\xC3\xA9" + ascii.substr(shift), folded);
    EXPECT_EQ(folded, std::string(shift, 'X') + upper + "E" + upper.substr(shift)) << shift;
  }
}

TEST(WideKeyTest, FoldsLettersOfLatin1AndOthers) {
  // The accented letters of Latin-1 are folded by a table of their two bytes; the others, and
  // bytes that are no character, one character at a time. Both give each its plain letters.
  const std::pair<const char*, const char*> cases[] = {
      {"À é Ç ç Æ æ ß Þ þ ÿ Ø Ð × ÷", "A E C C AE AE SS TH TH Y O D × ÷"},
      {"Œ ĳ Ł ’ –", "OE IJ L ' -"},
      {"Hélène JAURÈS", "HELENE JAURES"},
      {"\xC3", "\xEF\xBF\xBD"},  // a first byte with nothing after it
      {"\xC3\x41", "\xEF\xBF\xBD\x41"},
  };
  for (const auto& [text, folded] : cases) {
    std::string out;
    AppendFolded(text, out);
    EXPECT_EQ(out, folded) << text;
  }
}

TEST(WideKeyTest, KeyedRowReadsBothFields) {
  const WideRow row = WideKeyedRow("Rivi\xC3\xA8re\tJean-Luc\t1 RUE");
  EXPECT_EQ(row.Surname, "RIVIER");
  EXPECT_EQ(row.FirstNames, "JEA");
}

}  // namespace
}  // namespace durorudi
