#include "ui/report_html.h"

#include <QColor>
#include <QStringView>
#include <vector>

#include "ui/report_marks.h"
#include "ui/report_text.h"

namespace {

// Excel's own clipboard marks text cells with a class whose style holds mso-number-format:"\@";
// LibreOffice reads its text format ("@", French locale) from each cell's sdnum. The fragment
// markers tell Windows' "HTML Format" that the table is what was copied, the style its context, as
// in Excel's own copies. Colours go by the HTML attributes that both read (Calc ignores colours
// given by a class).
const QString kHead = QStringLiteral(
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<style>\n.t{mso-number-format:\"\\@\"}\n</style></head><body><!--StartFragment--><table>\n");
const QString kTail = QStringLiteral("</table><!--EndFragment--></body></html>\n");
const QString kWideOnlyCell = QStringLiteral(" bgcolor=\"%1\"").arg(QColor(kWideOnlyTint).name());
const QString kDifferingStart =
    QStringLiteral("<font color=\"%1\">").arg(QColor(kDifferingColour).name());

// A run of spaces that HTML would fold away (two or more, or any at a cell's edge), kept as Excel
// keeps it in its own clipboard HTML.
void AppendSpaces(QString& html, qsizetype count, bool at_edge) {
  if (count == 1 && !at_edge) {
    html += u' ';
    return;
  }
  html += QLatin1StringView("<span style='mso-spacerun:yes'>");
  html += QString(count, u' ');
  html += QLatin1StringView("</span>");
}

void AppendCellText(QString& html, QStringView text) {
  qsizetype spaces = 0;
  for (qsizetype k = 0; k < text.size(); ++k) {
    const char16_t c = text[k].unicode();
    if (c == u' ') {
      ++spaces;
      continue;
    }
    if (spaces > 0) AppendSpaces(html, spaces, k == spaces);
    spaces = 0;
    switch (c) {
      case u'&':
        html += QLatin1StringView("&amp;");
        break;
      case u'<':
        html += QLatin1StringView("&lt;");
        break;
      case u'>':
        html += QLatin1StringView("&gt;");
        break;
      case u'"':
        html += QLatin1StringView("&quot;");
        break;
      case u'\'':
        html += QLatin1StringView("&#39;");
        break;
      default:
        // Control characters by number: HTML folds a raw CR or form feed into a space, and a raw
        // NUL would end the page for a reader that takes it for a C string.
        if (c < 0x20 || c == 0x7F) {
          html += QStringLiteral("&#%1;").arg(static_cast<int>(c));
        } else {
          html += QChar(c);
        }
    }
  }
  if (spaces > 0) AppendSpaces(html, spaces, true);
}

// One report line as a row; `differing` holds the pair's differing columns, empty outside a pair.
void AppendRow(QString& html, QStringView line, const std::vector<bool>& differing, bool wide) {
  html += QLatin1StringView("<tr>");
  std::size_t column = 0;
  ForEachColumn(line, [&](qsizetype start, qsizetype end) {
    const QStringView cell = line.sliced(start, end - start);
    html += QLatin1StringView("<td class=t sdnum=\"1036;0;@\"");
    if (wide) html += kWideOnlyCell;
    html += u'>';
    const bool differs = column < differing.size() && differing[column] && !cell.isEmpty();
    if (differs) html += kDifferingStart;
    AppendCellText(html, cell);
    if (differs) html += QLatin1StringView("</font>");
    html += QLatin1StringView("</td>");
    ++column;
  });
  html += QLatin1StringView("</tr>\n");
}

}  // namespace

std::optional<QString> ReportHtml(const BoxReading& box, qsizetype largest) {
  if (box.lines.isEmpty()) return std::nullopt;
  // At least the characters and a cell per line: a report far beyond `largest` is known at once,
  // without writing the part of it that fits.
  constexpr qsizetype kLeastPerLine = 44;  // <tr>, one <td ...></td>, </tr> and a line break
  qsizetype least = 0;
  for (const QString& line : box.lines) least += line.size() + kLeastPerLine;
  if (least > largest) return std::nullopt;
  QString html = kHead;
  const std::vector<bool> outside_a_pair;
  std::vector<bool> differing;
  auto pair = box.pairs.begin();
  for (qsizetype k = 0; k < box.lines.size(); ++k) {
    if (pair != box.pairs.end() && pair->line + 1 < k) ++pair;
    const bool in_pair = pair != box.pairs.end() && (k == pair->line || k == pair->line + 1);
    if (in_pair && k == pair->line) {
      differing = DifferingColumns(box.lines[k], box.lines[k + 1]);
    }
    AppendRow(html, box.lines[k], in_pair ? differing : outside_a_pair, in_pair && pair->wide_only);
    if (html.size() > largest) return std::nullopt;
  }
  html += kTail;
  if (html.size() > largest) return std::nullopt;
  return html;
}

std::uint64_t CellsCalcRespaces(const QStringList& lines) {
  std::uint64_t cells = 0;
  for (const QString& line : lines) {
    for (const QStringView cell : QStringView(line).split(u'\t')) {
      cells += cell.startsWith(u' ') || cell.contains(QStringLiteral("  "));
    }
  }
  return cells;
}
