#include "ui/box_reading.h"

#include <QHashFunctions>
#include <QTextCursor>
#include <algorithm>

#include "ui/report_shape.h"
#include "ui/report_text.h"

namespace {

std::uint64_t PairHash(QStringView first, QStringView second) {
  // Two seeds, so that the pair (a, b) and the pair (b, a) differ.
  const std::uint64_t a = qHash(first, 0x2545F4914F6CDD1DULL);
  const std::uint64_t b = qHash(second, 0x9E3779B97F4A7C15ULL);
  return a ^ (b * 0xBF58476D1CE4E5B9ULL + (a >> 29));
}

// Whether `block` and the next line are a pair of `known`, in this order, wherever they stand. An
// empty line is in no pair: a guardian's line always holds a name.
std::optional<bool> Link(const QTextBlock& block, const ShownPairs& known) {
  if (!block.isValid() || block.length() <= 1) return std::nullopt;
  const QTextBlock next = block.next();
  if (!next.isValid() || next.length() <= 1) return std::nullopt;
  return known.WideOnly(CopiedLine(block), CopiedLine(next));
}

}  // namespace

ShownPairs::ShownPairs(const ReportPairs& report) {
  pairs_.reserve(report.size());
  for (std::size_t pair = 0; pair < report.size(); ++pair) {
    Add(report.First(pair), report.Second(pair), report.WideOnly(pair), pair);
  }
}

void ShownPairs::Add(QStringView first, QStringView second, bool wide_only, std::size_t index) {
  // The first of two pairs of the same lines: a report holds each pair once.
  pairs_.try_emplace(PairHash(first, second), Known{static_cast<std::uint32_t>(index), wide_only});
}

std::optional<bool> ShownPairs::WideOnly(QStringView first, QStringView second) const {
  const auto found = pairs_.find(PairHash(first, second));
  if (found == pairs_.end()) return std::nullopt;
  return found->second.wide_only;
}

std::optional<std::size_t> ShownPairs::Index(QStringView first, QStringView second) const {
  const auto found = pairs_.find(PairHash(first, second));
  if (found == pairs_.end()) return std::nullopt;
  return found->second.index;
}

std::optional<bool> PairAt(const QTextBlock& block, const ShownPairs& known) {
  const std::optional<bool> link = Link(block, known);
  if (!link) return std::nullopt;
  // Lines taken from the top, two by two where they link: a line after an odd run of links is the
  // second line of the pair before it. The run is none where the report's empty lines stand.
  int links_before = 0;
  for (QTextBlock before = block.previous(); Link(before, known); before = before.previous()) {
    ++links_before;
  }
  return links_before % 2 == 0 ? link : std::nullopt;
}

QTextBlock PairOf(const QTextBlock& block, const ShownPairs& known) {
  if (PairAt(block, known)) return block;
  if (const QTextBlock before = block.previous(); before.isValid() && PairAt(before, known)) {
    return before;
  }
  return {};
}

std::vector<bool> LinesLeftOut(qsizetype line_count, const std::vector<BoxPair>& pairs,
                               const std::function<bool(const BoxPair&)>& leave,
                               const std::function<bool(qsizetype line)>& empty_line) {
  std::vector<bool> gone(static_cast<std::size_t>(line_count), false);
  for (const BoxPair& pair : pairs) {
    if (!leave(pair)) continue;
    gone[pair.line] = gone[pair.line + 1] = true;
    // Its empty line goes with it: the one after it, or, at the end of the report (whose last
    // line is empty), the one before, so that the pairs kept are still separated by one.
    const qsizetype after = pair.line + kPairLines;
    if (after + 1 < line_count && empty_line(after)) {
      gone[after] = true;
      continue;
    }
    qsizetype before = pair.line - 1;
    while (before >= 0 && gone[before]) --before;
    if (before >= 0 && empty_line(before)) gone[before] = true;
  }
  return gone;
}

void RemoveLines(QTextCursor& cursor, const std::vector<bool>& gone) {
  QTextDocument& memo = *cursor.document();
  const auto lines = static_cast<qsizetype>(gone.size());
  // From the bottom, so that the lines above keep their places.
  for (qsizetype end = lines; end > 0;) {
    if (!gone[end - 1]) {
      --end;
      continue;
    }
    qsizetype start = end - 1;
    while (start > 0 && gone[start - 1]) --start;
    const QTextBlock first = memo.findBlockByNumber(static_cast<int>(start));
    if (end < lines) {
      cursor.setPosition(first.position());
      cursor.setPosition(memo.findBlockByNumber(static_cast<int>(end)).position(),
                         QTextCursor::KeepAnchor);
    } else {
      // Down to the last line: the line break before them goes instead of the one after.
      cursor.setPosition(std::max(first.position() - 1, 0));
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
    end = start;
  }
}

BoxReading ReadBox(const QTextDocument& memo, const ShownPairs& known,
                   const LeavePairOut& leave_out) {
  BoxReading reading;
  if (memo.isEmpty()) return reading;
  reading.lines.reserve(memo.blockCount());
  // Block by block: the document's plain text turns no-break spaces into spaces and line separators
  // into line breaks, which would change the guardians' lines in the spreadsheet.
  for (QTextBlock block = memo.begin(); block.isValid(); block = block.next()) {
    reading.lines.append(CopiedLine(block));
  }
  const QStringList& lines = reading.lines;
  for (qsizetype k = 0; k + 1 < lines.size();) {
    const std::optional<bool> wide_only = lines[k].isEmpty() || lines[k + 1].isEmpty()
                                              ? std::nullopt
                                              : known.WideOnly(lines[k], lines[k + 1]);
    if (!wide_only) {
      ++k;
      continue;
    }
    reading.pairs.push_back({k, *wide_only});
    k += kPairLines;
  }
  if (!leave_out) return reading;

  const std::vector<bool> gone = LinesLeftOut(
      lines.size(), reading.pairs,
      [&](const BoxPair& pair) { return leave_out(lines[pair.line], lines[pair.line + 1]); },
      [&](qsizetype line) { return lines[line].isEmpty(); });
  BoxReading kept;
  std::vector<qsizetype> new_place(static_cast<std::size_t>(lines.size()));
  for (qsizetype k = 0; k < lines.size(); ++k) {
    new_place[k] = kept.lines.size();
    if (!gone[k]) kept.lines.append(lines[k]);
  }
  for (const BoxPair& pair : reading.pairs) {
    if (!gone[pair.line]) kept.pairs.push_back({new_place[pair.line], pair.wide_only});
  }
  // Nothing but the report's last, empty line left: nothing to copy.
  if (kept.lines.size() == 1 && kept.lines.front().isEmpty()) kept.lines.clear();
  return kept;
}
