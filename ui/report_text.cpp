#include "ui/report_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <algorithm>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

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

}  // namespace

QString WithStandIns(QString text) {
  // Read first: a report of millions of characters is copied only when it holds one.
  const QString& unchanged = text;
  if (std::none_of(unchanged.begin(), unchanged.end(),
                   [](QChar c) { return StandInFor(c.unicode()) != 0; })) {
    return text;
  }
  for (QChar& c : text) {
    if (const char16_t stand_in = StandInFor(c.unicode())) c = QChar(stand_in);
  }
  return text;
}

void MarkStandIns(QTextDocument& memo, QStringView text) {
  for (qsizetype k = 0; k < text.size(); ++k) {
    if (StandInFor(text[k].unicode()) == 0) continue;
    QTextCursor cursor(&memo);
    cursor.setPosition(static_cast<int>(k));
    cursor.setPosition(static_cast<int>(k + 1), QTextCursor::KeepAnchor);
    QTextCharFormat stands_for;
    stands_for.setProperty(kStandsFor, static_cast<int>(text[k].unicode()));
    stands_for.setProperty(kStandInPlace, static_cast<qlonglong>(k));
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
  for (const QString& line : lines) size += line.size() + kLineBreak.size();
  QString text;
  text.reserve(size);
  for (const QString& line : lines) {
    text += line;
    text += kLineBreak;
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

QList<qreal> ColumnTabStops(QStringView memo_text, const std::function<qreal(char16_t)>& advance,
                            qreal gap) {
  QList<qreal> widest;  // per column
  qsizetype column = 0;
  qreal width = 0;
  const auto end_field = [&] {
    if (widest.size() <= column) widest.resize(column + 1, 0);
    widest[column] = std::max(widest[column], width);
    width = 0;
  };
  for (const QChar character : memo_text) {
    const char16_t unit = character.unicode();
    if (unit == u'\t') {
      end_field();
      ++column;
    } else if (unit == u'\n') {
      end_field();
      column = 0;
    } else {
      width += advance(unit);
    }
  }
  end_field();
  // The last column is followed by no TAB, so it needs no stop.
  QList<qreal> stops;
  qreal stop = 0;
  for (qsizetype c = 0; c + 1 < widest.size(); ++c) {
    stop += widest[c] + gap;
    stops.append(stop);
  }
  return stops;
}
