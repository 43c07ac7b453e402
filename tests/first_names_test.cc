/*
 * Checks how a sex is read from a first name and how two people are then judged to be a woman and
 * a man. The first test pins SexOfFirstNames alone, the second feeds its results into
 * AWomanAndAMan through SexSigns, and the third fills the signs by hand to rank the sources
 * against each other. The pair rules are asked in both orders, since the answer must not depend on
 * who comes first.
 */
#include "finder/first_names.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "finder/person_rules.h"

namespace durorudi {
namespace {

TEST(FirstNamesTest, SexOfFirstNames) {
  const Sex f = Sex::kFemale, m = Sex::kMale, u = Sex::kUnknown;
  for (const auto& [name, sex] : std::vector<std::tuple<const char*, Sex>>{
           // a man's first name and its feminine, each in the table
           {"Michel", m},
           {"Michèle", f},
           {"Michelle", f},
           {"Daniel", m},
           {"Danielle", f},
           {"Pascal", m},
           {"Pascale", f},
           {"Jean", m},
           {"Jeanne", f},
           {"Louis", m},
           {"Louise", f},
           {"Denis", m},
           {"Denise", f},
           {"François", m},
           {"FRANÇOISE", f},
           {"René", m},
           {"Renée", f},
           {"Laurent", m},
           {"Laurence", f},
           // names given to both say nothing
           {"Dominique", u},
           {"Claude", u},
           {"Camille", u},
           // a slip is no sex, and a name the table lacks none either
           {"Isabell", u},
           {"Jeane", u},
           {"Zygmunt", u},
           {"", u},
           // the first word of compound first names, in any case and with its accents
           {"Jean-Pierre", m},
           {"Marie-Claude", f},
           {"  jeanne marie", f},
           {"« Hélène »", f},
           {"J.", u},
       }) {
    EXPECT_EQ(SexOfFirstNames(name), sex) << name;
  }
}

TEST(FirstNamesTest, AWomanAndAManByTheirFirstNames) {
  // An unknown sex on either side is no conflict: Isabell reads as kUnknown above, so Isabelle and
  // Isabell stay a possible slip. Julie and Julien are just as close in spelling, yet count as two
  // people.
  for (const auto& [a, b, two] : std::vector<std::tuple<const char*, const char*, bool>>{
           {"Michel", "Michelle", true},
           {"Pascale", "Pascal", true},
           {"Jean", "Jeanne", true},
           {"Frédéric", "Frédérique", true},
           {"Daniel", "Danielle-Marie", true},
           {"Jean", "Jeanne-Claude", true},
           {"« Michelle »", "Michel", true},
           {"Julie", "Julien", true},
           {"Isabelle", "Isabell", false},
           {"Marie", "Marie", false},
           {"Marc", "Marcel", false},
           {"Rose", "Roselyne", false},
           {"Léo", "Léon", false},
           {"Éric", "Érica", false},
           {"Dominique", "Dominique", false},
           {"Claude", "Claudine", false},
       }) {
    // Only first_names is set, the other signs keep their defaults, so the names alone decide.
    const SexSigns x{.first_names = SexOfFirstNames(a)}, y{.first_names = SexOfFirstNames(b)};
    EXPECT_EQ(AWomanAndAMan(x, y), two) << a << " " << b;
    EXPECT_EQ(AWomanAndAMan(y, x), two) << b << " " << a;
  }
}

TEST(FirstNamesTest, TheBestSourceDecides) {
  const Sex f = Sex::kFemale, m = Sex::kMale, u = Sex::kUnknown;
  struct Case {
    const char* name;
    // Filled by position: civility, relationship, first names.
    SexSigns a, b;
    bool two;
    // Each person speaks by their strongest known sign, and the weaker of the two is the source
    // expected: a civility against a relationship gives kRelationship. It is checked even where
    // `two` is false.
    SexSource source;
  } cases[] = {
      {"two civilities", {f, u, u}, {m, u, u}, true, SexSource::kCivility},
      {"a civility over a relationship typed wrong: Mme and Père",
       {f, m, u},
       {f, u, u},
       false,
       SexSource::kCivility},
      {"a civility over a first name: Mme Michel is a woman",
       {f, u, m},
       {f, u, u},
       false,
       SexSource::kCivility},
      {"a civility against a relationship", {f, u, u}, {u, m, u}, true, SexSource::kRelationship},
      {"a relationship against a first name", {u, f, u}, {u, u, m}, true, SexSource::kFirstNames},
      {"a first name against nothing", {u, u, f}, {u, u, u}, false, SexSource::kFirstNames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AWomanAndAMan(c.a, c.b), c.two);
    EXPECT_EQ(AWomanAndAMan(c.b, c.a), c.two);
    EXPECT_EQ(ConflictSource(c.a, c.b), c.source);
    EXPECT_EQ(ConflictSource(c.b, c.a), c.source);
  }
}

}  // namespace
}  // namespace durorudi
