#include "finder/wide_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "finder/wide_key.h"
#include "tests/plain_search.h"

namespace durorudi {
namespace {

// first, second, found by the wider search alone
using Pairs = std::vector<std::tuple<std::size_t, std::size_t, bool>>;

Pairs FindWidePairs(std::string_view text, std::size_t parts = kAutoParts) {
  const PastedLines lines(text);
  const WideSearch search(lines, parts);
  Pairs pairs;
  search.ForEachPair([&](std::size_t first, std::size_t second, bool wide_only) {
    pairs.emplace_back(first, second, wide_only);
    return true;
  });
  // Stopped by its sink halfway, the search says so and has handed out the first half alone.
  if (!pairs.empty()) {
    const std::size_t stop = pairs.size() / 2;
    Pairs handed;
    const bool finished = search.ForEachPair([&](std::size_t first, std::size_t second, bool wide) {
      handed.emplace_back(first, second, wide);
      return handed.size() <= stop;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(handed, Pairs(pairs.begin(), pairs.begin() + stop + 1));
  }
  return pairs;
}

// The plain double loop on `text`.
Pairs PlainWideSearch(std::string_view text) { return plain::PlainWideSearch(PastedLines(text)); }

// `points` in UTF-8, for the test's own lists and messages.
std::string CodePointsToUtf8(std::u32string_view points) {
  std::string text;
  for (const char32_t c : points) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | c >> 18);
      text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// Whether the wider search pairs the guardians (surname, first names) `a` and `b`.
bool Meet(const std::string& a, const std::string& b) {
  return !FindWidePairs("NOM\tPRENOM\r\n" + a + "\r\n" + b + "\r\n").empty();
}

TEST(WideSearchTest, SlipsThatMeetAndNamesThatDoNot) {
  // Surnames whose keys have `letters` letters (the last one of the name is left out), and the
  // same with a letter in the middle replaced.
  const auto long_name = [](std::size_t letters, bool slipped) {
    std::string name;
    for (std::size_t k = 0; k <= letters; ++k) name += static_cast<char>('A' + k % 26);
    if (slipped) name[letters / 2] = '9';
    return name + "\tJean";
  };
  const struct {
    const char* name;
    std::string a;
    std::string b;
    bool meet;
  } cases[] = {
      // What the name key keeps apart and the wider search brings together.
      {"accented capital", "\xC3\x89TIENNE\tPaul", "ETIENNE\tPaul", true},
      {"accented capital in first names", "MARTIN\t\xC3\x89milie", "MARTIN\tEmilie", true},
      {"accent the name key keeps", "M\xC3\x9CLLER\tAnna", "MULLER\tAnna", true},
      {"ligature", "C\xC5\x92UR\tAnne", "COEUR\tAnne", true},
      {"case", "Rivi\xC3\xA8re\tLouis", "RIVI\xC3\x88RE\tLouis", true},
      {"curly apostrophe", "N'DIAYE\tAwa",
       "N\xE2\x80\x99"
       "DIAYE\tAwa",
       true},
      {"hyphen for a space in a surname", "DA SILVA\tJo\xC3\xA3o", "DA-SILVA\tJo\xC3\xA3o", true},
      {"typographic hyphen", "DA\xE2\x80\x90SILVA\tJoao", "DA SILVA\tJoao", true},
      {"doubled last letter", "SCHMITT\tLukas", "SCHMIT\tLukas", true},
      {"doubled last letter, two words", "LE GOFF\tYann", "LE GOF\tYann", true},
      {"two letters swapped", "MARTIN\tAur\xC3\xA9lie", "MARTIN\tAru\xC3\xA9lie", true},
      {"a letter replaced", "BERNARDIN\tLuc", "BERMARDIN\tLuc", true},
      {"a letter left out", "LEFEBVRE\tMarc", "LEFEBRE\tMarc", true},
      {"a letter added", "ROUSSEAU\tMarie", "ROUSSSEAUX\tMarie", true},
      {"what the name key finds", "DUPONT\tJean", "DUPOND\tJean Pierre", true},
      {"Jean-Luc still meets Jean-Marc", "PETIT\tJean-Luc", "PETIT\tJean-Marc", true},
      {"a standard pair the wider key splits", "DA-SILVA\tAna", "DA-COSTA\tAna", true},
      // Near names that stay apart.
      {"MARTIN is not MARTINEZ", "MARTIN\tPaul", "MARTINEZ\tPaul", false},
      {"four-letter keys one slip apart", "LUCAS\tPaul", "LUCIS\tPaul", false},
      {"slips in both fields", "BERNARDIN\tNathalie", "BERMARDIN\tNatalhie", false},
      {"two slips in one field", "BERNARDIN\tLuc", "BERMARDON\tLuc", false},
      {"other first names", "DUPONT\tJean", "DUPONT\tPaul", false},
      {"keys of 64 letters slip", long_name(64, false), long_name(64, true), true},
      {"keys of 65 letters do not", long_name(65, false), long_name(65, true), false},
      {"blank lines", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Meet(c.a, c.b), c.meet);
  }
}

TEST(WideSearchTest, OrderAndWhatOnlyTheWiderSearchFinds) {
  // Rows 1, 3 and 4 are one person (3 exactly, 4 with a slip); rows 2 and 5 another, by case.
  EXPECT_EQ(FindWidePairs("H\r\nBERNARD\tLuc\r\nPETIT\tAnne\r\nBERNARD\tLuc\r\n"
                          "BERNRAD\tLuc\r\nPetit\tAnne\r\n"),
            (Pairs{{1, 3, false}, {1, 4, true}, {2, 5, true}, {3, 4, true}}));
  EXPECT_EQ(FindWidePairs(""), Pairs{});
  EXPECT_EQ(FindWidePairs("H\r\n"), Pairs{});
}

// Random lists of few names with slips of every kind planted: the search against the plain loop.
TEST(WideSearchTest, AgreesWithThePlainLoop) {
  const std::vector<std::string> surnames = {"BERNARD", "BERNARDIN", "DA SILVA", "LE GOFF",
                                             "SCHMITT", "MARTIN",    "MARTINEZ", "\xC3\x89TIENNE",
                                             "N'DIAYE", "LUCAS",     "ROUSSEAU", "C\xC5\x92UR",
                                             "AB",      "-",         ""};
  const std::vector<std::string> first_names = {
      "Aur\xC3\xA9lie", "Jean-Luc", "Jean",         "Nathalie",
      "\xC3\x89milie",  "Paul",     "Marie Claire", ""};
  std::mt19937 random(20261216);
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[random() % from.size()];
  };
  // One slip of any kind, at a random place, on bytes: a few break UTF-8, as pasted text may.
  const auto slip = [&](std::string name) {
    if (name.empty()) return name;
    const std::size_t at = random() % name.size();
    switch (random() % 7) {
      case 0:
        name[at] = static_cast<char>('A' + random() % 26);
        break;
      case 1:
        name.erase(at, 1);
        break;
      case 2:
        name.insert(at, 1, static_cast<char>('a' + random() % 26));
        break;
      case 3:
        if (at + 1 < name.size()) std::swap(name[at], name[at + 1]);
        break;
      case 4:
        for (char& c : name) c = static_cast<char>(std::tolower(c));
        break;
      case 5:
        name += name.back();
        break;
      default:
        name.replace(at, 1, "-");
        break;
    }
    return name;
  };
  std::size_t wide_only = 0;
  for (int round = 0; round < 1000; ++round) {
    std::string text = "NOM\tPRENOM\r\n";
    const int lines = 1 + static_cast<int>(random() % 40);
    for (int k = 0; k < lines; ++k) {
      std::string surname = pick(surnames), first = pick(first_names);
      if (random() % 3 == 0) surname = slip(surname);
      if (random() % 3 == 0) first = slip(first);
      text += surname + "\t" + first + "\t" + std::to_string(k) + "\r\n";
    }
    SCOPED_TRACE(text);
    const Pairs pairs = FindWidePairs(text);
    ASSERT_EQ(pairs, PlainWideSearch(text));
    // Keyed, grouped and searched for slips in parts, some of them empty: the same pairs. One list
    // in sixteen, since starting threads is slow under Wine, where these tests run too.
    if (round % 16 == 0) {
      for (const std::size_t parts : {2, 3, 7})
        ASSERT_EQ(FindWidePairs(text, parts), pairs) << parts;
    }
    for (const auto& pair : pairs) wide_only += std::get<2>(pair);
  }
  EXPECT_GT(wide_only, 300u);  // the lists do plant what only the wider search finds
}

// Lists where many groups share one entry of their neighbourhoods (a crowd): a large alphabet at
// one place, letters left out at different places, the same names with other first names. Against
// the plain loop, in one part and in several.
TEST(WideSearchTest, CrowdsAgreeWithThePlainLoop) {
  const auto list = [](const std::vector<std::string>& names) {
    std::string text = "NOM\tPRENOM\r\n";
    for (const std::string& name : names) text += name + "\r\n";
    return text;
  };
  std::vector<std::string> one_place, two_places, mixed;
  for (int k = 0; k < 40; ++k) {
    const std::string letter = CodePointsToUtf8(std::u32string(1, U'\u4E00' + k));
    one_place.push_back(letter + "BCDEFG\tJean");
    two_places.push_back((k % 2 == 0 ? letter + "BCDEFG" : "BCDEFG" + letter) + "\tJean");
    mixed.push_back(letter + "BCDEFG\t" + (k % 3 == 0 ? "Jean" : k % 3 == 1 ? "Paul" : "Jeanne"));
    mixed.push_back("DUPONT\tMari" + letter);
  }
  mixed.push_back("BCDEFG\tJean");
  mixed.push_back("BCDEFG\tJean");
  for (const std::vector<std::string>& names : {one_place, two_places, mixed}) {
    const std::string text = list(names);
    SCOPED_TRACE(text);
    const Pairs pairs = PlainWideSearch(text);
    EXPECT_GT(pairs.size(), names.size());
    EXPECT_EQ(FindWidePairs(text), pairs);
    EXPECT_EQ(FindWidePairs(text, 3), pairs);
  }
}

// Ninety thousand guardians of one first name: their surnames' neighbourhoods are more entries than
// a thread holds at once, so they are compared a part of their hash space at a time. Random
// surnames of fourteen letters never slip into one another by chance; a thousand of them are
// entered again with a letter replaced, and those alone pair up, wherever their entries fall.
TEST(WideSearchTest, AFirstNameTooCommonToCompareAtOnce) {
  std::mt19937 random(42);
  std::vector<std::string> surnames;
  for (int k = 0; k < 90'000; ++k) {
    // No letter twice in a row: the key would squash the run.
    std::string surname = "A";
    while (surname.size() < 14) {
      const auto letter = static_cast<char>('A' + random() % 26);
      if (letter != surname.back()) surname += letter;
    }
    surnames.push_back(surname);
  }
  Pairs planted;
  for (std::size_t k = 0; k < 1'000; ++k) {
    std::string twin = surnames[k * 90];
    const std::size_t at = 1 + k % 12;
    for (const char letter : {'Q', 'X', 'Z'}) {
      if (letter != twin[at - 1] && letter != twin[at] && letter != twin[at + 1]) {
        twin[at] = letter;
        break;
      }
    }
    surnames.push_back(twin);
    planted.emplace_back(k * 90 + 1, surnames.size(), true);
  }
  std::string text = "NOM\tPRENOM\r\n";
  for (const std::string& surname : surnames) text += surname + "\tJean\r\n";
  EXPECT_EQ(FindWidePairs(text), planted);
  EXPECT_EQ(FindWidePairs(text, 3), planted);
}

// Counting stops one pair past the cap, wherever the pairs come from: the window asks for no more
// than its limit and refuses a crowd of a list at once.
TEST(WideSearchTest, CountPairsStopsPastItsCap) {
  std::string text = "NOM\tPRENOM\r\n";
  for (int k = 0; k < 3000; ++k) {
    text += CodePointsToUtf8(std::u32string(1, U'\u4E00' + k)) + "BCDEFG\tJean\r\n";
  }
  text += "MARTIN\tPaul\r\nMARTIN\tPaul\r\n";
  const PastedLines lines(text);
  const WideSearch search(lines);
  for (const std::uint64_t cap : {0, 1, 1000, 4'498'500}) {
    EXPECT_EQ(search.CountPairs(cap), cap + 1) << cap;
  }
  EXPECT_EQ(search.CountPairs(), 3000u * 2999 / 2 + 1);
}

}  // namespace
}  // namespace durorudi
