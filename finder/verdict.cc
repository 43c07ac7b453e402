/*
 * Turns the facts gathered on a pair into a verdict with its reason, and turns both into fixed
 * strings. Decide is a chain of tests where the first that holds wins, so their order is part of
 * the rule. The naming functions keep no state, and their views point to string literals, so they
 * never dangle.
 */
#include "finder/verdict.h"

namespace durorudi {

std::string_view VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kSame:
      return "same";
    case Verdict::kLikely:
      return "likely";
    case Verdict::kDifferent:
      return "different";
    case Verdict::kUnsure:
      // Leaves the switch for the return below, which also covers a value outside the enumerators;
      // with no default, compilers can warn of an enumerator left out.
      break;
  }
  return "unsure";
}

std::string_view VerdictWords(Verdict verdict) {
  switch (verdict) {
    case Verdict::kSame:
      return "même personne";
    case Verdict::kLikely:
      return "probablement la même";
    case Verdict::kDifferent:
      return "sans doute deux personnes";
    case Verdict::kUnsure:
      break;
  }
  return "à vérifier";
}

std::string_view ReasonName(Reason reason) {
  switch (reason) {
    case Reason::kOwnContact:
      return "own_contact";
    case Reason::kHousehold:
      return "household";
    case Reason::kBothWays:
      return "both_ways";
    case Reason::kMayHaveMoved:
      return "may_have_moved";
    case Reason::kContactsDiffer:
      return "contacts_differ";
    case Reason::kTwoSexes:
      return "two_sexes";
    case Reason::kNothingToGoOn:
      break;
  }
  return "nothing_to_go_on";
}

Decision Decide(const VerdictFacts& facts) {
  if (facts.two_sexes) return {Verdict::kDifferent, Reason::kTwoSexes};
  // Tested before any differing sign: one agreeing mobile outweighs another contact that differs.
  if (facts.own_agrees) return {Verdict::kSame, Reason::kOwnContact};
  // The bound is inclusive: a weight of -7 gives kDifferent, -6.5 gives kUnsure.
  if (facts.own_differs && facts.household_differs) {
    // Every contact differing is also what one person who moved looks like: two people only where
    // the names are common enough here for two people to bear them.
    return facts.weighed <= kTwoPeopleBits ? Decision{Verdict::kDifferent, Reason::kContactsDiffer}
                                           : Decision{Verdict::kUnsure, Reason::kMayHaveMoved};
  }
  if (facts.household_agrees && !facts.own_differs) return {Verdict::kLikely, Reason::kHousehold};
  // kNothingToGoOn needs all three flags false; a single differing sign already gives kBothWays.
  return {Verdict::kUnsure, facts.own_differs || facts.household_differs || facts.household_agrees
                                ? Reason::kBothWays
                                : Reason::kNothingToGoOn};
}

}  // namespace durorudi
