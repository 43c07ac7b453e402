// What each column of a pasted list holds, decided from its cells.
//
// The school application chooses the columns of its copy, their titles and their order, and may
// change them: a column is known by what most of its cells read as (a phone number, an e-mail, a
// street address, a postcode, a relationship, a civility), its title serving only where the cells
// cannot tell (a column nearly empty, a town's names). The name columns are the search's own and
// are never weighed.
#ifndef DURORUDI_FINDER_COLUMNS_H_
#define DURORUDI_FINDER_COLUMNS_H_

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "finder/pasted_lines.h"

namespace durorudi {

/// What a column holds. A phone column's cells are each read for what their number is: a mobile
/// typed into the home phone column is a mobile.
enum class ColumnKind : std::uint8_t {
  kOther,
  kMobile,  // phones, most of them mobiles
  kPhone,   // phones, most of them not mobiles: home, work
  kEmail,
  kStreet,
  kPostcode,
  kTown,
  kRelationship,
  kCivility,
  kClasses,  // the children's classes: "6A", "6ème A, 4B"
};

/// The kind's name in the command line's JSON: "mobile", "phone", "email", "address", "postcode",
/// "town", "relationship", "civility", "classes", "other".
std::string_view KindName(ColumnKind kind);

/// The columns of a list: each one's kind, by its place in a line, and its title in the header.
struct ListColumns {
  std::vector<ColumnKind> kinds;
  std::vector<std::string> titles;

  /// The kind of column `index`; kOther past the last column known.
  ColumnKind KindOf(std::size_t index) const {
    return index < kinds.size() ? kinds[index] : ColumnKind::kOther;
  }
  /// The title of column `index`, empty past the header's last.
  std::string_view TitleOf(std::size_t index) const {
    return index < titles.size() ? std::string_view(titles[index]) : std::string_view();
  }
  /// Whether any column says something of a pair: a list of names alone has nothing to weigh.
  bool Weighable() const;
  /// One past the last column of a kind other than kOther: the cells after it tell nothing.
  std::size_t KnownEnd() const;
};

/// Decides the kind of each column of `lines` from a few thousand of its lines, spread over it,
/// and the header's titles.
ListColumns ReadColumns(const PastedLines& lines);

/// The columns read of a line: a list has a dozen or two, and a line of a hundred thousand TABs
/// is no list's.
inline constexpr std::size_t kMaxColumns = 64;

/// Where the first TAB of `line` at or after `from` is, or npos: eight bytes at a time, in the line
/// itself. The cells of a paired line are a dozen bytes or two, each of which a call of the
/// library's search cost more than reading it.
inline std::size_t FindTab(std::string_view line, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kTabs = '\t' * kOnes;
  std::size_t at = from;
  for (; at + 8 <= line.size(); at += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, line.data() + at, 8);
    bytes ^= kTabs;  // a TAB is now a zero byte; the lowest zero byte's high bit is set below
    const std::uint64_t zero = (bytes - kOnes) & ~bytes & 0x80 * kOnes;
    if (zero != 0) {
      static_assert(std::endian::native == std::endian::little, "the first byte lowest");
      return at + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
    }
  }
  for (; at < line.size(); ++at) {
    if (line[at] == '\t') return at;
  }
  return std::string_view::npos;
}

/// The cell of `line` from `start` to the TAB at `tab` (npos: to the line's end), without the
/// double quotes around it. A quoted cell is not unescaped: the other columns are only compared.
inline std::string_view CellOf(std::string_view line, std::size_t start, std::size_t tab) {
  const std::string_view cell =
      line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
  return cell.size() >= 2 && cell.front() == '"' && cell.back() == '"'
             ? cell.substr(1, cell.size() - 2)
             : cell;
}

/// The cells of `line`, by the TABs between them, each as CellOf gives it, up to the `columns`-th,
/// and the kMaxColumns-th at most.
template <class OnCell>
void ForEachCell(std::string_view line, OnCell&& on_cell, std::size_t columns = kMaxColumns) {
  for (std::size_t start = 0, index = 0; index < std::min(columns, kMaxColumns); ++index) {
    const std::size_t tab = FindTab(line, start);
    on_cell(index, CellOf(line, start, tab));
    if (tab == std::string_view::npos) return;
    start = tab + 1;
  }
}

/// The cells of `line` whose index has its bit set in `wanted`, as ForEachCell gives them; the
/// others are only passed over, up to the last wanted.
template <class OnCell>
void ForEachCellIn(std::string_view line, std::uint64_t wanted, OnCell&& on_cell) {
  static_assert(kMaxColumns == 64, "a bit of `wanted` for each column read");
  for (std::size_t start = 0, index = 0; index < kMaxColumns && wanted >> index != 0; ++index) {
    const std::size_t tab = FindTab(line, start);
    if ((wanted >> index & 1) != 0) on_cell(index, CellOf(line, start, tab));
    if (tab == std::string_view::npos) return;
    start = tab + 1;
  }
}

}  // namespace durorudi

#endif  // DURORUDI_FINDER_COLUMNS_H_
