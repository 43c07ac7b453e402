// What the wider search finds of a guardian entered again in each shape, and what its verdicts
// say, measured on the third generator's lists (`reentry_list.cc`) in both column orders, with
// 1.5 guardians in 100 entered again after a move. Prints a Markdown table of, for each shape of
// the second entry, the pairs of one person whose second entry keeps a personal contact of the
// first, those the wider search found, and those of them said `same` or `likely`; then the spouses
// paired, the pairs found beyond the name keys and those of one person, the pairs said `same` and
// those of two people, and the pairs of one person said `different`.
// Usage: shapes_yield [GUARDIANS [LISTS [MOVED_PERCENT]]]   (3,800 guardians, 10 lists, 1.5)
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "bench/family_list.h"
#include "finder/list_search.h"

namespace {

using durorudi::bench::Entry;
using durorudi::bench::FamilyList;

constexpr std::pair<Entry, const char*> kShapes[] = {
    {Entry::kAgain, "again, contacts as they were"},
    {Entry::kSwapped, "names swapped"},
    {Entry::kInitial, "an initial"},
    {Entry::kJoined, "both names in one cell"},
    {Entry::kShortSlip, "a slip in a short first name"},
    {Entry::kEachSlip, "a slip in each name"},
    {Entry::kMoved, "moved: new address and mobile, every one counted"},
};

struct Shape {
  std::size_t keeping = 0, found = 0, found_sure = 0;
};

struct Tally {
  std::map<Entry, Shape> shapes;
  std::size_t spouses = 0, spouses_by_names = 0, spouses_apart = 0;
  std::size_t beyond = 0, beyond_one = 0;
  std::size_t same = 0, same_two = 0;
  std::size_t one_person = 0, one_different = 0;
  std::size_t moved = 0, moved_different = 0;
};

void Measure(const FamilyList& list, Tally& tally) {
  const durorudi::ListSearch search(list.text, durorudi::SearchKind::kWide,
                                    durorudi::Weighing::kWithEvidence);
  std::map<std::pair<std::size_t, std::size_t>, durorudi::Verdict> found;
  search.ForEachWeighedPair([&](std::size_t a, std::size_t b, durorudi::FoundBy found_by,
                                const durorudi::PairEvidence& evidence) {
    const bool one = list.person[a] == list.person[b];
    found[{a, b}] = evidence.verdict;
    const bool by_names =
        found_by == durorudi::FoundBy::kKey || found_by == durorudi::FoundBy::kWide;
    if (!one && list.person[a] / 2 == list.person[b] / 2) {
      ++(by_names ? tally.spouses_by_names : tally.spouses);
      if (by_names && evidence.verdict == durorudi::Verdict::kDifferent) ++tally.spouses_apart;
    }
    if (!by_names) {
      ++tally.beyond;
      if (one) ++tally.beyond_one;
    }
    if (evidence.verdict == durorudi::Verdict::kSame) {
      ++tally.same;
      if (!one) ++tally.same_two;
    }
    if (one) {
      ++tally.one_person;
      if (evidence.verdict == durorudi::Verdict::kDifferent) ++tally.one_different;
    }
    return true;
  });
  // Each second entry against its person's first.
  std::map<std::uint32_t, std::size_t> first_of;
  for (std::size_t row = 1; row < list.person.size(); ++row) {
    if (list.entry[row] == Entry::kFirst) first_of[list.person[row]] = row;
  }
  for (std::size_t row = 1; row < list.person.size(); ++row) {
    const Entry entry = list.entry[row];
    if (entry == Entry::kFirst) continue;
    const std::size_t first = first_of[list.person[row]];
    const auto at = found.find({std::min(first, row), std::max(first, row)});
    if (entry == Entry::kMoved) {
      ++tally.moved;
      if (at != found.end() && at->second == durorudi::Verdict::kDifferent) ++tally.moved_different;
    }
    if (!list.shares_own_contact[row] && entry != Entry::kMoved) continue;
    Shape& shape = tally.shapes[entry];
    ++shape.keeping;
    if (at == found.end()) continue;
    ++shape.found;
    if (at->second == durorudi::Verdict::kSame || at->second == durorudi::Verdict::kLikely) {
      ++shape.found_sure;
    }
  }
}

std::string Share(std::size_t part, std::size_t whole) {
  if (whole == 0) return "–";
  char text[48];
  std::snprintf(text, sizeof text, "%zu / %zu (%.1f %%)", part, whole, 100.0 * part / whole);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t guardians = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 3800;
  const std::size_t lists = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10;
  const double moved = argc > 3 ? std::strtod(argv[3], nullptr) : 1.5;
  for (const bool other_order : {false, true}) {
    Tally tally;
    for (std::size_t k = 0; k < lists; ++k) {
      Measure(
          durorudi::bench::MakeReentryList(guardians, static_cast<std::uint32_t>(k + 500),
                                           static_cast<unsigned>(moved * 10 + 0.5), other_order),
          tally);
    }
    std::printf(
        "\n%s\n\n| second entry | keeps a personal contact | found | of those, `same` or "
        "`likely` |\n|---|---|---|---|\n",
        other_order ? "Another application's columns" : "The school application's columns");
    for (const auto& [entry, name] : kShapes) {
      const Shape& shape = tally.shapes[entry];
      std::printf("| %s | %zu | %s | %s |\n", name, shape.keeping,
                  Share(shape.found, shape.keeping).c_str(),
                  Share(shape.found_sure, shape.found).c_str());
    }
    std::printf(
        "\n- spouses paired by the rules beyond the keys: %zu; by the names' keys and slips: %s "
        "said "
        "`different`\n- pairs beyond the name keys of one person: %s\n- pairs said "
        "`same` of two people: %s\n- pairs of one person said `different`: %s\n- moved guardians "
        "said `different`: %s\n",
        tally.spouses, Share(tally.spouses_apart, tally.spouses_by_names).c_str(),
        Share(tally.beyond_one, tally.beyond).c_str(), Share(tally.same_two, tally.same).c_str(),
        Share(tally.one_different, tally.one_person).c_str(),
        Share(tally.moved_different, tally.moved).c_str());
  }
}
