#include "ui/report_marks.h"

#include <QHashFunctions>
#include <algorithm>

namespace {

std::uint64_t PairHash(QStringView first, QStringView second) {
  // Two seeds, so that the pair (a, b) and the pair (b, a) differ.
  const std::uint64_t a = qHash(first, 0x2545F4914F6CDD1DULL);
  const std::uint64_t b = qHash(second, 0x9E3779B97F4A7C15ULL);
  return a ^ (b * 0xBF58476D1CE4E5B9ULL + (a >> 29));
}

bool HoldsText(const QTextBlock& block) { return block.isValid() && block.length() > 1; }

}  // namespace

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

void ShownPairs::Add(QStringView first, QStringView second, bool wide_only) {
  pairs_[PairHash(first, second)] = wide_only;
}

std::optional<bool> ShownPairs::WideOnly(QStringView first, QStringView second) const {
  const auto found = pairs_.find(PairHash(first, second));
  if (found == pairs_.end()) return std::nullopt;
  return found->second;
}

bool StartsAPair(const QTextBlock& block) {
  if (!HoldsText(block) || HoldsText(block.previous())) return false;
  return HoldsText(block.next());
}

std::uint64_t PairCount(const QTextDocument& memo) {
  std::uint64_t pairs = 0;
  for (QTextBlock block = memo.begin(); block.isValid(); block = block.next()) {
    pairs += StartsAPair(block);
  }
  return pairs;
}
