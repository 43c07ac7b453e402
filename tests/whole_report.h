// The whole report of a list held in one string, to compare reports with and to time them: the
// programs never hold it whole, but write it a batch of pairs at a time.
#ifndef DURORUDI_TESTS_WHOLE_REPORT_H_
#define DURORUDI_TESTS_WHOLE_REPORT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "finder/duplicate_search.h"
#include "finder/pasted_lines.h"
#include "finder/report.h"

namespace durorudi::test {

/// Every pair of the duplicate search of `lines`, as `ReportPair` writes it; a batch of pairs at a
/// time, as the command line writes them.
inline std::string WholeReport(const PastedLines& lines) {
  std::string report;
  std::vector<RowPair> batch;
  constexpr std::size_t kBatch = 64;
  FindDuplicates(lines, [&](std::size_t first, std::size_t second) {
    batch.push_back({first, second});
    if (batch.size() == kBatch) {
      ReportPairs(lines, batch, report);
      batch.clear();
    }
    return true;
  });
  ReportPairs(lines, batch, report);
  return report;
}

}  // namespace durorudi::test

#endif  // DURORUDI_TESTS_WHOLE_REPORT_H_
