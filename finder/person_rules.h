// The two rules that both the evidence and the search by contact need, decided once: whether two
// lines are a woman and a man, and whether an e-mail two lines share is a household's.
#ifndef DURORUDI_FINDER_PERSON_RULES_H_
#define DURORUDI_FINDER_PERSON_RULES_H_

#include <cstdint>
#include <string_view>

#include "finder/contact_values.h"

namespace durorudi {

/// Where a line's sex is read: its civility says it best, its relationship to the child next, its
/// first name last.
enum class SexSource : std::uint8_t { kNone, kCivility, kRelationship, kFirstNames };

/// What one line says of its guardian's sex, in each of the columns that may say it. Zeroed, it
/// says nothing.
struct SexSigns {
  Sex civility = Sex::kUnknown;
  Sex relationship = Sex::kUnknown;
  Sex first_names = Sex::kUnknown;

  /// The source the line's sex is read from: the first that says one.
  SexSource Source() const {
    return civility != Sex::kUnknown       ? SexSource::kCivility
           : relationship != Sex::kUnknown ? SexSource::kRelationship
           : first_names != Sex::kUnknown  ? SexSource::kFirstNames
                                           : SexSource::kNone;
  }

  /// The line's sex, from its source.
  Sex Decided() const {
    return civility != Sex::kUnknown       ? civility
           : relationship != Sex::kUnknown ? relationship
                                           : first_names;
  }
};

/// What `signs` say without their first names: where a line's first names' column holds something
/// else.
inline SexSigns WithoutFirstNames(SexSigns signs) {
  signs.first_names = Sex::kUnknown;
  return signs;
}

/// Whether lines that say `a` and `b` are a woman and a man: each read from its best source.
inline bool AWomanAndAMan(const SexSigns& a, const SexSigns& b) {
  const Sex x = a.Decided(), y = b.Decided();
  return x != Sex::kUnknown && y != Sex::kUnknown && x != y;
}

/// The one source that tells a woman and a man apart, to count it once: the one both lines read
/// their sex from, or else the weaker of the two (a civility against a first name is no more sure
/// than the first name).
inline SexSource ConflictSource(const SexSigns& a, const SexSigns& b) {
  const SexSource x = a.Source(), y = b.Source();
  return x > y ? x : y;
}

/// Whether an e-mail that the guardian lines `a` and `b` both carry is a household's: their names
/// point to two people (DUPONT Jean and DUPONT Marie), not to one entered twice in whatever shape.
bool SharedByTwoPeople(std::string_view a, std::string_view b);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_PERSON_RULES_H_
