#include "finder/columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace durorudi {
namespace {

using Kinds = std::vector<ColumnKind>;
// Short names for the kinds that recur in the table. The classes kind has none, so the rows that
// expect it spell it out.
constexpr ColumnKind kOther = ColumnKind::kOther, kMobile = ColumnKind::kMobile,
                     kPhone = ColumnKind::kPhone, kEmail = ColumnKind::kEmail,
                     kStreet = ColumnKind::kStreet, kPostcode = ColumnKind::kPostcode,
                     kTown = ColumnKind::kTown, kRelationship = ColumnKind::kRelationship,
                     kCivility = ColumnKind::kCivility;

// The table sets titles against cells. A Courriel column with no filled cell is still kEmail,
// while a Portable column holding only "voir dossier" and "inconnu" ends as kOther. A Classe
// column keeps its kind with one readable cell in four. The first two columns are expected as
// kOther even where they hold "Mme" and "Mère", words that elsewhere mark a civility and a
// relationship.
TEST(ColumnsTest, KindsFromTheCells) {
  struct Case {
    const char* name;
    std::string list;
    // One kind for each column, in the list's order. Vectors are compared whole, so a column too
    // many or too few fails as a wrong kind does.
    Kinds kinds;
  } cases[] = {
      {"the usual order",
       "Nom\tPrénom\tCivilité\tLien\tAdresse\tCode postal\tCommune\tTél. domicile\tPortable\t"
       "Courriel\r\n"
       "DUPONT\tMarie\tMme\tMère\t12 rue de la Paix\t35000\tRENNES\t02 99 12 34 56\t"
       "06 12 34 56 78\tmarie@orange.fr\r\n"
       "DUPONT\tJean\tM.\tPère\t12 rue de la Paix\t35000\tRENNES\t02 99 12 34 56\t"
       "07 12 34 56 78\tjean@free.fr\r\n"
       "LEROY\tAnne\tMme\tTutrice\t3 bd Voltaire\t29000\tQUIMPER\t\t06 98 76 54 32\t\r\n",
       {kOther, kOther, kCivility, kRelationship, kStreet, kPostcode, kTown, kPhone, kMobile,
        kEmail}},
      {"shuffled, under titles that name nothing",
       "NOM\tPRENOM\tC1\tC2\tC3\tC4\tC5\r\n"
       "DUPONT\tMarie\tmarie@orange.fr\t06 12 34 56 78\tMère\t35000\t12 rue de la Paix\r\n"
       "DUPONT\tJean\tjean@free.fr\t0712345678\tPère\t35000\t12 rue de la Paix\r\n"
       "LEROY\tAnne\t\t+33 6 98 76 54 32\tMère\t29000\t3 bd Voltaire\r\n",
       {kOther, kOther, kEmail, kMobile, kRelationship, kPostcode, kStreet}},
      // The home column read as phones though two of its three cells are mobiles: its title says
      // phone, and each cell is read for what it is when weighed.
      {"a mobile typed into the home column",
       "Nom\tPrénom\tTél. domicile\r\n"
       "DUPONT\tMarie\t06 12 34 56 78\r\n"
       "DUPONT\tJean\t02 99 12 34 56\r\n"
       "LEROY\tAnne\t06 98 76 54 32\r\n",
       {kOther, kOther, kMobile}},
      {"a column of classes, one of dates and one of garbage",
       "Nom\tPrénom\tClasses\tNé le\tNotes\r\n"
       "DUPONT\tMarie\t6A, 4B\t12/03/1985\t#$%&\r\n"
       "LEROY\tAnne\tCM2\t01/01/1990\t@@@\r\n",
       {kOther, kOther, ColumnKind::kClasses, kOther, kOther}},
      {"classes under another title, in every written form",
       "Nom\tPrénom\tEnfants\r\n"
       "DUPONT\tMarie\t6ème A / 4ème B\r\n"
       "LEROY\tAnne\tCE1; CM2\r\n"
       "PETIT\tLuc\t5e3\r\n",
       {kOther, kOther, ColumnKind::kClasses}},
      {"a column the title calls classes, few of its cells read as one",
       "Nom\tPrénom\tClasse\r\n"
       "DUPONT\tMarie\t6A\r\nLEROY\tAnne\tvoir\r\nPETIT\tLuc\t?\r\nROUX\tLéa\tx\r\n",
       {kOther, kOther, ColumnKind::kClasses}},
      {"numbers alone are no classes",
       "Nom\tPrénom\tNb enfants\r\nDUPONT\tMarie\t2\r\n",
       {kOther, kOther, kOther}},
      // Nearly empty: the title tells.
      {"a nearly empty column under its title",
       "Nom\tPrénom\tPortable\tCourriel\r\n"
       "DUPONT\tMarie\t\t\r\n"
       "LEROY\tAnne\t06 98 76 54 32\t\r\n",
       {kOther, kOther, kMobile, kEmail}},
      // A title that names a kind its cells are not.
      {"a title the cells belie",
       "Nom\tPrénom\tPortable\r\n"
       "DUPONT\tMarie\tvoir dossier\r\n"
       "LEROY\tAnne\tinconnu\r\n",
       {kOther, kOther, kOther}},
      {"names alone", "Nom\tPrénom\r\nDUPONT\tMarie\r\n", {kOther, kOther}},
      {"the names never weighed, whatever they hold",
       "Nom\tPrénom\r\nMme\tMère\r\nM.\tPère\r\n",
       {kOther, kOther}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PastedLines lines(c.list);
    const ListColumns columns = ReadColumns(lines);
    EXPECT_EQ(columns.kinds, c.kinds);
    // Columns can be weighed when there is one past the two names and at least one kind other than
    // kOther. "numbers alone" has three columns, each kOther, so false is expected; "names alone"
    // has two and fails on the size already.
    EXPECT_EQ(columns.Weighable(), c.kinds.size() > 2 && c.kinds != Kinds(c.kinds.size(), kOther));
  }
}

TEST(ColumnsTest, CellsAndTitles) {
  // The second line ends in a TAB, so it has a fourth, empty cell under no title. The quotes
  // around titles and cells must be gone from what is read.
  const std::string list = "Nom\t\"Prénom\"\tTél.\r\n\"DUPONT\"\t\"Marie\"\t\"06 12\"\t\r\n";
  const PastedLines lines(list);
  const ListColumns columns = ReadColumns(lines);
  EXPECT_EQ(columns.TitleOf(1), "Prénom");
  // There are three titles, so column 9 lies past them and reads as empty instead of reaching
  // outside the list.
  EXPECT_EQ(columns.TitleOf(9), "");
  EXPECT_EQ(columns.KindOf(40), kOther);
  std::vector<std::string> cells;
  ForEachCell(lines[1], [&](std::size_t, std::string_view cell) { cells.emplace_back(cell); });
  EXPECT_EQ(cells, (std::vector<std::string>{"DUPONT", "Marie", "06 12", ""}));
  // Cells of every length around the eight bytes a TAB is looked for in at once.
  std::string line;
  std::vector<std::string> expected;
  // Cell k is k copies of the k-th letter from 'a': empty, "b", "cc", up to seventeen 'r'. Length
  // and letter both name the cell, so one that is cut, merged or skipped shows at once.
  for (std::size_t size = 0; size < 18; ++size) {
    expected.emplace_back(size, static_cast<char>('a' + size));
    // No TAB follows the last cell: it must be closed by the end of the line, and a TAB there
    // would add a nineteenth, empty cell.
    line += expected.back() + (size + 1 < 18 ? "\t" : "");
  }
  cells.clear();
  ForEachCell(line, [&](std::size_t, std::string_view cell) { cells.emplace_back(cell); });
  EXPECT_EQ(cells, expected);
  // Only the cells asked for, the others passed over; none past the line's last.
  cells.clear();
  // Bit k of the mask asks for column k. Bit 40 is past the eighteen cells and must bring no call.
  // The 1 has to be 64 bits wide, since shifting an int by 40 is undefined.
  ForEachCellIn(line,
                std::uint64_t{1} << 1 | std::uint64_t{1} << 9 | std::uint64_t{1} << 17 |
                    std::uint64_t{1} << 40,
                [&](std::size_t, std::string_view cell) { cells.emplace_back(cell); });
  EXPECT_EQ(cells, (std::vector<std::string>{expected[1], expected[9], expected[17]}));
  cells.clear();
  ForEachCellIn(lines[1], std::uint64_t{1} << 2,
                [&](std::size_t, std::string_view cell) { cells.emplace_back(cell); });
  EXPECT_EQ(cells, (std::vector<std::string>{"06 12"}));
  // A line of a hundred thousand TABs is read up to the last column any list has.
  std::size_t count = 0;
  // These TABs bound 100,001 empty cells, so a count equal to kMaxColumns shows that the calls
  // stop there.
  ForEachCell(std::string(100'000, '\t'), [&](std::size_t, std::string_view) { ++count; });
  EXPECT_EQ(count, kMaxColumns);
}

}  // namespace
}  // namespace durorudi
