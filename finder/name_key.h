// The name key: the text that stands for one name field when two guardians are compared.
//
// Staff type the same person in slightly different ways. The key forgives the usual slips: a few
// lower-case accents (é and e meet), underscores and double quotes (read as spaces), everything
// after the first hyphen or after a space that ends a word of three letters or more (Jean and Jean
// Pierre meet), spaces, doubled letters (Matthias and Mathias meet) and the last letter (DUPONT and
// DUPOND meet). Case is kept: DUPONT and Dupont do not meet.
//
// Text is UTF-8; positions count characters, not bytes. Malformed bytes count as one character
// each.
#ifndef DURORUDI_FINDER_NAME_KEY_H_
#define DURORUDI_FINDER_NAME_KEY_H_

#include <string>
#include <string_view>

namespace durorudi {

/// The keys of the two name fields of one guardian line.
struct NameRow {
  std::string Surname;
  std::string FirstNames;

  friend bool operator==(const NameRow&, const NameRow&) = default;
};

/// The keys of the name fields of the guardian line `line`, as the duplicate search compares them.
NameRow KeyedRow(std::string_view line);

/// The key of one name field: folding, then `KeepFirstWord`, `RemoveSpaces` and `SquashRepeats`.
/// Never has more characters than `text`; empty when nothing of the name is left.
std::string NameKey(std::string_view text);

/// Appends `NameKey(text)` to `key`, for callers that key many fields into one buffer.
void AppendNameKey(std::string_view text, std::string& key);

/// The text before the first hyphen, cut again at the first space that stands at position 4 or
/// later; a space at position 1, 2 or 3 is kept (LE GOFF stays whole, DE LA TOUR gives DE LA).
std::string KeepFirstWord(std::string_view text);

/// `text` without its spaces.
std::string RemoveSpaces(std::string_view text);

/// The first character, then each of the following ones that differs from the one before it,
/// leaving out the last character of `text` whatever it is. A single character is its own result.
std::string SquashRepeats(std::string_view text);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_NAME_KEY_H_
