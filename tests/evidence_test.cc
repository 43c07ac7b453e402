#include "finder/evidence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "finder/columns.h"

namespace durorudi {
namespace {

constexpr const char* kHeader =
    "Nom\tPrénom\tCivilité\tLien\tAdresse\tCode postal\tCommune\tTél. domicile\tPortable\t"
    "Courriel\tClasses\r\n";

struct Guardian {
  const char* surname;
  const char* first;
  const char* civility = "";
  const char* relationship = "";
  const char* street = "";
  const char* postcode = "";
  const char* town = "";
  const char* home = "";
  const char* mobile = "";
  const char* email = "";
  const char* classes = "";
};

std::string LineOf(const Guardian& g) {
  return std::string(g.surname) + "\t" + g.first + "\t" + g.civility + "\t" + g.relationship +
         "\t" + g.street + "\t" + g.postcode + "\t" + g.town + "\t" + g.home + "\t" + g.mobile +
         "\t" + g.email + "\t" + g.classes + "\r\n";
}

// Households that take part in no pair, so that the values of the pairs weighed are as rare as in
// a school's list.
std::string OtherHouseholds() {
  std::string lines;
  for (int k = 0; k < 40; ++k) {
    const std::string n = std::to_string(10 + k);
    lines += "FAMILLE" + n + "\tAlice" + n + "\tMme\tMère\t" + n +
             " rue des Lilas\t35000\tRENNES\t" + "02 99 00 00 " + n + "\t06 00 00 00 " + n +
             "\talice" + n + "@orange.fr\t\r\n";
  }
  return lines;
}

// Weighs lines 1 and 2 of a list whose first two guardians are `a` and `b`, and `more` after.
PairEvidence WeighPair(const Guardian& a, const Guardian& b, const std::vector<Guardian>& more = {},
                       FoundBy found_by = FoundBy::kKey) {
  std::string list = kHeader + LineOf(a) + LineOf(b);
  for (const Guardian& g : more) list += LineOf(g);
  list += OtherHouseholds();
  const PastedLines lines(list);
  const ListEvidence evidence(lines, ReadColumns(lines));
  // Weighed as its lines come, then as a batch of pairs prepared weighs it: the same.
  const PairEvidence read = evidence.Weigh(1, 2, found_by);
  evidence.Prepare({1, 2});
  const PairEvidence prepared = evidence.Weigh(1, 2, found_by);
  EXPECT_EQ(read.verdict, prepared.verdict);
  EXPECT_EQ(read.score, prepared.score);
  EXPECT_EQ(read.signs.size(), prepared.signs.size());
  return prepared;
}

// Lines of a list where MARTIN and Marie are common: eight other MARTINs, eight other Maries.
std::vector<Guardian> CommonNames() {
  static const char* const kFirst[] = {"Paul", "Lucie", "Hugo", "Inès",
                                       "Noé",  "Rose",  "Yves", "Zoé"};
  static const char* const kSurnames[] = {"BLANC",  "CARON", "DUVAL", "FAURE",
                                          "GIRARD", "HENRY", "JOLY",  "LEGRAND"};
  std::vector<Guardian> common;
  for (int k = 0; k < 8; ++k) {
    common.push_back({"MARTIN", kFirst[k]});
    common.push_back({kSurnames[k], "Marie"});
  }
  return common;
}

const SignShown* SignOf(const PairEvidence& evidence, Sign sign) {
  for (const SignShown& shown : evidence.signs) {
    if (shown.sign == sign) return &shown;
  }
  return nullptr;
}

// kMissing is returned both for a sign listed as missing and for one that is not listed at all, so
// a test using this cannot tell the two apart.
Shows ShownBy(const PairEvidence& evidence, Sign sign) {
  for (const SignShown& shown : evidence.signs) {
    if (shown.sign == sign) return shown.shows;
  }
  return Shows::kMissing;
}

TEST(EvidenceTest, Verdicts) {
  const Guardian marie = {"MARTIN",
                          "Marie",
                          "Mme",
                          "Mère",
                          "12 rue de la Paix",
                          "35000",
                          "RENNES",
                          "02 99 12 34 56",
                          "06 12 34 56 78",
                          "marie.martin@free.fr"};
  struct Case {
    const char* name;
    Guardian a, b;
    std::vector<Guardian> more;
    Verdict verdict;
    std::optional<Reason> reason = std::nullopt;
    FoundBy found_by = FoundBy::kKey;
  } cases[] = {
      {"one person: the same mobile, typed another way, an e-mail changed",
       marie,
       {"MARTIN", "Marie", "MME", "Mère", "12, r. de la paix", "35000", "RENNES", "",
        "+33612345678", "mm35@orange.fr"},
       {},
       Verdict::kSame},
      {"one person: the same e-mail, Gmail's dots",
       {"MARTIN", "Marie", "", "", "", "", "", "", "", "marie.martin@gmail.com"},
       {"MARTIN", "Marie", "", "", "", "", "", "", "", "MarieMartin@gmail.com"},
       {},
       Verdict::kSame},
      {"namesakes of names common in the list: every contact differs",
       marie,
       {"MARTIN", "Marie", "Mme", "Mère", "3 bd Voltaire", "29000", "QUIMPER", "02 98 11 22 33",
        "07 11 22 33 44", "m.martin@laposte.net"},
       CommonNames(),
       Verdict::kDifferent,
       Reason::kContactsDiffer},
      {"names rare in the list, every contact differs: one person who moved, perhaps",
       {"BERNARDIN", "Apolline", "Mme", "Mère", "12 rue de la Paix", "35000", "RENNES",
        "02 99 12 34 56", "06 12 34 56 78", "apolline.b@free.fr"},
       {"BERNARDIN", "Apolline", "Mme", "Mère", "3 bd Voltaire", "29000", "QUIMPER",
        "02 98 11 22 33", "07 11 22 33 44", "a.bernardin@laposte.net"},
       CommonNames(),
       Verdict::kUnsure,
       Reason::kMayHaveMoved},
      {"namesakes of common names, but their children in the same classes: one who moved?",
       {"MARTIN", "Marie", "Mme", "Mère", "12 rue de la Paix", "35000", "RENNES", "",
        "06 12 34 56 78", "", "6A, 4B"},
       {"MARTIN", "Marie", "Mme", "Mère", "3 bd Voltaire", "29000", "QUIMPER", "", "07 11 22 33 44",
        "", "4B, 6A"},
       CommonNames(),
       Verdict::kUnsure,
       Reason::kBothWays},
      {"a slip in a woman's first name is no man's: one mobile, one address",
       {"SMITH", "Isabelle", "Mme", "", "12 rue de la Paix", "35000", "RENNES", "",
        "06 12 34 56 78"},
       {"SMITH", "Isabell", "Mme", "", "12 rue de la Paix", "35000", "RENNES", "",
        "06 12 34 56 78"},
       {},
       Verdict::kSame,
       Reason::kOwnContact,
       FoundBy::kWide},
      {"a mother and a father of one name and one home",
       {"PETIT", "Camille", "Mme", "Mère", "1 place de la Gare", "29200", "BREST", "02 98 00 11 22",
        "06 55 55 55 55"},
       {"PETIT", "Camille", "M.", "Père", "1 place de la Gare", "29200", "BREST", "02 98 00 11 22",
        "06 44 44 44 44"},
       {},
       Verdict::kDifferent},
      {"a couple's one mobile, a first name and its feminine",
       {"MARTIN", "Michel", "", "", "", "", "", "", "06 55 55 55 55"},
       {"MARTIN", "Michelle", "", "", "", "", "", "", "06 55 55 55 55"},
       {},
       Verdict::kDifferent},
      {"a shared mobile, but a woman and a man",
       {"PETIT", "Camille", "Mme", "", "", "", "", "", "06 55 55 55 55"},
       {"PETIT", "Camille", "", "Père", "", "", "", "", "06 55 55 55 55"},
       {},
       Verdict::kDifferent},
      {"a guardian who moved: a new address and home phone, her mobile given once",
       marie,
       {"MARTIN", "Marie", "Mme", "Mère", "45 av. Jean Jaurès", "56000", "VANNES",
        "02 97 00 00 01"},
       {},
       Verdict::kUnsure},
      {"signs both ways: one home, two mobiles",
       marie,
       {"MARTIN", "Marie", "Mme", "Mère", "12 rue de la Paix", "35000", "RENNES", "",
        "07 99 88 77 66"},
       {},
       Verdict::kUnsure},
      {"the household alone: one address and home phone, nothing personal given",
       {"MARTIN", "Marie", "", "", "12 rue de la Paix", "35000", "RENNES", "02 99 12 34 56"},
       {"MARTIN", "Marie", "", "", "12 RUE DE LA PAIX", "35000", "RENNES", "0299123456"},
       {},
       Verdict::kLikely},
      // The e-mail is the household's: the list shows it under Jean too.
      {"a household's e-mail is no person's",
       {"MARTIN", "Marie", "", "", "", "", "", "", "", "famille.martin@free.fr"},
       {"MARTIN", "Marie", "", "", "", "", "", "", "", "famille.martin@free.fr"},
       {{"MARTIN", "Jean", "", "", "", "", "", "", "", "famille.martin@free.fr"}},
       Verdict::kLikely},
      {"nothing to go on", {"MARTIN", "Marie"}, {"MARTIN", "Marie"}, {}, Verdict::kUnsure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PairEvidence evidence = WeighPair(c.a, c.b, c.more, c.found_by);
    EXPECT_EQ(evidence.verdict, c.verdict) << VerdictName(evidence.verdict);
    if (c.reason) {
      EXPECT_EQ(evidence.reason, *c.reason) << ReasonName(evidence.reason);
    }
  }
}

TEST(EvidenceTest, SignsAndTheirWeights) {
  const Guardian marie = {"MARTIN",
                          "Marie",
                          "Mme",
                          "Mère",
                          "12 rue de la Paix",
                          "35000",
                          "RENNES",
                          "02 99 12 34 56",
                          "06 12 34 56 78",
                          "famille@free.fr"};
  const Guardian jean = {"MARTIN",
                         "Jean",
                         "M.",
                         "Père",
                         "12 rue de la Paix",
                         "35000",
                         "RENNES",
                         "02 99 12 34 56",
                         "06 98 98 98 98",
                         "famille@free.fr"};
  const PairEvidence same = WeighPair(marie, marie, {jean});
  EXPECT_EQ(same.verdict, Verdict::kSame);
  // The household's three agreements are one sign: its strongest alone carries weight.
  int household_weighed = 0;
  for (const SignShown& sign : same.signs) {
    if (kWeights[static_cast<std::size_t>(sign.sign)].household) {
      EXPECT_EQ(sign.shows, Shows::kAgrees) << SignName(sign.sign);
      if (sign.weight != 0) ++household_weighed;
    }
  }
  EXPECT_EQ(household_weighed, 1);
  EXPECT_EQ(ShownBy(same, Sign::kFamilyEmail), Shows::kAgrees);
  EXPECT_EQ(ShownBy(same, Sign::kEmail), Shows::kMissing);
  // The most telling first; the score their sum.
  double sum = 0;
  for (std::size_t k = 0; k < same.signs.size(); ++k) {
    sum += same.signs[k].weight;
    if (k > 0 && same.signs[k].shows != Shows::kMissing) {
      EXPECT_GE(std::abs(same.signs[k - 1].weight), std::abs(same.signs[k].weight));
    }
  }
  EXPECT_DOUBLE_EQ(same.score, sum);
  ASSERT_NE(SignOf(same, Sign::kMobile), nullptr);
  EXPECT_EQ(SignOf(same, Sign::kMobile)->column, 8u);
  EXPECT_EQ(SignOf(same, Sign::kMobile)->kind, ColumnKind::kMobile);

  // A mobile carried by many lines tells less than one carried by the pair alone, and says
  // nothing of who the pair is.
  EXPECT_EQ(WeighPair({"MARTIN", "Marie", "", "", "", "", "", "", "06 00 00 00 00"},
                      {"MARTIN", "Marie", "", "", "", "", "", "", "06 00 00 00 00"},
                      std::vector<Guardian>(
                          6, {"AUTRE", "Personne", "", "", "", "", "", "", "06 00 00 00 00"}))
                .verdict,
            Verdict::kUnsure);
  const Guardian placeholder = {"MARTIN", "Marie", "", "", "", "", "", "", "06 00 00 00 00"};
  std::vector<Guardian> carriers(6,
                                 {"AUTRE", "Personne", "", "", "", "", "", "", "06 00 00 00 00"});
  const double rare = SignOf(WeighPair(marie, marie), Sign::kMobile)->weight;
  const PairEvidence common = WeighPair(placeholder, placeholder, carriers);
  ASSERT_NE(SignOf(common, Sign::kMobile), nullptr);
  EXPECT_GT(rare, SignOf(common, Sign::kMobile)->weight + 1);
  EXPECT_LE(rare, kMostBits);

  // Each difference that counts weighs log2(1 - m) of its kind.
  struct Apart {
    Guardian a, b;
    std::size_t differences;
  } aparts[] = {
      // mobile, e-mail, the household (by its address), civility; the relationship says a woman
      // and a man again, and is not counted twice
      {{"MARTIN", "Dominique", "Mme", "Mère", "3 rue Haute", "35000", "RENNES", "02 99 11 11 11",
        "06 11 11 11 11", "d1@free.fr"},
       {"MARTIN", "Dominique", "M.", "Père", "8 rue Basse", "35000", "RENNES", "02 99 22 22 22",
        "06 22 22 22 22", "d2@free.fr"},
       4},
      // first names of two sexes: their sign alone, no relationship read from another column
      {{"MARTIN", "Michelle"}, {"MARTIN", "Michel"}, 1},
      // a civility and a first name: the first name says it, counted once
      {{"MARTIN", "Michelle", "Mme"}, {"MARTIN", "Michel"}, 1},
      // a civility and a relationship: the relationship's column says it
      {{"MARTIN", "Camille", "Mme"}, {"MARTIN", "Camille", "", "Père"}, 1},
  };
  for (const Apart& apart : aparts) {
    SCOPED_TRACE(apart.a.first);
    std::size_t differences = 0;
    for (const SignShown& sign : WeighPair(apart.a, apart.b).signs) {
      // The surname's column holds no sex: only the names' own sign stands there.
      if (sign.column == 0) {
        EXPECT_EQ(sign.sign, Sign::kNames) << SignName(sign.sign);
      }
      if (sign.shows != Shows::kDiffers || sign.weight == 0) continue;  // a household's outweighed
      ++differences;
      EXPECT_DOUBLE_EQ(sign.weight, std::log2(1 - kWeights[static_cast<std::size_t>(sign.sign)].m))
          << SignName(sign.sign);
    }
    EXPECT_EQ(differences, apart.differences);
  }
}

// Fathers of households taking part in no pair: beside the mothers of OtherHouseholds, a civility
// or a relationship that agrees is worth about a bit.
std::vector<Guardian> Fathers() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (int k = 0; k < 40; ++k) {
      t.push_back("PERE" + std::to_string(10 + k));
      t.push_back("Marc" + std::to_string(10 + k));
      t.push_back("07 00 00 00 " + std::to_string(10 + k));
    }
    return t;
  }();
  std::vector<Guardian> fathers;
  for (int k = 0; k < 40; ++k) {
    fathers.push_back({texts[3 * k].c_str(), texts[3 * k + 1].c_str(), "M.", "Père", "", "", "", "",
                       texts[3 * k + 2].c_str()});
  }
  return fathers;
}

TEST(EvidenceTest, TheNamesWeighedByHowCommonTheyAre) {
  // The list: the pair, 16 lines of CommonNames, 40 of OtherHouseholds.
  const double lines = 2 + 16 + 40;
  const auto names_weight = [](const PairEvidence& evidence) {
    for (const SignShown& sign : evidence.signs) {
      if (sign.sign == Sign::kNames) return sign.weight;
    }
    return -100.0;
  };
  const Guardian marie = {"MARTIN", "Marie"}, apolline = {"BERNARDIN", "Apolline"};
  // Eight other MARTINs and eight other Maries; no other BERNARDIN nor Apolline.
  EXPECT_NEAR(names_weight(WeighPair(marie, marie, CommonNames())), std::log2(0.05 * lines / 81),
              1e-9);
  EXPECT_NEAR(names_weight(WeighPair(apolline, apolline, CommonNames())),
              std::log2(0.05 * lines / 1), 1e-9);
  // The more common side of each name, where a slip makes one rarer: MARTIN, on one line of the
  // pair and eight others, then Marie on both and eight others.
  EXPECT_NEAR(names_weight(WeighPair(marie, {"MARTINN", "Marie"}, CommonNames(), FoundBy::kWide)),
              std::log2(0.05 * lines / (8 * 9)), 1e-9);

  struct Case {
    const char* name;
    Guardian a, b;
    std::vector<Guardian> more;
    Verdict verdict;
    Reason reason;
  } cases[] = {
      // The names and every contact differing make two people at 8.7 bits against; the civility
      // and the relationship agreeing, which the same first names say already, would make it 6.8.
      {"namesakes of a common surname: a civility that agrees adds nothing",
       {"MARTIN", "Apolline", "Mme", "Mère", "12 rue de la Paix", "35000", "RENNES", "",
        "06 12 34 56 78", "a.martin@free.fr"},
       {"MARTIN", "Apolline", "Mme", "Mère", "3 bd Voltaire", "29000", "QUIMPER", "",
        "07 11 22 33 44", "apo@laposte.net"},
       [] {
         std::vector<Guardian> more = CommonNames();
         for (const Guardian& father : Fathers()) more.push_back(father);
         return more;
       }(),
       Verdict::kDifferent,
       Reason::kContactsDiffer},
      // One building's address, too many lines' to tell: the household neither agrees nor
      // differs, though the home phones differ.
      {"namesakes in one building of flats",
       {"MARTIN", "Marie", "", "", "1 place de la Gare", "35000", "RENNES", "02 99 00 00 01",
        "06 12 34 56 78"},
       {"MARTIN", "Marie", "", "", "1 place de la Gare", "35000", "RENNES", "02 99 00 00 02",
        "07 11 22 33 44"},
       [] {
         std::vector<Guardian> more = CommonNames();
         for (int k = 0; k < 12; ++k) {
           more.push_back({"VOISIN", "Paul", "", "", "1 place de la Gare", "35000", "RENNES"});
         }
         return more;
       }(),
       Verdict::kUnsure,
       Reason::kBothWays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PairEvidence evidence = WeighPair(c.a, c.b, c.more);
    EXPECT_EQ(evidence.verdict, c.verdict) << VerdictName(evidence.verdict);
    EXPECT_EQ(evidence.reason, c.reason) << ReasonName(evidence.reason);
  }

  // A birth name and a married name are a woman's: never said of a man.
  const Guardian paul = {"DUPONT-MARTIN", "Paul", "M.", "", "", "", "", "", "06 12 34 56 78"};
  const Guardian sophie = {"DUPONT-MARTIN", "Sophie", "Mme", "", "", "", "", "", "06 12 34 56 78"};
  EXPECT_FALSE(WeighPair(paul, {"MARTIN", "Paul", "M.", "", "", "", "", "", "06 12 34 56 78"}, {},
                         FoundBy::kContact)
                   .birth_and_married);
  EXPECT_TRUE(WeighPair(sophie, {"MARTIN", "Sophie", "", "", "", "", "", "", "06 12 34 56 78"}, {},
                        FoundBy::kContact)
                  .birth_and_married);
}

TEST(EvidenceTest, AValueTheSampleDidNotSee) {
  // A list longer than the sample is counted on every third line, each count taken three times.
  // A value on lines the sample skips is carried by the pair's two lines alone; the e-mails of the
  // lines it counts (one in four of them) make the lines with an e-mail.
  constexpr std::size_t kRows = 33'768;
  // The division rounds up to the sampling step. The rows below are laid out for a step of 3, so a
  // new kCountedLines must come with a new kRows; the assertion stops the test if they disagree.
  ASSERT_EQ((kRows + ListEvidence::kCountedLines - 1) / ListEvidence::kCountedLines, 3u);
  std::string list = kHeader;
  std::size_t counted_emails = 0;
  for (std::size_t row = 1; row <= kRows; ++row) {
    // The sample takes rows 1, 4, 7 and so on, those where row % 3 is 1. Rows 2 and 3 both fall
    // between the first two, so the pair's e-mail is never counted.
    const bool pair = row == 2 || row == 3;
    const std::string number = std::to_string(row);
    char mobile[16];
    // Padding to eight digits after 06 gives a ten-digit number, different on each row: row 1 has
    // 0600000001. With its terminator it takes 11 of the 16 bytes.
    std::snprintf(mobile, sizeof mobile, "06%08zu", row);
    if (pair) {
      list += "PAIRE\tMarie";
    } else {
      list.append("NOM").append(number).append("\tPrenom").append(number);
    }
    // Seven TABs lead from the first name in column 1 to the mobile in column 8, leaving the
    // columns between them empty.
    list.append("\t\t\t\t\t\t\t").append(mobile).append("\t");
    if (pair) {
      list += "paire@orange.fr";
    } else if (row % 3 != 1 || (row - 1) / 3 % 4 == 0) {
      // Every skipped row has an e-mail, but among the counted ones just rows 1, 13, 25 and so on
      // do. The sample's estimate thus falls well short of the true number, which shows that the
      // weight rests on the sample.
      list.append("u").append(number).append("@orange.fr");
      if (row % 3 == 1) ++counted_emails;
    }
    list += "\r\n";
  }
  const PastedLines lines(list);
  const ListEvidence evidence(lines, ReadColumns(lines));
  evidence.Prepare({2, 3});
  const PairEvidence pair = evidence.Weigh(2, 3);
  // Of the 11,256 counted rows, 2,814 have an e-mail; times the step of 3, that makes 8,442.
  // Shared by the pair's two lines, the weight is log2(m * 4221), between 11 and 12.1 bits for an
  // m between 0.5 and 1.
  const double with = 3.0 * static_cast<double>(counted_emails);
  const double expected =
      std::min(std::log2(kWeights[static_cast<std::size_t>(Sign::kEmail)].m * with / 2), kMostBits);
  ASSERT_LT(expected, kMostBits);  // the weight is not the most an agreement counts
  // Without this flag the loop would pass unnoticed if the e-mail were not among the signs at all.
  bool weighed = false;
  for (const SignShown& sign : pair.signs) {
    if (sign.sign != Sign::kEmail) continue;
    weighed = true;
    EXPECT_EQ(sign.shows, Shows::kAgrees);
    EXPECT_NEAR(sign.weight, expected, 1e-4);
  }
  EXPECT_TRUE(weighed);
}

TEST(EvidenceTest, BirthNameAndMarriedName) {
  const Guardian leroy = {"LEROY", "Sophie", "Mme", "Mère",          "12 rue de la Paix",
                          "35000", "RENNES", "",    "06 12 34 56 78"};
  const Guardian martin = {"MARTIN", "Sophie", "Mme", "Mère",          "3 bd Voltaire",
                           "35000",  "RENNES", "",    "06 12 34 56 78"};
  const Guardian husband = {"MARTIN", "Paul",   "M.", "Père",          "12 rue de la Paix",
                            "35000",  "RENNES", "",   "06 99 99 99 99"};
  const Guardian joined = {"DUPONT-MARTIN", "Sophie", "Mme", "Mère", "", "", "", "",
                           "06 12 34 56 78"};
  const Guardian spouse_name = {"DUPONT épouse MARTIN", "Sophie", "Mme", "", "", "", "", "",
                                "06 12 34 56 78"};
  EXPECT_TRUE(WeighPair(leroy, martin, {husband}, FoundBy::kContact).birth_and_married);
  EXPECT_FALSE(WeighPair(leroy, martin, {}, FoundBy::kContact).birth_and_married);
  // The other guardian's home may be told by the home phone alone, and his surname typed otherwise
  // (a space after it); the same street in another town is another home.
  Guardian at_home = leroy;
  at_home.home = "02 99 12 34 56";
  const Guardian by_phone = {"MARTIN ",        "Paul",          "M.", "Père", "", "", "",
                             "02.99.12.34.56", "06 99 99 99 99"};
  const Guardian elsewhere = {"MARTIN", "Paul",  "M.", "Père",          "12 rue de la Paix",
                              "29200",  "BREST", "",   "06 99 99 99 99"};
  EXPECT_TRUE(WeighPair(at_home, martin, {by_phone}, FoundBy::kContact).birth_and_married);
  EXPECT_FALSE(WeighPair(leroy, martin, {by_phone}, FoundBy::kContact).birth_and_married);
  EXPECT_FALSE(WeighPair(at_home, martin, {elsewhere}, FoundBy::kContact).birth_and_married);
  // Nor is a guardian of another surname at her address her married name.
  const Guardian other_name = {"DURAND", "Paul",   "M.", "Père",          "12 rue de la Paix",
                               "35000",  "RENNES", "",   "06 98 98 98 98"};
  EXPECT_FALSE(WeighPair(leroy, martin, {other_name}, FoundBy::kContact).birth_and_married);
  EXPECT_TRUE(WeighPair(joined, martin, {}, FoundBy::kContact).birth_and_married);
  EXPECT_TRUE(WeighPair(spouse_name, martin, {}, FoundBy::kContact).birth_and_married);
  // Only a pair found by contact is looked at so.
  EXPECT_FALSE(WeighPair(joined, martin, {}, FoundBy::kKey).birth_and_married);
  EXPECT_EQ(WeighPair(leroy, martin, {husband}, FoundBy::kContact).verdict, Verdict::kSame);

  EXPECT_TRUE(SurnameHoldsTheOther("DUPONT-MARTIN", "Martin"));
  EXPECT_TRUE(SurnameHoldsTheOther("MARTIN", "MARTIN DUPONT"));
  EXPECT_FALSE(SurnameHoldsTheOther("MARTINEZ", "MARTIN"));
  EXPECT_FALSE(SurnameHoldsTheOther("MARTIN", "MARTIN"));
  EXPECT_FALSE(SurnameHoldsTheOther("", "MARTIN"));
}

TEST(EvidenceTest, AListWithoutContactColumns) {
  const std::string list =
      "Nom\tPrénom\tRemarque\r\nMARTIN\tMarie\tà rappeler\r\nMARTIN\tMarie\tvu\r\n";
  const PastedLines lines(list);
  const ListEvidence evidence(lines, ReadColumns(lines));
  EXPECT_FALSE(evidence.weighable());
  const PairEvidence weighed = evidence.Weigh(1, 2);
  EXPECT_EQ(weighed.verdict, Verdict::kUnsure);
  EXPECT_TRUE(weighed.signs.empty());
}

// A cell's contact is the same whichever way its number is written, and a French number's kind is
// the number's own, whatever its column: the ten digits alone or in pairs are read apart from the
// other forms.
TEST(EvidenceTest, ContactOfACell) {
  // `same_as` may be null just where `sign` is empty, since it is read only once a contact has
  // been found.
  struct Case {
    const char* cell;
    ColumnKind column;
    std::optional<Sign> sign;  // none: no contact
    const char* same_as;       // a cell read in the same column to the same contact
  };
  const Case cases[] = {
      {"0612345678", ColumnKind::kPhone, Sign::kMobile, "+33 6 12 34 56 78"},
      {"0712345678", ColumnKind::kPhone, Sign::kMobile, "07.12.34.56.78"},
      {"0299123456", ColumnKind::kMobile, Sign::kPhone, "02 99 12 34 56"},
      {"0692123456", ColumnKind::kPhone, Sign::kMobile, "+262 692 12 34 56"},
      {"0612345678", ColumnKind::kEmail, Sign::kMobile, "612345678"},
      {"06 12 34 56 78", ColumnKind::kPhone, Sign::kMobile, "06/12/34/56/78"},
      {"02-99-12-34-56", ColumnKind::kMobile, Sign::kPhone, "0299123456"},
      {"0012345678", ColumnKind::kMobile, std::nullopt, nullptr},  // no number starts 00
      {"00 12 34 56 78", ColumnKind::kMobile, std::nullopt, nullptr},
      {"06x12x34x56x78", ColumnKind::kMobile, std::nullopt, nullptr},
      {"061234567a", ColumnKind::kMobile, std::nullopt, nullptr},
      {"+441234567890", ColumnKind::kMobile, Sign::kMobile, "00441234567890"},  // by its column
      {"+441234567890", ColumnKind::kPhone, Sign::kPhone, "00 44 1234 567890"},
      {"Marie.Dupont@Orange.fr", ColumnKind::kMobile, Sign::kEmail, "marie.dupont@orange.fr"},
  };
  // One buffer serves all the calls. The first contact is still compared after the second call has
  // been given the same buffer, so its sign and hash must not depend on what the buffer holds.
  std::string scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const std::optional<Contact> contact = ReadContact(c.cell, c.column, scratch);
    ASSERT_EQ(contact.has_value(), c.sign.has_value());
    // Must come before same_as is used, which is null in the cases without a contact.
    if (!contact) continue;
    EXPECT_EQ(contact->sign, *c.sign);
    const std::optional<Contact> same = ReadContact(c.same_as, c.column, scratch);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->sign, contact->sign);
    EXPECT_EQ(same->hash, contact->hash);
  }
}

TEST(EvidenceTest, Words) {
  EXPECT_EQ(VerdictWords(Verdict::kSame), "même personne");
  EXPECT_EQ(VerdictWords(Verdict::kLikely), "probablement la même");
  EXPECT_EQ(VerdictWords(Verdict::kUnsure), "à vérifier");
  EXPECT_EQ(VerdictWords(Verdict::kDifferent), "sans doute deux personnes");
  // The bounds keep the weight of a difference, log2(1 - m), meaningful: an m of 1 would make it
  // minus infinity, so that a single difference would outweigh everything else, and above 0.5 each
  // difference costs more than one bit.
  for (const SignWeight& weight : kWeights) {
    EXPECT_GT(weight.m, 0.5);
    EXPECT_LT(weight.m, 1);
    EXPECT_FALSE(weight.reason.empty());
  }
}

}  // namespace
}  // namespace durorudi
