/*
 * Splits report lines at TABs and compares them column by column, by position alone; the resulting
 * flags then select character ranges within a line.
 */
#include "ui/report_marks.h"

#include <algorithm>

#include "ui/report_text.h"

namespace {

std::vector<QStringView> Columns(QStringView line) {
  std::vector<QStringView> columns;
  ForEachColumn(line, [&](qsizetype start, qsizetype end) {
    columns.push_back(line.sliced(start, end - start));
  });
  return columns;
}

}  // namespace

std::vector<bool> DifferingColumns(QStringView first, QStringView second) {
  const std::vector<QStringView> a = Columns(first), b = Columns(second);
  std::vector<bool> differs(std::max(a.size(), b.size()));
  for (std::size_t column = 0; column < differs.size(); ++column) {
    // "a\tb" against "a" gives {false, true}, but "a\t" against "a" gives {false, false}.
    differs[column] = (column < a.size() ? a[column] : QStringView()) !=
                      (column < b.size() ? b[column] : QStringView());
  }
  return differs;
}

std::vector<std::pair<qsizetype, qsizetype>> DifferingSpans(QStringView line,
                                                            const std::vector<bool>& differing) {
  std::vector<std::pair<qsizetype, qsizetype>> spans;
  std::size_t column = 0;
  ForEachColumn(line, [&](qsizetype start, qsizetype end) {
    // Columns past the end of `differing` count as unmarked. With all three flags set, "a\t\tc"
    // gives (0,1) and (3,4).
    if (column < differing.size() && differing[column] && end > start)
      spans.emplace_back(start, end);
    // Skipped columns count too, keeping the index in step with the flags.
    ++column;
  });
  return spans;
}
