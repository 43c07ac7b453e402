// The values of a guardian's other columns, made comparable: phone numbers, e-mails, street
// addresses, postcodes, civilities and relationships, each read from one cell as people type them.
//
// Each reader answers nothing for a cell that is not what it reads, so that a column can be told by
// what its cells hold, and a cell that holds something else than its column says (a mobile typed
// into the home phone column) is read for what it is.
#ifndef DURORUDI_FINDER_CONTACT_VALUES_H_
#define DURORUDI_FINDER_CONTACT_VALUES_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace durorudi {

/// A phone number in one written form.
struct Phone {
  /// A French number (the overseas departments' included) in its national form of ten digits,
  /// "0612345678"; any other as "+" and its international digits.
  std::string digits;
  /// A French mobile (06, 07): a person's own, wherever it was typed. Unknown, so false, abroad.
  bool mobile = false;
  /// A French number, whose kind the number itself tells.
  bool french = false;
};

/// The number `cell` holds, written with spaces, dots, dashes, slashes or brackets, in its national
/// form or after +33, 0033, "+33 (0)", or an overseas department's code (+262, +590, +594, +596); a
/// national number that lost its first 0 (a spreadsheet's doing) too. Nothing for a cell with
/// letters, too few or too many digits (more than 15, the most a number has anywhere).
std::optional<Phone> ReadPhone(std::string_view cell);

/// The ten digits of `cell` where it holds a French number in its national form, the digits alone
/// or in pairs ("0612345678", "06 12 34 56 78", "06.12.34.56.78", "06-12-34-56-78"): the cell
/// itself, or the digits put into `paired`. Empty for any other cell. ReadPhone reads these as
/// well, with every other written form; this reads the usual ones at once.
std::string_view PlainNationalDigits(std::string_view cell, std::array<char, 10>& paired);

/// Whether `national`, a French number's ten digits in its national form, is a mobile: 06, 07.
inline bool IsMobileNumber(std::string_view national) {
  return national[1] == '6' || national[1] == '7';
}

/// A French number as people read it, "06 12 34 56 78"; any other as it is.
std::string ShownPhone(const Phone& phone);

/// The e-mail address `cell` holds, trimmed, without a link's "mailto:" or angle brackets, and in
/// lower case; Gmail's addresses without the dots and "+tag" of their local part, which Gmail alone
/// ignores. Nothing for a cell that is no address (no single @, no dot in the domain, a space, a
/// quote or a colon inside). What it reads, read again, reads the same.
std::optional<std::string> ReadEmail(std::string_view cell);

/// Appends the address ReadEmail reads of `cell` to `out`; false, appending nothing, where it reads
/// none.
bool AppendEmail(std::string_view cell, std::string& out);

/// A street address, as a key: the street number with its suffix (12B for "12 bis", the first of
/// "15/17"), then the words of the street in plain capitals, without the street type however it is
/// abbreviated (rue, r., bd, av, che, imp, pl, all, rte, lieu-dit...) and without the little words
/// (de, la, du...). "12 bis, r. de la Paix" and "12B RUE DE LA PAIX" give "12B PAIX". Nothing for a
/// cell without a word of letters.
std::optional<std::string> ReadStreet(std::string_view cell);

/// Appends the key ReadStreet reads of `cell` to `key`; false, appending nothing, where it reads
/// none.
bool AppendStreet(std::string_view cell, std::string& key);

/// Whether `cell` reads as a street address rather than any words: a street number then words, or
/// a street type among its words. Tells a column of addresses from one of towns or names.
bool LooksLikeStreet(std::string_view cell);

/// The French postcode `cell` holds: five digits, or four whose first 0 was lost.
std::optional<std::string> ReadPostcode(std::string_view cell);

/// Sets `code` to the postcode ReadPostcode reads of `cell`; false, leaving `code` as it was, where
/// it reads none.
bool ReadPostcodeInto(std::string_view cell, std::string& code);

/// What a civility or a relationship says of a person's sex.
enum class Sex : std::uint8_t { kUnknown, kFemale, kMale };

/// The sex a civility tells: Mme, Madame, Mlle, Mademoiselle; M., M, Mr, Monsieur. Nothing for a
/// cell that is no civility.
std::optional<Sex> ReadCivility(std::string_view cell);

/// A relationship to the child, as the school application names them.
struct Relationship {
  std::string word;  // in plain capitals: "MERE", "PERE", "TUTEUR", "GRAND-MERE"...
  Sex sex = Sex::kUnknown;
};

/// The relationship `cell` names (Mère, Père, Tuteur, Tutrice, Grand-mère, Beau-père, Autre membre
/// de la famille, Aide sociale à l'enfance...). Nothing for a cell that names none.
std::optional<Relationship> ReadRelationship(std::string_view cell);

/// Appends to `key` the children's classes `cell` names ("6A", "6ème A, 4B", "CM2 / CE1"), each
/// in plain capitals without its spaces or its "ème", sorted and joined by "|". False, with `key`
/// as it was, for a cell that names no class: each of its parts must hold a digit and a letter, in
/// at most eight of them.
bool AppendClasses(std::string_view cell, std::string& key);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_CONTACT_VALUES_H_
