// The signs a pair of guardian lines is weighed by: what each kind of column shows of the pair, and
// the list of them one pair carries.
#ifndef DURORUDI_FINDER_SIGNS_H_
#define DURORUDI_FINDER_SIGNS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "finder/columns.h"

namespace durorudi {

/// What a pair shows in one kind of column.
enum class Shows : std::uint8_t { kAgrees, kDiffers, kMissing };

/// "agrees", "differs", "missing".
std::string_view ShowsName(Shows shows);

/// The kinds of sign, each a row of the weights' table (`kWeights`).
enum class Sign : std::uint8_t {
  kMobile,
  kEmail,        // an e-mail of one person
  kFamilyEmail,  // an e-mail the list shows under two different first names
  kPhone,        // a number that is no mobile: a home's, a work's
  kAddress,      // the street address, with its postcode or town
  kCivility,
  kRelationship,
  kFirstNames,  // a woman's first name and a man's: Michel and Michelle
  kNames,       // the names themselves, worth more the rarer they are in the list
  kClasses,     // the children's classes, a household's
  kSignCount,
};

/// The sign's name in the command line's JSON: "mobile", "email", "family_email", "phone",
/// "address", "civility", "relationship", "first_names", "names", "classes".
std::string_view SignName(Sign sign);

/// One kind of column weighed for a pair.
struct SignShown {
  Sign sign;
  ColumnKind kind;       // the kind of the column it was read in
  std::uint16_t column;  // the column, from 0: the first line's, where it agrees
  Shows shows;
  double weight;  // in bits; 0 for a household's sign that another of its signs outweighs, and
                  // for a woman and a man said by another sign already
  bool two_sexes = false;  // the two values are a woman's and a man's
};

/// The signs of one pair, at most one of each kind: kept in place, since every pair of a list of a
/// million may be weighed.
class SignList {
 public:
  static constexpr std::size_t kCapacity = static_cast<std::size_t>(Sign::kSignCount);
  void push_back(const SignShown& sign) { signs_[size_++] = sign; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  SignShown& operator[](std::size_t at) { return signs_[at]; }
  const SignShown& operator[](std::size_t at) const { return signs_[at]; }
  SignShown* begin() { return signs_.data(); }
  SignShown* end() { return signs_.data() + size_; }
  const SignShown* begin() const { return signs_.data(); }
  const SignShown* end() const { return signs_.data() + size_; }

 private:
  std::array<SignShown, kCapacity> signs_;
  std::size_t size_ = 0;
};

}  // namespace durorudi

#endif  // DURORUDI_FINDER_SIGNS_H_
