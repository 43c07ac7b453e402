// The report box's text. The box holds one report line per text line and knows nothing of CR LF;
// the clipboard gets every line followed by CR LF, as a spreadsheet expects. Its columns are lined
// up by tab stops.
#ifndef DURORUDI_UI_REPORT_TEXT_H_
#define DURORUDI_UI_REPORT_TEXT_H_

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringTokenizer>
#include <QStringView>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

/// The characters that the report box would take for the end of a line (U+2029, and U+FDD0 and
/// U+FDD1, which Qt's documents keep for frames), shown instead by a visible stand-in of one unit,
/// at the same place: ¶ for U+2029, U+FFFD for the other two.
QString WithStandIns(QString text);

/// Marks in `memo` the stand-ins of `text`, the report it shows from `position` on (as
/// `WithStandIns` shows it), with the character each stands for, so that the copy gives them back.
/// A ¶ or U+FFFD of the list itself is no stand-in.
void MarkStandIns(QTextDocument& memo, QStringView text, qsizetype position = 0);

/// The line `block` of the report box as a copy gives it: its text, the stand-ins given back.
QString CopiedLine(const QTextBlock& block);

/// What copying the report box puts on the clipboard: each of its `lines` as a copy reads them
/// (`ReadBox`), exactly as the box holds them (no-break spaces, line separators and all, stand-ins
/// given back), followed by CR LF.
QString ClipboardText(const QStringList& lines);

/// What a pasted text is to the window when it is the report the window copied itself.
enum class PastedReport {
  kNotOurs,        // something else: a list to search
  kShown,          // the report the box still shows
  kNoLongerShown,  // a report the box no longer shows (emptied or changed since)
};

/// Whether `pasted` is the report this window copied: the clipboard marks it so (`marked`), or it
/// is `last_copied`, the text the copy button last put there, but for CRs (a clipboard hands line
/// breaks back as its system writes them). If so, whether the box still shows it: `box_copy` gives
/// what a copy of the box would give now, asked only then.
PastedReport OwnReport(QStringView pasted, bool marked, QStringView last_copied,
                       const std::function<QString()>& box_copy);

/// Calls `visit(start, end)` for each TAB-separated column of the report line `line`, from the
/// left: where its first character stands and where its last ends. A line without a TAB is one
/// column, an empty line one empty column. Every view of the report's columns reads them so: the
/// marks, the spreadsheet table, the tab stops.
template <typename Visit>
void ForEachColumn(QStringView line, Visit&& visit) {
  for (qsizetype start = 0;;) {
    const qsizetype tab = line.indexOf(u'\t', start);
    visit(start, tab < 0 ? line.size() : tab);
    if (tab < 0) return;
    start = tab + 1;
  }
}

/// The advance of each UTF-16 unit in a font, each measured once: a report has millions of
/// characters and a few hundred different ones.
class CharacterWidths {
 public:
  explicit CharacterWidths(const QFont& font) : metrics_(font), widths_(0x10000, -1) {}
  qreal operator()(char16_t unit) {
    qreal& width = widths_[unit];
    if (width < 0) width = metrics_.horizontalAdvance(QChar(unit));
    return width;
  }

 private:
  QFontMetricsF metrics_;
  std::vector<qreal> widths_;
};

/// The tab stops of columns whose widest fields are `widest`, each column `gap` after the one
/// before it.
QList<qreal> TabStopsAfter(const QList<qreal>& widest, qreal gap);

/// Tab stops that line up the columns of `memo_text`: each column starts `gap` after the widest
/// field of the column before it, with fields measured by `advance(unit)` per UTF-16 unit (kerning
/// aside, which the gap absorbs). One pass over the text.
template <typename Advance>
QList<qreal> ColumnTabStops(QStringView memo_text, Advance&& advance, qreal gap) {
  QList<qreal> widest;  // per column
  for (const QStringView line : memo_text.tokenize(u'\n')) {
    qsizetype column = 0;
    ForEachColumn(line, [&](qsizetype start, qsizetype end) {
      qreal width = 0;
      for (qsizetype k = start; k < end; ++k) width += advance(line[k].unicode());
      if (widest.size() <= column) widest.resize(column + 1, 0);
      widest[column] = std::max(widest[column], width);
      ++column;
    });
  }
  return TabStopsAfter(widest, gap);
}

#endif  // DURORUDI_UI_REPORT_TEXT_H_
