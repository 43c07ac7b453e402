// French first names with the sex they are given to: a man's first name and its feminine (Michel
// and Michèle or Michelle, Jean and Jeanne, Pascal and Pascale) are two people, often a couple who
// give one mobile, though their keys meet; a name given to both (Dominique, Claude, Camille) says
// nothing, and neither does a name the table does not hold. A slip is never read as a sex: Isabell
// is no name of the table, so it is no man's, where a guess from its ending would have made it the
// masculine of Isabelle.
#ifndef DURORUDI_FINDER_FIRST_NAMES_H_
#define DURORUDI_FINDER_FIRST_NAMES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "finder/contact_values.h"

namespace durorudi {

/// The most bytes of a first-names field read for its first word.
inline constexpr std::size_t kFirstWordBytes = 100;

/// A first-names field folded, on the caller's stack: every paired line's is read.
using FoldedFirstWord = std::array<char, 3 * kFirstWordBytes>;

/// The first word of a first-names field in plain capitals, written into `folded`: Jean-Pierre is
/// JEAN, « Hélène » is HELENE. Empty where the field holds no letter.
std::string_view FirstNameWord(std::string_view first_names, FoldedFirstWord& folded);

/// The sex that the first word `word` (in plain capitals, as FirstNameWord gives it) is given to:
/// kUnknown for a name given to both, or not in the table.
Sex FirstNameSex(std::string_view word);

/// FirstNameSex of the word whose `HashOfKey` is `hash`: a few comparisons of numbers, for every
/// paired line.
Sex FirstNameSexOfHash(std::uint64_t hash);

/// The sex of the first names `first_names`, by their first word.
Sex SexOfFirstNames(std::string_view first_names);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_FIRST_NAMES_H_
