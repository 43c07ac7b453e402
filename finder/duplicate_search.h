// The duplicate search and its report.
//
// Every guardian line is keyed (`KeyedRow`); two lines whose `Surname` keys and `FirstNames` keys
// are both equal are a pair, whatever their order in the list. Lines are grouped by their keys in
// one pass, so the search costs time in proportion to the lines plus the pairs found, sorted list
// or not.
//
// The report shows each pair as its two lines, exactly as pasted, and an empty line, every line
// ended by CR LF: pasted into a spreadsheet, each guardian lands on a row of its own with all its
// columns, and the pairs are separated by a blank row.
#ifndef DURORUDI_FINDER_DUPLICATE_SEARCH_H_
#define DURORUDI_FINDER_DUPLICATE_SEARCH_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "finder/pasted_lines.h"

namespace durorudi {

/// One `NameRow` per line; row 0, the header's, stays empty.
using NameTable = std::vector<NameRow>;

/// Receives the pairs of a search, two line indexes with the first smaller, and answers whether the
/// search should go on: a caller whose output failed, or that has seen enough, stops it.
using PairSink = std::function<bool(std::size_t first, std::size_t second)>;

/// The keys of the name fields of one guardian line.
NameRow KeyedRow(std::string_view line);

/// The keys of every guardian line of `lines`.
NameTable MakeNameTable(const PastedLines& lines);

/// Finds every pair of guardian lines with equal keys and hands it to `on_pair` at once, ordered by
/// the first line, then by the second. A guardian entered three times gives three pairs. A line
/// whose `Surname` key is empty (a blank line, a lone hyphen) takes part in no pair. Returns false
/// when `on_pair` stopped the search.
bool FindDuplicates(const PastedLines& lines, const PairSink& on_pair);

/// Appends the pair of lines `first` and `second` to `report`: both lines as pasted, then an empty
/// line.
void ReportPair(const PastedLines& lines, std::size_t first, std::size_t second,
                std::string& report);

/// The whole report of `lines`: every pair, as `ReportPair` writes it.
std::string DuplicateReport(const PastedLines& lines);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_DUPLICATE_SEARCH_H_
