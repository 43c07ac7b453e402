#include "ui/report_marks.h"

std::vector<bool> DifferingColumns(QStringView first, QStringView second) {
  std::vector<bool> differs;
  qsizetype a = 0, b = 0;  // where the current column starts in each line
  while (a <= first.size() || b <= second.size()) {
    const qsizetype a_end = a <= first.size() ? first.indexOf(u'\t', a) : -1;
    const qsizetype b_end = b <= second.size() ? second.indexOf(u'\t', b) : -1;
    const QStringView field_a =
        a <= first.size() ? first.sliced(a, (a_end < 0 ? first.size() : a_end) - a) : QStringView();
    const QStringView field_b = b <= second.size()
                                    ? second.sliced(b, (b_end < 0 ? second.size() : b_end) - b)
                                    : QStringView();
    differs.push_back(field_a != field_b);
    a = a_end < 0 ? first.size() + 1 : a_end + 1;
    b = b_end < 0 ? second.size() + 1 : b_end + 1;
  }
  return differs;
}
