#include "ui/report_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <algorithm>

#include "ui/report_shape.h"

namespace {

constexpr char16_t kParagraphStandIn = u'\u00B6';
constexpr char16_t kFrameStandIn = u'\uFFFD';
// The character format properties of a stand-in: the character it stands for, and its place in
// the report, which keeps two stand-ins side by side in two fragments.
constexpr int kStandsFor = QTextFormat::UserProperty + 1;
constexpr int kStandInPlace = QTextFormat::UserProperty + 2;

char16_t StandInFor(char16_t unit) {
  switch (unit) {
    case u'\u2029':
      return kParagraphStandIn;
    case u'\uFDD0':
    case u'\uFDD1':
      return kFrameStandIn;
    default:
      return 0;
  }
}

// The place of the first character from `from` on that the box would take for a line break, or
// -1: each looked for by Qt's own search, which reads many units at a time, since a report has
// millions of characters and almost never such a one.
qsizetype NextToStandIn(QStringView text, qsizetype from) {
  qsizetype first = -1;
  for (const char16_t unit : {u'\u2029', u'\uFDD0', u'\uFDD1'}) {
    const qsizetype found = text.indexOf(QChar(unit), from);
    if (found >= 0 && (first < 0 || found < first)) first = found;
  }
  return first;
}

}  // namespace

QString WithStandIns(QString text) {
  // Read first: a report of millions of characters is copied only when it holds one.
  qsizetype k = NextToStandIn(text, 0);
  if (k < 0) return text;
  for (; k >= 0; k = NextToStandIn(text, k + 1)) text[k] = QChar(StandInFor(text[k].unicode()));
  return text;
}

void MarkStandIns(QTextDocument& memo, QStringView text, qsizetype position) {
  for (qsizetype k = NextToStandIn(text, 0); k >= 0; k = NextToStandIn(text, k + 1)) {
    QTextCursor cursor(&memo);
    cursor.setPosition(static_cast<int>(position + k));
    cursor.setPosition(static_cast<int>(position + k + 1), QTextCursor::KeepAnchor);
    QTextCharFormat stands_for;
    stands_for.setProperty(kStandsFor, static_cast<int>(text[k].unicode()));
    stands_for.setProperty(kStandInPlace, static_cast<qlonglong>(position + k));
    cursor.mergeCharFormat(stands_for);
  }
}

QString CopiedLine(const QTextBlock& block) {
  QString line = block.text();
  if (!line.contains(QChar(kParagraphStandIn)) && !line.contains(QChar(kFrameStandIn))) {
    return line;
  }
  // By fragments, which keep the format. Each stand-in opens a fragment of its own; what is typed
  // just after it takes its format and joins its fragment, so only a fragment's first character can
  // be a stand-in.
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QVariant stands_for = fragment.charFormat().property(kStandsFor);
    if (!stands_for.isValid()) continue;
    const auto original = static_cast<char16_t>(stands_for.toInt());
    const qsizetype start = fragment.position() - block.position();
    if (start < line.size() && line[start].unicode() == StandInFor(original)) {
      line[start] = QChar(original);
    }
  }
  return line;
}

QString ClipboardText(const QStringList& lines) {
  qsizetype size = 0;
  for (const QString& line : lines) size += line.size() + kCopiedLineEnd.size();
  QString text;
  text.reserve(size);
  for (const QString& line : lines) {
    text += line;
    text += kCopiedLineEnd;
  }
  return text;
}

namespace {

// Whether `text` is `other`, but for CRs in either: without copying them, since a paste holds a
// list of up to a hundred megabytes.
bool SameButForCarriageReturns(QStringView text, QStringView other) {
  qsizetype a = 0, b = 0;
  for (;;) {
    while (a < text.size() && text[a] == u'\r') ++a;
    while (b < other.size() && other[b] == u'\r') ++b;
    if (a == text.size() || b == other.size()) return a == text.size() && b == other.size();
    if (text[a++] != other[b++]) return false;
  }
}

}  // namespace

PastedReport OwnReport(QStringView pasted, bool marked, QStringView last_copied,
                       const std::function<QString()>& box_copy) {
  if (pasted.isEmpty()) return PastedReport::kNotOurs;
  if (!marked && (last_copied.isEmpty() || !SameButForCarriageReturns(pasted, last_copied))) {
    return PastedReport::kNotOurs;
  }
  const QString shown = box_copy();
  return !shown.isEmpty() && SameButForCarriageReturns(pasted, shown)
             ? PastedReport::kShown
             : PastedReport::kNoLongerShown;
}

QList<qreal> TabStopsAfter(const QList<qreal>& widest, qreal gap) {
  // The last column is followed by no TAB, so it needs no stop.
  QList<qreal> stops;
  qreal stop = 0;
  for (qsizetype c = 0; c + 1 < widest.size(); ++c) {
    stop += widest[c] + gap;
    stops.append(stop);
  }
  return stops;
}
