#include "finder/columns.h"

#include <algorithm>
#include <array>

#include "finder/contact_values.h"
#include "finder/wide_key.h"

namespace durorudi {
namespace {

// Lines read to decide: enough that a column's kind shows, few enough that deciding costs nothing
// beside the search.
constexpr std::size_t kSampleLines = 2000;

// The share of a column's filled cells that must read as one kind for the column to be of it.
constexpr double kMostCells = 0.5;
// Where the title names a kind, the share of cells that must still read as it: a title is the
// application's word, and may name a column that holds something else.
constexpr double kTitledCells = 0.2;

// What one cell reads as, most telling first.
enum CellKind {
  kMobileCell,
  kPhoneCell,
  kEmailCell,
  kPostcodeCell,
  kCivilityCell,
  kRelationshipCell,
  kStreetCell,
  kClassesCell,
  kWordsCell,
  kOtherCell,
  kCellKinds
};

bool IsWords(std::string_view cell) {
  bool letter = false;
  for (const char c : cell) {
    if (c >= '0' && c <= '9') return false;
    letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c & 0x80) != 0;
  }
  return letter;
}

CellKind KindOfCell(std::string_view cell) {
  if (cell.find('@') != std::string_view::npos) {
    return ReadEmail(cell) ? kEmailCell : kOtherCell;
  }
  if (const auto phone = ReadPhone(cell)) return phone->mobile ? kMobileCell : kPhoneCell;
  if (ReadPostcode(cell)) return kPostcodeCell;
  if (ReadCivility(cell)) return kCivilityCell;
  if (ReadRelationship(cell)) return kRelationshipCell;
  if (LooksLikeStreet(cell)) return kStreetCell;
  if (std::string classes; AppendClasses(cell, classes)) return kClassesCell;
  return IsWords(cell) ? kWordsCell : kOtherCell;
}

// The kind a column's title names, if any: the school application's words and their usual
// variants.
ColumnKind KindOfTitle(std::string_view title) {
  std::string folded;
  AppendFolded(title, folded);
  const auto has = [&](std::string_view word) { return folded.find(word) != std::string::npos; };
  if (has("MAIL") || has("COURRIEL") || has("ELECTRONIQUE")) return ColumnKind::kEmail;
  if (has("PORTABLE") || has("MOBILE") || has("GSM") || has("CELL")) return ColumnKind::kMobile;
  if (has("TEL") || has("PHONE") || has("FIXE")) return ColumnKind::kPhone;
  if (has("POSTAL") || folded == "CP") return ColumnKind::kPostcode;
  if (has("VILLE") || has("COMMUNE") || has("LOCALITE")) return ColumnKind::kTown;
  if (has("ADRESSE") || has("RUE") || has("VOIE")) return ColumnKind::kStreet;
  if (has("CIVILITE")) return ColumnKind::kCivility;
  if (has("CLASSE")) return ColumnKind::kClasses;
  if (has("LIEN") || has("PARENT") || has("QUALITE") || has("RELATION")) {
    return ColumnKind::kRelationship;
  }
  return ColumnKind::kOther;
}

CellKind CellOf(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::kMobile:
      return kMobileCell;
    case ColumnKind::kPhone:
      return kPhoneCell;
    case ColumnKind::kEmail:
      return kEmailCell;
    case ColumnKind::kStreet:
      return kStreetCell;
    case ColumnKind::kPostcode:
      return kPostcodeCell;
    case ColumnKind::kTown:
      return kWordsCell;
    case ColumnKind::kRelationship:
      return kRelationshipCell;
    case ColumnKind::kCivility:
      return kCivilityCell;
    case ColumnKind::kClasses:
      return kClassesCell;
    case ColumnKind::kOther:
      break;
  }
  return kOtherCell;
}

using Counts = std::array<std::size_t, kCellKinds>;

ColumnKind Decide(const Counts& counts, ColumnKind titled, bool after_postcode) {
  std::size_t filled = 0;
  for (const std::size_t count : counts) filled += count;
  if (filled == 0) return titled;
  const auto share = [&](std::size_t count) { return static_cast<double>(count) / filled; };
  const std::size_t phones = counts[kMobileCell] + counts[kPhoneCell];
  if (share(phones) >= kMostCells) {
    return counts[kMobileCell] >= counts[kPhoneCell] ? ColumnKind::kMobile : ColumnKind::kPhone;
  }
  static constexpr std::pair<CellKind, ColumnKind> kByCells[] = {
      {kEmailCell, ColumnKind::kEmail},       {kPostcodeCell, ColumnKind::kPostcode},
      {kCivilityCell, ColumnKind::kCivility}, {kRelationshipCell, ColumnKind::kRelationship},
      {kStreetCell, ColumnKind::kStreet},     {kClassesCell, ColumnKind::kClasses},
  };
  for (const auto& [cell, kind] : kByCells) {
    if (share(counts[cell]) >= kMostCells) return kind;
  }
  if (titled == ColumnKind::kMobile || titled == ColumnKind::kPhone) {
    if (share(phones) >= kTitledCells) return titled;
  } else if (titled == ColumnKind::kStreet) {
    // Addresses without a number or a street type ("LE BOURG", "LIEU-DIT KERVEN") read as words.
    if (share(counts[kStreetCell] + counts[kWordsCell]) >= kMostCells) return titled;
  } else if (titled != ColumnKind::kOther && share(counts[CellOf(titled)]) >= kTitledCells) {
    return titled;
  }
  // Words after a column of postcodes are its towns, whatever the column is titled.
  if (after_postcode && share(counts[kWordsCell]) >= 0.8) return ColumnKind::kTown;
  return ColumnKind::kOther;
}

}  // namespace

std::string_view KindName(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::kMobile:
      return "mobile";
    case ColumnKind::kPhone:
      return "phone";
    case ColumnKind::kEmail:
      return "email";
    case ColumnKind::kStreet:
      return "address";
    case ColumnKind::kPostcode:
      return "postcode";
    case ColumnKind::kTown:
      return "town";
    case ColumnKind::kRelationship:
      return "relationship";
    case ColumnKind::kCivility:
      return "civility";
    case ColumnKind::kClasses:
      return "classes";
    case ColumnKind::kOther:
      break;
  }
  return "other";
}

bool ListColumns::Weighable() const {
  return std::any_of(kinds.begin(), kinds.end(), [](ColumnKind kind) {
    return kind != ColumnKind::kOther && kind != ColumnKind::kTown && kind != ColumnKind::kPostcode;
  });
}

std::size_t ListColumns::KnownEnd() const {
  std::size_t end = kinds.size();
  while (end > 0 && kinds[end - 1] == ColumnKind::kOther) --end;
  return end;
}

ListColumns ReadColumns(const PastedLines& lines) {
  ListColumns columns;
  if (lines.size() == 0) return columns;
  ForEachCell(lines[0], [&](std::size_t, std::string_view title) {
    columns.titles.emplace_back(title.substr(0, 200));
  });
  std::vector<Counts> counts;
  const std::size_t rows = lines.size() - 1;
  const std::size_t step = std::max<std::size_t>(1, rows / kSampleLines);
  for (std::size_t row = 1; row < lines.size(); row += step) {
    ForEachCell(lines[row], [&](std::size_t index, std::string_view cell) {
      if (cell.find_first_not_of(" \"") == std::string_view::npos) return;
      if (counts.size() <= index) counts.resize(index + 1, Counts{});
      if (index < 2) return;  // the names, never weighed: no reader need try them
      ++counts[index][KindOfCell(cell)];
    });
  }
  const std::size_t width = std::max(counts.size(), columns.titles.size());
  columns.kinds.assign(width, ColumnKind::kOther);
  // The first two columns are the names, which the search compares on its own terms.
  for (std::size_t index = 2; index < width; ++index) {
    const ColumnKind titled = KindOfTitle(columns.TitleOf(index));
    columns.kinds[index] = Decide(index < counts.size() ? counts[index] : Counts{}, titled,
                                  columns.kinds[index - 1] == ColumnKind::kPostcode);
  }
  return columns;
}

}  // namespace durorudi
