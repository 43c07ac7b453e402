// A third generator of lists with families, made to measure the shapes in which the office types a
// guardian again: its own names (French first names as the registers give them, a few the finder's
// table lacks; surnames drawn as often as they are borne in France, MARTIN first), its own
// households (two parents at one address with a landline, a family e-mail now and then, and their
// children's classes), and the shapes of a second entry, each drawn alone: names swapped, an
// initial, both names in the surname's cell, a slip in a short first name, a slip in each name, a
// move to a new address with a new mobile. Its draws are its own; France's commonest surnames are
// the same in every generator.
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "bench/family_list.h"

namespace durorudi::bench {
namespace {

// First names of women and men, the short ones among them; the last few of each no table of the
// finder's holds, as a list of any school has some.
constexpr std::string_view kWomen[] = {
    "Marie",    "Nathalie", "Isabelle",  "Sylvie",   "Catherine", "Christine", "Sophie",  "Valérie",
    "Sandrine", "Céline",   "Stéphanie", "Julie",    "Aurélie",   "Émilie",    "Camille", "Laure",
    "Anne",     "Léa",      "Lucie",     "Claire",   "Élodie",    "Virginie",  "Karine",  "Hélène",
    "Caroline", "Delphine", "Audrey",    "Laetitia", "Zoé",       "Eva",       "Inès",    "Manon",
    "Chloé",    "Sarah",    "Fatima",    "Amandine", "Mélanie",   "Jessica",   "Vanessa", "Agnès",
    "Ophélie",  "Maëlys",   "Soizic",    "Annaëlle", "Kelly",     "Océane",
};
constexpr std::string_view kMen[] = {
    "Jean",    "Philippe",  "Michel",  "Alain",    "Patrick", "Nicolas",  "Christophe",
    "Pierre",  "Christian", "Éric",    "Frédéric", "Laurent", "Stéphane", "David",
    "Olivier", "Sébastien", "Julien",  "Thomas",   "Paul",    "Marc",     "Luc",
    "Hugo",    "Léo",       "Théo",    "Louis",    "Yves",    "Guy",      "Rémi",
    "Mohamed", "Karim",     "Romain",  "Vincent",  "Thierry", "Bruno",    "Didier",
    "Franck",  "Arnaud",    "Mathieu", "Cédric",   "Jérôme",  "Gwendal",  "Loïg",
    "Killian", "Brendan",
};
// The commonest surnames of France, in their order, then rarer ones made of syllables.
constexpr std::string_view kCommon[] = {
    "MARTIN",   "BERNARD", "THOMAS",   "PETIT",     "ROBERT",   "RICHARD", "DURAND",   "DUBOIS",
    "MOREAU",   "LAURENT", "SIMON",    "MICHEL",    "LEFEBVRE", "LEROY",   "ROUX",     "DAVID",
    "BERTRAND", "MOREL",   "FOURNIER", "GIRARD",    "BONNET",   "DUPONT",  "LAMBERT",  "FONTAINE",
    "ROUSSEAU", "VINCENT", "MULLER",   "LEFEVRE",   "FAURE",    "ANDRE",   "MERCIER",  "BLANC",
    "GUERIN",   "BOYER",   "GARNIER",  "CHEVALIER", "FRANCOIS", "LEGRAND", "GAUTHIER", "GARCIA",
};

class Reentries {
 public:
  Reentries(std::uint32_t seed, unsigned moved_per_mille)
      : random_(seed), moved_per_mille_(moved_per_mille) {
    constexpr std::string_view kSyllables[] = {"KER", "GOA", "LE",  "BRI", "TAN", "MOR", "VAL",
                                               "PEN", "ROS", "CAD", "DOU", "GUE", "NIC", "HUO"};
    for (const std::string_view name : kCommon) surnames_.emplace_back(name);
    for (std::size_t k = 0; surnames_.size() < 6000; ++k) {
      std::string name;
      for (std::size_t n = k, count = 0; count < 3; ++count, n /= 14) name += kSyllables[n % 14];
      surnames_.push_back(name + (k % 2 == 0 ? "EC" : "OU"));
    }
  }

  FamilyList Make(std::size_t guardians, bool other_order);

 private:
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  bool Chance(unsigned percent) { return Below(1000) < 10 * percent; }
  bool PerMille(unsigned count) { return Below(1000) < count; }
  // As often as the k-th surname of France is borne: about 1 / (k + 4).
  std::size_t Zipf(std::size_t size) {
    const double u = std::uniform_real_distribution<double>(0, 1)(random_);
    return std::min(size - 1, static_cast<std::size_t>(4 * (std::pow(size / 4.0 + 1, u) - 1)));
  }
  std::string Digits(std::size_t count) {
    std::string digits;
    for (std::size_t k = 0; k < count; ++k) digits += static_cast<char>('0' + Below(10));
    return digits;
  }
  std::string Mobile() { return (Chance(70) ? "06 " : "07 ") + Pairs(Digits(8)); }
  static std::string Pairs(const std::string& digits) {
    std::string text;
    for (std::size_t at = 0; at < digits.size(); at += 2) {
      if (at > 0) text += ' ';
      text += digits.substr(at, 2);
    }
    return text;
  }
  std::string Address() {
    constexpr std::string_view kStreets[] = {
        "rue de Brest",       "place du Marché",  "rue Jean Jaurès",  "impasse des Lilas",
        "boulevard Gambetta", "allée des Chênes", "route de Quimper", "LE BOURG"};
    const std::string_view street = kStreets[Below(std::size(kStreets))];
    return street == "LE BOURG" ? std::string(street)
                                : std::to_string(1 + Below(120)) + " " + std::string(street);
  }
  std::string Classes() {
    constexpr std::string_view kLevels[] = {"6", "5", "4", "3"};
    std::string classes;
    const std::size_t children = 1 + Below(3);
    for (std::size_t k = 0; k < children; ++k) {
      if (k > 0) classes += ", ";
      classes += std::string(kLevels[Below(4)]) + static_cast<char>('A' + Below(6));
    }
    return classes;
  }
  // One typing slip in the plain letters of `text`: one replaced, left out, or two swapped.
  std::string Slip(std::string text) {
    const auto plain = [&](std::size_t k) {
      const auto c = static_cast<unsigned char>(text[k]);
      return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    };
    std::vector<std::size_t> letters;
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
      if (plain(k) && plain(k + 1)) letters.push_back(k);
    }
    if (letters.empty()) return text;
    const std::size_t at = letters[Below(letters.size())];
    switch (Below(3)) {
      case 0:
        std::swap(text[at], text[at + 1]);
        break;
      case 1:
        text.erase(at, 1);
        break;
      default:
        text[at] = static_cast<char>(text[at] == 'e' ? 'a' : text[at] == 'E' ? 'A' : 'e');
        break;
    }
    return text;
  }

  struct Person {
    std::uint32_t id;
    bool woman;
    std::string first, surname, mobile, email;
    std::string address, postcode, town, landline, classes;
  };
  struct Line {
    std::string surname, first;
    std::array<std::string, 9> cells;  // civility, link, address, postcode, town, landline,
                                       // mobile, e-mail, classes
    std::uint32_t person;
    Entry entry;
    bool shares;
  };
  Line LineOf(const Person& p, Entry entry) {
    Line line;
    line.surname = p.surname;
    line.first = p.first;
    line.cells = {Chance(85) ? (p.woman ? "Mme" : "M.") : "",
                  p.woman ? "Mère" : "Père",
                  p.address,
                  p.postcode,
                  p.town,
                  p.landline,
                  p.mobile,
                  p.email,
                  p.classes};
    line.person = p.id;
    line.entry = entry;
    line.shares = false;
    return line;
  }

  std::mt19937 random_;
  unsigned moved_per_mille_;
  std::vector<std::string> surnames_;
};

FamilyList Reentries::Make(std::size_t guardians, bool other_order) {
  constexpr std::string_view kTowns[][2] = {
      {"29200", "BREST"}, {"29000", "QUIMPER"}, {"56100", "LORIENT"}, {"22300", "LANNION"}};
  std::vector<Line> lines;
  std::uint32_t next = 0;
  while (lines.size() < guardians) {
    const auto& town = kTowns[Below(std::size(kTowns))];
    const std::string surname = surnames_[Zipf(surnames_.size())];
    Person mother{next++,
                  true,
                  std::string(kWomen[Zipf(std::size(kWomen))]),
                  surname,
                  Chance(92) ? Mobile() : "",
                  "",
                  Address(),
                  std::string(town[0]),
                  std::string(town[1]),
                  Chance(40) ? "02 98 " + Pairs(Digits(6)) : "",
                  Classes()};
    Person father = mother;
    father.id = next++;
    father.woman = false;
    father.first = std::string(kMen[Zipf(std::size(kMen))]);
    father.mobile = Chance(88) ? Mobile() : "";
    const auto own_email = [&](const Person& p) {
      std::string name;
      for (const char c : p.first.substr(0, 1) + p.surname) {
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') name += static_cast<char>(c | 0x20);
      }
      return name + std::to_string(Below(1000)) + (Chance(50) ? "@gmail.com" : "@orange.fr");
    };
    const std::string family = Chance(20) ? "famille." + std::to_string(next) + "@free.fr" : "";
    mother.email = !family.empty() ? family : Chance(55) ? own_email(mother) : "";
    father.email = !family.empty() ? family : Chance(45) ? own_email(father) : "";
    const bool alone = Chance(12);
    for (Person* p : {&mother, &father}) {
      if (alone && !p->woman) continue;
      lines.push_back(LineOf(*p, Entry::kFirst));
      // A guardian entered again, in one shape drawn alone.
      Person again = *p;
      Entry entry;
      if (PerMille(moved_per_mille_)) {
        entry = Entry::kMoved;
        again.address = Address();
        const auto& elsewhere = kTowns[Below(std::size(kTowns))];
        again.postcode = std::string(elsewhere[0]);
        again.town = std::string(elsewhere[1]);
        again.landline = "";
        again.mobile = Mobile();
        if (!again.email.empty() && Chance(60)) again.email = own_email(again);
      } else if (Chance(6)) {
        constexpr Entry kShapes[] = {Entry::kAgain,  Entry::kSwapped,   Entry::kInitial,
                                     Entry::kJoined, Entry::kShortSlip, Entry::kEachSlip};
        entry = kShapes[Below(std::size(kShapes))];
        if (entry == Entry::kShortSlip && again.first.size() > 5) entry = Entry::kAgain;
      } else {
        continue;
      }
      Line line = LineOf(again, entry);
      switch (entry) {
        case Entry::kSwapped:
          std::swap(line.surname, line.first);
          break;
        case Entry::kInitial:
          // Its first letter, whole: É is two bytes.
          line.first =
              line.first.substr(0, (line.first[0] & 0x80) != 0 ? 2 : 1) + (Chance(50) ? "." : "");
          break;
        case Entry::kJoined:
          line.surname =
              Chance(80) ? line.surname + " " + line.first : line.first + " " + line.surname;
          line.first.clear();
          break;
        case Entry::kShortSlip:
          line.first = Slip(line.first);
          break;
        case Entry::kEachSlip:
          line.first = Slip(line.first);
          line.surname = Slip(line.surname);
          break;
        default:
          break;
      }
      // A second entry keeps the mobile or the e-mail of the first, or neither, as people give
      // one or the other.
      if (entry != Entry::kMoved && Chance(20)) line.cells[6].clear();
      if (entry != Entry::kMoved && Chance(30)) line.cells[7].clear();
      const bool shares = (!p->mobile.empty() && line.cells[6] == p->mobile) ||
                          (!p->email.empty() && line.cells[7] == p->email && family.empty());
      line.shares = lines.back().shares = shares;
      lines.push_back(line);
    }
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return std::tie(a.surname, a.first) < std::tie(b.surname, b.first);
  });
  FamilyList list;
  list.text =
      other_order
          ? "Nom\tPrénom\tMail\tTél. portable\tTél. fixe\tClasses\tQualité\tRue\tCP\tCommune"
            "\tTitre\r\n"
          : "Nom\tPrénom\tCivilité\tLien\tAdresse\tCode postal\tVille\tTéléphone "
            "domicile\tPortable\tCourriel\tClasses\r\n";
  list.person.push_back(0);
  list.entry.push_back(Entry::kFirst);
  list.shares_own_contact.push_back(false);
  for (const Line& line : lines) {
    const auto& c = line.cells;
    list.text += line.surname + "\t" + line.first + "\t";
    list.text += other_order ? c[7] + "\t" + c[6] + "\t" + c[5] + "\t" + c[8] + "\t" + c[1] + "\t" +
                                   c[2] + "\t" + c[3] + "\t" + c[4] + "\t" + c[0]
                             : c[0] + "\t" + c[1] + "\t" + c[2] + "\t" + c[3] + "\t" + c[4] + "\t" +
                                   c[5] + "\t" + c[6] + "\t" + c[7] + "\t" + c[8];
    list.text += "\r\n";
    list.person.push_back(line.person);
    list.entry.push_back(line.entry);
    list.shares_own_contact.push_back(line.shares);
  }
  return list;
}

}  // namespace

FamilyList MakeReentryList(std::size_t guardians, std::uint32_t seed, unsigned moved_per_mille,
                           bool other_order) {
  return Reentries(seed, moved_per_mille).Make(guardians, other_order);
}

}  // namespace durorudi::bench
