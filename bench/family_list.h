// Generated guardians lists with families in them, and who each line is, to measure what the other
// columns tell: households of a mother and a father sharing an address, often a home phone and
// sometimes a family e-mail; mothers entered under their married name, their birth name or both
// joined; people entered twice (with their contacts typed another way, after a move, or a mother
// under her other name); and namesakes in other households.
#ifndef DURORUDI_BENCH_FAMILY_LIST_H_
#define DURORUDI_BENCH_FAMILY_LIST_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace durorudi::bench {

/// How a list is laid out and typed.
struct FamilyShape {
  /// The columns in the school application's usual order, or shuffled (after the two names).
  bool shuffled_columns = false;
  /// The usual titles ("Portable", "Courriel"...), or others ("Tél. 2", "Mail perso"...).
  bool other_titles = false;
  /// Phones written "06 12 34 56 78", or in every form people use (dots, dashes, +33, 0033,
  /// "+33 (0)", overseas codes, no spaces).
  bool mixed_phone_forms = false;
  /// Some mobiles typed into the home phone's column.
  bool mobiles_in_home_column = false;
  /// Civility and relationship columns present.
  bool civility_columns = true;
  /// The share of guardians who give a mobile, and an e-mail of their own, in percent.
  unsigned mobile_percent = 90;
  unsigned email_percent = 55;
  /// The share of guardians entered a second time, in percent.
  unsigned twice_percent = 6;
  std::uint32_t seed = 1;
};

/// Why a line is in the list.
enum class Entry : std::uint8_t {
  kFirst,      // a guardian's first entry
  kAgain,      // the same person again, contacts typed another way
  kMoved,      // the same person again after a move: a new address and home phone, maybe a mobile
  kOtherName,  // a mother again under her other surname (birth name, married name)
  kSwapped,    // again, her surname and first names swapped between their columns
  kInitial,    // again, an initial for her first names
  kJoined,     // again, both names in the surname's cell, the first names' cell empty
  kShortSlip,  // again, a slip in a short first name (Léa, Paul, Marie)
  kEachSlip,   // again, a slip in each name
};

/// A list and who each of its lines is.
struct FamilyList {
  std::string text;
  /// For each line (0 the header), the person it is; the same number for one person's entries.
  std::vector<std::uint32_t> person;
  std::vector<Entry> entry;
  /// Whether the line's person shares a mobile or an e-mail between her entries.
  std::vector<bool> shares_own_contact;
};

/// A list of about `guardians` guardian lines of `shape`, sorted by surname then first names.
FamilyList MakeFamilyList(std::size_t guardians, const FamilyShape& shape);

/// A list of about `guardians` guardian lines from the second generator (`household_list.cc`),
/// made on other assumptions: couples sharing one mobile, separated parents, a second entry's
/// mobile or e-mail typed with one character wrong, a town's e-mail given by many, the postcode
/// and the town in one cell, annotated phone numbers, another application's columns.
FamilyList MakeHouseholdList(std::size_t guardians, std::uint32_t seed);

/// A list of about `guardians` guardian lines from a third generator (`reentry_list.cc`), made to
/// measure the shapes in which a guardian is entered again: real French first names, some of them
/// no table holds, surnames as common as in France; households sharing an address, a landline, a
/// family e-mail and their children's classes; a guardian entered again with her names swapped, an
/// initial, both names in one cell, a slip in a short first name or in each name, or after a move
/// with a new address and a new mobile (`moved_per_mille` of the guardians in a thousand).
/// `other_order` lays the columns out as another application does.
FamilyList MakeReentryList(std::size_t guardians, std::uint32_t seed, unsigned moved_per_mille,
                           bool other_order);

}  // namespace durorudi::bench

#endif  // DURORUDI_BENCH_FAMILY_LIST_H_
