// Reading a guardian line's other columns into what the weighing compares: each value made
// comparable and kept as a hash, with the column it stands in; its names' first words, the sex its
// civility, relationship or first name says.
#ifndef DURORUDI_FINDER_ROW_SIGNS_H_
#define DURORUDI_FINDER_ROW_SIGNS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "finder/columns.h"
#include "finder/contact_values.h"
#include "finder/person_rules.h"
#include "finder/signs.h"

namespace durorudi {

/// A guardian's other columns, as the weighing compares them: each value as a hash, with the column
/// it stands in.
struct RowSigns {
  // Two values of one kind at most (a home and a work phone): the lines of the pairs weighed are
  // kept this way, and a million of them must stay small.
  static constexpr std::size_t kMaxValues = 2;
  struct Values {
    std::array<std::uint64_t, kMaxValues> hashes{};
    // What each value's agreement is worth, from how many of the list's lines carry it, and
    // whether two first names carry it (a household's e-mail): filled in once the list's values
    // are counted.
    std::array<float, kMaxValues> bits{};
    std::array<bool, kMaxValues> shared_by_two_names{};
    std::array<std::uint8_t, kMaxValues> columns{};
    std::uint8_t count = 0;
    void Add(std::uint64_t hash, std::size_t column);
    bool Has(std::uint64_t hash) const;
  };
  Values mobiles, phones, emails;
  std::uint64_t address = 0;       // 0: none
  std::uint64_t relationship = 0;  // 0: none
  std::uint64_t classes = 0;       // 0: none
  float address_bits = 0, relationship_bits = 0, classes_bits = 0;
  // The first words of the surname and of the first names in plain capitals, hashed (0: none), and
  // how many of the list's lines carry each: filled in once the list's values are counted.
  std::uint32_t surname_word = 0, first_word = 0;
  float surname_lines = 0, first_lines = 0;
  // The surname and the first names as typed, hashed: two lines typed alike are `kSame`; and
  // their wider keys, hashed, where the wider search's pairs are weighed (0: not worked out).
  std::uint32_t typed_names = 0, wide_names = 0;
  std::uint8_t address_column = 0, civility_column = 0, relationship_column = 0, classes_column = 0;
  SexSigns sexes;

  /// The sex the line gives, by its civility, else its relationship, else its first name.
  Sex sex() const { return sexes.Decided(); }
};

/// The buffers a reader of many lines reuses from one line to the next: its own, never a
/// thread_local one. In the Windows build (MinGW's thread storage), a thread_local string on a
/// thread that ends corrupted the heap, and the window crashed soon after.
struct RowScratch {
  std::string value, street, place;
};

/// Reads the signs of `line`, whose columns are `columns`, into buffers of its own or `scratch`.
RowSigns ReadRowSigns(std::string_view line, const ListColumns& columns);
RowSigns ReadRowSigns(std::string_view line, const ListColumns& columns, RowScratch& scratch);

/// The hash of a value of kind `sign`, as `RowSigns` keeps it (never 0).
std::uint64_t SignHash(Sign sign, std::string_view value);

/// What a cell of a phone or e-mail column holds, as a sign: an e-mail (kEmail), a mobile (kMobile)
/// or another phone (kPhone), with the hash of its comparable value.
struct Contact {
  Sign sign;
  std::uint64_t hash;
};

/// The contact in `cell` of a column of `kind`, read by what the cell holds: a mobile typed into
/// the home's column is a mobile, an e-mail typed into a phone's is an e-mail; a number abroad is
/// taken as its column says. Nothing for a cell of no contact; `scratch` is a buffer to reuse.
std::optional<Contact> ReadContact(std::string_view cell, ColumnKind kind, std::string& scratch);

/// The first names of `line` as ReadNameFields finds them, `cell` being its second cell as it
/// stands between its TABs, if it has one.
std::string_view FirstNamesOf(std::string_view line, std::optional<std::string_view> cell);

/// Reads the signs of `line`'s other columns into `signs`, each value into a buffer of
/// `scratch`'s; answers the line's first names, which it finds on the way.
std::string_view ReadOtherColumns(std::string_view line, const ListColumns& columns,
                                  RowScratch& scratch, RowSigns& signs);

/// Reads the signs of `line`'s names into `signs`, `first_names` being its first names: the first
/// words of its surname and of its first names, the sex its first names are given to, and its
/// names as typed.
void ReadNameSigns(std::string_view line, std::string_view first_names, RowSigns& signs);

/// Adds to `place` what a cell of `kind` says of where an address stands: a postcode, or else the
/// town.
void ReadPlace(ColumnKind kind, std::string_view cell, std::string& place);

/// The address's hash, from its street's key `street`, which it takes, and its place.
std::uint64_t AddressHash(std::string& street, std::string_view place);

/// The cells of a line that tell its home, as ReadOtherColumns reads them: where its address
/// stands (its postcode, else its town), its street cells found but not read, and its home phones.
struct HomeCells {
  static constexpr std::size_t kStreets = 4;
  std::array<std::string_view, kStreets> streets;
  std::size_t street_count = 0;
  bool more_streets = false;  // past kStreets: the line is read whole instead
  RowSigns::Values phones;
};

/// Reads the home cells of `line` into `cells`, and its place into `scratch.place`; its phones only
/// `with_phones`.
void ReadHomeCells(std::string_view line, const ListColumns& columns, bool with_phones,
                   RowScratch& scratch, HomeCells& cells);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_ROW_SIGNS_H_
