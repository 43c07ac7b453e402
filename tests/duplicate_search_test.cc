#include "finder/duplicate_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "finder/report.h"
#include "tests/plain_search.h"
#include "tests/whole_report.h"

namespace durorudi {
namespace {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

// The pairs of `text`, once their count, known in advance, is checked against them; the lines are
// indexed and grouped in `parts` parts.
Pairs FindPairs(std::string_view text, std::size_t parts = kAutoParts) {
  const PastedLines lines(text, parts);
  const DuplicateSearch search(lines, parts);
  Pairs pairs;
  search.ForEachPair([&](std::size_t first, std::size_t second) {
    pairs.emplace_back(first, second);
    return true;
  });
  EXPECT_EQ(search.pair_count(), pairs.size());
  return pairs;
}

// The plain double loop on `text`.
Pairs PlainSearch(std::string_view text) { return plain::PlainSearch(PastedLines(text)); }

TEST(FindDuplicatesTest, Pairs) {
  struct Case {
    const char* name;
    std::string text;
    Pairs pairs;
  } cases[] = {
      {"worked example",
       "NOM\tPRENOM\tADRESSE\r\nDUPONT\tJean\tA\r\nDUPOND\tJean Pierre\tB\r\n"
       "DUPONT\tJeanne\tC\r\nMARTIN\tPaul\tD\r\n",
       {{1, 2}}},
      {"empty text", "", {}},
      {"header alone", "H\r\n", {}},
      {"one guardian", "H\r\nDUPONT\tJean\r\n", {}},
      {"keys are case-sensitive", "H\r\nDUPONT\tJean\r\nDupont\tJean\r\n", {}},
      {"first names must meet too", "H\r\nDUPONT\tJean\r\nDUPONT\tPaul\r\n", {}},
      {"person entered three times",
       "H\r\nA\tX\r\nABC\tZ\r\nA\tX\r\nB\tY\r\nA\tX\r\n",
       {{1, 3}, {1, 5}, {3, 5}}},
      {"pairs by first line, then second",
       "H\r\nAA\tX\r\nBB\tY\r\nAA\tX\r\nBB\tY\r\nAA\tX\r\n",
       {{1, 3}, {1, 5}, {2, 4}, {3, 5}}},
      {"lines with LF alone", "H\nDUPONT\tJean\nDUPOND\tJean\n", {{1, 2}}},
      {"empty first names pair", "H\r\nDUPONT\r\nDUPONT\t\r\n", {{1, 2}}},
      {"quoted and plain fields meet", "H\r\n\"DUPONT\"\t\"Jean\"\r\nDUPONT\tJean\r\n", {{1, 2}}},
      // Lists that lost pairs.
      {"the last guardian is searched", "H\r\nDUPONT\tJean\r\nDUPONT\tJean\r\n", {{1, 2}}},
      {"the last two guardians", "H\r\nA\tB\r\nDUPONT\tJean\r\nDUPONT\tJean", {{2, 3}}},
      {"unsorted list", "H\r\nDUPONT\tJean\r\nMARTIN\tPaul\r\nDUPONT\tJean\r\nZ\tZ\r\n", {{1, 3}}},
      {"another letter in between",
       "H\r\nDUPONT\tJean\r\nDURAND\tLuc\r\nMARTIN\tPaul\r\nDUPONT\tJean\r\nZ\tZ\r\n",
       {{1, 4}}},
      {"blank lines do not pair", "H\r\n\r\n\r\nA\tB\r\n\r\n", {}},
      {"lines of TABs do not pair", "H\r\n\t\r\n\t\r\n\t\tX\r\n\t\tX\r\n", {}},
      {"hyphen or space surnames do not pair",
       "H\r\n-\tJean\r\n-\tJean\r\n  \tJean\r\n  \tJean\r\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindPairs(c.text), c.pairs);
  }
}

TEST(FindDuplicatesTest, ReportRepeatsThePastedLines) {
  const std::string text =
      "NOM\tPRENOM\r\n\"DUPONT\"\t\"Jean\"\t\"1 RUE\"\nDUPOND\tJean-Marc\t2 RUE\r\nX\tY";
  EXPECT_EQ(test::WholeReport(PastedLines(text)),
            "\"DUPONT\"\t\"Jean\"\t\"1 RUE\"\r\nDUPOND\tJean-Marc\t2 RUE\r\n\r\n");
  EXPECT_EQ(test::WholeReport(PastedLines("H\r\nA\tB\r\nC\tD\r\n")), "");
}

TEST(FindDuplicatesTest, SinkStopsTheSearch) {
  const PastedLines lines("H\r\nA\tX\r\nA\tX\r\nA\tX\r\nB\tY\r\nB\tY\r\n");
  int calls = 0;
  EXPECT_FALSE(FindDuplicates(lines, [&](std::size_t, std::size_t) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(FindDuplicates(lines, [](std::size_t, std::size_t) { return true; }));
}

// Whatever a clipboard may hold, the search ends with a report, here an empty one.
TEST(FindDuplicatesTest, HostileListsGiveAnEmptyReport) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"one line of 100 MB", "H\r\n" + std::string(100'000'000, 'A')},
      {"1,000,000 empty lines", std::string(2'000'000, '\n')},
      {"1,000,000 lines of CR LF",
       "H" + std::string(1'000'000, '\r') + std::string(1'000'000, '\n')},
      {"only TABs", "H\n" + std::string(10'000'000, '\t')},
      {"lines of TABs",
       [] {
         std::string text;
         for (int k = 0; k < 100'000; ++k) text += "\t\t\t\n";
         return text;
       }()},
      {"only double quotes", "H\n" + std::string(10'000'000, '"')},
      {"lines of double quotes",
       [] {
         std::string text;
         for (int k = 0; k < 100'000; ++k) text += "\"\"\t\"\"\n";
         return text;
       }()},
      {"hyphens", std::string(1'000'000, '-') + "\n-\n-\n-\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(test::WholeReport(PastedLines(c.text)), "");
  }
}

TEST(FindDuplicatesTest, BytesThatAreNotTextStillPair) {
  const std::string nul_line("A\0B\tC\0", 7);
  const std::string text = "H\r\n" + nul_line + "\r\n\x01\x7F\tX\r\n" + nul_line + "\r\n";
  EXPECT_EQ(test::WholeReport(PastedLines(text)), nul_line + "\r\n" + nul_line + "\r\n\r\n");
}

TEST(FindDuplicatesTest, CountsPairsOfAHugeGroupWithoutListingThem) {
  // More rows than a group's slot counts (65,535), among other guardians and blank lines.
  std::string text = "H\r\n";
  for (int k = 0; k < 200'000; ++k) {
    text += k % 1000 == 999 ? "MARTIN\tPaul\r\n\r\n" : "DUPONT\tJean\t1 RUE\r\n";
  }
  text += "DUPONT\tJean\t2 RUE\r\nDUPONT\tJean\t3 RUE\r\n";
  for (const std::size_t parts : {1, 2, 3}) {
    SCOPED_TRACE(parts);
    const PastedLines lines(text, parts);
    const DuplicateSearch search(lines, parts);
    EXPECT_EQ(search.pair_count(), 199'802ull * 199'801 / 2 + 200ull * 199 / 2);
    Pairs first_pairs;
    search.ForEachPair([&](std::size_t first, std::size_t second) {
      first_pairs.emplace_back(first, second);
      return first_pairs.size() < 3;
    });
    EXPECT_EQ(first_pairs, (Pairs{{1, 2}, {1, 3}, {1, 4}}));
    // The last rows of the big group still chain to each other, past the slot's count.
    EXPECT_EQ(search.NextMatch(lines.size() - 2), lines.size() - 1);
    EXPECT_EQ(search.NextMatch(lines.size() - 1), 0u);
  }
}

TEST(FindDuplicatesTest, PairsAcrossLongStretchesOfBlankLines) {
  // Hundreds of thousands of lines that the split search lists under no share.
  const std::string dupont = "DUPONT\tJean\r\n";
  std::string text = "H\r\n" + dupont;
  for (int k = 0; k < 600'000; ++k) text += "\r\n";
  text += dupont;
  for (int k = 0; k < 300'000; ++k) text += "\r\n";
  text += dupont;
  for (const std::size_t parts : {1, 2, 3}) {
    EXPECT_EQ(FindPairs(text, parts), (Pairs{{1, 600'002}, {1, 900'003}, {600'002, 900'003}}))
        << parts;
  }
}

// Random lists of few names, so that pairs abound, with the characters that shape keys and fields
// and every kind of line break, searched in one part and in several.
TEST(FindDuplicatesTest, AgreesWithThePlainSearch) {
  const std::string pieces[] = {"DUPONT", "Dupont", "DUPOND", "LE GOFF", "Jean", "Jean-Marc",
                                "Hélène", "Helene", "é",      "\"",      "\t",   " ",
                                "-",      "_",      "A",      "\xFF"};
  const std::string breaks[] = {"\r\n", "\n", "\r"};
  std::mt19937 random(4242);
  std::size_t pairs_seen = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int lines = std::uniform_int_distribution(0, 40)(random);
    for (int line = 0; line < lines; ++line) {
      const int length = std::uniform_int_distribution(0, 5)(random);
      for (int k = 0; k < length; ++k) text += pieces[random() % std::size(pieces)];
      text += breaks[random() % std::size(breaks)];
    }
    SCOPED_TRACE(text);
    const Pairs expected = PlainSearch(text);
    ASSERT_EQ(FindPairs(text, 1), expected);
    // Split into parts, some of them empty for short lists: the pairs are the same. One list in
    // sixteen, since starting threads is slow under Wine, where these tests run too.
    if (round % 16 == 0) {
      for (const std::size_t parts : {2, 3, 7})
        ASSERT_EQ(FindPairs(text, parts), expected) << parts;
    }
    pairs_seen += expected.size();
  }
  EXPECT_GT(pairs_seen, 10000u);  // the lists do exercise the grouping
}

// The batches of the one-thread grouping, up to the last row a list can have: each row once, and
// an end, where a 32-bit row stepping past the last batch wrapped round for ever.
TEST(DuplicateSearchTest, BatchesReachTheLastRowAndEnd) {
  const struct {
    std::uint64_t begin, end;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> batches;
  } cases[] = {
      {1, 1, {}},
      {1, 2, {{1, 1}}},
      {1, 130, {{1, 64}, {65, 64}, {129, 1}}},
      {DuplicateSearch::kMaxLines - 127,
       DuplicateSearch::kMaxLines,
       {{4294967168u, 64}, {4294967232u, 63}}},
      {DuplicateSearch::kMaxLines - 64, DuplicateSearch::kMaxLines, {{4294967231u, 64}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> batches;
    ForEachBatch(c.begin, c.end, 64, [&](std::uint32_t first, std::uint32_t count) {
      batches.emplace_back(first, count);
      ASSERT_LT(batches.size(), 10u) << "does not end";
    });
    EXPECT_EQ(batches, c.batches) << c.begin << " to " << c.end;
  }
}

}  // namespace
}  // namespace durorudi
