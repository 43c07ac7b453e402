// What the wider search buys: on generated lists of many distinct people into which one guardian
// in ten is entered a second time with one slip of a known kind, the share of those planted pairs
// that each search finds, by kind, and the pairs it finds that were not planted (two people who
// only look alike), per 10,000 guardians. Prints a Markdown table.
// Usage: wide_yield [LISTS]   (20 lists of 10,000 guardians unless given)
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/guardian_list.h"
#include "finder/duplicate_search.h"
#include "finder/pasted_lines.h"
#include "finder/wide_search.h"

namespace {

// Beside the common surnames and first names of the benchmark lists, names that have what the
// slips need: an apostrophe, a space, a doubled last letter, an accented capital.
constexpr std::string_view kMoreSurnames[] = {"SCHMITT", "LE GALL",     "N'DIAYE", "ÉTIENNE",
                                              "RIVIÈRE", "DE OLIVEIRA", "CLÉMENT"};
constexpr std::string_view kMoreFirstNames[] = {"Élodie", "Lukas",  "Awa",  "Moussa", "João",
                                                "Yann",   "Maëlle", "Inès", "Chloé",  "Théo"};
constexpr const char* kSyllables[] = {"",   "",    "",    "AU",  "EL",  "IN",  "ON",
                                      "ET", "OT",  "AND", "ARD", "IER", "EAU", "AS",
                                      "EZ", "ENS", "OUX", "IC",  "AC",  "Y"};
struct Person {
  std::string surname;
  std::string first_names;
};

// The kinds of slips planted, each a change of one guardian into its second entry, and whether
// the name key already forgives it.
enum Kind {
  kLastLetter,
  kInnerDouble,
  kSecondFirstName,
  kLowerAccent,  // the name key forgives these
  kUpperAccent,
  kCase,
  kApostrophe,
  kHyphen,
  kDoubledLast,  // the wider key
  kReplaced,
  kAdded,
  kLeftOut,
  kSwapped,  // one typing slip
  kKinds
};
constexpr const char* kKindNames[] = {"last letter (DUPONT / DUPOND)",
                                      "inner doubled letter (MATHIAS / MATTHIAS)",
                                      "second first name (Jean / Jean Pierre)",
                                      "lower-case accent (Hélène / Helene)",
                                      "accented capital (ÉTIENNE / ETIENNE)",
                                      "case (Rivière / RIVIÈRE)",
                                      "curly apostrophe (N'DIAYE / N’DIAYE)",
                                      "hyphen for a space (DA SILVA / DA-SILVA)",
                                      "doubled last letter (SCHMITT / SCHMIT)",
                                      "a letter replaced",
                                      "a letter added",
                                      "a letter left out",
                                      "two letters swapped"};

// Replaces the first `from` in `text` at or after `start` by `to`; false when there is none.
bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to,
                  std::size_t start = 0) {
  const std::size_t at = text.find(from, start);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

// The second entry of `person` with a slip of `kind`, or false where the name has nothing for it.
bool Plant(Person& person, Kind kind, std::mt19937& random) {
  std::string& s = person.surname;
  std::string& f = person.first_names;
  const auto ascii_letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  // A place in the surname's middle, on plain letters, so that a typing slip is not the last
  // letter (which the name key already forgives) or half of an accented letter.
  const auto middle = [&]() -> std::size_t {
    if (s.size() < 6) return 0;
    const std::size_t at = 1 + random() % (s.size() - 4);
    return ascii_letter(s[at]) && ascii_letter(s[at + 1]) ? at : 0;
  };
  switch (kind) {
    case kLastLetter:
      s.back() = s.back() == 'T' ? 'D' : 'T';
      return true;
    case kInnerDouble: {
      const std::size_t at = middle();
      if (at == 0) return false;
      s.insert(at, 1, s[at]);
      return true;
    }
    case kSecondFirstName:
      f += " Marie";
      return true;
    case kLowerAccent:
      return ReplaceFirst(f, "é", "e");
    case kUpperAccent:
      return ReplaceFirst(s, "É", "E") || ReplaceFirst(s, "È", "E") || ReplaceFirst(s, "Ç", "C");
    case kCase: {
      if (s.size() < 2 || s.find_first_of("'- ") != std::string::npos) return false;
      std::string title = s.substr(0, 1);
      for (std::size_t k = 1; k < s.size(); ++k) {
        const char c = s[k];
        title += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      }
      // The accented capitals of these names after the first letter.
      while (ReplaceFirst(title, "È", "è", 1) || ReplaceFirst(title, "É", "é", 1) ||
             ReplaceFirst(title, "Ç", "ç", 1)) {
      }
      s = title;
      return true;
    }
    case kApostrophe:
      return ReplaceFirst(s, "'", "’");
    case kHyphen:
      return ReplaceFirst(s, " ", "-");
    case kDoubledLast:
      s += s.back();
      return ascii_letter(s.back());
    case kReplaced:
    case kAdded:
    case kLeftOut:
    case kSwapped: {
      const std::size_t at = middle();
      if (at == 0) return false;
      if (kind == kReplaced) s[at] = s[at] == 'X' ? 'K' : 'X';
      if (kind == kAdded) s.insert(at, 1, 'R');
      if (kind == kLeftOut) s.erase(at, 1);
      if (kind == kSwapped) {
        if (s[at] == s[at + 1]) return false;
        std::swap(s[at], s[at + 1]);
      }
      return true;
    }
    case kKinds:
      break;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int lists = argc > 1 ? std::atoi(argv[1]) : 20;
  constexpr std::size_t kGuardians = 10'000;
  std::vector<std::uint64_t> planted(kKinds), found_standard(kKinds), found_wide(kKinds);
  std::uint64_t extra_standard = 0, extra_wide = 0;
  std::mt19937 random(20261216);
  std::vector<std::string_view> surnames(std::begin(kMoreSurnames), std::end(kMoreSurnames));
  std::vector<std::string_view> first_names(std::begin(kMoreFirstNames), std::end(kMoreFirstNames));
  for (const std::string_view name : durorudi::bench::FrenchSurnames()) surnames.push_back(name);
  for (const std::string_view name : durorudi::bench::FrenchFirstNames())
    first_names.push_back(name);
  const auto pick = [&](const std::vector<std::string_view>& from) {
    return from[random() % from.size()];
  };
  for (int list = 0; list < lists; ++list) {
    std::vector<Person> people;
    std::map<std::pair<std::size_t, std::size_t>, Kind> twins;  // planted pairs, by line
    while (people.size() < kGuardians) {
      if (people.size() > 100 && random() % 10 == 0) {
        const std::size_t original = random() % people.size();
        Person twin = people[original];
        const auto kind = static_cast<Kind>(random() % kKinds);
        if (!Plant(twin, kind, random)) continue;
        people.push_back(twin);
        twins[{original + 1, people.size()}] = kind;
        ++planted[kind];
        continue;
      }
      std::string surname(pick(surnames));
      surname += kSyllables[random() % std::size(kSyllables)];
      surname += kSyllables[random() % std::size(kSyllables)];
      people.push_back({surname, std::string(pick(first_names))});
    }
    std::string text = "NOM\tPRÉNOM\tADRESSE\r\n";
    for (std::size_t k = 0; k < people.size(); ++k) {
      text += people[k].surname + "\t" + people[k].first_names + "\t" + std::to_string(k) + "\r\n";
    }
    text += "ZZZ\tZzz\t0\r\n";  // the last line is read like any other
    const durorudi::PastedLines lines(text);
    // Counts a pair found as planted, by its kind, or as not planted.
    const auto tally = [&](std::size_t a, std::size_t b, std::vector<std::uint64_t>& found,
                           std::uint64_t& extra) {
      const auto twin = twins.find({a, b});
      if (twin != twins.end())
        ++found[twin->second];
      else
        ++extra;
      return true;
    };
    durorudi::DuplicateSearch(lines).ForEachPair(
        [&](std::size_t a, std::size_t b) { return tally(a, b, found_standard, extra_standard); });
    durorudi::WideSearch(lines).ForEachPair(
        [&](std::size_t a, std::size_t b, bool) { return tally(a, b, found_wide, extra_wide); });
  }
  std::printf(
      "| slip planted | planted | found by the standard search | found by the wider search |\n");
  std::printf("|---|---:|---:|---:|\n");
  std::uint64_t all = 0, all_standard = 0, all_wide = 0;
  for (int kind = 0; kind < kKinds; ++kind) {
    all += planted[kind];
    all_standard += found_standard[kind];
    all_wide += found_wide[kind];
    std::printf("| %s | %llu | %.0f %% | %.0f %% |\n", kKindNames[kind],
                static_cast<unsigned long long>(planted[kind]),
                100.0 * found_standard[kind] / std::max<std::uint64_t>(planted[kind], 1),
                100.0 * found_wide[kind] / std::max<std::uint64_t>(planted[kind], 1));
  }
  std::printf("| **all** | %llu | %.0f %% | %.0f %% |\n", static_cast<unsigned long long>(all),
              100.0 * all_standard / all, 100.0 * all_wide / all);
  std::printf("| pairs not planted, per 10,000 guardians | | %.1f | %.1f |\n",
              static_cast<double>(extra_standard) / lists, static_cast<double>(extra_wide) / lists);
  return 0;
}
