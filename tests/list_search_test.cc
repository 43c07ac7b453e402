#include "finder/list_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "finder/report.h"

namespace durorudi {
namespace {

using Pairs = std::vector<std::tuple<std::size_t, std::size_t, bool>>;

Pairs AllPairs(const ListSearch& search) {
  Pairs pairs;
  search.ForEachPair([&](std::size_t first, std::size_t second, bool wide_only) {
    pairs.emplace_back(first, second, wide_only);
    return true;
  });
  return pairs;
}

std::vector<std::string> Lines(const PastedLines& lines) {
  std::vector<std::string> out;
  for (std::size_t row = 0; row < lines.size(); ++row) out.emplace_back(lines[row]);
  return out;
}

// `text` in UTF-16 of `encoding`, ASCII only, so that tests can spell their lists plainly.
std::string AsciiToUtf16(std::string_view text, ListEncoding encoding) {
  std::string units;
  for (const char c : text) {
    units += encoding == ListEncoding::kUtf16Le ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return units;
}

TEST(ListSearchTest, ReadsTheListInItsCharacterSet) {
  const std::string utf16 = "NOM\tPRENOM\r\nDUPONT\tJean\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<ListEncoding> told;  // the caller's word, where the bytes bear no mark
    ListEncoding read_as;
    std::vector<std::string> lines;
    std::vector<std::string> given;
  } cases[] = {
      {"UTF-8 as it is",
       "NOM\tPRENOM\nH\xC3\xA9l\xC3\xA8ne\tAnne\n",
       {},
       ListEncoding::kBytes,
       {"NOM\tPRENOM", "H\xC3\xA9l\xC3\xA8ne\tAnne"},
       {"NOM\tPRENOM", "H\xC3\xA9l\xC3\xA8ne\tAnne"}},
      // Each line alone: the report gives the Windows-1252 line back as its own bytes.
      {"a Windows-1252 line among UTF-8 ones",
       "NOM\tPRENOM\nH\xE9l\xE8ne\tAnne\nH\xC3\xA9l\xC3\xA8ne\tAnne\n",
       {},
       ListEncoding::kBytes,
       {"NOM\tPRENOM", "H\xC3\xA9l\xC3\xA8ne\tAnne", "H\xC3\xA9l\xC3\xA8ne\tAnne"},
       {"NOM\tPRENOM", "H\xE9l\xE8ne\tAnne", "H\xC3\xA9l\xC3\xA8ne\tAnne"}},
      {"UTF-16 LE behind its mark",
       "\xFF\xFE" + AsciiToUtf16(utf16, ListEncoding::kUtf16Le),
       {},
       ListEncoding::kUtf16Le,
       {"NOM\tPRENOM", "DUPONT\tJean"},
       {"NOM\tPRENOM", "DUPONT\tJean"}},
      {"UTF-16 BE behind its mark",
       "\xFE\xFF" + AsciiToUtf16(utf16, ListEncoding::kUtf16Be),
       {},
       ListEncoding::kUtf16Be,
       {"NOM\tPRENOM", "DUPONT\tJean"},
       {"NOM\tPRENOM", "DUPONT\tJean"}},
      // Told the character set, nothing is taken for a mark: a leading U+FEFF is the text's own.
      {"UTF-16 LE told, a leading U+FEFF kept",
       "\xFF\xFE" + AsciiToUtf16("A\tB", ListEncoding::kUtf16Le),
       ListEncoding::kUtf16Le,
       ListEncoding::kUtf16Le,
       {"\xEF\xBB\xBF"
        "A\tB"},
       {"\xEF\xBB\xBF"
        "A\tB"}},
      {"UTF-16 LE told, no mark",
       AsciiToUtf16("A\tB\nC\tD", ListEncoding::kUtf16Le),
       ListEncoding::kUtf16Le,
       ListEncoding::kUtf16Le,
       {"A\tB", "C\tD"},
       {"A\tB", "C\tD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListSearch search = c.told ? ListSearch(c.bytes, *c.told, SearchKind::kStandard)
                                     : ListSearch(c.bytes, SearchKind::kStandard);
    EXPECT_EQ(search.encoding(), c.read_as);
    EXPECT_EQ(Lines(search.lines()), c.lines);
    EXPECT_EQ(Lines(search.given_lines()), c.given);
  }
}

TEST(ListSearchTest, HandsOutThePairsOfTheSearchAsked) {
  // DUPONT twice, exactly; BERNARD and BERNRAD one slip apart.
  const std::string list =
      "NOM\tPRENOM\nDUPONT\tJean\nBERNARD\tLuc\nDUPONT\tJean\nBERNRAD\tLuc\nMARTIN\tPaul\n";
  const ListSearch standard(list, SearchKind::kStandard);
  EXPECT_EQ(AllPairs(standard), (Pairs{{1, 3, false}}));
  EXPECT_EQ(standard.CountPairs(), 1u);

  const ListSearch wide(list, SearchKind::kWide);
  EXPECT_EQ(AllPairs(wide), (Pairs{{1, 3, false}, {2, 4, true}}));
  EXPECT_EQ(wide.CountPairs(), 2u);
  EXPECT_GT(wide.CountPairs(1), 1u);  // counted up to the cap: above it, some number above

  for (const ListSearch* search : {&standard, &wide}) {
    std::size_t handed = 0;
    EXPECT_FALSE(search->ForEachPair([&](std::size_t, std::size_t, bool) { return ++handed < 1; }));
    EXPECT_EQ(handed, 1u);
  }
}

// The size is worked out from the groups; the report written pair by pair is what it must match,
// lines given back in their own bytes included.
TEST(ListSearchTest, StandardReportSizeIsTheWrittenReportsSize) {
  const char* lists[] = {
      "",
      "NOM\tPRENOM\n",
      "NOM\tPRENOM\nDUPONT\tJean\nMARTIN\tPaul\n",
      "NOM\tPRENOM\nDUPONT\tJean\nDUPONT\tJean\n",
      // A group of three makes three pairs, each line in two; a second group of two.
      "NOM\tPRENOM\r\nDUPONT\tJean\r\nLEROY\tAnne\r\nDUPOND\tJean\r\nLEROY\tAnne\r\nDUPONTT\tJean",
      // Windows-1252 lines are shorter than their UTF-8 conversion: the report repeats them.
      "NOM\tPRENOM\rH\xE9l\xE8ne\tAnne\rH\xE9l\xE8ne\tAnne\rH\xE9l\xE8ne\tAnne X\r",
  };
  for (const char* list : lists) {
    SCOPED_TRACE(list);
    const ListSearch search(list, SearchKind::kStandard);
    std::vector<RowPair> pairs;
    for (const auto& [first, second, wide_only] : AllPairs(search))
      pairs.push_back({first, second});
    std::string report;
    ReportPairs(search.given_lines(), pairs, report);
    EXPECT_EQ(search.StandardReportSize(), report.size());
  }
  EXPECT_EQ(ListSearch("NOM\nA\tB\nA\tB\n", SearchKind::kWide).StandardReportSize(), std::nullopt);
}

// A list copied without its header line: the first line, always taken for the header, reads as a
// guardian who meets another by the rules of the search that runs, slips included.
TEST(ListSearchTest, HeaderMeetsAGuardian) {
  struct Case {
    const char* name;
    const char* list;
    SearchKind kind;
    bool meets;
  } cases[] = {
      {"rows only", "DUPONT\tJean\t1\nDUPOND\tJean\t2\nMARTIN\tPaul\t3\n", SearchKind::kStandard,
       true},
      {"a real header", "NOM\tPRENOM\nDUPONT\tJean\nMARTIN\tPaul\n", SearchKind::kStandard, false},
      {"the last line meets it", "Dupont\tJean\nMARTIN\tPaul\nDupond\tJean\n",
       SearchKind::kStandard, true},
      {"no tab: not read as a guardian", "DUPONT Jean\nDUPONT Jean\n", SearchKind::kStandard,
       false},
      {"no first names", "DUPONT\t\nDUPONT\t\n", SearchKind::kStandard, false},
      {"the header alone", "DUPONT\tJean\n", SearchKind::kStandard, false},
      // The standard search keeps case: a lower-case line meets the header by the wider key only.
      {"lower case, standard", "DUPONT\tJean\t1\nMARTIN\tPaul\t2\ndupont\tjean\t3\n",
       SearchKind::kStandard, false},
      {"lower case, wider", "DUPONT\tJean\t1\nMARTIN\tPaul\t2\ndupont\tjean\t3\n",
       SearchKind::kWide, true},
      {"an accent, wider", "\xC3\x89TIENNE\tLuc\nETIENNE\tLuc\nMARTIN\tPaul\n", SearchKind::kWide,
       true},
      {"an accent, standard", "\xC3\x89TIENNE\tLuc\nETIENNE\tLuc\nMARTIN\tPaul\n",
       SearchKind::kStandard, false},
      {"a slip", "BERNARD\tLuc\t1\nMARTIN\tPaul\t2\nBERNRAD\tLuc\t3\n", SearchKind::kWide, true},
      {"a slip, standard", "BERNARD\tLuc\t1\nMARTIN\tPaul\t2\nBERNRAD\tLuc\t3\n",
       SearchKind::kStandard, false},
      {"a slip in the first letter", "BERNARD\tLuc\t1\nMARTIN\tPaul\t2\nXERNARD\tLuc\t3\n",
       SearchKind::kWide, true},
      {"a slip in the first names' first letter",
       "DUPONT\tChristophe\nMARTIN\tPaul\nDUPONT\tKhristophe\n", SearchKind::kWide, true},
      {"a slip in both fields", "BERNARD\tChristophe\nBERNRAD\tKhristophe\n", SearchKind::kWide,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ListSearch(c.list, c.kind).HeaderMeetsAGuardian(), c.meets);
  }
}

}  // namespace
}  // namespace durorudi

namespace durorudi {
namespace {

TEST(ListSearchTest, WeighedPairsAndThePairsFoundByContact) {
  const std::string list =
      "Nom\tPrénom\tPortable\r\n"
      "LEROY\tSophie\t06 12 34 56 78\r\n"   // 1: her birth name
      "MARTIN\tMarie\t06 11 11 11 11\r\n"   // 2
      "MARTIN\tMarie\t07 22 22 22 22\r\n"   // 3: a namesake
      "MARTIN\tSophie\t0612345678\r\n"      // 4: her married name
      "MARTINE\tMarie\t06 11 11 11 11\r\n"  // 5: a slip of 2
      "PETIT\tJean\t\r\n";
  struct Found {
    std::size_t first, second;
    FoundBy by;
    Verdict verdict;
    bool operator==(const Found&) const = default;
  };
  struct Case {
    SearchKind kind;
    Weighing weighing;
    std::vector<Found> found;
  } cases[] = {
      {SearchKind::kStandard, Weighing::kNamesOnly, {{2, 3, FoundBy::kKey, Verdict::kUnsure}}},
      {SearchKind::kStandard,
       Weighing::kWithEvidence,
       // Two mobiles, and no address to say the homes differ: one may have changed number.
       {{2, 3, FoundBy::kKey, Verdict::kUnsure}}},
      {SearchKind::kWide,
       Weighing::kNamesOnly,
       {{2, 3, FoundBy::kKey, Verdict::kUnsure},
        {2, 5, FoundBy::kWide, Verdict::kUnsure},
        {3, 5, FoundBy::kWide, Verdict::kUnsure}}},
      {SearchKind::kWide,
       Weighing::kWithEvidence,
       {{1, 4, FoundBy::kContact, Verdict::kSame},
        {2, 3, FoundBy::kKey, Verdict::kUnsure},
        {2, 5, FoundBy::kWide, Verdict::kSame},
        {3, 5, FoundBy::kWide, Verdict::kUnsure}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 2 + static_cast<int>(c.weighing));
    const ListSearch search(list, c.kind, c.weighing);
    EXPECT_EQ(search.evidence() != nullptr, c.weighing == Weighing::kWithEvidence);
    std::vector<Found> found;
    search.ForEachWeighedPair(
        [&](std::size_t first, std::size_t second, FoundBy by, const PairEvidence& evidence) {
          found.push_back({first, second, by, evidence.verdict});
          return true;
        });
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(search.CountPairs(), c.found.size());
    // The older way in hands out the same pairs, those the wider search alone finds marked.
    const Pairs pairs = AllPairs(search);
    ASSERT_EQ(pairs.size(), found.size());
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      EXPECT_EQ(std::get<2>(pairs[k]), found[k].by != FoundBy::kKey);
    }
    // Stopping stops, whichever pair it is at.
    std::size_t handed = 0;
    EXPECT_FALSE(search.ForEachWeighedPair(
        [&](std::size_t, std::size_t, FoundBy, const PairEvidence&) { return ++handed < 1; }));
    EXPECT_EQ(handed, 1u);
  }
}

// The other columns are told apart and counted beside the search, and the lines read and the pairs
// weighed on several threads: every pair and its evidence must be what one thread finds.
TEST(ListSearchTest, WeighedPairsWhateverTheThreads) {
  // Households whose guardians come back: some as they were, some with another mobile, some
  // under another surname with the same mobile, so that every way of finding a pair is taken.
  std::string list =
      "Nom\tPrénom\tCivilité\tLien\tAdresse\tCode postal\tVille\tPortable\tCourriel\r\n";
  const auto name_of = [](std::size_t k) {  // no two of these meet by any rule of the names
    std::string name;
    for (int digit = 0; digit < 4; ++digit, k /= 10) {
      name += "BCDFGHJKLM"[k % 10];
      name += "AEIOU"[digit];
    }
    return name;
  };
  constexpr std::size_t kPeople = 6'000;  // lines enough to be read in several shares
  for (std::size_t entry = 0; entry < kPeople + kPeople / 2; ++entry) {
    const std::size_t person = entry % kPeople;
    const bool again = entry >= kPeople;
    const bool woman = person % 2 == 0;
    const std::string mobile =
        "06" + std::to_string(10'000'000 + person * (again && person % 5 == 1 ? 7 : 1));
    list += (again && person % 5 == 2 ? "AUTRE" : "") + name_of(person / 2) + "\t" +
            (woman ? "Marie" : "Paul") + "\t" + (woman ? "Mme" : "M.") + "\t" +
            (woman ? "Mère" : "Père") + "\t" + std::to_string(person / 2 % 90 + 1) +
            " rue des Lilas\t35000\tRENNES\t" + mobile + "\t" +
            (person % 3 == 0 ? "famille" + std::to_string(person / 2) + "@example.fr" : "") +
            "\r\n";
  }
  using Weighed = std::tuple<std::size_t, std::size_t, FoundBy, Verdict, double,
                             std::vector<std::tuple<Sign, std::size_t, Shows, double>>>;
  for (const SearchKind kind : {SearchKind::kStandard, SearchKind::kWide}) {
    std::optional<std::vector<Weighed>> alone;
    for (const std::size_t parts : {1, 2, 3}) {
      SCOPED_TRACE(static_cast<int>(kind) * 10 + static_cast<int>(parts));
      const auto weigh_all = [&](const ListSearch& search) {
        std::vector<Weighed> found;
        search.ForEachWeighedPair(
            [&](std::size_t first, std::size_t second, FoundBy by, const PairEvidence& evidence) {
              std::vector<std::tuple<Sign, std::size_t, Shows, double>> signs;
              for (const SignShown& sign : evidence.signs) {
                signs.emplace_back(sign.sign, sign.column, sign.shows, sign.weight);
              }
              found.emplace_back(first, second, by, evidence.verdict, evidence.score, signs);
              return true;
            });
        return found;
      };
      const std::vector<Weighed> found =
          weigh_all(ListSearch(list, kind, Weighing::kWithEvidence, parts));
      // A hand-out stopped, or ended by the caller's exception, leaves the lines it had not read
      // to be read by the next one, never taken as read.
      const ListSearch stopped(list, kind, Weighing::kWithEvidence, parts);
      EXPECT_FALSE(stopped.ForEachWeighedPair(
          [](std::size_t, std::size_t, FoundBy, const PairEvidence&) { return false; }));
      std::size_t handed = 0;
      EXPECT_THROW(
          stopped.ForEachWeighedPair([&](std::size_t, std::size_t, FoundBy, const PairEvidence&) {
            if (++handed == 2) throw std::runtime_error("the caller's own failure");
            return true;
          }),
          std::runtime_error);
      EXPECT_TRUE(weigh_all(stopped) == found);
      // And every line read stays read as it was: a hand-out again weighs from the same records.
      EXPECT_TRUE(weigh_all(stopped) == found);
      if (!alone) {
        alone = found;
        // Not a list that says nothing: pairs by the names, and by contact in the wider search.
        const auto count = [&](FoundBy by) {
          return std::count_if(found.begin(), found.end(),
                               [&](const Weighed& w) { return std::get<2>(w) == by; });
        };
        EXPECT_GE(count(FoundBy::kKey), 800);
        if (kind == SearchKind::kWide) {
          EXPECT_GE(count(FoundBy::kContact), 150);
        }
        continue;
      }
      EXPECT_TRUE(found == *alone);
    }
  }
}

}  // namespace
}  // namespace durorudi
