/*
 * Runs the search that pairs guardians by a shared contact or address, and checks the pairs of
 * line numbers it returns and its count of contacts set aside. Two tables give it small lists, one
 * about mobiles and e-mails, the other about addresses. A third test draws random lists and
 * compares the search with PlainContactPairs, which applies the same rules by nested loops. A
 * change to the pairing rules therefore has to be made in that function too, or the two will
 * disagree.
 */
#include "finder/contact_search.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "finder/contact_values.h"
#include "finder/evidence.h"
#include "finder/name_key.h"
#include "finder/name_shapes.h"
#include "finder/person_rules.h"
#include "finder/wide_key.h"

namespace durorudi {
namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Keeps the two line numbers of each pair and drops how it was found. The order is the search's
// own, so comparing the result with a table also checks that order.
Pairs PairsOf(const ContactSearch& search) {
  Pairs pairs;
  for (const FoundPair& pair : search.pairs()) pairs.emplace_back(pair.first, pair.second);
  return pairs;
}

// Seven columns. Each row below must carry its empty cells' TABs, or a mobile would slide under
// another title and the case would test something else.
constexpr const char* kHeader =
    "Nom\tPrénom\tCivilité\tAdresse\tTél. domicile\tPortable\tCourriel\r\n";

// Several cases differ by one fact, to pin a limit. Four lines with one mobile and four surnames
// give all six pairs; a fifth such line turns that into no pair and one shared contact. Five lines
// are still paired when their names fit one person: the guardian entered in five shapes gives six
// of the ten possible pairs and no shared contact.
TEST(ContactSearchTest, PairsByAContactOfOnePerson) {
  struct Case {
    const char* name;
    std::string lines;  // after the header
    Pairs pairs;
    // Left out by the cases where no contact is set aside, so those check that the count stays at
    // zero.
    std::size_t shared = 0;
  } cases[] = {
      {"a mother under her birth name and her married name, one mobile",
       "LEROY\tSophie\tMme\t12 rue de la Paix\t\t06 12 34 56 78\t\r\n"
       "MARTIN\tPaul\tM.\t12 rue de la Paix\t\t06 99 99 99 99\t\r\n"
       "MARTIN\tSophie\tMme\t12 rue de la Paix\t\t+33 6 12 34 56 78\t\r\n",
       {{1, 3}}},
      {"one e-mail, the first names one slip apart",
       "DUPONT-MARTIN\tNathalie\t\t\t\t\tnath.m@free.fr\r\n"
       "MARTIN\tNatalie\t\t\t\t\tNATH.M@free.fr\r\n",
       {{1, 2}}},
      {"a mobile typed into the home phone's column",
       "LEROY\tSophie\t\t\t06 12 34 56 78\t\t\r\n"
       "MARTIN\tSophie\t\t\t\t06 12 34 56 78\t\r\n",
       {{1, 2}}},
      {"spouses share the address, the home phone and the household's e-mail: never a pair",
       "MARTIN\tPaul\tM.\t12 rue de la Paix\t02 99 12 34 56\t06 99 99 99 99\tfamille@free.fr\r\n"
       "MARTIN\tSophie\tMme\t12 rue de la Paix\t02 99 12 34 56\t06 12 34 56 "
       "78\tfamille@free.fr\r\n",
       {}},
      {"an e-mail under two first names is a household's, and pairs nothing",
       "LEROY\tSophie\t\t\t\t\tfamille@free.fr\r\n"
       "MARTIN\tPaul\t\t\t\t\tfamille@free.fr\r\n"
       "MARTIN\tSophie\t\t\t\t\tfamille@free.fr\r\n",
       {}},
      {"first names that do not meet",
       "LEROY\tSophie\t\t\t\t06 12 34 56 78\t\r\n"
       "MARTIN\tJeanne\t\t\t\t06 12 34 56 78\t\r\n",
       {}},
      {"a woman and a man",
       "LEROY\tCamille\tMme\t\t\t06 12 34 56 78\t\r\n"
       "MARTIN\tCamille\tM.\t\t\t06 12 34 56 78\t\r\n",
       {}},
      {"a couple's one mobile: a first name and its feminine",
       "LEROY\tMichelle\t\t\t\t06 12 34 56 78\t\r\n"
       "MARTIN\tMichel\t\t\t\t06 12 34 56 78\t\r\n",
       {}},
      {"the names' own pairs are theirs",
       "MARTIN\tSophie\t\t\t\t06 12 34 56 78\t\r\n"
       "MARTINN\tSophie\t\t\t\t06 12 34 56 78\t\r\n"
       "MARTIN\tSophie\t\t\t\t06 12 34 56 78\t\r\n",
       {}},
      {"a home phone is no person's",
       "LEROY\tSophie\t\t\t02 99 12 34 56\t\t\r\n"
       "MARTIN\tSophie\t\t\t02 99 12 34 56\t\t\r\n",
       {}},
      {"a number five lines carry is set aside and counted",
       "A\tSophie\t\t\t\t06 00 00 00 00\t\r\n"
       "B\tSophie\t\t\t\t06 00 00 00 00\t\r\n"
       "C\tSophie\t\t\t\t06 00 00 00 00\t\r\n"
       "D\tSophie\t\t\t\t06 00 00 00 00\t\r\n"
       "E\tSophie\t\t\t\t06 00 00 00 00\t\r\n",
       {},
       1},
      {"four lines are a person's entries still",
       "AUBERT\tSophie\t\t\t\t06 00 00 00 00\t\r\n"
       "BLANC\tSophie\t\t\t\t06 00 00 00 00\t\r\n"
       "CARON\tSophie\t\t\t\t06 00 00 00 00\t\r\n"
       "DENIS\tSophie\t\t\t\t06 00 00 00 00\t\r\n",
       {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}},
      // The shapes the names' keys miss, where a contact of one person agrees.
      {"names swapped, one mobile",
       "MARTIN\tJulie\t\t\t\t06 12 34 56 78\t\r\n"
       "JULIE\tMartin\t\t\t\t06 12 34 56 78\t\r\n",
       {{1, 2}}},
      {"an initial, one e-mail",
       "DUPONT\tJ.\t\t\t\t\tjdupont@free.fr\r\n"
       "DUPONT\tJean\t\t\t\t\tjdupont@free.fr\r\n",
       {{1, 2}}},
      {"both names in one cell, one mobile",
       "DUPONT Jean\t\t\t\t\t06 12 34 56 78\t\r\n"
       "DUPONT\tJean\t\t\t\t06 12 34 56 78\t\r\n",
       {{1, 2}}},
      {"no first names, one mobile",
       "DUPONT\t\t\t\t\t06 12 34 56 78\t\r\n"
       "DUPONT\tJean\t\t\t\t06 12 34 56 78\t\r\n",
       {{1, 2}}},
      {"a slip in each name, one mobile",
       "BERNARDIN\tAmandine\t\t\t\t06 12 34 56 78\t\r\n"
       "BERNADRIN\tAmadine\t\t\t\t06 12 34 56 78\t\r\n",
       {{1, 2}}},
      {"a slip in a short first name, one mobile",
       "DUPONT\tPaul\t\t\t\t06 12 34 56 78\t\r\n"
       "DUPONT\tPual\t\t\t\t06 12 34 56 78\t\r\n",
       {{1, 2}}},
      {"swapped names read no sex from the surname now in the first names' column",
       "MICHEL\tJulie\tMme\t\t\t06 12 34 56 78\t\r\n"
       "JULIE\tMichel\t\t\t\t06 12 34 56 78\t\r\n",
       {{1, 2}}},
      // Near misses that stay apart.
      {"a mother and her daughter, one mobile",
       "DUPONT\tMarie\t\t\t\t06 12 34 56 78\t\r\n"
       "DUPONT\tJulie\t\t\t\t06 12 34 56 78\t\r\n",
       {}},
      {"Jean and Jeanne, one mobile",
       "DUPONT\tJean\t\t\t\t06 12 34 56 78\t\r\n"
       "DUPONTE\tJeanne\t\t\t\t06 12 34 56 78\t\r\n",
       {}},
      {"an initial of a woman and a man",
       "DUPONT\tJ.\tMme\t\t\t06 12 34 56 78\t\r\n"
       "DUPONT\tJean\tM.\t\t\t06 12 34 56 78\t\r\n",
       {}},
      {"a placeholder mobile on the lines of different people",
       "AUBERT\tPaul\t\t\t\t06 00 00 00 00\t\r\n"
       "BLANC\tJulie\t\t\t\t06 00 00 00 00\t\r\n"
       "CARON\tMarc\t\t\t\t06 00 00 00 00\t\r\n"
       "DENIS\tAnne\t\t\t\t06 00 00 00 00\t\r\n"
       "ETIENNE\tLuc\t\t\t\t06 00 00 00 00\t\r\n"
       "FAURE\tJean\t\t\t\t06 00 00 00 00\t\r\n",
       {},
       1},
      {"a guardian entered five times in as many shapes: the mobile is hers",
       "DUPONT\tJulie\t\t\t\t06 12 34 56 78\t\r\n"
       "JULIE\tDupont\t\t\t\t06 12 34 56 78\t\r\n"
       "DUPONT\tJ.\t\t\t\t06 12 34 56 78\t\r\n"
       "DUPONT Julie\t\t\t\t\t06 12 34 56 78\t\r\n"
       "DUPOND\tJuile\t\t\t\t06 12 34 56 78\t\r\n",
       {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 4}, {3, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string list = kHeader + c.lines;
    const PastedLines lines(list);
    const ContactSearch search(lines, ReadColumns(lines));
    EXPECT_EQ(PairsOf(search), c.pairs);
    EXPECT_EQ(search.shared_contacts(), c.shared);
  }
}

// The Portable cells are empty in each case, so a pair can come from the address alone. The
// address pairs less than a mobile does: MARTIN Julie and JULIE Martin are a pair in the table
// above by their mobile, and none here.
TEST(ContactSearchTest, PairsBySlipsAtOneAddress) {
  // The postcode has a column of its own because it is part of what makes two addresses one: the
  // same street under 35000 and under 29000 must not pair.
  const std::string header = "Nom\tPrénom\tCivilité\tAdresse\tCode postal\tPortable\r\n";
  struct Case {
    const char* name;
    std::string lines;  // after the header
    Pairs pairs;
  } cases[] = {
      {"a slip in each name, one address typed again",
       "BERNARDIN\tAmandine\t\t12 rue de la Paix\t35000\t\r\n"
       "BERNADRIN\tAmadine\t\t12 RUE DE LA PAIX\t35000\t\r\n",
       {{1, 2}}},
      {"a slip in a short first name, one address",
       "DUPONT\tPaul\t\t12 rue de la Paix\t35000\t\r\n"
       "DUPONT\tPual\t\t12 rue de la Paix\t35000\t\r\n",
       {{1, 2}}},
      {"the address of another town is another",
       "DUPONT\tPaul\t\t12 rue de la Paix\t35000\t\r\n"
       "DUPONT\tPual\t\t12 rue de la Paix\t29000\t\r\n",
       {}},
      {"spouses at one address: Jean and Jeanne",
       "DUPONT\tJean\t\t12 rue de la Paix\t35000\t\r\n"
       "DUPONTE\tJeanne\t\t12 rue de la Paix\t35000\t\r\n",
       {}},
      {"spouses at one address: two first names",
       "DUPONT\tMarc\tM.\t12 rue de la Paix\t35000\t\r\n"
       "DUPONT\tJulie\tMme\t12 rue de la Paix\t35000\t\r\n",
       {}},
      {"two surnames of one first name at one address: no slip, no pair",
       "LEROY\tSophie\t\t12 rue de la Paix\t35000\t\r\n"
       "MARTIN\tSophie\t\t12 rue de la Paix\t35000\t\r\n",
       {}},
      {"an address pairs no other shape: swapped names are the names' own",
       "MARTIN\tJulie\t\t12 rue de la Paix\t35000\t\r\n"
       "JULIE\tMartin\t\t12 rue de la Paix\t35000\t\r\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string list = header + c.lines;
    const PastedLines lines(list);
    const ContactSearch search(lines, ReadColumns(lines));
    EXPECT_EQ(PairsOf(search), c.pairs);
    // The pair must also say that the address found it, which PairsOf does not show.
    for (const FoundPair& pair : search.pairs()) EXPECT_EQ(pair.found_by, FoundBy::kAddress);
  }
}

// The search by a plain loop over every contact's lines and every two of them, beside the search's
// buckets and sieves; one pair told by the rules the search is built on.
Pairs PlainContactPairs(const PastedLines& lines, const ListColumns& columns, std::size_t& shared) {
  // The key is a mobile's digits or an e-mail with '@' put before it. The prefix keeps the two
  // apart in one map and is tested further down to tell an e-mail. Rows are added in rising order,
  // which later makes the first of a pair the smaller.
  std::map<std::string, std::vector<std::size_t>> carriers;  // a contact, and its lines
  for (std::size_t row = 1; row < lines.size(); ++row) {
    std::set<std::string> mine;
    std::size_t column = 0;
    for (std::string_view rest = lines[row];; ++column) {
      const std::size_t tab = rest.find('\t');
      const std::string_view cell = rest.substr(0, tab);
      // The positions are fixed: column 2 is the mobile, column 3 the e-mail, as in the lists of
      // the random test. On a list laid out otherwise this function would read the wrong cells,
      // even though it is given the columns.
      if (column == 2) {
        // A landline is dropped here, since a home phone is no sign of one person.
        if (const auto phone = ReadPhone(cell); phone && phone->mobile) mine.insert(phone->digits);
      } else if (column == 3) {
        if (const auto email = ReadEmail(cell)) mine.insert("@" + *email);
      }
      // This must come before the step past the TAB: npos + 1 wraps to 0, nothing would be
      // removed, and the loop would read the last cell for ever.
      if (tab == std::string_view::npos) break;
      rest.remove_prefix(tab + 1);
    }
    for (const std::string& contact : mine) carriers[contact].push_back(row);
  }
  // Two rows may share both a mobile and an e-mail and so be met twice; the set keeps them once.
  // It also sorts by first row, then second, the order expected of the search.
  std::set<std::pair<std::uint32_t, std::uint32_t>> pairs;
  shared = 0;
  for (const auto& [contact, rows] : carriers) {
    if (rows.size() < 2) continue;
    // Above kSharedContact lines a contact is presumed to be many people's, unless there are at
    // most kOnePersonLines of them and their names fit one person.
    if (rows.size() > kSharedContact) {
      bool one_person = rows.size() <= kOnePersonLines;
      for (const std::size_t row : rows) {
        // Each line is compared with the first carrier only, not with the others. Differing
        // surnames count against one person here, though they do not prevent a pair when few lines
        // share the contact.
        const NameRelation relation = RelateNames(lines[rows[0]], lines[row]);
        one_person = one_person && relation != NameRelation::kOther &&
                     relation != NameRelation::kSurnamesDiffer;
      }
      if (!one_person) {
        ++shared;
        continue;
      }
    }
    bool household = false;
    for (const std::size_t x : rows) {
      for (const std::size_t y : rows)
        household = household || SharedByTwoPeople(lines[x], lines[y]);
    }
    // Only an e-mail is dropped whole. With LEROY Sophie, MARTIN Paul and MARTIN Sophie on one
    // e-mail, Paul makes it a household's, so the two Sophies are not paired either. A mobile goes
    // on, and each two of its lines are judged by themselves.
    if (contact.front() == '@' && household) continue;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (std::size_t j = i + 1; j < rows.size(); ++j) {
        const std::string_view a = lines[rows[i]], b = lines[rows[j]];
        const NameRow ka = KeyedRow(a), kb = KeyedRow(b);
        const WideRow wa = WideKeyedRow(a), wb = WideKeyedRow(b);
        // Rows whose names' keys already meet belong to the search by names and would otherwise be
        // reported twice. Equal keys count only with a surname, so two rows without one are not
        // taken for a pair of that search.
        if ((!ka.Surname.empty() && ka == kb) || WideKeysMeet(wa, wb)) continue;
        const NameRelation relation = RelateNames(a, b);
        if (relation == NameRelation::kOther) continue;
        SexSigns x = ReadRowSigns(a, columns).sexes, y = ReadRowSigns(b, columns).sexes;
        // In swapped names the first names' column holds a surname. For MICHEL Julie, Mme, and
        // JULIE Michel, the second row would read as a man's and clash with the Mme. Both
        // first-name signs are cleared, and the other signs still count.
        if (!FirstNamesInPlace(relation)) x.first_names = y.first_names = Sex::kUnknown;
        if (AWomanAndAMan(x, y)) continue;
        pairs.emplace(rows[i], rows[j]);
      }
    }
  }
  return Pairs(pairs.begin(), pairs.end());
}

TEST(ContactSearchTest, AsAPlainLoopFindsThem) {
  // Few names, few contacts: lines share them often, and in every way.
  constexpr const char* kSurnames[] = {"MARTIN", "LEROY", "DUPONT", "PETIT", "DURAND", "MOREAU"};
  constexpr const char* kFirst[] = {"Sophie", "Sophia", "Marie", "Jean", "Camille", "Céline"};
  // The seed is fixed, so a round that fails, named by the trace, fails again when the same build
  // is run again.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    std::string list = "Nom\tPrénom\tPortable\tCourriel\r\n";
    // From 2 to 41 rows. About two in three carry one of eight mobiles and half carry one of eight
    // e-mails, so the longer lists can bring a contact past the limit for sharing as well as below
    // it.
    const std::size_t rows = 2 + random() % 40;
    for (std::size_t k = 0; k < rows; ++k) {
      list += std::string(kSurnames[random() % 6]) + "\t" + kFirst[random() % 6] + "\t";
      if (random() % 3 != 0) list += "06 00 00 00 0" + std::to_string(random() % 8);
      // Written whether or not a mobile was, so that the e-mail stays in column 3.
      list += "\t";
      if (random() % 2 != 0) list += "p" + std::to_string(random() % 8) + "@free.fr";
      list += "\r\n";
    }
    const PastedLines lines(list);
    const ListColumns columns = ReadColumns(lines);
    // The work is done in one part and in three, and both must give the same pairs and the same
    // count.
    for (const std::size_t parts : {1, 3}) {
      const ContactSearch search(lines, columns, parts);
      std::size_t shared = 0;
      // The plain loop fills `shared` during this check, so the comparison of the counts has to
      // come after it.
      EXPECT_EQ(PairsOf(search), PlainContactPairs(lines, columns, shared));
      EXPECT_EQ(search.shared_contacts(), shared);
    }
  }
}

}  // namespace
}  // namespace durorudi
