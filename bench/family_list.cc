/*
 * Builds a tab-separated list of guardians from random draws, household by household, and records
 * beside each line which person it is. `MakeFamilyList` uses a new `Maker` for each list; `Make`
 * draws a home, its one or two parents and their contacts, and `LineOf` turns each person into a
 * row of cells, once plainly and, for people entered twice, again with contacts typed another way.
 * Only then are the rows sorted and written out in the chosen column order. The draws share one
 * generator seeded by the shape, so a draw added or removed changes those that follow.
 */
#include "bench/family_list.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string_view>
#include <tuple>

namespace durorudi::bench {
namespace {

// The order matters: `Skewed` draws from the front of this table more often than from its end, as
// it does for the two tables of first names.
constexpr std::string_view kSurnames[] = {
    "MARTIN",   "BERNARD",   "THOMAS",   "PETIT",   "ROBERT",   "RICHARD", "DURAND",   "DUBOIS",
    "MOREAU",   "LAURENT",   "SIMON",    "MICHEL",  "LEFEBVRE", "LEROY",   "ROUX",     "DAVID",
    "BERTRAND", "MOREL",     "FOURNIER", "GIRARD",  "BONNET",   "DUPONT",  "LAMBERT",  "FONTAINE",
    "ROUSSEAU", "VINCENT",   "MULLER",   "LE GOFF", "DA SILVA", "NGUYEN",  "GARNIER",  "CHEVALIER",
    "FRANÇOIS", "LEGRAND",   "GAUTHIER", "GARCIA",  "PERRIN",   "ROBIN",   "CLÉMENT",  "MORIN",
    "NICOLAS",  "HENRY",     "ROUSSEL",  "MATHIEU", "GAUTIER",  "MASSON",  "MARCHAND", "DUVAL",
    "DENIS",    "DUMONT",    "MARIE",    "LEMAIRE", "NOËL",     "MEYER",   "DUFOUR",   "MEUNIER",
    "BRUN",     "BLANCHARD", "GIRAUD",   "JOLY",    "RIVIÈRE",  "LUCAS",   "BRUNET",   "GAILLARD",
    "BARBIER",  "ARNAUD",    "MARTINEZ", "GÉRARD",  "ROCHE",    "RENARD",  "SCHMITT",  "ROY",
    "LEROUX",   "COLIN",     "VIDAL",    "CARON",   "PICARD",   "ROGER",   "FABRE",    "AUBERT",
};
constexpr std::string_view kWomen[] = {
    "Marie",    "Nathalie", "Isabelle", "Sylvie",    "Catherine", "Valérie",   "Sandrine",
    "Céline",   "Aurélie",  "Hélène",   "Françoise", "Émilie",    "Véronique", "Christine",
    "Sophie",   "Martine",  "Laetitia", "Gaëlle",    "Zoé",       "Karine",    "Delphine",
    "Virginie", "Caroline", "Florence", "Julie",     "Camille",   "Laura",     "Sarah",
    "Amandine", "Élodie",   "Audrey",   "Stéphanie", "Anne",      "Claire",    "Léa",
    "Manon",    "Pauline",  "Marion",   "Chloé",     "Mélanie",
};
constexpr std::string_view kMen[] = {
    "Jean",     "Pierre",   "Michel",    "Philippe",  "Alain",   "Nicolas", "Christophe",
    "Stéphane", "Frédéric", "Laurent",   "Sébastien", "Olivier", "Thierry", "Julien",
    "David",    "Éric",     "Patrick",   "Jérôme",    "Benoît",  "Mathias", "Yannick",
    "Matthieu", "Arnaud",   "Cédric",    "Guillaume", "Thomas",  "Antoine", "Vincent",
    "Maxime",   "Romain",   "Alexandre", "Kévin",     "Franck",  "Fabrice", "Ludovic",
    "Damien",   "Grégory",  "Jérémy",    "Anthony",   "Hugo",
};
// `Street` writes `whole` in a first entry and one of the three others in a second; some of those
// differ from it by case or accent alone.
struct StreetType {
  std::string_view whole;
  std::string_view shorter[3];
};
constexpr StreetType kStreetTypes[] = {
    {"rue", {"r.", "RUE", "R"}},           {"avenue", {"av.", "AVENUE", "ave"}},
    {"boulevard", {"bd", "BD", "Bd"}},     {"impasse", {"imp.", "IMP", "Impasse"}},
    {"chemin", {"che", "ch.", "CHEMIN"}},  {"place", {"pl.", "PL", "Place"}},
    {"allée", {"all.", "ALLEE", "allee"}}, {"route", {"rte", "RTE", "Route"}},
};
constexpr std::string_view kStreetNames[] = {
    "des Lilas",   "Jean Jaurès", "Voltaire",         "du Moulin",    "des Vignes",
    "de la Gare",  "Victor Hugo", "de la République", "Pasteur",      "du Général de Gaulle",
    "des Écoles",  "de Bretagne", "Saint-Michel",     "des Tilleuls", "du Stade",
    "de l'Église", "Jules Ferry", "des Peupliers",    "du Château",   "de la Mairie",
};
struct Place {
  std::string_view postcode, town;
  std::string_view phone_prefix, mobile_prefix, code;  // overseas: +262 and its prefixes
};
// The two overseas places must stay last: `Make` takes index 8 or 9 for them and 0 to 7 for the
// rest. A place with a `code` needs both prefixes filled, because `Phone` tests them with
// `starts_with`, which an empty prefix satisfies for every number.
constexpr Place kPlaces[] = {
    {"35000", "RENNES", "02", "", ""},
    {"44000", "NANTES", "02", "", ""},
    {"29000", "QUIMPER", "02", "", ""},
    {"29200", "BREST", "02", "", ""},
    {"56100", "LORIENT", "02", "", ""},
    {"56000", "VANNES", "02", "", ""},
    {"75011", "PARIS", "01", "", ""},
    {"69003", "LYON", "04", "", ""},
    {"97400", "SAINT-DENIS", "0262", "0692", "262"},
    {"97110", "POINTE-À-PITRE", "0590", "0690", "590"},
};
constexpr std::string_view kDomains[] = {"gmail.com",   "orange.fr", "free.fr",    "hotmail.fr",
                                         "laposte.net", "sfr.fr",    "wanadoo.fr", "yahoo.fr"};

// A column of the list: its usual title, another, and the guardian's cell.
enum Column {
  kCivility,
  kRelationship,
  kStreet,
  kPostcode,
  kTown,
  kHome,
  kMobile,
  kWork,
  kEmail,
  kClasses,
  // Not a column but their number, which sizes the cells and both tables of titles.
  kColumns
};
// Indexed by `Column`, so kept in the enum's order even when the list shows the columns shuffled.
// A title forgotten at the end would still compile, and leave an empty header cell.
constexpr std::string_view kUsualTitles[kColumns] = {
    "Civilité",      "Lien de parenté", "Adresse",      "Code postal", "Commune",
    "Tél. domicile", "Tél. portable",   "Tél. travail", "Courriel",    "Classes"};
constexpr std::string_view kOtherTitles[kColumns] = {"Civ.",       "Qualité", "Adresse 1", "CP",
                                                     "Ville",      "Tél. 1",  "Tél. 2",    "Tél. 3",
                                                     "Mail perso", "Div."};

struct Household {
  std::string surname;
  std::string street_number, street_name;
  // Both pointers lead into the constant tables above, so a copied household, such as the one made
  // for a move, stays valid.
  const StreetType* type;
  const Place* place;
  std::string home;          // digits, or empty
  std::string family_email;  // or empty
};

struct Person {
  std::uint32_t id;
  bool woman;
  std::string first;
  std::string married, birth;  // a woman's two surnames; a man's is `married`
  std::string mobile, work, email;
  std::size_t household;
  std::string classes;
};

struct Line {
  std::string surname, first;
  // Filled for all columns, even those the list leaves out, so hiding the civility columns doesn't
  // change the draws.
  std::array<std::string, kColumns> cells;
  std::uint32_t person;
  Entry entry;
  // Stays false for a person entered once. A family e-mail doesn't count, as it isn't the person's
  // own.
  bool shares = false;
};

class Maker {
 public:
  Maker(const FamilyShape& shape) : shape_(shape), random_(shape.seed) {}

  FamilyList Make(std::size_t guardians);

 private:
  // `n` must be at least 1: with 0, `n - 1` would wrap round to the largest `std::size_t`.
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  // 0 is never true, and 100 or more always is; a number is drawn in either case.
  bool Chance(unsigned percent) { return Below(100) < percent; }
  // Names a few are common, most rare, as in a register.
  template <std::size_t N>
  std::string_view Skewed(const std::string_view (&list)[N]) {
    // The power pulls the draws towards 0: with the 80 surnames, a draw of 0.5 gives about 0.33,
    // thus index 26, so half of the draws fall on the first 27 names.
    const double at = std::pow(std::uniform_real_distribution<double>(0, 1)(random_), 1.6);
    // The cap keeps the index in the table should rounding bring `at` up to 1.
    return list[std::min<std::size_t>(N - 1, static_cast<std::size_t>(at * N))];
  }
  std::string Digits(std::size_t count) {
    std::string digits;
    for (std::size_t k = 0; k < count; ++k) digits += static_cast<char>('0' + Below(10));
    return digits;
  }
  std::string Surname() {
    // Most households bear a name few others do; the rest, one of the common names.
    if (Chance(93)) {
      static constexpr std::string_view kSyllables[] = {
          "KER", "LA",  "MOU", "GUE", "NO", "RI",  "TAN", "VE",  "BO",  "DEL", "CA",  "ZEN", "BAR",
          "TI",  "LO",  "SOU", "PER", "MA", "RO",  "VIL", "GAR", "DU",  "MEL", "FON", "JA",  "LIN",
          "SA",  "BRE", "COT", "NE",  "DI", "POU", "RAN", "TEL", "VAU", "QUI", "ZA",  "HER", "FA"};
      std::string name;
      // Two to four syllables; the count is drawn once, before the first of them.
      for (std::size_t k = 2 + Below(3); k > 0; --k)
        name += kSyllables[Below(std::size(kSyllables))];
      return name;
    }
    return std::string(Skewed(kSurnames));
  }
  std::string Phone(const std::string& digits, bool another_form);
  std::string Street(const Household& home, bool another_form);
  std::string Email(const std::string& email, bool another_form);
  Line LineOf(const Person& person, const Household& home, Entry entry, bool other_name,
              bool another_form);

  FamilyShape shape_;
  std::mt19937 random_;
  std::vector<Household> households_;
  std::vector<Person> people_;
};

// Writes a number given as bare digits with its leading 0. A first entry gets pairs with spaces
// unless the shape mixes the forms; otherwise one of eight cases is drawn, the last being those
// same pairs, so a second entry may still look like the first.
std::string Maker::Phone(const std::string& digits, bool another_form) {
  if (digits.empty()) return "";
  const std::string_view national(digits);
  const auto spaced = [&](std::string_view separator) {
    std::string text;
    for (std::size_t at = 0; at < national.size(); at += 2) {
      if (at > 0) text += separator;
      text += national.substr(at, 2);
    }
    return text;
  };
  if (!shape_.mixed_phone_forms && !another_form) return spaced(" ");
  // International forms drop the leading 0: "0612345678" leaves "612345678", written
  // "+33612345678".
  const std::string_view rest = national.substr(1);
  std::string overseas;
  for (const Place& place : kPlaces) {
    // Places without a code are skipped first, since their empty mobile prefix would match any
    // number. "0692123456" matches the prefix of code 262.
    if (!place.code.empty() &&
        (national.starts_with(place.phone_prefix) || national.starts_with(place.mobile_prefix))) {
      overseas = std::string(place.code);
    }
  }
  switch (Below(8)) {
    case 0:
      return spaced(".");
    case 1:
      return spaced("-");
    case 2:
      return std::string(national);
    case 3:
      // `substr(3)` drops the first pair and its space, as its second digit is already written:
      // "06 12 34 56 78" becomes "+33 6 12 34 56 78".
      return overseas.empty()
                 ? "+33 " + std::string(rest.substr(0, 1)) + " " + spaced(" ").substr(3)
                 : "+" + overseas + " " + std::string(rest);
    case 4:
      return (overseas.empty() ? "0033" : "00" + overseas) + std::string(rest);
    case 5:
      // Here only the 0 is dropped, since the brackets bring it back: "+33 (0)6 12 34 56 78".
      return overseas.empty() ? "+33 (0)" + spaced(" ").substr(1)
                              : "+" + overseas + std::string(rest);
    case 6:
      return "+33" + std::string(rest);
    default:
      return spaced(" ");
  }
}

std::string Maker::Street(const Household& home, bool another_form) {
  const std::string_view type = another_form ? home.type->shorter[Below(3)] : home.type->whole;
  std::string number = home.street_number;
  // " bis" is four characters long, so "12 bis" becomes "12B".
  if (another_form && number.ends_with(" bis")) number.replace(number.size() - 4, 4, "B");
  std::string text = number + (another_form && Chance(30) ? ", " : " ") + std::string(type) + " " +
                     home.street_name;
  if (another_form && Chance(40)) {
    // Changes ASCII letters only: the bytes of an accented letter fall outside a to z and stay as
    // they are, so "Général" becomes "GéNéRAL".
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return text;
}

std::string Maker::Email(const std::string& email, bool another_form) {
  if (email.empty() || !another_form) return email;
  std::string text = email;
  if (Chance(50)) {
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  } else if (text.ends_with("@gmail.com") && text.find('.') < text.find('@')) {
    text.erase(text.find('.'), 1);  // Gmail ignores the dots
  } else {
    text = " " + text + " ";
  }
  return text;
}

// Keeps ASCII letters and digits alone, to make parts of e-mail addresses: "LE GOFF" gives
// "legoff", and "Émilie" gives "milie", its accented letter dropped.
std::string Lower(std::string_view text) {
  std::string lower;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') {
      lower += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      lower += c;
    }
  }
  return lower;
}

// `other_name` picks the birth surname rather than the married one, and must be false for a man.
// `another_form` marks a second entry and alters the street, phones and e-mail, never the names,
// postcode or town.
Line Maker::LineOf(const Person& person, const Household& home, Entry entry, bool other_name,
                   bool another_form) {
  Line line;
  line.person = person.id;
  line.entry = entry;
  line.first = person.first;
  line.surname = other_name ? person.birth : person.married;
  auto& cells = line.cells;
  cells[kCivility] = person.woman ? (Chance(90) ? "Mme" : "MME") : (Chance(90) ? "M." : "M");
  cells[kRelationship] = person.woman ? "Mère" : "Père";
  cells[kStreet] = Street(home, another_form);
  cells[kPostcode] = std::string(home.place->postcode);
  cells[kTown] = std::string(home.place->town);
  cells[kHome] = Phone(home.home, another_form);
  cells[kMobile] = Phone(person.mobile, another_form);
  cells[kWork] = Phone(person.work, another_form);
  // The family's address fills in for a missing one, so clearing a person's e-mail for a second
  // entry empties the cell only in a household without a family e-mail.
  cells[kEmail] = Email(person.email.empty() ? home.family_email : person.email, another_form);
  cells[kClasses] = person.classes;
  // Only into an empty home cell, so no home phone is moved. Each line draws for itself: one
  // person's two entries may hold the same mobile in different columns.
  if (shape_.mobiles_in_home_column && cells[kHome].empty() && Chance(30)) {
    std::swap(cells[kHome], cells[kMobile]);
  }
  return line;
}

FamilyList Maker::Make(std::size_t guardians) {
  std::vector<Line> lines;
  std::uint32_t next_id = 0;
  // Tested once per household, which adds one to four lines, so the list may exceed `guardians` by
  // up to three; 0 gives the header alone.
  while (lines.size() < guardians) {
    Household home;
    home.surname = Surname();
    home.place = &kPlaces[Chance(6) ? 8 + Below(2) : Below(8)];
    home.type = &kStreetTypes[Below(std::size(kStreetTypes))];
    home.street_number = std::to_string(1 + Below(150)) + (Chance(5) ? " bis" : "");
    home.street_name = std::string(kStreetNames[Below(std::size(kStreetNames))]);
    if (Chance(45))
      home.home =
          std::string(home.place->phone_prefix) + Digits(10 - home.place->phone_prefix.size());
    if (Chance(25)) {
      home.family_email = "famille." + Lower(home.surname) + std::to_string(Below(100000)) + "@" +
                          std::string(kDomains[Below(std::size(kDomains))]);
    }
    households_.push_back(home);
    const std::size_t household = households_.size() - 1;
    const std::string classes = std::to_string(3 + Below(3)) + static_cast<char>('A' + Below(4));
    // A mother, and most often a father; now and then only one of them.
    const bool mother = !Chance(8), father = !mother || !Chance(18);
    for (int k = 0; k < 2; ++k) {
      const bool woman = k == 0;
      if ((woman && !mother) || (!woman && !father)) continue;
      Person person;
      person.id = next_id++;
      person.woman = woman;
      person.first = std::string(woman ? Skewed(kWomen) : Skewed(kMen));
      if (Chance(10)) person.first += "-" + std::string(woman ? Skewed(kWomen) : Skewed(kMen));
      person.married = home.surname;
      person.birth = woman ? Surname() : home.surname;
      // Keeps a woman's two surnames different, or her entry under the other name would repeat the
      // first. A man's `birth` is changed too, but his lines and e-mail use `married`.
      if (person.birth == person.married) person.birth += "E";
      person.household = household;
      person.classes = classes;
      if (Chance(shape_.mobile_percent)) {
        const std::string_view prefix = home.place->mobile_prefix.empty()
                                            ? (Chance(80) ? "06" : "07")
                                            : home.place->mobile_prefix;
        person.mobile = std::string(prefix) + Digits(10 - prefix.size());
      }
      if (Chance(20)) person.work = "02" + Digits(8);
      if (Chance(shape_.email_percent)) {
        // Built before the surnames may be joined below, so the address bears a single surname; of
        // a compound first name it keeps the part before the hyphen.
        person.email = Lower(person.first.substr(0, person.first.find('-'))) + "." +
                       Lower(woman && Chance(40) ? person.birth : person.married) +
                       std::to_string(Below(100000)) + "@" +
                       std::string(kDomains[Below(std::size(kDomains))]);
      }
      // A woman goes by her married name, most often; by her birth name or both joined else.
      const bool by_birth = woman && Chance(15);
      // With MARTIN and the birth name DURAND, `married` becomes "DURAND-MARTIN" or
      // "MARTIN-DURAND". `birth` is unchanged, so her other entry still bears DURAND alone.
      if (woman && Chance(10)) {
        person.married =
            Chance(50) ? person.birth + "-" + home.surname : home.surname + "-" + person.birth;
      }
      Line line = LineOf(person, home, Entry::kFirst, by_birth, false);
      lines.push_back(line);
      if (Chance(shape_.twice_percent)) {
        // The copy keeps `id`, which is what ties the two entries together once sorting has parted
        // them.
        Person again = person;
        Household where = home;
        Entry entry = Entry::kAgain;
        bool other_name = by_birth;
        if (woman && Chance(45)) {
          entry = Entry::kOtherName;
          other_name = !by_birth;
          // Her other name's entry keeps at least her mobile or her e-mail, most often.
          if (Chance(25)) again.email.clear();
          // With both contacts given, one such entry in eight loses both (a quarter, then half),
          // leaving nothing of her own to match on.
          if (again.email.empty() || Chance(15)) {
            if (Chance(50)) again.mobile.clear();
          }
        } else if (Chance(35)) {
          // The new town is one of the first eight, never overseas, and may be the old one again;
          // the street keeps its type.
          entry = Entry::kMoved;
          where.place = &kPlaces[Below(8)];
          where.street_number = std::to_string(1 + Below(150));
          where.street_name = std::string(kStreetNames[Below(std::size(kStreetNames))]);
          where.home = Chance(40) ? "02" + Digits(8) : "";
          if (Chance(40)) again.mobile = "06" + Digits(8);
          if (Chance(50)) again.email.clear();
        } else {
          if (Chance(20)) again.email.clear();
          if (Chance(10)) again.mobile.clear();
        }
        Line second = LineOf(again, where, entry, other_name, true);
        // Empty contacts are ruled out first, or two missing mobiles would count as one shared.
        const bool shares = (!person.mobile.empty() && person.mobile == again.mobile) ||
                            (!person.email.empty() && person.email == again.email);
        line.shares = second.shares = shares;
        // The first entry was stored as a copy, and is still the last in `lines` until `second` is
        // added.
        lines.back().shares = shares;
        lines.push_back(second);
      }
    }
  }
  // Compares bytes, so an accented capital comes after Z. The truth about each line travels inside
  // `Line`, and the parallel vectors are filled only after this.
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return std::tie(a.surname, a.first) < std::tie(b.surname, b.first);
  });
  std::array<std::size_t, kColumns> order;
  std::iota(order.begin(), order.end(), 0);
  // Shuffled after all the people are drawn: for one seed, this option changes the columns and not
  // the families.
  if (shape_.shuffled_columns) std::shuffle(order.begin(), order.end(), random_);
  std::array<bool, kColumns> shown;
  shown.fill(true);
  if (!shape_.civility_columns) shown[kCivility] = shown[kRelationship] = false;
  FamilyList list;
  const auto& titles = shape_.other_titles ? kOtherTitles : kUsualTitles;
  list.text = shape_.other_titles ? "NOM\tPRENOM" : "Nom\tPrénom";
  for (const std::size_t column : order) {
    if (shown[column]) list.text.append("\t").append(titles[column]);
  }
  list.text += "\r\n";
  list.person.push_back(0);
  list.entry.push_back(Entry::kFirst);
  list.shares_own_contact.push_back(false);
  for (const Line& line : lines) {
    list.text.append(line.surname).append("\t").append(line.first);
    for (const std::size_t column : order) {
      if (shown[column]) list.text.append("\t").append(line.cells[column]);
    }
    list.text += "\r\n";
    list.person.push_back(line.person);
    list.entry.push_back(line.entry);
    list.shares_own_contact.push_back(line.shares);
  }
  return list;
}

}  // namespace

FamilyList MakeFamilyList(std::size_t guardians, const FamilyShape& shape) {
  return Maker(shape).Make(guardians);
}

}  // namespace durorudi::bench
