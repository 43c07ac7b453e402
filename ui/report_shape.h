// The report's shape, as the window shows it and copies it. Each pair is two lines, the first
// guardian's and then the second's, and an empty line follows each pair, the last one ending the
// report. In the box, a line break separates the lines, and the report's last, empty line has none
// after it. On the clipboard every line, that last empty one included, ends with CR LF, as a
// spreadsheet expects.
#ifndef DURORUDI_UI_REPORT_SHAPE_H_
#define DURORUDI_UI_REPORT_SHAPE_H_

#include <QString>
#include <QStringView>

/// The line break between two lines of the box.
inline constexpr char16_t kBoxLineBreak = u'\n';
/// The end of every line on the clipboard.
inline constexpr QStringView kCopiedLineEnd = u"\r\n";
/// The lines of a pair; its empty line comes after them.
inline constexpr qsizetype kPairLines = 2;

/// Starts a pair of the box's text `text`: after the empty line that ends the pair before it,
/// where there is one.
inline void StartPair(QString& text) {
  if (!text.isEmpty()) text.append(kBoxLineBreak);
}

/// Ends a line of a pair in the box's text `text`.
inline void EndLine(QString& text) { text.append(kBoxLineBreak); }

#endif  // DURORUDI_UI_REPORT_SHAPE_H_
