#include "finder/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace durorudi {
namespace {

TEST(EncodingTest, RecognisesWellFormedUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"empty", "", true},
      {"ASCII longer than a word", "DUPONT\tJean\t12 RUE DES LILAS\r\n", true},
      {"two-byte letters", "H\xC3\xA9l\xC3\xA8ne", true},
      {"euro sign", "\xE2\x82\xAC", true},
      {"four-byte character", "\xF0\x9F\x98\x80", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"Windows-1252 e acute", "H\xE9l\xE8ne", false},
      {"lone continuation byte", "A\x80", false},
      {"truncated at the end", "abcdefgh\xC3", false},
      {"overlong slash", "\xC0\xAF", false},
      // Each bound of the table of well-formed sequences, from both sides.
      {"overlong two bytes, the last", "\xC1\xBF", false},
      {"two bytes, the first", "\xC2\x80", true},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"overlong three bytes, the last", "\xE0\x9F\xBF", false},
      {"three bytes, the first", "\xE0\xA0\x80", true},
      {"the last before the surrogates", "\xED\x9F\xBF", true},
      {"surrogate", "\xED\xA0\x80", false},
      {"overlong four bytes, the last", "\xF0\x8F\xBF\xBF", false},
      {"four bytes, the first", "\xF0\x90\x80\x80", true},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead byte F5", "\xF5\x80\x80\x80", false},
      {"byte FF", "\xFF", false},
      {"NUL is ASCII", std::string("A\0B", 3), true},
      {"four continuation bytes",
       "ab\x80\x80\x80\x80"
       "cd",
       false},
      {"accents past sixteen ASCII bytes",
       "DUPONT\tJean\t12 RUE DES LILAS\tH\xC3\xA9l\xC3\xA8ne\t\xE2\x82\xAC\xF0\x9F\x98\x80", true},
      {"bad byte past sixteen ASCII bytes", "DUPONT\tJean\t12 RUE DES LILAS\tH\xE9l\xE8ne", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    // Checked in stretches side by side, whose bounds fall inside characters too.
    for (std::size_t parts = 2; parts <= 7; ++parts)
      EXPECT_EQ(IsValidUtf8(c.bytes, parts), c.valid) << parts;
  }
}

// Every byte of Windows-1252, as the code page defines it (Unicode's mapping of cp1252 and
// Microsoft's own): ASCII and Latin-1 as they are, and the 32 bytes from 0x80 to 0x9F each to its
// own character; the five bytes the code page leaves undefined to the control of the same number,
// as Windows reads them, so that every byte still gives one character.
TEST(EncodingTest, ReadsWindows1252) {
  const char32_t high[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80: € _ ‚ ƒ „ … † ‡
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88: ˆ ‰ Š ‹ Œ _ Ž _
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90: _ ‘ ’ “ ” • – —
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98: ˜ ™ š › œ _ ž Ÿ
  };
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t expected = byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char32_t(byte);
    char utf8[4];
    const std::string want(utf8, WriteUtf8(expected, utf8));
    EXPECT_EQ(Windows1252ToUtf8(std::string(1, static_cast<char>(byte))), want) << byte;
  }
  EXPECT_EQ(Windows1252ToUtf8("H\xE9l\xE8ne\r\n"), "H\xC3\xA9l\xC3\xA8ne\r\n");
}

TEST(EncodingTest, DecodingAlwaysAdvancesWithinTheText) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xC3\xFF\xF0\x9F";
  std::vector<char32_t> chars;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t before = pos;
    chars.push_back(NextChar(text, pos));
    ASSERT_GT(pos, before);
    ASSERT_LE(pos, text.size());
  }
  EXPECT_EQ(chars, (std::vector<char32_t>{U'a', 0xE9, 0x20AC, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST(EncodingTest, DecidesLineByLine) {
  const struct {
    const char* name;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"all UTF-8", "\xC3\xA9\r\nA\n", "\xC3\xA9\r\nA\n"},
      {"one Windows-1252 line among UTF-8", "\xC3\xA9\r\n\xE9\r\n\xC3\xA9",
       "\xC3\xA9\r\n\xC3\xA9\r\n\xC3\xA9"},
      {"lone CR and LF breaks kept", "\xE9\r\xE9\n\r\n", "\xC3\xA9\r\xC3\xA9\n\r\n"},
      // Lines ended by lone CRs (as an old Mac program saves them), UTF-8 and Windows-1252 in turn:
      // a CR ends each line, which is decided alone.
      {"both kinds of lines, lone CRs", "\xC3\xA9\r\xE9\r\xC3\xA9\r\xE8t\xE9",
       "\xC3\xA9\r\xC3\xA9\r\xC3\xA9\r\xC3\xA8t\xC3\xA9"},
      {"a UTF-8 line after a Windows-1252 one, lone CR", "\xE9\r\xC3\xA9", "\xC3\xA9\r\xC3\xA9"},
      {"a sequence cut by a break", "\xC3\r\n\xA9", "\xC3\x83\r\n\xC2\xA9"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LinesToUtf8(c.bytes), c.utf8);
  }
}

TEST(EncodingTest, Utf16RoundTrips) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string units;  // little-endian, no mark
    std::string utf8;
  } cases[] = {
      {"ASCII and a line break", "A\0\r\0\n\0"s, "A\r\n"},
      {"accents", "\xE9\0\x52\x01"s, "\xC3\xA9\xC5\x92"},  // é Œ
      {"outside the basic plane", "\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
      {"lone high surrogate",
       "\x3D\xD8"
       "A\0"s,
       "\xED\xA0\xBD"
       "A"},
      {"lone low surrogate", "\x00\xDE"s, "\xED\xB8\x80"},
      {"the first surrogate, alone", "\x00\xD8"s, "\xED\xA0\x80"},
      {"a high surrogate before U+E000", "\x00\xD8\x00\xE0"s, "\xED\xA0\x80\xEE\x80\x80"},
      {"the last surrogate pair", "\xFF\xDB\xFF\xDF"s, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16ToUtf8(c.units, ListEncoding::kUtf16Le), c.utf8);
    std::string back;
    AppendUtf16(c.utf8, ListEncoding::kUtf16Le, back);
    EXPECT_EQ(back, c.units);
    std::string swapped = c.units;
    for (std::size_t k = 0; k + 1 < swapped.size(); k += 2) std::swap(swapped[k], swapped[k + 1]);
    EXPECT_EQ(Utf16ToUtf8(swapped, ListEncoding::kUtf16Be), c.utf8);
  }
  EXPECT_EQ(Utf16ToUtf8("A\0B"s, ListEncoding::kUtf16Le), "A\xEF\xBF\xBD");  // half a unit
  EXPECT_EQ(DetectListEncoding("\xFF\xFE"
                               "A"),
            ListEncoding::kUtf16Le);
  EXPECT_EQ(DetectListEncoding("\xFE\xFF"), ListEncoding::kUtf16Be);
  EXPECT_EQ(DetectListEncoding("\xEF\xBB\xBF"
                               "A"),
            ListEncoding::kBytes);
}

}  // namespace
// A file that must be UTF-8 gets U+FFFD for a UTF-16 list's lone surrogate, in place, and
// nothing else changes: a well-formed character of the same lead byte stays.
TEST(EncodingTest, LoneSurrogatesReplacedForAFile) {
  const struct {
    std::string bytes;
    std::size_t from;
    std::string replaced;
    std::uint64_t count;
  } cases[] = {
      {"A\xED\xA0\x80"
       "B",
       0,
       "A\xEF\xBF\xBD"
       "B",
       1},
      {"\xED\xBF\xBF\xED\xA0\x80", 0, "\xEF\xBF\xBD\xEF\xBF\xBD", 2},
      {"\xED\x9F\xBF", 0, "\xED\x9F\xBF", 0},  // U+D7FF, no surrogate
      {"\xED\xA0\x80|\xED\xA0\x80", 3, "\xED\xA0\x80|\xEF\xBF\xBD", 1},
      {"end \xED\xA0", 0, "end \xED\xA0", 0},  // cut short: left to the reader
  };
  for (const auto& c : cases) {
    std::string bytes = c.bytes;
    EXPECT_EQ(ReplaceLoneSurrogates(bytes, c.from), c.count) << c.bytes;
    EXPECT_EQ(bytes, c.replaced) << c.bytes;
  }
}

}  // namespace durorudi
