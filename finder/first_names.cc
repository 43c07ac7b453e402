#include "finder/first_names.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "finder/key_hash.h"
#include "finder/wide_key.h"

namespace durorudi {
namespace {

// The first names of women and of men that parents of a French school carry, in plain capitals,
// each with its masculine or feminine where it has one. A name missing here only says nothing; a
// name in the wrong list would part one person, so each list holds only what is plainly its own.
constexpr std::string_view kWomen[] = {
    "ADELE",      "ADELINE",    "ADRIENNE",   "AGATHE",    "AGNES",     "AICHA",     "ALEXANDRA",
    "ALEXIA",     "ALICE",      "ALINE",      "ALISON",    "AMANDINE",  "AMELIE",    "AMINATA",
    "ANAELLE",    "ANAIS",      "ANASTASIA",  "ANDREE",    "ANGELE",    "ANGELINA",  "ANGELIQUE",
    "ANNA",       "ANNABELLE",  "ANNE",       "ANNICK",    "ANNIE",     "ANOUK",     "ANTOINETTE",
    "APOLLINE",   "ARIANE",     "ARLETTE",    "ARMELLE",   "ASMA",      "ASSIA",     "AUDE",
    "AUDREY",     "AURELIE",    "AURORE",     "AXELLE",    "BARBARA",   "BEATRICE",  "BERANGERE",
    "BERNADETTE", "BLANDINE",   "BRIGITTE",   "CANDICE",   "CAPUCINE",  "CAROLE",    "CAROLINE",
    "CATHERINE",  "CECILE",     "CELIA",      "CELINE",    "CHANTAL",   "CHARLENE",  "CHARLOTTE",
    "CHLOE",      "CHRISTELLE", "CHRISTIANE", "CHRISTINE", "CLAIRE",    "CLARA",     "CLARISSE",
    "CLAUDIA",    "CLAUDINE",   "CLEMENCE",   "CLOTILDE",  "COLETTE",   "CORALIE",   "CORINNE",
    "CYNTHIA",    "DANIELE",    "DANIELLE",   "DELPHINE",  "DENISE",    "DIANE",     "DJAMILA",
    "DOROTHEE",   "EDITH",      "ELEONORE",   "ELINE",     "ELISA",     "ELISABETH", "ELISE",
    "ELLA",       "ELODIE",     "ELOISE",     "ELSA",      "EMELINE",   "EMILIE",    "EMILIENNE",
    "EMMA",       "EMMANUELLE", "ESTELLE",    "ESTHER",    "EVA",       "EVELYNE",   "FABIENNE",
    "FANNY",      "FARIDA",     "FATIMA",     "FATOU",     "FLORENCE",  "FLORIANE",  "FRANCINE",
    "FRANCOISE",  "FREDERIQUE", "GABRIELLE",  "GAELLE",    "GENEVIEVE", "GERALDINE", "GERMAINE",
    "GHISLAINE",  "GINETTE",    "GISELE",     "GWENAELLE", "HELENE",    "HENRIETTE", "HORTENSE",
    "HUGUETTE",   "IMANE",      "INES",       "INGRID",    "IRENE",     "ISABELLE",  "JACQUELINE",
    "JADE",       "JEANNE",     "JEANNINE",   "JESSICA",   "JOCELYNE",  "JOELLE",    "JOSEPHINE",
    "JOSETTE",    "JOSIANE",    "JUDITH",     "JULIA",     "JULIE",     "JULIENNE",  "JULIETTE",
    "JUSTINE",    "KARIMA",     "KARINE",     "KATIA",     "KENZA",     "KHADIJA",   "LAETITIA",
    "LAURA",      "LAURE",      "LAURENCE",   "LAURINE",   "LEA",       "LEILA",     "LILIANE",
    "LINA",       "LINDA",      "LISA",       "LOLA",      "LOUISE",    "LUCIE",     "LUCIENNE",
    "LUDIVINE",   "LYDIA",      "LYDIE",      "MADELEINE", "MAELLE",    "MAEVA",     "MAGALI",
    "MANON",      "MARCELLE",   "MARGAUX",    "MARGOT",    "MARIAM",    "MARIANNE",  "MARIE",
    "MARIELLE",   "MARINE",     "MARION",     "MARLENE",   "MARTINE",   "MARYAM",    "MARYSE",
    "MATHILDE",   "MAUD",       "MAUREEN",    "MELANIE",   "MELISSA",   "MERYEM",    "MICHELE",
    "MICHELLE",   "MIREILLE",   "MONIQUE",    "MORGANE",   "MURIEL",    "MURIELLE",  "MYRIAM",
    "NADEGE",     "NADIA",      "NADINE",     "NAIMA",     "NATHALIE",  "NELLY",     "NICOLE",
    "NINA",       "NOELLE",     "NOEMIE",     "NOLWENN",   "OCEANE",    "ODETTE",    "ODILE",
    "OLIVIA",     "OPHELIE",    "PASCALE",    "PATRICIA",  "PAULETTE",  "PAULINE",   "PERRINE",
    "PRISCILLA",  "RACHEL",     "RACHIDA",    "RAYMONDE",  "REBECCA",   "REGINE",    "RENEE",
    "ROMANE",     "ROSALIE",    "ROSE",       "ROXANE",    "SABINE",    "SABRINA",   "SALIMA",
    "SALOME",     "SAMIRA",     "SANDRA",     "SANDRINE",  "SARA",      "SARAH",     "SEVERINE",
    "SIHAM",      "SIMONE",     "SOLENE",     "SONIA",     "SOPHIE",    "STEPHANIE", "SUZANNE",
    "SYLVIE",     "TATIANA",    "THERESE",    "VALENTINE", "VALERIE",   "VANESSA",   "VERONIQUE",
    "VICTOIRE",   "VICTORIA",   "VIRGINIE",   "VIVIANE",   "WENDY",     "YASMINA",   "YASMINE",
    "YVETTE",     "YVONNE",     "ZOE",        "ZOHRA",
};

constexpr std::string_view kMen[] = {
    "AARON",    "ABDEL",     "ABDELKADER", "ADAM",      "ADEL",       "ADRIEN",   "AHMED",
    "ALAIN",    "ALBAN",     "ALBERT",     "ALEXANDRE", "ALEXIS",     "ALFRED",   "ALI",
    "ALPHONSE", "AMAURY",    "AMINE",      "ANDRE",     "ANTHONY",    "ANTOINE",  "ANTONIN",
    "ARMAND",   "ARNAUD",    "ARTHUR",     "AUGUSTE",   "AURELIEN",   "BAPTISTE", "BASTIEN",
    "BENJAMIN", "BENOIT",    "BERNARD",    "BERTRAND",  "BILAL",      "BORIS",    "BRICE",
    "BRUNO",    "CEDRIC",    "CHARLES",    "CHRISTIAN", "CHRISTOPHE", "CLEMENT",  "CORENTIN",
    "CYRIL",    "CYRILLE",   "DAMIEN",     "DANIEL",    "DAVID",      "DENIS",    "DIDIER",
    "DIMITRI",  "DYLAN",     "EDOUARD",    "ELIAS",     "EMILE",      "EMMANUEL", "ENZO",
    "ERIC",     "ERWAN",     "ETIENNE",    "EUGENE",    "FABIEN",     "FABRICE",  "FARID",
    "FELIX",    "FERNAND",   "FLORENT",    "FLORIAN",   "FRANCIS",    "FRANCK",   "FRANCOIS",
    "FREDERIC", "GABRIEL",   "GAEL",       "GAETAN",    "GASPARD",    "GAUTHIER", "GEOFFREY",
    "GEORGES",  "GERALD",    "GERARD",     "GERMAIN",   "GILBERT",    "GILLES",   "GREGOIRE",
    "GREGORY",  "GUILLAUME", "GUSTAVE",    "GUY",       "HAMID",      "HAMZA",    "HASSAN",
    "HECTOR",   "HENRI",     "HERVE",      "HUBERT",    "HUGO",       "HUGUES",   "IBRAHIM",
    "IBRAHIMA", "ISMAEL",    "JACKY",      "JACQUES",   "JEAN",       "JEROME",   "JOEL",
    "JOHAN",    "JOHANN",    "JONATHAN",   "JORDAN",    "JOSE",       "JOSEPH",   "JULES",
    "JULIEN",   "KAMEL",     "KARIM",      "KEVIN",     "KYLIAN",     "LAURENT",  "LEO",
    "LEON",     "LIONEL",    "LOIC",       "LORENZO",   "LOUIS",      "LUC",      "LUCAS",
    "LUCIEN",   "LUDOVIC",   "MALIK",      "MAMADOU",   "MARC",       "MARCEL",   "MARIUS",
    "MARTIAL",  "MATHIEU",   "MATHIS",     "MATTHIEU",  "MAURICE",    "MAXENCE",  "MEHDI",
    "MICHAEL",  "MICHEL",    "MICKAEL",    "MOHAMED",   "MOHAMMED",   "MOURAD",   "MOUSSA",
    "NABIL",    "NATHAN",    "NICOLAS",    "NOAH",      "NOEL",       "NORBERT",  "NORDINE",
    "OLIVIER",  "OMAR",      "OSCAR",      "PASCAL",    "PATRICE",    "PATRICK",  "PAUL",
    "PHILIPPE", "PIERRE",    "PIERRICK",   "QUENTIN",   "RACHID",     "RAPHAEL",  "RAYMOND",
    "REMI",     "REMY",      "RENAUD",     "RENE",      "RICHARD",    "ROBERT",   "ROBIN",
    "RODOLPHE", "ROGER",     "ROLAND",     "ROMAIN",    "ROMARIC",    "RUDY",     "SAMIR",
    "SAMUEL",   "SEBASTIEN", "SERGE",      "SIMON",     "SOFIANE",    "STEPHANE", "STEVE",
    "SYLVAIN",  "THEO",      "THIBAULT",   "THIBAUT",   "THIERRY",    "THOMAS",   "TIMOTHEE",
    "TONY",     "TRISTAN",   "VALENTIN",   "VICTOR",    "VINCENT",    "WILFRIED", "WILLIAM",
    "XAVIER",   "YANIS",     "YANN",       "YANNIS",    "YASSINE",    "YOANN",    "YOHAN",
    "YOUCEF",   "YOUSSEF",   "YVES",
};

// Given to women and to men alike, or commonly enough to either that the name tells neither.
constexpr std::string_view kBoth[] = {
    "ALIX", "ANDREA", "ANGE",   "CAMILLE", "CHARLIE", "CLAUDE", "DOMINIQUE", "EDEN",
    "LOU",  "MAXIME", "MORGAN", "NOA",     "NOUR",    "SACHA",  "SASHA",     "YANNICK",
};

struct Named {
  std::uint64_t hash;  // the name's HashOfKey
  Sex sex;
};

// The three lists in one table, open addressing by their names' hashes, at most a third full: a
// name is found, or found missing, in one or two probes.
constexpr std::size_t kTableSlots = 2048;
static_assert(std::size(kWomen) + std::size(kMen) + std::size(kBoth) < kTableSlots / 3);

const std::vector<Named>& Table() {
  static const std::vector<Named> table = [] {
    std::vector<Named> slots(kTableSlots, Named{0, Sex::kUnknown});
    const auto put = [&](std::string_view word, Sex sex) {
      const std::uint64_t hash = HashOfKey(word);
      std::size_t at = hash & (kTableSlots - 1);
      while (slots[at].hash != 0) at = (at + 1) & (kTableSlots - 1);
      slots[at] = {hash, sex};
    };
    for (const std::string_view word : kWomen) put(word, Sex::kFemale);
    for (const std::string_view word : kMen) put(word, Sex::kMale);
    for (const std::string_view word : kBoth) put(word, Sex::kUnknown);
    return slots;
  }();
  return table;
}

}  // namespace

std::string_view FirstNameWord(std::string_view name, FoldedFirstWord& folded) {
  const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto first_word = [&](std::string_view text) {
    const char* const end = FoldInto(text, folded.data());
    const char* const start = std::find_if(static_cast<const char*>(folded.data()), end, letter);
    return std::string_view(start,
                            static_cast<std::size_t>(std::find_if_not(start, end, letter) - start));
  };
  name = name.substr(0, kFirstWordBytes);
  // Folded only as far as the first word may go: an ASCII byte that is no letter folds to itself,
  // so once a letter may have begun, the first such byte ends the word ("Jean-Pierre").
  const auto ascii_letter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
  const auto may_be_letter = [&](char c) { return (c & 0x80) != 0 || ascii_letter(c); };
  const auto begun = std::find_if(name.begin(), name.end(), may_be_letter);
  // Letters of ASCII alone, as most first names begin: the word is their capitals, put as they are
  // read.
  char* out = folded.data();
  auto at = begun;
  // Eight bytes at once while they are ASCII: the letters that begin them counted, and the
  // capitals of all eight put.
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighBits = 0x80 * kOnes;
  while (at != name.end()) {
    const std::size_t count = std::min<std::size_t>(8, static_cast<std::size_t>(name.end() - at));
    const std::uint64_t bytes = LoadUpTo8(&*at, count);
    if ((bytes & kHighBits) != 0) break;
    // Of bytes below 0x80, adding 0x80 - c sets the high bit from c up, and carries into no other.
    const std::uint64_t small = bytes | 0x20 * kOnes;
    const std::uint64_t letters =
        (small + (0x80 - 'a') * kOnes) & ~(small + (0x80 - 'z' - 1) * kOnes) & kHighBits;
    const std::uint64_t capitals = bytes & ~(letters >> 2);
    std::memcpy(out, &capitals, 8);
    // The high bit of byte k to bit k, then the letters from the first.
    const auto run =
        static_cast<std::size_t>(std::countr_one(((letters >> 7) * 0x0102040810204080u) >> 56));
    out += run;
    at += static_cast<std::ptrdiff_t>(run);
    if (run < 8) break;
  }
  for (; at != name.end() && ascii_letter(*at); ++at) *out++ = static_cast<char>(*at & ~0x20);
  if (at == name.end() || !may_be_letter(*at)) {
    return {folded.data(), static_cast<std::size_t>(out - folded.data())};
  }
  const auto ended = std::find_if_not(at, name.end(), may_be_letter);
  const std::string_view word =
      first_word(name.substr(0, static_cast<std::size_t>(ended - name.begin())));
  // What looked like a letter may have folded to none (a sign, a quote): the rest then tells.
  return word.empty() && ended != name.end() ? first_word(name) : word;
}

Sex FirstNameSexOfHash(std::uint64_t hash) {
  const std::vector<Named>& table = Table();
  for (std::size_t at = hash & (kTableSlots - 1);; at = (at + 1) & (kTableSlots - 1)) {
    if (table[at].hash == hash) return table[at].sex;
    if (table[at].hash == 0) return Sex::kUnknown;
  }
}

Sex FirstNameSex(std::string_view word) {
  return word.empty() ? Sex::kUnknown : FirstNameSexOfHash(HashOfKey(word));
}

Sex SexOfFirstNames(std::string_view first_names) {
  FoldedFirstWord folded;
  return FirstNameSex(FirstNameWord(first_names, folded));
}

}  // namespace durorudi
