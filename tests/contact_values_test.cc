#include "finder/contact_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace durorudi {
namespace {

TEST(ContactValuesTest, Phones) {
  struct Case {
    const char* cell;
    std::optional<std::string> digits;  // none: no phone
    bool mobile;
  } cases[] = {
      // Every way people write one French mobile.
      {"06 12 34 56 78", "0612345678", true},
      {"06.12.34.56.78", "0612345678", true},
      {"06-12-34-56-78", "0612345678", true},
      {"0612345678", "0612345678", true},
      {"+33 6 12 34 56 78", "0612345678", true},
      {"+33612345678", "0612345678", true},
      {"0033 6 12 34 56 78", "0612345678", true},
      {"+33 (0)6 12 34 56 78", "0612345678", true},
      {"33612345678", "0612345678", true},  // its plus lost
      {"612345678", "0612345678", true},    // its 0 lost, as a spreadsheet loses it
      {" \"06 12 34 56 78\" ", "0612345678", true},
      {"06\xC2\xA0"
       "12\xC2\xA0"
       "34\xC2\xA0"
       "56\xC2\xA0"
       "78",
       "0612345678", true},
      {"07 81 23 45 67", "0781234567", true},
      // Landlines and the rest: a number's kind is the number's, whatever its column.
      {"02 99 12 34 56", "0299123456", false},
      {"+33 2 99 12 34 56", "0299123456", false},
      {"09 70 12 34 56", "0970123456", false},
      // The overseas departments, under their own codes and in their national form.
      {"+262 692 12 34 56", "0692123456", true},
      {"0692 12 34 56", "0692123456", true},
      {"00262 262 12 34 56", "0262123456", false},
      {"+590 690 12 34 56", "0690123456", true},
      {"+594 694 12 34 56", "0694123456", true},
      {"+596 696 12 34 56", "0696123456", true},
      {"+596 596 12 34 56", "0596123456", false},
      // Abroad: kept whole, its kind unknown.
      {"+32 470 12 34 56", "+32470123456", false},
      {"0044 7911 123456", "+447911123456", false},
      // Near-misses that are no phone.
      {"", std::nullopt, false},
      {"06 12 34 56", std::nullopt, false},               // eight digits
      {"06 12 34 56 78 9", std::nullopt, false},          // eleven, no country code
      {"00 00 00 00 00", std::nullopt, false},            // no number starts 00
      {"12/03/1985", std::nullopt, false},                // a date
      {"06 12 34 56 78 (portable)", "0612345678", true},  // a word after it, as offices note
      {"06 12 34 56 78 perso", "0612345678", true},
      {"tel 06 12 34 56 78", std::nullopt, false},                // words before
      {"06 12 34 56 78 ou 07 12 34 56 78", std::nullopt, false},  // two numbers
      {"35000", std::nullopt, false},                             // a postcode
      {"+1234567890123456", std::nullopt, false},     // sixteen digits: no number is so long
      {"+33 6 12 34 56 78 90", std::nullopt, false},  // +33 and eleven more: none of ours
      {"+262 0692 12 34 56", std::nullopt, false},    // the code and the 0 both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const std::optional<Phone> phone = ReadPhone(c.cell);
    ASSERT_EQ(phone.has_value(), c.digits.has_value());
    if (!phone) continue;
    EXPECT_EQ(phone->digits, *c.digits);
    EXPECT_EQ(phone->mobile, c.mobile);
    EXPECT_EQ(phone->french, c.digits->front() == '0');
  }
  EXPECT_EQ(ShownPhone(*ReadPhone("+33612345678")), "06 12 34 56 78");
  EXPECT_EQ(ShownPhone(*ReadPhone("+32 470 12 34 56")), "+32470123456");
}

TEST(ContactValuesTest, Emails) {
  struct Case {
    const char* cell;
    std::optional<std::string> email;
  } cases[] = {
      {"Marie.Dupont@Orange.FR", "marie.dupont@orange.fr"},
      {"  marie.dupont@orange.fr ", "marie.dupont@orange.fr"},
      {"<marie.dupont@orange.fr>", "marie.dupont@orange.fr"},
      {"mailto:marie.dupont@orange.fr", "marie.dupont@orange.fr"},
      {"Mailto:marie.dupont@orange.fr", "marie.dupont@orange.fr"},
      {"<MAILTO:marie.dupont@orange.fr>", "marie.dupont@orange.fr"},
      {"mailto:MAILTO:marie.dupont@orange.fr", "marie.dupont@orange.fr"},
      {"<\"marie.dupont@orange.fr\">", "marie.dupont@orange.fr"},
      // Gmail ignores dots and a +tag in its local part; other providers do not.
      {"Marie.Dupont+ecole@gmail.com", "mariedupont@gmail.com"},
      {"m.a.r.i.e.dupont@googlemail.com", "mariedupont@gmail.com"},
      {"marie.dupont+ecole@orange.fr", "marie.dupont+ecole@orange.fr"},
      {"marie.dupont@yahoo.fr", "marie.dupont@yahoo.fr"},
      // No address.
      {"", std::nullopt},
      {"marie.dupont", std::nullopt},
      {"@orange.fr", std::nullopt},
      {"marie@orange", std::nullopt},
      {"marie@@orange.fr", std::nullopt},
      {"marie dupont@orange.fr", std::nullopt},
      {"a@b.fr; c@d.fr", std::nullopt},
      {"+tag@gmail.com", std::nullopt},
      {"marie@orange.fr.", std::nullopt},
      {"marie:dupont@orange.fr", std::nullopt},
      {"marie\"dupont@orange.fr", std::nullopt},
      {"marie\xC2\xA0"
       "dupont@orange.fr",
       std::nullopt},
      // Gmail's dots left out must not uncover what the reading peels off or refuses.
      {".\xC2\xA0"
       "marie@gmail.com",
       std::nullopt},
      {"m.ailto:marie@gmail.com", std::nullopt},
      {"\xC2.\xA0"
       "marie@gmail.com",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(ReadEmail(c.cell), c.email);
    // An address read reads the same again: two lines' cells meet by what they read as.
    if (c.email) {
      EXPECT_EQ(ReadEmail(*c.email), c.email);
    }
  }
  EXPECT_EQ(ReadEmail(std::string(1'000'000, 'a') + "@orange.fr"), std::nullopt);
}

TEST(ContactValuesTest, Streets) {
  struct Case {
    const char* cell;
    std::optional<std::string> key;
  } cases[] = {
      // One address, as offices type it.
      {"12 rue de la Paix", "12 PAIX"},
      {"12, r. de la paix", "12 PAIX"},
      {"12 RUE DE LA PAIX", "12 PAIX"},
      {"12 Paix", "12 PAIX"},  // the type left out, as La Poste allows
      {"12 bis rue de la Paix", "12B PAIX"},
      {"12bis rue de la Paix", "12B PAIX"},
      {"12 B rue de la Paix", "12B PAIX"},
      {"12 ter, rue de la Paix", "12T PAIX"},
      {"15/17 boulevard Voltaire", "15 VOLTAIRE"},
      {"15-17 bd Voltaire", "15 VOLTAIRE"},
      {"3 av. Jean Jaurès", "3 JEAN JAURES"},
      {"3 AVENUE JEAN JAURES", "3 JEAN JAURES"},
      {"3 ave Jean-Jaurès", "3 JEAN JAURES"},
      {"7 imp. du Moulin", "7 MOULIN"},
      {"7 Impasse du Moulin", "7 MOULIN"},
      {"8 che des Vignes", "8 VIGNES"},
      {"8 chemin des vignes", "8 VIGNES"},
      {"1 pl. de l'Église", "1 EGLISE"},
      {"4 all. des Tilleuls", "4 TILLEULS"},
      {"9 rte de Brest", "9 BREST"},
      {"Lieu-dit Kerven", "KERVEN"},
      {"12rue de la Paix", "12 PAIX"},
      {"12Paix", "12 PAIX"},
      {"12 14 rue de la Paix", "12 14 PAIX"},  // no "15/17"
      {"12de rue Victor Hugo", "12 VICTOR HUGO"},
      {"81de B", std::nullopt},  // "81 B" would read as 81 bis
      // Types of every length, left out; words a letter away from one, kept.
      {"2 promenade des Anglais", "2 ANGLAIS"},
      {"6 lotissement Kerbiriou", "6 KERBIRIOU"},
      {"3 faubourg Saint Jean", "3 SAINT JEAN"},
      {"1 chemins Neufs", "1 CHEMINS NEUFS"},
      {"1 ru du Moulin", "1 RU MOULIN"},
      {"3 rue Das Neves", "3 DAS NEVES"},
      // Near-misses that must not meet.
      {"12 rue de la Paix", "12 PAIX"},
      {"21 rue de la Paix", "21 PAIX"},
      {"12 rue de la Paie", "12 PAIE"},
      // No address.
      {"", std::nullopt},
      {"12", std::nullopt},
      {"-", std::nullopt},
      {"rue de la", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(ReadStreet(c.cell), c.key);
  }
  EXPECT_EQ(ReadStreet("12 rue " + std::string(1'000'000, 'A')), std::nullopt);
  // A cell of ASCII alone, of up to 64 bytes, is read eight bytes at a time, any other byte by
  // byte: the same address gives the same key whichever way, its last word ending anywhere.
  for (std::size_t size = 56; size <= 72; ++size) {
    SCOPED_TRACE(size);
    const std::string name(size - 7, 'v'), key = "12 " + std::string(size - 7, 'V');
    EXPECT_EQ(ReadStreet("12 rue " + name), key);
    EXPECT_EQ(ReadStreet("12 rué " + name), key);
    EXPECT_EQ(ReadStreet("12 RUE " + name + ","), key);
  }
  // The longest cell read as words, nearly all of it malformed bytes, each folded to the three
  // bytes of U+FFFD: the folded cell is three times as long as the cell.
  EXPECT_EQ(ReadStreet(std::string(183, '\xFF') + "12 rue de la Paix"), "12 PAIX");
  // A number with a word glued to it gains a space in its key: with as many words, or as many
  // bytes, as a cell is read for, the key must still read as itself.
  std::string many_words = "2N";
  for (int k = 1; k < 24; ++k) many_words += " W";
  for (const std::string& cell : {many_words, "2N" + std::string(198, 'W')}) {
    if (const auto key = ReadStreet(cell)) {
      EXPECT_EQ(ReadStreet(*key), key) << cell;
    }
  }
  EXPECT_TRUE(LooksLikeStreet("12 rue de la Paix"));
  EXPECT_TRUE(LooksLikeStreet("Impasse du Moulin"));
  EXPECT_FALSE(LooksLikeStreet("RENNES"));
  EXPECT_FALSE(LooksLikeStreet("SAINT-MALO"));
}

TEST(ContactValuesTest, PostcodesCivilitiesAndRelationships) {
  EXPECT_EQ(ReadPostcode("35000"), "35000");
  EXPECT_EQ(ReadPostcode(" 1000 "), "01000");  // its 0 lost
  EXPECT_EQ(ReadPostcode("97400"), "97400");
  EXPECT_EQ(ReadPostcode("350000"), std::nullopt);
  EXPECT_EQ(ReadPostcode("00100"), std::nullopt);
  EXPECT_EQ(ReadPostcode("0100"), std::nullopt);  // 00100 with its first 0 lost
  EXPECT_EQ(ReadPostcode("3500A"), std::nullopt);

  struct Civility {
    const char* cell;
    std::optional<Sex> sex;
  } civilities[] = {
      {"Mme", Sex::kFemale},    {"MME", Sex::kFemale},       {"Madame", Sex::kFemale},
      {"Mlle", Sex::kFemale},   {"M.", Sex::kMale},          {"M", Sex::kMale},
      {"Monsieur", Sex::kMale}, {"Mr", Sex::kMale},          {"", std::nullopt},
      {"Dr", std::nullopt},     {"M. et Mme", std::nullopt},
  };
  for (const Civility& c : civilities) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(ReadCivility(c.cell), c.sex);
  }

  struct Kinship {
    const char* cell;
    const char* word;  // nullptr: none
    Sex sex;
  } relationships[] = {
      {"Mère", "MERE", Sex::kFemale},
      {"MERE", "MERE", Sex::kFemale},
      {"Père", "PERE", Sex::kMale},
      {"Tuteur", "TUTEUR", Sex::kUnknown},
      {"Tutrice", "TUTRICE", Sex::kFemale},
      {"Grand-mère", "GRAND-MERE", Sex::kFemale},
      {"Autre membre de la famille", "AUTRE MEMBRE DE LA FAMILLE", Sex::kUnknown},
      {"Aide sociale à l'enfance", "ASE", Sex::kUnknown},
      {"Mère ", "MERE", Sex::kFemale},
      {"Marie", nullptr, Sex::kUnknown},
      {"", nullptr, Sex::kUnknown},
  };
  for (const Kinship& c : relationships) {
    SCOPED_TRACE(c.cell);
    const std::optional<Relationship> read = ReadRelationship(c.cell);
    ASSERT_EQ(read.has_value(), c.word != nullptr);
    if (!read) continue;
    EXPECT_EQ(read->word, c.word);
    EXPECT_EQ(read->sex, c.sex);
  }
}

TEST(ContactValuesTest, Classes) {
  struct Case {
    const char* cell;
    std::optional<std::string> classes;
  } cases[] = {
      {"6A", "6A"},
      {"6ème A, 4ème B", "4B|6A"},
      {"4B / 6a", "4B|6A"},
      {"CM2; CE1", "CE1|CM2"},
      {"5e3", "5E3"},
      {"TS 2 + 1ère L", "1EREL|TS2"},
      {"", std::nullopt},
      {"2", std::nullopt},
      {"LE BOURG", std::nullopt},
      {"12 rue de Brest", std::nullopt},
      {"29200", std::nullopt},
      {"6A, 6B, 6C, 6D, 5A, 5B, 5C, 5D, 4A", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string key = "x";
    const bool read = AppendClasses(c.cell, key);
    EXPECT_EQ(read, c.classes.has_value()) << c.cell;
    EXPECT_EQ(key, read ? "x" + *c.classes : "x") << c.cell;
  }
}

}  // namespace
}  // namespace durorudi
