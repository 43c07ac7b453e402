#include "bench/guardian_list.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <tuple>
#include <vector>

namespace durorudi::bench {
namespace {

constexpr std::string_view kSurnameStarts[] = {
    "MARTIN",   "BERNARD", "THOMAS",   "PETIT",     "ROBERT",   "RICHARD",  "DURAND",
    "DUBOIS",   "MOREAU",  "LAURENT",  "SIMON",     "MICHEL",   "LEFEBVRE", "LEROY",
    "ROUX",     "DAVID",   "BERTRAND", "MOREL",     "FOURNIER", "GIRARD",   "BONNET",
    "DUPONT",   "LAMBERT", "FONTAINE", "ROUSSEAU",  "VINCENT",  "MULLER",   "LE GOFF",
    "DA SILVA", "N'GUYEN", "GARNIER",  "CHEVALIER", "FRANÇOIS", "LEGRAND",  "GAUTHIER",
    "GARCIA",   "PERRIN",  "ROBIN",    "CLÉMENT",   "MORIN",    "NICOLAS",  "HENRY",
};
constexpr std::string_view kSyllables[] = {
    "BA", "BE", "CA", "CHE", "DA", "DI", "FE", "GA", "GUE", "JO",  "LA", "LE", "LI", "LOU",
    "MA", "ME", "MO", "NA",  "NE", "NO", "PA", "PE", "PI",  "RA",  "RE", "RI", "RO", "SA",
    "SE", "TA", "TE", "TI",  "VA", "VE", "VI", "ZA", "AU",  "EAU", "ON", "IN",
};
constexpr std::string_view kFirstNames[] = {
    "Jean",     "Marie",     "Pierre",    "Anne",     "Michel",    "Nathalie",   "Philippe",
    "Isabelle", "Alain",     "Sylvie",    "Nicolas",  "Catherine", "Christophe", "Valérie",
    "Stéphane", "Sandrine",  "Frédéric",  "Céline",   "Laurent",   "Aurélie",    "Sébastien",
    "Hélène",   "Olivier",   "Françoise", "Thierry",  "Émilie",    "Julien",     "Véronique",
    "David",    "Christine", "Éric",      "Sophie",   "Patrick",   "Martine",    "Jérôme",
    "Laetitia", "Benoît",    "Gaëlle",    "Mathias",  "Zoé",       "Yannick",    "Karine",
    "Matthieu", "Delphine",  "Arnaud",    "Virginie", "Cédric",    "Caroline",   "Guillaume",
    "Florence",
};
constexpr std::string_view kStreets[] = {"RUE DES LILAS",      "AVENUE JEAN JAURÈS",
                                         "BOULEVARD VOLTAIRE", "IMPASSE DU MOULIN",
                                         "CHEMIN DES VIGNES",  "PLACE DE LA GARE"};
constexpr std::string_view kTowns[] = {"RENNES", "NANTES", "QUIMPER", "BREST", "LORIENT", "VANNES"};

struct Guardian {
  std::string surname;
  std::string first_names;
  std::string rest;
};

// The slips that make one person two guardians: a last letter typed differently, a doubled letter,
// a second first name, an accent left out.
void Slip(Guardian& guardian, std::mt19937& random) {
  std::string& surname = guardian.surname;
  switch (random() % 4) {
    case 0:
      surname.back() = surname.back() == 'T' ? 'D' : 'T';
      break;
    case 1:
      surname.insert(surname.size() / 2, 1, surname[surname.size() / 2]);
      break;
    case 2:
      guardian.first_names += " Marie";
      break;
    default:
      if (const auto acute = guardian.first_names.find("é"); acute != std::string::npos) {
        guardian.first_names.replace(acute, std::string_view("é").size(), "e");
      }
      break;
  }
}

// A name of `letters` letters, alternating consonants and vowels as French names mostly do, in
// capitals.
std::string InventedName(std::size_t letters, std::mt19937& random) {
  constexpr std::string_view kConsonants = "BCDFGHJLMNPRSTVZ";
  constexpr std::string_view kVowels = "AEIOUY";
  std::string name;
  const bool vowel_first = random() % 3 == 0;
  for (std::size_t k = 0; k < letters; ++k) {
    const std::string_view from = (k % 2 == 0) == vowel_first ? kVowels : kConsonants;
    name += from[random() % from.size()];
  }
  return name;
}

// Indexes from 0 to `size` - 1, the index r drawn in proportion to 1 / (r + `flatten`): a few
// names are common, most are rare, as in a country's registers.
class SkewedPick {
 public:
  SkewedPick(std::size_t size, double flatten) {
    double total = 0;
    for (std::size_t r = 0; r < size; ++r) cumulative_.push_back(total += 1 / (r + flatten));
  }

  std::size_t operator()(std::mt19937& random) const {
    const double at = std::uniform_real_distribution<double>(0, cumulative_.back())(random);
    return std::lower_bound(cumulative_.begin(), cumulative_.end(), at) - cumulative_.begin();
  }

 private:
  std::vector<double> cumulative_;
};

// One typing slip in the surname, after its first letter: a letter replaced, added or left out, or
// two swapped.
void TypingSlip(Guardian& guardian, std::mt19937& random) {
  std::string& surname = guardian.surname;
  if (surname.size() < 4) return;
  const std::size_t at = 1 + random() % (surname.size() - 2);
  // On plain letters only: half of an accented one would make the line invalid UTF-8.
  if ((surname[at - 1] & 0x80) != 0 || (surname[at] & 0x80) != 0) return;
  switch (random() % 4) {
    case 0:
      surname[at] = surname[at] == 'X' ? 'K' : 'X';
      break;
    case 1:
      surname.insert(at, 1, 'R');
      break;
    case 2:
      surname.erase(at, 1);
      break;
    default:
      std::swap(surname[at - 1], surname[at]);
      break;
  }
}

// The address columns of a generated guardian. `GuardianList` writes the same columns in one
// expression, whose operands draw their numbers in an order of the compiler's choosing: sharing
// this function would change the bytes of the lists the README's figures were measured on.
std::string AddressColumns(std::mt19937& random) {
  const auto pick = [&](const auto& list) { return std::string(list[random() % std::size(list)]); };
  std::string rest = std::to_string(1 + random() % 150) + " " + pick(kStreets) + "\t" +
                     std::to_string(29000 + random() % 7000) + "\t" + pick(kTowns) + "\t06";
  return rest + std::to_string(10000000 + random() % 89999999);
}

// The list of `guardians`, sorted on surname then first names, with its header.
std::string SortedList(std::vector<Guardian>& guardians) {
  std::sort(guardians.begin(), guardians.end(), [](const Guardian& a, const Guardian& b) {
    return std::tie(a.surname, a.first_names) < std::tie(b.surname, b.first_names);
  });
  std::string list = "Nom\tPrénom\tAdresse\tCode postal\tVille\tTéléphone\r\n";
  for (const Guardian& g : guardians) {
    list.append(g.surname).append("\t").append(g.first_names).append("\t");
    list.append(g.rest).append("\r\n");
  }
  return list;
}

}  // namespace

std::span<const std::string_view> FrenchSurnames() { return kSurnameStarts; }

std::span<const std::string_view> FrenchFirstNames() { return kFirstNames; }

std::string OneSlipApartList(std::size_t rows) {
  std::string list = "Nom\tPr\xC3\xA9nom\r\n";
  for (std::size_t k = 0; k < rows; ++k) {
    // The unified ideographs, then those of the second plane: 20,992 and 42,720 of them.
    const auto c = static_cast<char32_t>(k < 20'992 ? 0x4E00 + k : 0x20000 + (k - 20'992));
    if (c < 0x10000) {
      list += static_cast<char>(0xE0 | c >> 12);
    } else {
      list += static_cast<char>(0xF0 | c >> 18);
      list += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    }
    list += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    list += static_cast<char>(0x80 | (c & 0x3F));
    list += "BCDEFG\tJean\r\n";
  }
  return list;
}

std::string GuardianList(std::size_t rows) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(rows));
  const auto pick = [&](const auto& list) { return std::string(list[random() % std::size(list)]); };
  std::vector<Guardian> guardians;
  guardians.reserve(rows);
  while (guardians.size() < rows) {
    if (!guardians.empty() && random() % 100 < 8) {
      Guardian twin = guardians[random() % guardians.size()];
      Slip(twin, random);
      guardians.push_back(std::move(twin));
      continue;
    }
    std::string surname = pick(kSurnameStarts);
    for (int k = 2 + random() % 2; k > 0; --k) surname += pick(kSyllables);
    std::string first_names = pick(kFirstNames);
    if (random() % 3 == 0) first_names += (random() % 2 ? "-" : " ") + pick(kFirstNames);
    std::string rest = std::to_string(1 + random() % 150) + " " + pick(kStreets) + "\t" +
                       std::to_string(29000 + random() % 7000) + "\t" + pick(kTowns) + "\t06" +
                       std::to_string(10000000 + random() % 89999999);
    guardians.push_back({std::move(surname), std::move(first_names), std::move(rest)});
  }
  return SortedList(guardians);
}

std::string VariedGuardianList(std::size_t rows) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(rows) ^ 0x5EED);
  // A register of invented names, large enough that most people share their surname with few.
  std::vector<std::string> surnames(kSurnameStarts, std::end(kSurnameStarts));
  while (surnames.size() < 400'000) surnames.push_back(InventedName(5 + random() % 6, random));
  std::vector<std::string> given_names(kFirstNames, std::end(kFirstNames));
  while (given_names.size() < 1'000) {
    std::string name = InventedName(4 + random() % 4, random);
    std::transform(name.begin() + 1, name.end(), name.begin() + 1,
                   [](char c) { return static_cast<char>(c - 'A' + 'a'); });
    given_names.push_back(std::move(name));
  }
  const SkewedPick pick_surname(surnames.size(), 2'000);
  const SkewedPick pick_first_name(given_names.size(), 20);
  std::vector<Guardian> guardians;
  guardians.reserve(rows);
  while (guardians.size() < rows) {
    if (!guardians.empty() && random() % 100 < 8) {
      Guardian twin = guardians[random() % guardians.size()];
      // The register's names with an accent take only typing slips, which keep the text UTF-8.
      const bool ascii = std::all_of(twin.surname.begin(), twin.surname.end(),
                                     [](char byte) { return (byte & 0x80) == 0; });
      if (ascii && random() % 2 == 0) {
        Slip(twin, random);
      } else {
        TypingSlip(twin, random);
      }
      guardians.push_back(std::move(twin));
      continue;
    }
    std::string first_names = given_names[pick_first_name(random)];
    if (random() % 4 == 0) first_names += " " + given_names[pick_first_name(random)];
    guardians.push_back(
        {surnames[pick_surname(random)], std::move(first_names), AddressColumns(random)});
  }
  return SortedList(guardians);
}

}  // namespace durorudi::bench
