// What the other columns tell, measured on generated lists with families (households of a mother
// and a father, mothers entered under both names, people entered twice or after a move,
// namesakes), in several shapes: the usual columns, columns shuffled under other titles, phones
// in every written form with mobiles typed into the home column, and no civility or relationship.
// For each shape, summed over its lists, prints a Markdown table of:
//   - the pairs of each search, and those that join two people;
//   - the mothers entered under both names who share a mobile or an e-mail, and those found;
//   - the pairs found by contact, those of one person and those of two spouses;
//   - the pairs of one person who share a mobile or an e-mail, and those said `same`;
//   - the namesakes, those said `same`, and those said `unsure` or `different`;
//   - the pairs of one person said `different`, the verdict's worst slip.
// Usage: evidence_yield [GUARDIANS [LISTS]]   (3,800 guardians, 10 lists of each shape)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/family_list.h"
#include "finder/list_search.h"

namespace {

using durorudi::bench::Entry;
using durorudi::bench::FamilyList;
using durorudi::bench::FamilyShape;

struct Tally {
  std::size_t pairs = 0, two_people = 0;
  std::size_t wide_pairs = 0, wide_two_people = 0;
  std::size_t both_names = 0, both_names_found = 0;
  std::size_t by_contact = 0, by_contact_one = 0, by_contact_spouses = 0;
  std::size_t sharing = 0, sharing_same = 0;
  std::size_t one_person = 0, one_person_different = 0;
  std::size_t namesakes = 0, namesakes_same = 0, namesakes_apart = 0;
  std::size_t verdicts[4] = {};
};

void Measure(const FamilyList& list, Tally& tally) {
  for (const auto kind : {durorudi::SearchKind::kStandard, durorudi::SearchKind::kWide}) {
    const bool wide = kind == durorudi::SearchKind::kWide;
    const durorudi::ListSearch search(list.text, kind, durorudi::Weighing::kWithEvidence);
    std::vector<bool> other_name_found(list.person.size());
    search.ForEachFoundPair([&](std::size_t a, std::size_t b, durorudi::FoundBy found_by) {
      const bool one = list.person[a] == list.person[b];
      const durorudi::PairEvidence evidence = search.evidence()->Weigh(a, b, found_by);
      (wide ? tally.wide_pairs : tally.pairs) += 1;
      if (!one) (wide ? tally.wide_two_people : tally.two_people) += 1;
      if (!wide) ++tally.verdicts[static_cast<int>(evidence.verdict)];
      if (one && (list.entry[a] == Entry::kOtherName || list.entry[b] == Entry::kOtherName)) {
        other_name_found[a] = other_name_found[b] = true;
      }
      if (wide && found_by == durorudi::FoundBy::kContact) {
        ++tally.by_contact;
        if (one) ++tally.by_contact_one;
        // Two people of one household: both entered with the household's address.
        const durorudi::PairEvidence& e = evidence;
        bool same_address = false;
        for (const auto& sign : e.signs) {
          same_address = same_address || (sign.sign == durorudi::Sign::kAddress &&
                                          sign.shows == durorudi::Shows::kAgrees);
        }
        if (!one && same_address) ++tally.by_contact_spouses;
      }
      if (wide) return true;  // the verdicts counted once, on the standard search's pairs
      if (one) {
        ++tally.one_person;
        if (evidence.verdict == durorudi::Verdict::kDifferent) ++tally.one_person_different;
      }
      if (one && list.shares_own_contact[a]) {
        ++tally.sharing;
        if (evidence.verdict == durorudi::Verdict::kSame) ++tally.sharing_same;
      }
      if (!one) {
        ++tally.namesakes;
        if (evidence.verdict == durorudi::Verdict::kSame) ++tally.namesakes_same;
        if (evidence.verdict == durorudi::Verdict::kUnsure ||
            evidence.verdict == durorudi::Verdict::kDifferent) {
          ++tally.namesakes_apart;
        }
      }
      return true;
    });
    if (wide) {
      for (std::size_t row = 1; row < list.person.size(); ++row) {
        if (list.entry[row] == Entry::kOtherName && list.shares_own_contact[row]) {
          ++tally.both_names;
          if (other_name_found[row]) ++tally.both_names_found;
        }
      }
    }
  }
}

std::string Share(std::size_t part, std::size_t whole) {
  if (whole == 0) return "–";
  char text[48];
  std::snprintf(text, sizeof text, "%zu / %zu (%.1f %%)", part, whole, 100.0 * part / whole);
  return text;
}

void Print(const char* name, const Tally& tally) {
  std::printf(
      "| %s | %zu, %zu | %zu, %zu | %s | %s, %zu spouses | %s | %zu | %s | %s | "
      "%zu/%zu/%zu/%zu |\n",
      name, tally.pairs, tally.two_people, tally.wide_pairs, tally.wide_two_people,
      Share(tally.both_names_found, tally.both_names).c_str(),
      Share(tally.by_contact_one, tally.by_contact).c_str(), tally.by_contact_spouses,
      Share(tally.sharing_same, tally.sharing).c_str(), tally.namesakes_same,
      Share(tally.namesakes_apart, tally.namesakes).c_str(),
      Share(tally.one_person_different, tally.one_person).c_str(), tally.verdicts[0],
      tally.verdicts[1], tally.verdicts[2], tally.verdicts[3]);
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t guardians = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 3800;
  const std::size_t lists = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10;
  struct Named {
    const char* name;
    FamilyShape shape;
  };
  const Named shapes[] = {
      {"usual columns", {}},
      {"shuffled, other titles", {.shuffled_columns = true, .other_titles = true}},
      {"every phone form, mobiles in the home column",
       {.mixed_phone_forms = true, .mobiles_in_home_column = true}},
      {"no civility or relationship", {.shuffled_columns = true, .civility_columns = false}},
      {"few contacts given (half a mobile, a fifth an e-mail)",
       {.mixed_phone_forms = true, .mobile_percent = 50, .email_percent = 20}},
  };
  std::printf(
      "| shape | standard pairs, of two people | wider pairs, of two people | mothers under both "
      "names found | by contact: one person, spouses | one person sharing a contact: `same` | "
      "namesakes `same` | namesakes `unsure` or `different` | one person `different` | verdicts "
      "(same/likely/unsure/different) |\n|---|---|---|---|---|---|---|---|---|---|\n");
  // The second generator's lists, made on other assumptions than the shapes below.
  {
    Tally tally;
    for (std::size_t k = 0; k < lists; ++k) {
      Measure(durorudi::bench::MakeHouseholdList(guardians, static_cast<std::uint32_t>(k + 77)),
              tally);
    }
    Print("the second generator (household_list.cc)", tally);
  }
  for (std::size_t s = 0; s < std::size(shapes); ++s) {
    const Named& named = shapes[s];
    Tally tally;
    for (std::size_t k = 0; k < lists; ++k) {
      FamilyShape shape = named.shape;
      shape.seed = static_cast<std::uint32_t>(1000 * s + k + 1);  // other families in each shape
      Measure(durorudi::bench::MakeFamilyList(guardians, shape), tally);
    }
    Print(named.name, tally);
  }
}
