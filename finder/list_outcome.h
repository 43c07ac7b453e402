// What a text given as a guardians list turns out to be, decided here once for the window and the
// command line alike: nothing at all, a text that is no list (prose, a picture's file name, a lone
// word), a spreadsheet's CSV text whose columns are separated otherwise than by TABs, or a list,
// searched. Both front ends word this value, and decide nothing of it themselves.
#ifndef DURORUDI_FINDER_LIST_OUTCOME_H_
#define DURORUDI_FINDER_LIST_OUTCOME_H_

#include <cstdint>
#include <string>

#include "finder/pasted_lines.h"

namespace durorudi {

struct ListOutcome {
  enum class Kind {
    kNoText,            // nothing was given: an empty clipboard or file
    kNotAList,          // no line with a name, a TAB, and a second name after it
    kSeparatedColumns,  // no such line, but columns separated by `separator`, as a CSV file's
    kList,              // a guardians list, to be searched
  };
  Kind kind = Kind::kNoText;
  /// For kSeparatedColumns, ';' or ','.
  char separator = 0;
  /// The lines after the header that hold anything.
  std::uint64_t guardians = 0;
};

/// What `lines` are, read from a text of `bytes` bytes (0: nothing was given).
ListOutcome OutcomeOfLines(const PastedLines& lines, std::size_t bytes);

/// Whether `lines` look like a list copied from a table: some line with a name, a TAB, and a second
/// name after it. Prose, a picture's file name or a lone word have none; searched, their lines
/// would all read as names, and every repeated line would make a pair.
bool LooksLikeList(const PastedLines& lines);

/// What separates the columns of a text that has no TAB where a CSV file's lines are separated: ';'
/// (as French spreadsheets save it) or ',', when the first line and nearly all of the first lines
/// hold it; 0 otherwise. A letter, with its commas on two lines of four, is no table.
char SeparatorOfColumns(const PastedLines& lines);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_LIST_OUTCOME_H_
