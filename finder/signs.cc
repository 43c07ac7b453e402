/*
 * Turns the enumerators of signs and of what a pair shows into fixed lowercase words, each a view
 * of a string literal, so callers may keep it without owning anything.
 */
#include "finder/signs.h"

namespace durorudi {

std::string_view SignName(Sign sign) {
  switch (sign) {
    case Sign::kMobile:
      return "mobile";
    case Sign::kEmail:
      return "email";
    case Sign::kFamilyEmail:
      return "family_email";
    case Sign::kPhone:
      return "phone";
    case Sign::kAddress:
      return "address";
    case Sign::kCivility:
      return "civility";
    case Sign::kFirstNames:
      return "first_names";
    case Sign::kNames:
      return "names";
    case Sign::kClasses:
      return "classes";
    case Sign::kRelationship:
    // A count, not a sign: listed because the switch has no `default`, which lets compilers warn
    // of an enumerator left out.
    case Sign::kSignCount:
      break;
  }
  return "relationship";
}

std::string_view ShowsName(Shows shows) {
  switch (shows) {
    case Shows::kAgrees:
      return "agrees";
    case Shows::kDiffers:
      return "differs";
    case Shows::kMissing:
      break;
  }
  // Also reached by a value outside the enumerators, so no path ends without a return.
  return "missing";
}

}  // namespace durorudi
