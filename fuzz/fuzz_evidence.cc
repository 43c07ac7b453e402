// Any bytes as a pasted list, its other columns read and weighed: the readers of each cell give
// values of their own shape or nothing; the wider search with evidence hands out the pairs of the
// names' search and, in their order among them, pairs found by contact, address or the names'
// shapes that no key pairs, each of the names its rule says;
// every pair's signs add up to its score and its verdict follows from them. The standard search
// with evidence hands out the standard search's pairs, weighed as on one thread, and a hand-out
// stopped leaves the next one whole.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "finder/columns.h"
#include "finder/contact_values.h"
#include "finder/evidence.h"
#include "finder/list_search.h"
#include "finder/name_key.h"
#include "finder/name_shapes.h"
#include "finder/wide_key.h"

namespace {

void CheckReaders(std::string_view cell) {
  if (const auto phone = durorudi::ReadPhone(cell)) {
    const std::string& digits = phone->digits;
    assert(digits.size() >= 8 && digits.size() <= 16);
    assert(digits.find_first_not_of("+0123456789") == std::string::npos);
    assert(phone->french == (digits.size() == 10 && digits[0] == '0'));
    assert(!phone->mobile || phone->french);
    // A number read once reads the same again in its shown form.
    assert(durorudi::ReadPhone(durorudi::ShownPhone(*phone))->digits == digits);
  }
  if (const auto email = durorudi::ReadEmail(cell)) {
    assert(email->find('@') != std::string::npos && email->find(' ') == std::string::npos);
    assert(durorudi::ReadEmail(*email) == email);
  }
  if (const auto street = durorudi::ReadStreet(cell)) {
    assert(!street->empty() && street->find("  ") == std::string::npos);
    assert(durorudi::ReadStreet(*street) == street);
  }
  if (const auto code = durorudi::ReadPostcode(cell)) assert(code->size() == 5);
}

// A pair's signs add up to its score, and its verdict follows from them.
void CheckEvidence(const durorudi::PairEvidence& evidence, const durorudi::ListEvidence& list) {
  double sum = 0;
  bool own_agrees = false;
  for (const durorudi::SignShown& sign : evidence.signs) {
    assert(std::isfinite(sign.weight) && sign.weight <= durorudi::kMostBits);
    assert(sign.shows != durorudi::Shows::kMissing || sign.weight == 0);
    sum += sign.weight;
    own_agrees = own_agrees ||
                 ((sign.sign == durorudi::Sign::kMobile || sign.sign == durorudi::Sign::kEmail) &&
                  sign.shows == durorudi::Shows::kAgrees);
  }
  assert(std::abs(sum - evidence.score) < 1e-9);
  assert(evidence.verdict != durorudi::Verdict::kSame || own_agrees);
  assert(list.weighable() || evidence.signs.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const durorudi::PastedLines plain(bytes);
  for (std::size_t row = 0; row < plain.size() && row < 8; ++row) {
    durorudi::ForEachCell(plain[row],
                          [](std::size_t, std::string_view cell) { CheckReaders(cell); });
  }

  const std::size_t parts = size % 8 == 0 ? 2 : 1;
  const durorudi::ListSearch names(bytes, durorudi::SearchKind::kWide, parts);
  const durorudi::ListSearch weighed(bytes, durorudi::SearchKind::kWide,
                                     durorudi::Weighing::kWithEvidence, parts);
  using Pair = std::tuple<std::size_t, std::size_t, bool>;
  std::vector<Pair> by_names;
  std::vector<std::pair<std::size_t, std::size_t>> by_shape;
  names.ForEachFoundPair([&](std::size_t first, std::size_t second, durorudi::FoundBy by) {
    if (by == durorudi::FoundBy::kShape) {
      by_shape.emplace_back(first, second);
    } else {
      by_names.emplace_back(first, second, by == durorudi::FoundBy::kWide);
    }
    return by_names.size() < 10'000;
  });
  std::vector<Pair> found;
  std::vector<std::pair<std::size_t, std::size_t>> beyond;
  const durorudi::PastedLines& lines = weighed.lines();
  weighed.ForEachWeighedPair([&](std::size_t first, std::size_t second, durorudi::FoundBy by,
                                 const durorudi::PairEvidence& evidence) {
    assert(first < second && second < lines.size());
    if (by != durorudi::FoundBy::kKey && by != durorudi::FoundBy::kWide) {
      // No rule of the names' keys pairs it, and its names meet as its rule says, from both
      // sides alike.
      const durorudi::NameRow a = durorudi::KeyedRow(lines[first]),
                              b = durorudi::KeyedRow(lines[second]);
      assert(a.Surname.empty() || !(a == b));
      assert(!durorudi::WideKeysMeet(durorudi::WideKeyedRow(lines[first]),
                                     durorudi::WideKeyedRow(lines[second])));
      const durorudi::NameRelation relation = durorudi::RelateNames(lines[first], lines[second]);
      assert(relation == durorudi::RelateNames(lines[second], lines[first]));
      assert(relation == evidence.names || !weighed.evidence()->weighable());
      assert(relation != durorudi::NameRelation::kOther);
      if (by == durorudi::FoundBy::kAddress) assert(relation == durorudi::NameRelation::kSlip);
      if (by == durorudi::FoundBy::kShape) {
        assert(relation == durorudi::NameRelation::kSwapped ||
               relation == durorudi::NameRelation::kInitial ||
               relation == durorudi::NameRelation::kJoined);
      }
      beyond.emplace_back(first, second);
    } else {
      found.emplace_back(first, second, by == durorudi::FoundBy::kWide);
    }
    CheckEvidence(evidence, *weighed.evidence());
    return found.size() < 10'000;
  });
  // Beside the pairs found beyond the keys, the pairs of the names alone, in the same order; the
  // names' shapes among the pairs beyond them.
  if (by_names.size() < 10'000 && found.size() < 10'000) {
    assert(found == by_names);
    for (const auto& pair : by_shape) {
      assert(std::binary_search(beyond.begin(), beyond.end(), pair));
    }
  }

  // The standard search weighed, its lines read while its pairs are handed out: the pairs of the
  // standard search, each weighed as on one thread, however the hand-out ends.
  const durorudi::ListSearch standard(bytes, durorudi::SearchKind::kStandard, parts);
  const durorudi::ListSearch standard_weighed(bytes, durorudi::SearchKind::kStandard,
                                              durorudi::Weighing::kWithEvidence, parts);
  const durorudi::ListSearch one_thread(bytes, durorudi::SearchKind::kStandard,
                                        durorudi::Weighing::kWithEvidence, 1);
  const std::size_t most = 1 + size % 64;  // the hand-out stopped there, then started again
  std::vector<std::pair<std::size_t, std::size_t>> standard_pairs, weighed_pairs;
  standard.ForEachFoundPair([&](std::size_t first, std::size_t second, durorudi::FoundBy) {
    standard_pairs.emplace_back(first, second);
    return standard_pairs.size() < 10'000;
  });
  std::size_t handed = 0;
  standard_weighed.ForEachWeighedPair(
      [&](std::size_t, std::size_t, durorudi::FoundBy, const durorudi::PairEvidence&) {
        return ++handed < most;
      });
  std::vector<durorudi::PairEvidence> alone;
  one_thread.ForEachWeighedPair(
      [&](std::size_t, std::size_t, durorudi::FoundBy, const durorudi::PairEvidence& evidence) {
        alone.push_back(evidence);
        return alone.size() < 10'000;
      });
  standard_weighed.ForEachWeighedPair([&](std::size_t first, std::size_t second,
                                          durorudi::FoundBy by,
                                          const durorudi::PairEvidence& evidence) {
    assert(by == durorudi::FoundBy::kKey);
    CheckEvidence(evidence, *standard_weighed.evidence());
    if (weighed_pairs.size() < alone.size()) {
      const durorudi::PairEvidence& same = alone[weighed_pairs.size()];
      assert(same.verdict == evidence.verdict && same.score == evidence.score &&
             same.signs.size() == evidence.signs.size());
    }
    weighed_pairs.emplace_back(first, second);
    return weighed_pairs.size() < 10'000;
  });
  assert(weighed_pairs == standard_pairs);
  return 0;
}
