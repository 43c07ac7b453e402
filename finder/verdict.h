// The verdict on a pair, from what its signs show, by rules a user can check: one of four, with the
// reason for it, the window and the command line word.
#ifndef DURORUDI_FINDER_VERDICT_H_
#define DURORUDI_FINDER_VERDICT_H_

#include <cstdint>
#include <string_view>

namespace durorudi {

/// What the other columns say of a pair.
enum class Verdict {
  kSame,       // a mobile or a personal e-mail is the same, and nothing says a woman and a man
  kLikely,     // the household agrees, and no personal contact differs
  kUnsure,     // nothing to go on, or signs both ways
  kDifferent,  // a woman and a man; or every contact differs, and names this common are often
               // two people's
};

/// Why the verdict is what it is, for the window to say in words.
enum class Reason : std::uint8_t {
  kNothingToGoOn,   // no column to weigh, or none filled on both sides
  kOwnContact,      // a mobile or a personal e-mail agrees
  kHousehold,       // the household agrees (the address, a landline, a family e-mail, classes)
  kBothWays,        // some signs for, some against
  kMayHaveMoved,    // every contact differs, but names this rare are seldom two people's
  kContactsDiffer,  // every contact differs, and names this common are often two people's
  kTwoSexes,        // a woman and a man
};

/// The reason's name in the command line's JSON: "nothing_to_go_on", "own_contact", "household",
/// "both_ways", "may_have_moved", "contacts_differ", "two_sexes".
std::string_view ReasonName(Reason reason);

/// The verdict's name in the command line's JSON: "same", "likely", "unsure", "different".
std::string_view VerdictName(Verdict verdict);

/// The verdict in the user's words: « même personne », « probablement la même », « à vérifier »,
/// « sans doute deux personnes ».
std::string_view VerdictWords(Verdict verdict);

/// The most that the signs of a pair whose every contact differs may add up to, in bits, for it to
/// be two people: one chance in 128 left that it is one person who moved.
inline constexpr double kTwoPeopleBits = -7;

/// What a pair's signs show, as the verdict reads them.
struct VerdictFacts {
  bool two_sexes = false;    // a civility, a relationship or the first names: a woman and a man
  bool own_agrees = false;   // a mobile or an e-mail of one person agrees, and tells
  bool own_differs = false;  // a mobile or an e-mail of one person differs
  bool household_agrees = false;   // the household's strongest agreement tells
  bool household_differs = false;  // no household agreement, and one of its signs differs
  // The signs added up, the names' among them, but a civility or a relationship that agrees: the
  // first names agreeing say the sex already.
  double weighed = 0;
};

struct Decision {
  Verdict verdict;
  Reason reason;
};

/// The verdict and its reason: a woman and a man are two people; a personal contact that agrees,
/// one person; a household that agrees with no personal contact against it, likely one; every
/// contact differing, two people only where the signs add up to kTwoPeopleBits or less (names this
/// common are often two people's), else perhaps one person who moved; anything else, to check.
Decision Decide(const VerdictFacts& facts);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_VERDICT_H_
