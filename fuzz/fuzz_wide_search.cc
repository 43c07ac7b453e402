// Any bytes as a pasted list, read as the command line reads it and searched by the wider search:
// the search finds exactly the pairs of the plain double loop by the same rules, in the same order,
// each with the right mark of what only it finds, and beside them pairs whose names meet in a
// shape the keys miss, seen so from both sides. Read as UTF-16 as well, the bytes come back
// unchanged.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "finder/encoding.h"
#include "finder/list_search.h"
#include "finder/name_shapes.h"
#include "finder/pasted_lines.h"
#include "tests/plain_search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // UTF-16 of either order, lone surrogates and all, survives the trip through UTF-8.
  for (const auto encoding : {durorudi::ListEncoding::kUtf16Le, durorudi::ListEncoding::kUtf16Be}) {
    const std::string_view even = bytes.substr(0, size - size % 2);
    std::string back;
    durorudi::AppendUtf16(durorudi::Utf16ToUtf8(even, encoding), encoding, back);
    assert(back == even);
  }

  // The plain loop is quadratic: long lists are passed over, their lines counted by the bytes'
  // line breaks, without reading them (as many as the lines read, or more in UTF-16).
  if (durorudi::PastedLines(bytes).size() > 120) return 0;
  using Pairs = std::vector<std::tuple<std::size_t, std::size_t, bool>>;
  // In one part, or for one input in eight (threads are slow to start under the sanitizers) split
  // in two to four parts: the same pairs.
  {
    const std::size_t parts = size % 8 == 0 ? 2 + size / 8 % 3 : 1;
    const durorudi::ListSearch search(bytes, durorudi::SearchKind::kWide, parts);
    const Pairs expected = durorudi::plain::PlainWideSearch(search.lines());
    Pairs found;
    std::size_t shapes = 0;
    search.ForEachFoundPair([&](std::size_t first, std::size_t second, durorudi::FoundBy by) {
      if (by != durorudi::FoundBy::kShape) {
        found.emplace_back(first, second, by == durorudi::FoundBy::kWide);
        return true;
      }
      // The names in a shape the keys miss, seen so from both sides.
      ++shapes;
      const durorudi::PastedLines& lines = search.lines();
      const auto relation = durorudi::RelateNames(lines[first], lines[second]);
      assert(relation == durorudi::RelateNames(lines[second], lines[first]));
      assert(relation == durorudi::NameRelation::kSwapped ||
             relation == durorudi::NameRelation::kInitial ||
             relation == durorudi::NameRelation::kJoined);
      return true;
    });
    assert(found == expected);
    assert(search.CountPairs() == found.size() + shapes);
    // Stopped by its sink at any pair, it hands out no more.
    if (!found.empty()) {
      const std::size_t stop = size % (found.size() + shapes);
      std::size_t handed = 0;
      const bool finished =
          search.ForEachPair([&](std::size_t, std::size_t, bool) { return handed++ < stop; });
      assert(!finished && handed == stop + 1);
    }
  }
  return 0;
}
