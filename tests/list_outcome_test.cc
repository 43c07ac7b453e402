// What a given text is: nothing, no list, a CSV text, or a list, as both front ends word it.
#include "finder/list_outcome.h"

#include <gtest/gtest.h>

#include <string>

#include "finder/pasted_lines.h"

namespace durorudi {
namespace {

TEST(ListOutcomeTest, TellsWhatTheTextIs) {
  using Kind = ListOutcome::Kind;
  std::string nine_rows;
  for (int k = 0; k < 9; ++k) nine_rows += "DUPONT;Jean\n";
  const struct {
    const char* what;
    std::string text;
    Kind kind;
    char separator;
    std::uint64_t guardians;
  } cases[] = {
      {"nothing", "", Kind::kNoText, 0, 0},
      {"only line breaks", "\r\n\r\n", Kind::kNotAList, 0, 0},
      {"prose", "Bonjour,\nvoici la liste.\nBonne journée\n", Kind::kNotAList, 0, 2},
      {"a lone word", "DUPONT", Kind::kNotAList, 0, 0},
      {"a TAB but no second name", "NOM\t\nDUPONT\t\n", Kind::kNotAList, 0, 1},
      {"a French spreadsheet's CSV", "Nom;Prénom\nDUPONT;Jean\nDUPONT;Jean\n",
       Kind::kSeparatedColumns, ';', 2},
      {"a CSV with commas", "Nom,Prénom\nDUPONT,Jean\n", Kind::kSeparatedColumns, ',', 1},
      // A table's header holds its separator too: a title line above is no CSV's.
      {"semicolons under a title", "Liste des responsables\n" + nine_rows, Kind::kNotAList, 0, 9},
      {"semicolons under their header", "Nom;Prénom\n" + nine_rows, Kind::kSeparatedColumns, ';',
       9},
      // A letter with commas on two of its four lines is no table.
      {"a letter", "Madame, Monsieur,\nla liste suit.\nMerci, bien à vous\nLa direction\n",
       Kind::kNotAList, 0, 3},
      {"a list", "NOM\tPRENOM\nDUPONT\tJean\n\nDUPONT\tJean\n", Kind::kList, 0, 2},
      {"its header alone", "NOM\tPRENOM\r\n", Kind::kList, 0, 0},
      // A list whose one line with two names is the last still is one.
      {"one line of two names", "a\nb\nc\nDUPONT\tJean", Kind::kList, 0, 3},
  };
  for (const auto& c : cases) {
    const PastedLines lines(c.text);
    const ListOutcome outcome = OutcomeOfLines(lines, c.text.size());
    EXPECT_EQ(outcome.kind, c.kind) << c.what;
    EXPECT_EQ(outcome.separator, c.separator) << c.what;
    EXPECT_EQ(outcome.guardians, c.guardians) << c.what;
  }
}

}  // namespace
}  // namespace durorudi
