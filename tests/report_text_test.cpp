// The report box's text: the report through the box and the clipboard, and its columns lined up.
#include "ui/report_text.h"

#include <QTextDocument>
#include <QtTest>
#include <string>

#include "ui/box_reading.h"

class ReportTextTest : public QObject {
  Q_OBJECT

 private slots:
  void ReportSurvivesTheBoxAndTheClipboard_data() {
    QTest::addColumn<QByteArray>("report");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one pair") << QByteArray("A\tB\r\nA\tC\r\n\r\n");
    QTest::newRow("two pairs, accents")
        << QByteArray("\xC3\x89 \r\n\xC3\x89\r\n\r\nx\r\ny\r\n\r\n");
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n\r\n");
  }

  void ReportSurvivesTheBoxAndTheClipboard() {
    QFETCH(QByteArray, report);
    QTextDocument memo;
    memo.setPlainText(MemoText(report.toStdString()));
    QCOMPARE(ClipboardText(ReadBox(memo, ShownPairs()).lines), QString::fromUtf8(report));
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
