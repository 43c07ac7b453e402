// Any bytes as a pasted list, read and searched as the command line reads and searches it: the fast
// search finds exactly the pairs of the plain double loop, in the same order, as many as it
// counted, and the report is those pairs' lines, of the size said before it is written. Split into
// parts run side by side, the reading and the search give the same.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "finder/encoding.h"
#include "finder/list_search.h"
#include "finder/pasted_lines.h"
#include "finder/report.h"
#include "tests/plain_search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const durorudi::ListSearch search(bytes, durorudi::SearchKind::kStandard);
  const durorudi::PastedLines& lines = search.lines();
  const durorudi::PastedLines& given = search.given_lines();
  assert(given.size() == lines.size());

  using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
  const Pairs expected = durorudi::plain::PlainSearch(lines);

  Pairs found;
  std::string report;
  search.ForEachPair([&](std::size_t first, std::size_t second, bool wide_only) {
    assert(!wide_only);
    found.emplace_back(first, second);
    durorudi::ReportPair(given, first, second, report);
    return true;
  });
  assert(found == expected);
  assert(search.CountPairs() == found.size());

  std::string expected_report;
  for (const auto& [first, second] : expected) {
    expected_report.append(given[first]).append("\r\n");
    expected_report.append(given[second]).append("\r\n\r\n");
  }
  assert(report == expected_report);
  assert(search.StandardReportSize() == report.size());

  std::vector<durorudi::RowPair> batch;
  for (const auto& [first, second] : found) batch.push_back({first, second});
  std::string batched;
  durorudi::ReportPairs(given, batch, batched);
  assert(batched == report);

  // Threads are slow to start under the sanitizers (a thread's first allocations fault in memory
  // of its own): one input in eight is split, in two to four parts, chosen by its size.
  if (size % 8 == 0) {
    const std::size_t parts = 2 + size / 8 % 3;
    assert(durorudi::IsValidUtf8(bytes, parts) == durorudi::IsValidUtf8(bytes, 1));
    const durorudi::ListSearch in_parts(bytes, durorudi::SearchKind::kStandard, parts);
    assert(in_parts.lines().size() == lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) assert(in_parts.lines()[k] == lines[k]);
    Pairs found_in_parts;
    in_parts.ForEachPair([&](std::size_t first, std::size_t second, bool) {
      found_in_parts.emplace_back(first, second);
      return true;
    });
    assert(found_in_parts == expected);
    assert(in_parts.CountPairs() == expected.size());
  }
  return 0;
}
