#include "finder/name_shapes.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "finder/pasted_lines.h"

namespace durorudi {
namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

TEST(NameShapesTest, RelateNames) {
  using R = NameRelation;
  struct Case {
    const char* a;
    const char* b;
    NameRelation relation;
  } cases[] = {
      {"MARTIN\tJulie\t6A", "MARTIN\tJulie\t5B", R::kSame},
      {"DUPONT\tJean", "DUPOND\tJean", R::kKey},
      {"DUPONT\tHélène", "Dupont\tHELENE", R::kKey},
      // slips: in a long name, a short first name, each name
      {"BERNARDIN\tApolline", "BERNADIN\tApolline", R::kSlip},
      {"SMITH\tLéa", "SMITH\tLia", R::kSlip},
      {"SMITH\tPaul", "SMITH\tPual", R::kSlip},
      {"BERNARDIN\tApolline", "BERANRDIN\tAppoline", R::kSlip},
      {"LAMBERT\tLéa", "LANBERT\tLia", R::kSlip},
      // swapped, in any case, an accent or not
      {"MARTIN\tJulie", "JULIE\tMartin", R::kSwapped},
      {"MARTIN\tJulie", "Julie\tMARTIN", R::kSwapped},
      {"DA SILVA\tHélène", "HELENE\tDa Silva", R::kSwapped},
      // an initial for the first names
      {"DUPONT\tJ.", "DUPONT\tJean", R::kInitial},
      {"DUPONT\tj", "Dupont\tJean-Pierre", R::kInitial},
      {"DUPONT\tJ.\tMme", "DUPONT\tJulie\tMme", R::kInitial},
      // both names in the surname's cell, the first names' cell empty
      {"DUPONT Jean\t\t06 12 34 56 78", "DUPONT\tJean\t06 12 34 56 78", R::kJoined},
      {"Jean DUPONT\t\t", "DUPONT\tJean\t", R::kJoined},
      {"DE LA FONTAINE Marie-Claire\t", "DE LA FONTAINE\tMarie-Claire", R::kJoined},
      // no first names on one side
      {"DUPONT\t\t06 12 34 56 78", "DUPONT\tJean\t06 12 34 56 78", R::kMissing},
      // the first names alone meet
      {"LEROY\tSophie", "MARTIN\tSophie", R::kSurnamesDiffer},
      {"LEROY\tNathalie", "MARTIN\tNatalie", R::kSurnamesDiffer},
      // near misses: two people
      {"DUPONT\tJean", "DUPONT\tJacques", R::kOther},
      {"DUPONT\tMarie", "DUPONT\tJulie", R::kOther},
      {"DUPONT\tJ.", "DUPONT\tMarie", R::kOther},
      {"DUPONT\tJ. P.", "DUPONT\tJean", R::kOther},
      {"MARTIN\tJulie", "JULIEN\tMartine", R::kOther},
      {"DUPONT Jean\t\t", "DUPONT\tJacques", R::kOther},
      {"DUPONT\t\t", "MARTIN\tJean", R::kOther},
      {"AB\tCD", "XY\tEF", R::kOther},
      {"DUPONT\tAl", "DUPONT\tBo", R::kOther},  // keys of one letter slip into any other
      {"DUPONT\tJean", "DUPONT-MARTIN\t\t", R::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    // Every rule from both sides.
    EXPECT_EQ(RelateNames(c.a, c.b), c.relation) << NameRelationName(RelateNames(c.a, c.b));
    EXPECT_EQ(RelateNames(c.b, c.a), c.relation) << NameRelationName(RelateNames(c.b, c.a));
  }
}

Pairs ShapePairs(const std::string& list, std::size_t parts = kAutoParts) {
  const PastedLines lines(list);
  return ShapeSearch(lines, parts).pairs();
}

TEST(NameShapesTest, PairsByShape) {
  const std::string header = "Nom\tPrénom\tCivilité\tPortable\r\n";
  struct Case {
    const char* name;
    std::string lines;  // after the header
    Pairs pairs;
  } cases[] = {
      {"swapped",
       "MARTIN\tJulie\tMme\t\r\nPETIT\tPaul\tM.\t\r\nJULIE\tMartin\tMme\t\r\n",
       {{1, 3}}},
      {"an initial", "DUPONT\tJ.\t\t\r\nDUPONT\tJean\t\t\r\n", {{1, 2}}},
      {"joined", "DUPONT Jean\t\tM.\t\r\nDUPONT\tJean\tM.\t\r\n", {{1, 2}}},
      {"joined in the other order", "Jean DUPONT\t\t\t\r\nDUPONT\tJean\t\t\r\n", {{1, 2}}},
      {"an initial beside two lines of one name, namesakes or one person: names alone can't tell",
       "DUPONT\tJ.\t\t\r\nDUPONT\tJean\t\t\r\nDUPONT\tJean\t\t\r\n",
       {}},
      {"swapped beside two lines of the names",
       "MARTIN\tJulie\t\t\r\nMARTIN\tJulie\t\t\r\n"
       "JULIE\tMartin\t\t\r\n",
       {}},
      // Pairs of the keys are the keys' own, not the shapes'.
      {"names the keys pair", "MARTIN\tJulie\t\t\r\nMARTIN\tJulie\t\t\r\n", {}},
      {"an initial that two people's first names start with",
       "DUPONT\tJ.\t\t\r\nDUPONT\tJean\t\t\r\nDUPONT\tJulie\t\t\r\n",
       {}},
      {"swapped, but a woman and a man by their civilities",
       "MARTIN\tJulie\tMme\t\r\nJULIE\tMartin\tM.\t\r\n",
       {}},
      {"an initial, but a woman and a man", "DUPONT\tJ.\tMme\t\r\nDUPONT\tJean\tM.\t\r\n", {}},
      {"a surname alone is not both names", "DUPONT\t\t\t\r\nDUPONT\tJean\t\t\r\n", {}},
      {"many initials of one surname and letter point to no one",
       [] {
         std::string lines;
         for (int k = 0; k < 2 * static_cast<int>(kFewLines); ++k) lines += "DUPONT\tJ.\t\t\r\n";
         return lines + "DUPONT\tJean\t\t\r\n";
       }(),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShapePairs(header + c.lines), c.pairs);
  }
}

// Lists of people with names of their own, some entered again in a shape: the search finds the
// pairs of every shape, and only those, whatever the parts.
TEST(NameShapesTest, AsAPlainLoopFindsThem) {
  constexpr const char* kFirst[] = {"Julie", "Jean", "Hélène", "Marc", "Anne", "Luc", "Sophie"};
  std::mt19937 random(11);
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    std::string list = "Nom\tPrénom\tPortable\r\n";
    std::vector<std::string> lines;
    const int people = 2 + static_cast<int>(random() % 30);
    for (int person = 0; person < people; ++person) {
      // A surname of its own, whose key no other person's has: a syllable for each of its
      // number's digits, never two letters alike side by side.
      std::string surname = "N";
      for (int k = person; k > 0 || surname.size() < 4; k /= 7) {
        surname += std::string("B") + "AEIOUY"[k % 7 % 6] + (k % 7 == 6 ? "R" : "");
      }
      surname += "QX";
      const std::string first = kFirst[random() % 7];
      lines.push_back(surname + "\t" + first + "\t");
      switch (random() % 5) {
        case 0:
          lines.push_back(first + "\t" + surname + "\t");
          break;
        case 1:
          lines.push_back(surname + "\t" + first.substr(0, 1) + ".\t");
          break;
        case 2:
          lines.push_back(surname + " " + first + "\t\t");
          break;
        default:
          break;
      }
    }
    std::shuffle(lines.begin(), lines.end(), random);
    for (const std::string& line : lines) list += line + "\r\n";
    const PastedLines pasted(list);
    Pairs plain;
    for (std::uint32_t a = 1; a < pasted.size(); ++a) {
      for (std::uint32_t b = a + 1; b < pasted.size(); ++b) {
        const NameRelation relation = RelateNames(pasted[a], pasted[b]);
        if (relation == NameRelation::kSwapped || relation == NameRelation::kInitial ||
            relation == NameRelation::kJoined) {
          plain.emplace_back(a, b);
        }
      }
    }
    for (const std::size_t parts : {1, 3}) EXPECT_EQ(ShapePairs(list, parts), plain);
  }
}

}  // namespace
}  // namespace durorudi
