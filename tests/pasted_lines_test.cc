/*
 * Checks how a pasted text is cut into lines, and how a line's first two fields are read as
 * surname and first names. Both tests run a table of inputs beside the exact result expected,
 * naming the case when one fails. The splitting cases go through a helper that copies out every
 * line, first with the default number of parts, then with fixed ones, because the number of parts
 * must never change the result. The field cases take one line at a time and need no split text.
 */
#include "finder/pasted_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace durorudi {
namespace {

// Copies each line into a string of its own, so the result stays valid after the local PastedLines
// is gone and compares directly with a vector of expected lines.
std::vector<std::string> Lines(std::string_view text, std::size_t parts = kAutoParts) {
  const PastedLines lines(text, parts);
  std::vector<std::string> out;
  for (std::size_t k = 0; k < lines.size(); ++k) out.emplace_back(lines[k]);
  return out;
}

// CR LF, a lone LF and a lone CR each end one line, and a break at the very end opens no further
// line. So "H\r\r\nA" reads as CR, then CR LF, giving "H", "" and "A".
TEST(PastedLinesTest, SplitsAtEveryKindOfLineBreak) {
  // Fills 5000 of its case's 5006 bytes, so that a stretch can hold no line break at all.
  const std::string long_line(5000, 'x');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty text", "", {}},
      {"header alone", "H", {"H"}},
      {"header alone, closed", "H\r\n", {"H"}},
      {"closing break not counted", "H\r\nA\r\nB\r\n", {"H", "A", "B"}},
      {"no closing break", "H\r\nA\r\nB", {"H", "A", "B"}},
      {"two closing breaks keep one empty line", "H\r\nA\r\n\r\n", {"H", "A", ""}},
      {"only a break", "\r\n", {""}},
      {"lone LF", "H\nA\nB\n", {"H", "A", "B"}},
      {"lone CR", "H\rA\rB", {"H", "A", "B"}},
      {"mixed breaks", "H\nA\rB\r\nC", {"H", "A", "B", "C"}},
      {"LF CR is two breaks", "H\n\rA", {"H", "", "A"}},
      {"CR CR LF is two breaks", "H\r\r\nA", {"H", "", "A"}},
      {"TABs and quotes stay in the line", "H\r\n\"A\"\t\tB\r\n", {"H", "\"A\"\t\tB"}},
      {"a long line is kept whole", "H\r\n" + long_line + "\r\nB", {"H", long_line, "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shortest texts have fewer bytes than parts: the empty one, asked for in nine, must still
    // give no line.
    EXPECT_EQ(Lines(c.text), c.lines);
    // Indexed in stretches side by side, whose bounds fall anywhere: inside a CR LF, on a lone CR,
    // inside the long line.
    for (std::size_t parts = 2; parts <= 9; ++parts)
      EXPECT_EQ(Lines(c.text, parts), c.lines) << parts;
  }
}

// A field that opens with a quote runs to the next quote, TABs included; another runs to the next
// TAB. Before the first names, TABs are skipped, then spaces, and no TAB after those:
// "DUPONT\t\tJean" gives "Jean", but "DUPONT\t   \tJean" gives empty first names.
TEST(ReadNameFieldsTest, ReadsSurnameAndFirstNames) {
  struct Case {
    const char* name;
    std::string line;
    std::string surname;
    std::string first_names;
  } cases[] = {
      // Lines as Vadrino copies them.
      {"plain columns", "DUPONT\tJean\t12 RUE DES LILAS\t75001", "DUPONT", "Jean"},
      {"quoted columns", "\"DUPONT\"\t\"Jean Paul\"\t\"12 RUE\"", "DUPONT", "Jean Paul"},
      {"empty column and spaces skipped", "DUPONT\t\t  Jean\tX", "DUPONT", "Jean"},
      {"TAB inside quotes", "\"DU\tPONT\"\tJean\tX", "DU\tPONT", "Jean"},
      {"hyphen and space kept", "LE GOFF\tAnne-Marie\tX", "LE GOFF", "Anne-Marie"},
      {"quoted surname, plain first name", "\"DUPONT\"\tJean\tX", "DUPONT", "Jean"},
      {"second column empty", "DUPONT\t\tJean\tX", "DUPONT", "Jean"},
      {"second column only spaces", "DUPONT\t   \tJean\tX", "DUPONT", ""},
      {"spaces before the surname stay", "  DUPONT \t  Jean \tX", "  DUPONT ", "Jean "},
      {"text right after a closing quote", "\"DUPONT\"Jean\tX", "DUPONT", "Jean"},
      {"quote inside a field is a character", "O\"NEIL\tSe\"an\tX", "O\"NEIL", "Se\"an"},
      {"empty quoted surname", "\"\"\tJean", "", "Jean"},
      {"accents are bytes like others", "H\xC3\xA9LOT\tZo\xC3\xA9", "H\xC3\xA9LOT", "Zo\xC3\xA9"},
      // Lines that end before a field is closed.
      {"one column", "DUPONT", "DUPONT", ""},
      {"surname quote never closed", "\"OPEN", "OPEN", ""},
      {"first names quote never closed", "DUPONT\t\"Jean", "DUPONT", "Jean"},
      {"last column", "DUPONT\tJean", "DUPONT", "Jean"},
      {"trailing TABs", "DUPONT\t\t\t", "DUPONT", ""},
      {"empty line", "", "", ""},
      {"only a TAB", "\t", "", ""},
      {"only a quote", "\"", "", ""},
      {"only quotes", "\"\"\"\"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A line that ends early is no error: an unclosed field keeps what was read, and a missing one
    // is empty.
    const NameFields fields = ReadNameFields(c.line);
    EXPECT_EQ(fields.Surname, c.surname);
    EXPECT_EQ(fields.FirstNames, c.first_names);
  }
}

}  // namespace
}  // namespace durorudi
