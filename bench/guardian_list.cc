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

}  // namespace durorudi::bench
