// A second generator of lists with families, made apart from `MakeFamilyList` and on other
// assumptions, so that what the other columns tell is not measured on one generator's habits
// alone: people first (a register of 400 first names a sex and 3,000 surnames), then couples
// (married, the woman under her husband's name, both names or her own; separated, each at an
// address of their own; one parent alone), then the office's typing: a couple sharing one mobile,
// a mobile or an e-mail typed with one character wrong on a second entry, a town's e-mail given by
// many, the postcode and the town in one cell, civilities left out, "Tuteur" for either parent,
// annotations after a phone number, and columns in the order of another application.
#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "bench/family_list.h"

namespace durorudi::bench {
namespace {

class Households {
 public:
  explicit Households(std::uint32_t seed) : random_(seed) {
    // Names of syllables, so that the register is large and a few names are common.
    constexpr std::string_view kParts[] = {"AL", "BER", "CA",  "DE", "EL", "FA", "GUI",
                                           "HE", "JO",  "LAU", "MA", "NI", "O",  "PAS",
                                           "RO", "SE",  "TI",  "VA", "YV", "ZO"};
    for (std::size_t k = 0; k < 3000; ++k) {
      std::string name;
      for (std::size_t n = k, count = 0; count < 3; ++count, n /= 20) name += kParts[n % 20];
      surnames_.push_back(name + (k % 3 == 0 ? "T" : k % 3 == 1 ? "IN" : "AND"));
    }
    for (std::size_t k = 0; k < 400; ++k) {
      const std::string stem = std::string(kParts[k % 20]) + Lower(kParts[k / 20 % 20]);
      // A man's name and its feminine, as Daniel and Danielle, Jean and Jeanne.
      women_.push_back(Capital(stem + (k % 2 == 0 ? "elle" : "anne")));
      men_.push_back(Capital(stem + (k % 2 == 0 ? "el" : "an")));
    }
  }

  FamilyList Make(std::size_t guardians);

 private:
  static std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
  }
  static std::string Capital(std::string text) {
    for (std::size_t k = 1; k < text.size(); ++k) {
      text[k] = static_cast<char>(text[k] >= 'A' && text[k] <= 'Z' ? text[k] - 'A' + 'a' : text[k]);
    }
    return text;
  }
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  bool Chance(unsigned percent) { return Below(100) < percent; }
  // Zipf-like: the k-th name drawn in proportion to 1 / (k + 10).
  std::size_t Common(std::size_t size) {
    const double u = std::uniform_real_distribution<double>(0, 1)(random_);
    return std::min(size - 1, static_cast<std::size_t>(10 * (std::pow(size / 10.0 + 1, u) - 1)));
  }
  std::string Digits(std::size_t count) {
    std::string digits;
    for (std::size_t k = 0; k < count; ++k) digits += static_cast<char>('0' + Below(10));
    return digits;
  }
  std::string Mobile() { return (Chance(75) ? "06" : "07") + Digits(8); }
  // One character of `text` typed wrong.
  std::string Typo(std::string text) {
    const std::size_t at = Below(text.size());
    text[at] = text[at] >= '0' && text[at] <= '9'
                   ? static_cast<char>('0' + (text[at] - '0' + 1) % 10)
                   : 'x';
    return text;
  }
  std::string Address() {
    constexpr std::string_view kWays[] = {"rue", "avenue", "impasse", "chemin", "allée"};
    constexpr std::string_view kNames[] = {"des Acacias", "Pasteur",        "de Verdun",
                                           "du Port",     "Anatole France", "des Marronniers",
                                           "Nationale"};
    std::string address = std::to_string(1 + Below(80)) + " " +
                          std::string(kWays[Below(std::size(kWays))]) + " " +
                          std::string(kNames[Below(std::size(kNames))]);
    if (Chance(10)) address += ", Bât. " + std::string(1, static_cast<char>('A' + Below(4)));
    return address;
  }
  std::string Place() {
    constexpr std::string_view kPlaces[] = {"22000 SAINT-BRIEUC", "35400 SAINT-MALO",
                                            "50100 CHERBOURG", "14000 CAEN", "72000 LE MANS"};
    return std::string(kPlaces[Below(std::size(kPlaces))]);
  }
  std::string Shown(const std::string& digits) {
    if (digits.empty()) return "";
    std::string text;
    for (std::size_t at = 0; at < digits.size(); at += 2) {
      if (at > 0) text += Chance(50) ? " " : ".";
      text += digits.substr(at, 2);
    }
    if (Chance(8)) text += Chance(50) ? " (portable)" : " perso";
    return text;
  }

  struct Person {
    std::uint32_t id;
    bool woman;
    std::string first, surname, birth;
    std::string mobile, email;
    std::string address, place, home;
  };
  struct Line {
    std::string surname, first;
    std::array<std::string, 8> cells;  // civility, address, place, home, mobile, email, link, other
    std::uint32_t person;
    Entry entry;
    bool shares;
  };
  Line LineOf(const Person& p, bool under_birth_name, Entry entry);

  std::mt19937 random_;
  std::vector<std::string> surnames_, women_, men_;
};

Households::Line Households::LineOf(const Person& p, bool under_birth_name, Entry entry) {
  Line line;
  line.person = p.id;
  line.entry = entry;
  line.shares = false;
  line.surname = under_birth_name ? p.birth : p.surname;
  line.first = p.first;
  line.cells[0] = Chance(30) ? "" : p.woman ? "Madame" : "Monsieur";
  line.cells[1] = p.address;
  line.cells[2] = p.place;
  line.cells[3] = Shown(p.home);
  line.cells[4] = Shown(p.mobile);
  line.cells[5] = p.email;
  line.cells[6] = Chance(10) ? "Tuteur" : p.woman ? "MERE" : "PERE";
  line.cells[7] = "1";
  return line;
}

FamilyList Households::Make(std::size_t guardians) {
  std::vector<Line> lines;
  std::uint32_t next = 0;
  const std::string town_email = "parents.ecole@mairie-exemple.fr";
  while (lines.size() < guardians) {
    Person man{next++,
               false,
               men_[Common(men_.size())],
               surnames_[Common(surnames_.size())],
               "",
               Chance(85) ? Mobile() : "",
               "",
               Address(),
               Place(),
               Chance(35) ? "02" + Digits(8) : ""};
    man.birth = man.surname;
    Person woman{next++,
                 true,
                 women_[Common(women_.size())],
                 man.surname,
                 surnames_[Common(surnames_.size())],
                 Chance(85) ? Mobile() : "",
                 "",
                 man.address,
                 man.place,
                 man.home};
    const unsigned kind = static_cast<unsigned>(Below(100));
    if (kind < 60) {  // married: her husband's name, both, or her own
      if (Chance(15))
        woman.surname = woman.birth + "-" + man.surname;
      else if (Chance(25))
        woman.surname = woman.birth;
    } else if (kind < 85) {  // separated: two homes, her own name most often
      woman.surname = Chance(70) ? woman.birth : man.surname;
      woman.address = Address();
      woman.place = Place();
      woman.home = Chance(30) ? "02" + Digits(8) : "";
    }
    if (kind < 60 && Chance(15)) woman.mobile = man.mobile;  // one mobile for the couple
    const auto email_of = [&](const Person& p) {
      if (Chance(3)) return town_email;  // the town's, given by many
      if (!Chance(55)) return std::string();
      return Lower(p.first) + "." + Lower(p.surname) + std::to_string(Below(10000)) +
             "@laposte.net";
    };
    man.email = email_of(man);
    woman.email = email_of(woman);
    if (kind < 60 && Chance(20))
      woman.email = man.email =
          "foyer." + Lower(man.surname) + std::to_string(Below(10000)) + "@orange.fr";
    const bool alone = kind >= 92;
    for (Person* p : {&woman, &man}) {
      if (alone && !p->woman) continue;
      lines.push_back(LineOf(*p, false, Entry::kFirst));
      if (!Chance(6)) continue;
      Person again = *p;
      Entry entry = Entry::kAgain;
      bool other_name = false;
      if (p->woman && p->birth != p->surname && Chance(50)) {
        entry = Entry::kOtherName;
        other_name = true;
      } else if (Chance(30)) {
        entry = Entry::kMoved;
        again.address = Address();
        again.place = Place();
        again.home = "";
        if (Chance(40)) again.mobile = Mobile();
      }
      if (Chance(10) && !again.mobile.empty()) again.mobile = Typo(again.mobile);
      if (Chance(10) && !again.email.empty()) again.email = Typo(again.email);
      if (Chance(20)) again.email.clear();
      Line line = LineOf(again, other_name, entry);
      // A contact of her own: not the town's e-mail, nor the one the couple gives.
      const Person& spouse = p->woman ? man : woman;
      const bool shares = (!p->mobile.empty() && p->mobile == again.mobile) ||
                          (!p->email.empty() && p->email == again.email && p->email != town_email &&
                           (alone || p->email != spouse.email));
      line.shares = lines.back().shares = shares;
      lines.push_back(line);
    }
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return std::tie(a.surname, a.first) < std::tie(b.surname, b.first);
  });
  FamilyList list;
  // Another application's order: contacts first, the address and its place in one cell last.
  list.text =
      "NOM\tPRENOM\tCourriel\tPortable\tTéléphone\tQualité\tCivilité\tAdresse\tCP Ville\tNb "
      "enfants\r\n";
  list.person.push_back(0);
  list.entry.push_back(Entry::kFirst);
  list.shares_own_contact.push_back(false);
  for (const Line& line : lines) {
    const auto& c = line.cells;
    list.text += line.surname + "\t" + line.first + "\t" + c[5] + "\t" + c[4] + "\t" + c[3] + "\t" +
                 c[6] + "\t" + c[0] + "\t" + c[1] + "\t" + c[2] + "\t" + c[7] + "\r\n";
    list.person.push_back(line.person);
    list.entry.push_back(line.entry);
    list.shares_own_contact.push_back(line.shares);
  }
  return list;
}

}  // namespace

FamilyList MakeHouseholdList(std::size_t guardians, std::uint32_t seed) {
  return Households(seed).Make(guardians);
}

}  // namespace durorudi::bench
