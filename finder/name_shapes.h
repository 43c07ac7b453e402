// How the names of two guardian lines meet, when they point to one person: the very same names,
// names whose keys meet, a typing slip, the surname and the first names swapped between their
// columns (MARTIN Julie and JULIE Martin), an initial for the first names (DUPONT J. and DUPONT
// Jean), both names in the surname's cell (« DUPONT Jean » and an empty first names' cell), the
// first names left out, or the first names alone meeting under two surnames (a woman's birth name
// and married name, whatever the other columns say of it).
//
// `ShapeSearch` finds the pairs of a list whose names are swapped, an initial or joined, each shape
// by its own rule and linear in the list: every line's surname and first names reduced to their
// first words' hashes, the lines that may meet in a shape told by bitmaps of those hashes, and only
// they grouped and compared. A shape that meets more than one line (DUPONT J. beside a DUPONT Jean
// and a DUPONT Julie, or beside two DUPONT Jean who may be namesakes) points to none of them, and
// pairs nothing by names alone: a contact both lines carry pairs it (`ContactSearch`).
#ifndef DURORUDI_FINDER_NAME_SHAPES_H_
#define DURORUDI_FINDER_NAME_SHAPES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "finder/parallel.h"
#include "finder/pasted_lines.h"

namespace durorudi {

/// How a pair was found: by the name keys; by the wider keys or a slip; by a personal contact both
/// lines carry; by the street address both carry, with a slip in the names; or by the names in
/// another shape (swapped, an initial, joined in one cell).
enum class FoundBy : std::uint8_t { kKey, kWide, kContact, kAddress, kShape };

/// "key", "wide", "contact", "address", "shape", as the command line's JSON names them.
std::string_view FoundByName(FoundBy found_by);

/// How two lines' names meet, from the closest to the farthest.
enum class NameRelation : std::uint8_t {
  kSame,            // typed alike
  kKey,             // the name keys or the wider keys meet
  kSlip,            // a typing slip in one name, or one in each
  kSwapped,         // the surname in the first names' column and the first names in the surname's
  kInitial,         // the same surname, and the first names an initial on one side
  kJoined,          // both names in one line's surname cell, its first names' cell empty
  kMissing,         // the same surname, and no first names on one side
  kSurnamesDiffer,  // the first names meet, the surnames do not: a birth name and a married name?
  kOther,           // the names point to two people
};

/// The relation's name in the command line's JSON: "same", "key", "slip", "swapped", "initial",
/// "joined", "missing", "other" (the surnames differing with the first names meeting is "other"
/// too, unless the evidence tells a birth name and a married name).
std::string_view NameRelationName(NameRelation relation);

/// Whether the first names' column of both lines holds their first names, as a pair that meets as
/// `relation` has them: swapped, both names in one cell or no first names at all, one line's first
/// names' column holds something else (her surname, the next cell), whose sex tells nothing.
inline bool FirstNamesInPlace(NameRelation relation) {
  return relation != NameRelation::kSwapped && relation != NameRelation::kJoined &&
         relation != NameRelation::kMissing;
}

/// How the names of the guardian lines `a` and `b` meet.
NameRelation RelateNames(std::string_view a, std::string_view b);

/// How the names of a pair that the wider search found by its keys meet: `kKey` where both wider
/// keys are equal, `kSlip` where one slips. Works out only the wider keys, as a pair of that search
/// needs no more.
NameRelation RelateByWideKeys(std::string_view a, std::string_view b);

/// Whether the keys `a` and `b` (UTF-8) are equal, or one typing slip apart with `least` letters at
/// least on each side.
bool SameOrOneSlip(std::string_view a, std::string_view b, std::size_t least);

/// Whether the first names of `a` and `b` meet: by either key, or one slip apart.
bool FirstNamesMeet(std::string_view a, std::string_view b);

/// The most lines one shape, one contact or one value may gather and still point to one person: a
/// guardian entered a few times over. More, and it is many people's. The search by contact, the
/// evidence and the command line's words all read it here.
inline constexpr std::size_t kFewLines = 4;

class ShapeSearch {
 public:
  /// Finds the pairs of `lines` whose names are swapped, an initial or joined, in `parts` parts
  /// side by side; never a pair whose lines say a woman and a man.
  explicit ShapeSearch(const PastedLines& lines, std::size_t parts = kAutoParts);

  /// The pairs, by the first line then the second, each first smaller.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs() const { return pairs_; }

 private:
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
};

}  // namespace durorudi

#endif  // DURORUDI_FINDER_NAME_SHAPES_H_
