#include "finder/name_key.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace durorudi {
namespace {

TEST(NameKeyTest, Keys) {
  struct Case {
    const char* field;
    const char* key;
  } cases[] = {
      // Worked keys.
      {"DUPONT", "DUPON"},
      {"Dupond", "Dupon"},
      {"Dupont", "Dupon"},
      {"LE GOFF", "LEGOF"},
      {"DE LA TOUR", "DEL"},
      {"DA SILVA", "DASILV"},
      {"VAN DER BERG", "VA"},
      {"Jean Pierre", "Jea"},
      {"Jean-Marc", "Jea"},
      {"Marie-Claire", "Mari"},
      {"Anne  Sophie", "An"},
      {"H\u00e9l\u00e8ne", "Helen"},
      {"J\u00e9r\u00f4me", "Jerom"},
      {"Beno\u00eet", "Benoi"},
      {"Ga\u00eblle", "Gael"},
      {"Fran\u00e7oise", "Francois"},
      {"Matthias", "Mathia"},
      {"Mathias", "Mathia"},
      {"Zo\u00e9", "Zo"},
      {"AL_AMIN", "ALAMI"},
      {"M\u00dcLLER", "M\u00dcLE"},
      {"AB", "A"},
      {"A", "A"},
      // Where a name is cut.
      {"AB CD", "ABC"},             // a space at position 3 is only removed
      {"ABC D", "AB"},              // a space at position 4 cuts
      {"Jean-Marc Pierre", "Jea"},  // the hyphen cuts first
      {"ABC_DEF", "AB"},            // an underscore cuts like a space
      {"AB\"CD", "ABC"},            // and so does a double quote
      {"ABCD\"EF", "ABC"},
      {"DUPON-", "DUPO"},  // a hyphen at the end shortens before the last letter goes
      {"AAAB", "A"},
      // Only these lower-case accents fold.
      {"\u00e0\u00e2\u00e7\u00e8\u00e9\u00eb\u00ee\u00ef\u00f4\u00f9x", "aceiou"},
      {"H\u00eatre", "H\u00eatr"},
      {"\u00c9lodie", "\u00c9lodi"},
      {"\u0153ufs", "\u0153uf"},
      // Nothing left of the name.
      {"", ""},
      {"   ", ""},
      {"-DUPONT", ""},
      {"_", ""},
      {"\u00e9", "e"},
      {"\xFF", "\xEF\xBF\xBD"},  // a malformed byte is one character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(NameKey(c.field), c.key);
  }
}

TEST(NameKeyTest, Steps) {
  EXPECT_EQ(KeepFirstWord("DE LA TOUR"), "DE LA");
  EXPECT_EQ(KeepFirstWord("Anne-Marie Claire"), "Anne");
  EXPECT_EQ(KeepFirstWord("J\u00e9 R\u00e9mi"), "J\u00e9 R\u00e9mi");  // é is one position
  EXPECT_EQ(KeepFirstWord("J\u00e9r R"), "J\u00e9r");
  EXPECT_EQ(KeepFirstWord("-"), "");
  EXPECT_EQ(RemoveSpaces(" L E  G "), "LEG");
  EXPECT_EQ(SquashRepeats("Gaa\u00eblle"), "Ga\u00ebl");
  EXPECT_EQ(SquashRepeats("\u00e9\u00e9"), "\u00e9");
  EXPECT_EQ(SquashRepeats("x"), "x");
  EXPECT_EQ(SquashRepeats(""), "");
}

// The key computes its steps in one pass; on names without foldable characters, that pass must
// agree with the steps applied one after the other.
TEST(NameKeyTest, OnePassAgreesWithTheSteps) {
  const std::string alphabet[] = {"A", "B", "a", " ", "-", "\u00ca", "\u00fc", "\u20ac"};
  std::mt19937 random(20261216);
  for (int round = 0; round < 20000; ++round) {
    std::string name;
    const int length = std::uniform_int_distribution(0, 9)(random);
    for (int k = 0; k < length; ++k) name += alphabet[random() % std::size(alphabet)];
    SCOPED_TRACE(name);
    ASSERT_EQ(NameKey(name), SquashRepeats(RemoveSpaces(KeepFirstWord(name))));
  }
}

}  // namespace
}  // namespace durorudi
