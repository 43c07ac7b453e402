#include "finder/row_signs.h"

#include <cstring>

#include "finder/first_names.h"
#include "finder/key_hash.h"
#include "finder/name_key.h"
#include "finder/wide_key.h"

namespace durorudi {
namespace {

std::uint32_t WordHash(std::string_view word) {
  return static_cast<std::uint32_t>(HashOfKey(word)) | 1;  // never 0, which is no word
}

}  // namespace

std::uint64_t SignHash(Sign sign, std::string_view value) {
  const std::uint64_t hash = Mix(HashOfKey(value) ^ (static_cast<std::uint64_t>(sign) + 1) << 56);
  return hash == 0 ? 1 : hash;
}

std::optional<Contact> ReadContact(std::string_view cell, ColumnKind kind, std::string& scratch) {
  // A number in its national form, ten digits alone or in pairs, is read at once: ReadPhone would
  // make the same ten digits of it, through every other written form first.
  std::array<char, 10> paired;
  if (const std::string_view digits = PlainNationalDigits(cell, paired); !digits.empty()) {
    const Sign sign = IsMobileNumber(digits) ? Sign::kMobile : Sign::kPhone;
    return Contact{sign, SignHash(sign, digits)};
  }
  if (cell.find('@') != std::string_view::npos) {
    scratch.clear();
    if (!AppendEmail(cell, scratch)) return std::nullopt;
    return Contact{Sign::kEmail, SignHash(Sign::kEmail, scratch)};
  }
  const auto phone = ReadPhone(cell);
  if (!phone) return std::nullopt;
  // Nothing in a number abroad tells a mobile: its column does.
  const Sign sign =
      (phone->french ? phone->mobile : kind == ColumnKind::kMobile) ? Sign::kMobile : Sign::kPhone;
  return Contact{sign, SignHash(sign, phone->digits)};
}

void RowSigns::Values::Add(std::uint64_t hash, std::size_t column) {
  if (count == kMaxValues || Has(hash)) return;
  hashes[count] = hash;
  columns[count++] = static_cast<std::uint8_t>(column);
}

bool RowSigns::Values::Has(std::uint64_t hash) const {
  for (std::uint8_t k = 0; k < count; ++k) {
    if (hashes[k] == hash) return true;
  }
  return false;
}

// The first names of `line` as ReadNameFields finds them, `cell` being its second cell as it stands
// between its TABs, if it has one: the cell itself where nothing stands around the names (no quote,
// no space, no second TAB), which ReadNameFields would look past by reading the line's start again.
std::string_view FirstNamesOf(std::string_view line, std::optional<std::string_view> cell) {
  if (cell && !cell->empty() && line.front() != '"' && cell->front() != ' ' &&
      cell->front() != '"') {
    return *cell;
  }
  return ReadNameFields(line).FirstNames;
}

// The signs of a line's names, into `signs`, whose other columns are read: the first words of its
// surname and of its first names, the sex its first names are given to, and its names as typed.
void ReadNameSigns(std::string_view line, std::string_view first_names, RowSigns& signs) {
  const std::size_t tab = FindTab(line, 0);
  const std::string_view surname =
      line.empty() || line.front() != '"' ? CellOf(line, 0, tab) : ReadNameFields(line).Surname;
  FoldedFirstWord folded;
  const std::string_view surname_word = FirstNameWord(surname, folded);
  signs.surname_word = surname_word.empty() ? 0 : WordHash(surname_word);
  const std::string_view first_word = FirstNameWord(first_names, folded);
  if (first_word.empty()) {
    signs.first_word = 0;
    signs.sexes.first_names = Sex::kUnknown;
  } else {
    const std::uint64_t hash = HashOfKey(first_word);
    signs.first_word = static_cast<std::uint32_t>(hash) | 1;
    signs.sexes.first_names = FirstNameSexOfHash(hash);
  }
  signs.typed_names = static_cast<std::uint32_t>(
      Mix(HashOfKey(surname) * 0x9E3779B97F4A7C15u ^ HashOfKey(first_names)));
}

RowSigns ReadRowSigns(std::string_view line, const ListColumns& columns) {
  RowScratch scratch;
  return ReadRowSigns(line, columns, scratch);
}

RowSigns ReadRowSigns(std::string_view line, const ListColumns& columns, RowScratch& scratch) {
  RowSigns signs;
  ReadNameSigns(line, ReadOtherColumns(line, columns, scratch, signs), signs);
  return signs;
}

// Adds to `place` what a cell of `kind` says of where an address stands: a postcode, or else the
// town, which places the street where there is no postcode.
void ReadPlace(ColumnKind kind, std::string_view cell, std::string& place) {
  if (kind == ColumnKind::kPostcode) {
    ReadPostcodeInto(cell, place);
  } else if (kind == ColumnKind::kTown && place.empty()) {
    AppendFolded(cell.substr(0, 100), place);
  }
}

// The address's hash, from its street's key, which it takes: one number of one street name is one
// place within one postcode.
std::uint64_t AddressHash(std::string& street, std::string_view place) {
  street += '|';
  street += place;
  return SignHash(Sign::kAddress, street);
}

std::string_view ReadOtherColumns(std::string_view line, const ListColumns& columns,
                                  RowScratch& scratch, RowSigns& signs) {
  // Every paired line is read, in one pass over its cells, each value into a buffer of the
  // reader's.
  std::string& value = scratch.value;
  std::string& street = scratch.street;
  std::string& place = scratch.place;
  street.clear();
  place.clear();
  std::size_t street_column = 0;
  // The second cell, where ForEachCell took no quotes off it: the first names are read from it.
  std::optional<std::string_view> second_cell;
  ForEachCell(
      line,
      [&](std::size_t index, std::string_view cell) {
        if (index == 1 && cell.data()[-1] == '\t') second_cell = cell;
        if (cell.empty()) return;  // no reader finds anything in it, and most phones are empty
        const ColumnKind kind = columns.KindOf(index);
        switch (kind) {
          case ColumnKind::kMobile:
          case ColumnKind::kPhone:
          case ColumnKind::kEmail:
            if (const auto contact = ReadContact(cell, kind, value)) {
              (contact->sign == Sign::kEmail    ? signs.emails
               : contact->sign == Sign::kMobile ? signs.mobiles
                                                : signs.phones)
                  .Add(contact->hash, index);
            }
            break;
          case ColumnKind::kCivility:
            if (const auto sex = ReadCivility(cell)) {
              signs.sexes.civility = *sex;
              signs.civility_column = static_cast<std::uint8_t>(index);
            }
            break;
          case ColumnKind::kRelationship:
            if (const auto relationship = ReadRelationship(cell)) {
              signs.relationship = SignHash(Sign::kRelationship, relationship->word);
              signs.sexes.relationship = relationship->sex;
              signs.relationship_column = static_cast<std::uint8_t>(index);
            }
            break;
          case ColumnKind::kStreet:
            if (street.empty() && AppendStreet(cell, street)) street_column = index;
            break;
          case ColumnKind::kPostcode:
          case ColumnKind::kTown:
            ReadPlace(kind, cell, place);
            break;
          case ColumnKind::kClasses:
            value.clear();
            if (signs.classes == 0 && AppendClasses(cell, value)) {
              signs.classes = SignHash(Sign::kClasses, value);
              signs.classes_column = static_cast<std::uint8_t>(index);
            }
            break;
          case ColumnKind::kOther:
            break;
        }
      },
      columns.KnownEnd());
  if (!street.empty()) {
    signs.address = AddressHash(street, place);
    signs.address_column = static_cast<std::uint8_t>(street_column);
  }
  return FirstNamesOf(line, second_cell);
}

// Reads the home cells of `line` into `cells`, and its place into `scratch.place`; its phones only
// `with_phones`. A street is the dearest cell to read, and a home elsewhere cannot share it: it
// is read only once the places are found the same.
void ReadHomeCells(std::string_view line, const ListColumns& columns, bool with_phones,
                   RowScratch& scratch, HomeCells& cells) {
  scratch.place.clear();
  ForEachCell(
      line,
      [&](std::size_t index, std::string_view cell) {
        if (cell.empty()) return;
        const ColumnKind kind = columns.KindOf(index);
        switch (kind) {
          case ColumnKind::kMobile:
          case ColumnKind::kPhone:
          case ColumnKind::kEmail:
            if (!with_phones) break;
            if (const auto contact = ReadContact(cell, kind, scratch.value);
                contact && contact->sign == Sign::kPhone) {
              cells.phones.Add(contact->hash, index);
            }
            break;
          case ColumnKind::kStreet:
            if (cells.street_count < HomeCells::kStreets) {
              cells.streets[cells.street_count++] = cell;
            } else {
              cells.more_streets = true;
            }
            break;
          case ColumnKind::kPostcode:
          case ColumnKind::kTown:
            ReadPlace(kind, cell, scratch.place);
            break;
          default:
            break;
        }
      },
      columns.KnownEnd());
}

}  // namespace durorudi
