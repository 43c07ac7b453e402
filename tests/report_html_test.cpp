// The table a copy offers spreadsheets, read back cell by cell by a reader of its own, as a
// spreadsheet reads it.
#include "ui/report_html.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

#include "ui/box_reading.h"
#include "ui/report_text.h"

namespace {

// Stands for a space that the reader keeps: a character of Unicode's private use area.
constexpr QChar kKept(0xE000);

struct Cell {
  QString text;        // the characters a spreadsheet gets
  QString attributes;  // of the <td>
  QString markup;      // between <td> and </td>, as written
};
using Table = QList<QList<Cell>>;

// As HTML readers take a cell: its whitespace (spaces, TABs, CR, LF, form feeds) folded into single
// spaces and trimmed, except the spaces Excel's mso-spacerun keeps; a raw NUL lost.
QString Decoded(QString markup) {
  static const QRegularExpression kept_spaces(
      QStringLiteral("<span style='mso-spacerun:yes'>( +)</span>"));
  for (QRegularExpressionMatch run = kept_spaces.match(markup); run.hasMatch();
       run = kept_spaces.match(markup)) {
    markup.replace(run.capturedStart(), run.capturedLength(),
                   QString(run.capturedLength(1), kKept));
  }
  markup.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  markup.replace(QRegularExpression(QStringLiteral("[ \\t\\n\\f\\r]+")), QStringLiteral(" "));
  if (markup.startsWith(u' ')) markup.remove(0, 1);
  if (markup.endsWith(u' ')) markup.chop(1);
  markup.replace(kKept, u' ');
  markup.replace(QChar(0), QChar(0xFFFD));
  QString text;
  for (qsizetype k = 0; k < markup.size(); ++k) {
    if (markup[k] != u'&') {
      text += markup[k];
      continue;
    }
    const qsizetype end = markup.indexOf(u';', k);
    const QString entity = markup.mid(k + 1, end - k - 1);
    if (entity == u"amp")
      text += u'&';
    else if (entity == u"lt")
      text += u'<';
    else if (entity == u"gt")
      text += u'>';
    else if (entity == u"quot")
      text += u'"';
    else if (entity.startsWith(u'#'))
      text += QChar(entity.mid(1).toInt());
    else
      text += QStringLiteral("(unknown entity %1)").arg(entity);
    k = end;
  }
  return text;
}

Table Read(const QString& html) {
  Table table;
  static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression cell(QStringLiteral("<td([^>]*)>(.*?)</td>"),
                                       QRegularExpression::DotMatchesEverythingOption);
  for (const QRegularExpressionMatch& r : row.globalMatch(html)) {
    QList<Cell> cells;
    for (const QRegularExpressionMatch& c : cell.globalMatch(r.captured(1))) {
      cells.append({Decoded(c.captured(2)), c.captured(1), c.captured(2)});
    }
    table.append(cells);
  }
  return table;
}

// The table of the box `memo` whose pairs are `pairs`, as a copy makes it.
std::optional<QString> HtmlOf(const QTextDocument& memo, const ShownPairs& pairs,
                              qsizetype largest = kLargestReportHtml) {
  return ReportHtml(ReadBox(memo, pairs), largest);
}

// The rows and cells of the text the same copy puts on the clipboard.
QList<QStringList> TextCells(const QTextDocument& memo) {
  QStringList lines =
      ClipboardText(ReadBox(memo, ShownPairs()).lines).split(QStringLiteral("\r\n"));
  lines.removeLast();  // after the last CR LF
  QList<QStringList> rows;
  for (const QString& line : lines) rows.append(line.split(u'\t'));
  return rows;
}

}  // namespace

class ReportHtmlTest : public QObject {
  Q_OBJECT

 private slots:
  // Every character of every cell comes back, in the rows and columns of the text.
  void CellsAreTheTextsCells_data() {
    QTest::addColumn<QString>("memo");
    QTest::newRow("a report") << QStringLiteral(
        "DUPONT\tJean\t0587649724\t01100\nDUPOND\tJean\t0587649724\t01100\n\nMARTIN\tPaul\t1\n"
        "MARTIN\tPaul\t2\n\n");
    QTest::newRow("what spreadsheets and HTML would read otherwise") << QStringLiteral(
        "=1+1\t=HYPERLINK(\"x\")\t1-2\t12/03\t1234567890123456789\tTRUE\t3,5\t1e5\t007\n"
        "<b>a</b> & \"q\" 'x\t&amp;\t&#65;\t<!-- x -->\t<script>y</script>\t]]>\n");
    QTest::newRow("characters kept as they are") << QStringLiteral(
        "A\u00a0B\tC\u2028D\t\U0001F600\t\uFEFFX\t\u200B\t\u202F\t\u00e9\u0301\n");
    QTest::newRow("spaces") << QStringLiteral("a  b\t x \t   \t \ta b\t  a   b  \n");
    QTest::newRow("empty cells and lines") << QStringLiteral("\t\t\n\nx\t\ty\t\n\t\n");
    QTest::newRow("control characters") << QStringLiteral("a\rb\tc\fd\t\u0001\t\u001f\t\u007f\te") +
                                               QChar(0) + QStringLiteral("f\n");
  }
  void CellsAreTheTextsCells() {
    QFETCH(QString, memo);
    QTextDocument document;
    document.setPlainText(memo);
    const std::optional<QString> html = HtmlOf(document, ShownPairs());
    QVERIFY(html);
    const Table table = Read(*html);
    const QList<QStringList> text = TextCells(document);
    QCOMPARE(table.size(), text.size());
    static const QRegularExpression our_tags(QStringLiteral("</?(font|span)( [^<>]*)?>"));
    for (qsizetype r = 0; r < text.size(); ++r) {
      QStringList cells;
      for (const Cell& cell : table[r]) {
        cells.append(cell.text);
        // No other markup: a character of the cell that an HTML reader would take for a tag's
        // start is written as an entity.
        QVERIFY2(!QString(cell.markup).remove(our_tags).contains(u'<'), qPrintable(cell.markup));
        // Nor a control character as it is, which a reader may fold into a space or drop.
        for (const QChar c : cell.markup) QVERIFY(c.unicode() >= 0x20 && c.unicode() != 0x7F);
      }
      QCOMPARE(cells, text[r]);
    }
  }

  // Spaces that HTML folds away (a run, or at a cell's edge) are kept as Excel's own clipboard
  // keeps them; a single space between words is left alone.
  void SpacesAsExcelKeepsThem_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("markup");
    const QString run = QStringLiteral("<span style='mso-spacerun:yes'>%1</span>");
    QTest::newRow("between words") << QStringLiteral("a b") << QStringLiteral("a b");
    QTest::newRow("a run") << QStringLiteral("a   b") << QStringLiteral("a") + run.arg("   ") + "b";
    QTest::newRow("leading") << QStringLiteral(" a") << run.arg(" ") + "a";
    QTest::newRow("trailing") << QStringLiteral("a ") << "a" + run.arg(" ");
    QTest::newRow("only spaces") << QStringLiteral("  ") << run.arg("  ");
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << QStringLiteral("a\u00a0b");
  }
  void SpacesAsExcelKeepsThem() {
    QFETCH(QString, cell);
    QFETCH(QString, markup);
    QTextDocument document;
    document.setPlainText(cell);
    QCOMPARE(Read(*HtmlOf(document, ShownPairs())).at(0).at(0).markup, markup);
  }

  // The cells whose spaces LibreOffice Calc's import changes, whatever the table says: a leading
  // space, a run of spaces, a cell of spaces; not a trailing one, nor a single one between words.
  void CellsCalcRespacesCounted() {
    QCOMPARE(CellsCalcRespaces({QStringLiteral("a b\ta \t\u00a0a")}), 0u);
    QCOMPARE(CellsCalcRespaces({QStringLiteral(" a\tb")}), 1u);
    QCOMPARE(CellsCalcRespaces({QStringLiteral("a  b\t  \t")}), 2u);
    QCOMPARE(CellsCalcRespaces({QStringLiteral(" a"), QString(), QStringLiteral("x\t b  c")}), 2u);
  }

  // Text for Excel (by the class) and for Calc (by sdnum) in every cell, and nothing that would set
  // the sheet's fonts, sizes or row heights.
  void EveryCellIsTextAndPlain() {
    QTextDocument document;
    document.setPlainText(QStringLiteral("DUPONT\tJean\t01100\nDUPOND\tJean\t01100\n\nx\n"));
    ShownPairs pairs;
    pairs.Add(u"DUPONT\tJean\t01100", u"DUPOND\tJean\t01100", true);
    const QString html = *HtmlOf(document, pairs);
    QVERIFY(html.contains(QStringLiteral(".t{mso-number-format:\"\\@\"}")));
    // What Windows' "HTML Format" calls the copied fragment: the whole table.
    QVERIFY(html.contains(QStringLiteral("<!--StartFragment--><table>")));
    QVERIFY(html.contains(QStringLiteral("</table><!--EndFragment-->")));
    int cells = 0;
    for (const QList<Cell>& row : Read(html)) {
      for (const Cell& cell : row) {
        ++cells;
        QVERIFY2(cell.attributes.startsWith(QStringLiteral(" class=t sdnum=\"1036;0;@\"")),
                 qPrintable(cell.attributes));
      }
    }
    QCOMPARE(cells, 3 + 3 + 1 + 1 + 1);  // and the empty line after the last line
    for (const char* plain : {"<p", "<br", "font-family", "font-size", "face=", "size=", "<b>"}) {
      QVERIFY2(!html.contains(QLatin1String(plain), Qt::CaseInsensitive), plain);
    }
  }

  // The marks of the window: within a pair the search reported, the columns that differ in dark red
  // and, for a pair only the wider search finds, every cell of both lines on pale yellow. Lines
  // that are no such pair (edited, or a note) are left plain.
  void MarksAsTheWindowShowsThem() {
    QTextDocument document;
    document.setPlainText(
        QStringLiteral("DUPONT\tJean\tBREST\nDUPOND\tJean\tRENNES\n\n"
                       "SCHMITT\tLukas\t\nSCHMIT\tLukas\tX\n\n"
                       "MARTIN\tPaul\t1\nMARTIN\tPaul\t2 edited\n"));
    ShownPairs pairs;
    pairs.Add(u"DUPONT\tJean\tBREST", u"DUPOND\tJean\tRENNES", false);
    pairs.Add(u"SCHMITT\tLukas\t", u"SCHMIT\tLukas\tX", true);
    pairs.Add(u"MARTIN\tPaul\t1", u"MARTIN\tPaul\t2", false);
    const Table table = Read(*HtmlOf(document, pairs));
    // Per row, per cell: R for dark red, Y for pale yellow, - for neither.
    QStringList seen;
    for (const QList<Cell>& row : table) {
      QString marks;
      for (const Cell& cell : row) {
        const bool red = cell.markup.startsWith(QStringLiteral("<font color=\"#b02000\">"));
        const bool yellow = cell.attributes.contains(QStringLiteral("bgcolor=\"#fff2c0\""));
        marks += red && yellow ? u'B' : red ? u'R' : yellow ? u'Y' : u'-';
      }
      seen.append(marks);
    }
    // The empty cell that differs has nothing to colour.
    QCOMPARE(seen, QStringList({"R-R", "R-R", "-", "BYY", "BYB", "-", "---", "---", "-"}));
  }

  void NothingForAnEmptyBoxOrBeyondTheLargest() {
    QTextDocument document;
    QVERIFY(!HtmlOf(document, ShownPairs()));
    document.setPlainText(QStringLiteral("a\tb\n"));
    const std::optional<QString> html = HtmlOf(document, ShownPairs());
    QVERIFY(html);
    QVERIFY(HtmlOf(document, ShownPairs(), html->size()));
    QVERIFY(!HtmlOf(document, ShownPairs(), html->size() / 2));
  }
};

QTEST_MAIN(ReportHtmlTest)
#include "report_html_test.moc"
