// The obviously right searches, by their rules alone: every line against every later one. The tests
// and the fuzzers hold the fast searches to them; quadratic, so for small lists only.
#ifndef DURORUDI_TESTS_PLAIN_SEARCH_H_
#define DURORUDI_TESTS_PLAIN_SEARCH_H_

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "finder/name_key.h"
#include "finder/pasted_lines.h"
#include "finder/wide_key.h"

namespace durorudi::plain {

/// One `NameRow` per line; row 0, the header's, stays empty.
using NameTable = std::vector<NameRow>;

/// The keys of every guardian line of `lines`.
inline NameTable MakeNameTable(const PastedLines& lines) {
  NameTable table(std::max<std::size_t>(lines.size(), 1));
  for (std::size_t row = 1; row < lines.size(); ++row) table[row] = KeyedRow(lines[row]);
  return table;
}

/// Every pair of lines whose keys are equal, a surname key not empty, by first line then second.
inline std::vector<std::pair<std::size_t, std::size_t>> PlainSearch(const PastedLines& lines) {
  const NameTable table = MakeNameTable(lines);
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t i = 1; i < table.size(); ++i) {
    for (std::size_t j = i + 1; j < table.size(); ++j) {
      if (!table[i].Surname.empty() && table[i] == table[j]) pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

/// Whether the wider keys `a` and `b` are one slip apart, both of a length to slip.
inline bool Slip(const std::string& a, const std::string& b) {
  const std::u32string x = CodePoints(a), y = CodePoints(b);
  return MaySlip(x.size()) && MaySlip(y.size()) && OneSlipApart(x, y);
}

/// Every pair of the plain search, and every pair of lines whose wider keys are equal or one slip
/// apart in one field, the other equal; each with whether only the wider rules make it.
inline std::vector<std::tuple<std::size_t, std::size_t, bool>> PlainWideSearch(
    const PastedLines& lines) {
  const NameTable table = MakeNameTable(lines);
  std::vector<WideRow> wide(lines.size());
  for (std::size_t row = 1; row < lines.size(); ++row) wide[row] = WideKeyedRow(lines[row]);
  std::vector<std::tuple<std::size_t, std::size_t, bool>> pairs;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const bool standard = !table[i].Surname.empty() && table[i] == table[j];
      const WideRow& a = wide[i];
      const WideRow& b = wide[j];
      const bool wider = !a.Surname.empty() &&
                         ((a.Surname == b.Surname &&
                           (a.FirstNames == b.FirstNames || Slip(a.FirstNames, b.FirstNames))) ||
                          (a.FirstNames == b.FirstNames && Slip(a.Surname, b.Surname)));
      if (standard || wider) pairs.emplace_back(i, j, !standard);
    }
  }
  return pairs;
}

}  // namespace durorudi::plain

#endif  // DURORUDI_TESTS_PLAIN_SEARCH_H_
