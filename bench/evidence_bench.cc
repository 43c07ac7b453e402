// What weighing the other columns costs beside the search alone, side by side in one run: each
// list searched and every pair handed out, then the same with the evidence read and every pair
// weighed (and, for the wider search, with its pairs by contact found but none weighed); on a
// million guardians of a list with families (`MakeFamilyList`, phones in every form) and of the
// benchmark lists (`GuardianList` and `VariedGuardianList`, an address and a mobile each), by
// either search.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>

#include "bench/family_list.h"
#include "bench/guardian_list.h"
#include "finder/list_search.h"

namespace {

const std::string& List(std::int64_t shape, std::size_t rows) {
  static std::map<std::pair<std::int64_t, std::size_t>, std::string> lists;
  std::string& list = lists[{shape, rows}];
  if (list.empty()) {
    list = shape == 0   ? durorudi::bench::MakeFamilyList(rows, {.mixed_phone_forms = true}).text
           : shape == 1 ? durorudi::bench::GuardianList(rows)
                        : durorudi::bench::VariedGuardianList(rows);
  }
  return list;
}

// What BM_Search and BM_HandOut are given, from their Args: the list (0 with families, 1 the
// benchmark's, 2 its varied one), the search (0 standard, 1 wider), the weighing (0 none, 1 every
// pair weighed, 2 the other columns read to find the wider search's pairs by contact, every pair
// handed out unweighed), the guardians.
struct Searched {
  const std::string& list;
  durorudi::SearchKind kind;
  durorudi::Weighing weighing;
  bool weighed;

  explicit Searched(const benchmark::State& state)
      : list(List(state.range(0), static_cast<std::size_t>(state.range(3)))),
        kind(state.range(1) == 0 ? durorudi::SearchKind::kStandard : durorudi::SearchKind::kWide),
        weighing(state.range(2) != 0 ? durorudi::Weighing::kWithEvidence
                                     : durorudi::Weighing::kNamesOnly),
        weighed(state.range(2) == 1) {}
};

// Hands out every pair of `search`, weighed where `weighed`; answers how many.
std::size_t HandOutAll(const durorudi::ListSearch& search, bool weighed) {
  std::size_t pairs = 0;
  double score = 0;
  if (weighed) {
    search.ForEachWeighedPair(
        [&](std::size_t, std::size_t, durorudi::FoundBy, const durorudi::PairEvidence& evidence) {
          ++pairs;
          score += evidence.score;
          return true;
        });
  } else {
    search.ForEachFoundPair([&](std::size_t, std::size_t, durorudi::FoundBy) {
      ++pairs;
      return true;
    });
  }
  benchmark::DoNotOptimize(score);
  return pairs;
}

void BM_Search(benchmark::State& state) {
  const Searched searched(state);
  std::size_t pairs = 0;
  for (auto _ : state) {
    const durorudi::ListSearch search(searched.list, searched.kind, searched.weighing);
    pairs = HandOutAll(search, searched.weighed);
  }
  state.SetItemsProcessed(state.iterations() * state.range(3));
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_Search)
    ->ArgNames({"families", "wide", "weigh", "rows"})
    ->Args({0, 0, 0, 1'000'000})
    ->Args({0, 0, 1, 1'000'000})
    ->Args({1, 0, 0, 1'000'000})
    ->Args({1, 0, 1, 1'000'000})
    ->Args({0, 1, 0, 1'000'000})
    ->Args({0, 1, 1, 1'000'000})
    ->Args({0, 1, 2, 1'000'000})
    ->Args({1, 1, 0, 1'000'000})
    ->Args({1, 1, 1, 1'000'000})
    ->Args({1, 1, 2, 1'000'000})
    ->Args({2, 0, 0, 1'000'000})
    ->Args({2, 0, 1, 1'000'000})
    ->Args({2, 1, 0, 1'000'000})
    ->Args({2, 1, 1, 1'000'000})
    ->Args({2, 1, 2, 1'000'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The pairs handed out alone, each search built untimed before: what weighing adds to the
// hand-out, apart from the scatter of the search before it. Args as BM_Search's, weighing 0 or 1.
void BM_HandOut(benchmark::State& state) {
  const Searched searched(state);
  std::size_t pairs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<durorudi::ListSearch> search;
    search.emplace(searched.list, searched.kind, searched.weighing);
    state.ResumeTiming();
    pairs = HandOutAll(*search, searched.weighed);
    state.PauseTiming();
    search.reset();
    state.ResumeTiming();
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_HandOut)
    ->ArgNames({"families", "wide", "weigh", "rows"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}, {1'000'000}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a hostile list costs the evidence: each shape's list of `rows` lines searched by the wider
// search with evidence, every pair weighed. Its time must grow with the list, never with the
// square of a crowd of lines that share one value.
std::string HostileList(std::int64_t shape, std::size_t rows) {
  std::string list = "Nom\tPr\xC3\xA9nom\tPortable\tCourriel\tAdresse\r\n";
  // Names all different in both fields: consonants for the digits of the line's number, vowels
  // between them, so that no two lines meet by any rule of the names.
  const auto name_of = [](std::size_t k, std::string_view vowels) {
    std::string name;
    for (int digit = 0; digit < 6; ++digit, k /= 10) {
      name += "BCDFGHJKLM"[k % 10];
      name += vowels[static_cast<std::size_t>(digit) % vowels.size()];
    }
    return name;
  };
  for (std::size_t k = 0; k < rows; ++k) {
    const std::string n = std::to_string(k);
    const std::string name = name_of(k, "AEIOU") + "\t" + name_of(k, "OUIEA") + "\t";
    switch (shape) {
      case 0:  // every line the same mobile, e-mail and address, every name its own
        list += name + "06 00 00 00 00\tecole@ac-rennes.fr\t1 place de la Mairie\r\n";
        break;
      case 1:  // a column of garbage
        list += name + "\x01\xFF@@--++(0)(0)" + n + "\t;;;@" + n + "\t/-/-/" + n + "\r\n";
        break;
      case 2:  // numbers too long, and an e-mail of ten thousand characters
        list += name + std::string(40, '6') + n + "\t" + std::string(10'000, 'a') + "@x.fr\t" +
                std::string(300, '9') + " rue\r\n";
        break;
      case 4:  // every guardian entered twice, once with an initial (the same initial on every
               // line), each with a mobile of her own
        // Each surname twice over, so that two of them differ by two letters at least, no slip.
        list += name_of(k / 2, "AEIOU") + name_of(k / 2, "AEIOU") +
                (k % 2 == 0 ? "\tJean\t" : "\tJ.\t") + "06 " + n + "\t\t\r\n";
        break;
      case 5:  // every guardian entered twice with her names swapped, and one mobile for all
        list +=
            (k % 2 == 0 ? name : name_of(k - 1, "OUIEA") + "\t" + name_of(k - 1, "AEIOU") + "\t") +
            "06 00 00 00 00\t\t\r\n";
        break;
      default:  // lines without the other columns
        list += name + "\r\n";
        break;
    }
  }
  return list;
}

void BM_HostileEvidence(benchmark::State& state) {
  const std::string list = HostileList(state.range(0), static_cast<std::size_t>(state.range(1)));
  std::size_t pairs = 0, shared = 0;
  for (auto _ : state) {
    const durorudi::ListSearch search(list, durorudi::SearchKind::kWide,
                                      durorudi::Weighing::kWithEvidence);
    pairs = 0;
    search.ForEachWeighedPair(
        [&](std::size_t, std::size_t, durorudi::FoundBy, const durorudi::PairEvidence&) {
          ++pairs;
          return true;
        });
    shared = search.shared_contacts();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(list.size()));
  state.counters["pairs"] = static_cast<double>(pairs);
  state.counters["shared"] = static_cast<double>(shared);
  state.counters["list_MB"] = static_cast<double>(list.size()) / 1e6;
}
BENCHMARK(BM_HostileEvidence)
    ->ArgNames({"shape", "rows"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {10'000, 100'000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
