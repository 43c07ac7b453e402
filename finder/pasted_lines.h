// Reading a pasted guardians list.
//
// A list copied from Vadrino is a header line, then one line per guardian, its columns separated by
// TABs: surname first, first names second, then addresses and the rest. `PastedLines` cuts the text
// into lines without copying it; `ReadNameFields` finds the two name fields of one line. Both work
// on bytes: the delimiters they look for are ASCII, which no byte of a multi-byte UTF-8 character
// can be.
#ifndef DURORUDI_FINDER_PASTED_LINES_H_
#define DURORUDI_FINDER_PASTED_LINES_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "finder/parallel.h"
#include "finder/table_memory.h"

namespace durorudi {

/// The lines of a pasted text. Line 0 is the header; lines 1 to size() - 1 are guardians.
///
/// CR LF, a lone LF and a lone CR each end a line, since other programs (and Qt) hand the clipboard
/// over with LF alone. A final empty line is not counted, so a text with or without a closing line
/// break has the same lines. Lines are read whole, however long.
///
/// Holds views into `text`, which must outlive it.
class PastedLines {
 public:
  /// Indexes the lines of `text`, split into `parts` stretches indexed side by side (by default,
  /// as many as the text and the processor make worthwhile).
  explicit PastedLines(std::string_view text, std::size_t parts = kAutoParts);

  /// The number of lines, N.
  std::size_t size() const { return starts_.size(); }

  /// Line `index`, without its line break.
  std::string_view operator[](std::size_t index) const {
    const std::size_t start = starts_[index];
    std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
    // A line holds no CR or LF of its own, so whatever ends it is its break: CR LF, LF or CR.
    if (end > start && text_[end - 1] == '\n') --end;
    if (end > start && text_[end - 1] == '\r') --end;
    return text_.substr(start, end - start);
  }

 private:
  std::string_view text_;
  std::vector<std::size_t, TableAllocator<std::size_t>> starts_;
};

/// The two name fields of one guardian line, as views into it.
struct NameFields {
  std::string_view Surname;
  std::string_view FirstNames;
};

/// Reads `Surname` (the first field) and `FirstNames` (the next field that holds text) of one line.
///
/// A field in double quotes ends at the next double quote, whatever stands between; quotes are not
/// unescaped. Empty columns, then spaces, are skipped before `FirstNames`. A field whose line ends
/// before its closing TAB or quote runs to the end of the line.
NameFields ReadNameFields(std::string_view line);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_PASTED_LINES_H_
