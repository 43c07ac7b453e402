// The report box's text: the report through the box and the clipboard, and its columns lined up.
#include "ui/report_text.h"

#include <QTextDocument>
#include <QtTest>
#include <string>

#include "finder/encoding.h"
#include "ui/box_reading.h"
#include "ui/report_pairs.h"

class ReportTextTest : public QObject {
  Q_OBJECT

 private slots:
  // A report's pairs through the box and back to the clipboard: the very bytes the finder writes
  // for them, CR LF and empty lines, accents and a lone surrogate's unit included.
  void ReportSurvivesTheBoxAndTheClipboard_data() {
    QTest::addColumn<QList<QByteArray>>("lines");  // two by two, each pair's lines, UTF-8
    QTest::newRow("empty") << QList<QByteArray>();
    QTest::newRow("one pair") << QList<QByteArray>({"A\tB", "A\tC"});
    QTest::newRow("two pairs, accents") << QList<QByteArray>({"\xC3\x89 ", "\xC3\x89", "x", "y"});
    QTest::newRow("a lone surrogate, as a paste reads it")
        << QList<QByteArray>({"L\xED\xA0\x80", "L\xED\xA0\x80"});
  }
  void ReportSurvivesTheBoxAndTheClipboard() {
    QFETCH(QList<QByteArray>, lines);
    ReportPairs report;
    std::string finder;
    for (qsizetype k = 0; k + 1 < lines.size(); k += 2) {
      report.Add(lines[k].toStdString(), lines[k + 1].toStdString(), false);
      finder += lines[k].toStdString() + "\r\n" + lines[k + 1].toStdString() + "\r\n\r\n";
    }
    QTextDocument memo;
    memo.setPlainText(report.Text());
    std::string units;
    durorudi::AppendUtf16(finder, durorudi::ListEncoding::kUtf16Le, units);
    QCOMPARE(ClipboardText(ReadBox(memo, ShownPairs()).lines),
             QString(reinterpret_cast<const QChar*>(units.data()), units.size() / 2));
    // Each pair as it was given.
    for (std::size_t pair = 0; pair < report.size(); ++pair) {
      QCOMPARE(ReadBox(memo, ShownPairs(report)).pairs.at(pair).line, 3 * pair);
    }
  }

  void ColumnTabStopsFitTheWidestField() {
    const auto one = [](char16_t) { return qreal(1); };
    QCOMPARE(ColumnTabStops(u"AB\tC\tD\nABCD\tE\tF", one, 2), QList<qreal>({6, 9}));
    QCOMPARE(ColumnTabStops(u"", one, 2), QList<qreal>());
    QCOMPARE(ColumnTabStops(u"no tab", one, 2), QList<qreal>());
    QCOMPARE(ColumnTabStops(u"\t\t", one, 2), QList<qreal>({2, 4}));
  }
};

QTEST_MAIN(ReportTextTest)
#include "report_text_test.moc"
