// The window's search within the report box's limits, and the whole report measured and written to
// a file.
#include "ui/window_search.h"

#include <QBuffer>
#include <QtTest>
#include <string>

#include "finder/pasted_lines.h"
#include "finder/report.h"

class WindowSearchTest : public QObject {
  Q_OBJECT

 private slots:
  // Lines all one slip apart: the wider search stops counting at the window's limit and the
  // window refuses the report, instead of laying out the pairs' meetings first.
  void WiderSearchRefusesACrowdAtOnce() {
    std::string list = "NOM\tPRENOM\r\n";
    for (char32_t c = 0x4E00; c < 0x4E00 + 1'000; ++c) {  // 499,500 pairs
      list += QString::fromUcs4(&c, 1).toStdString() + "BCDEFG\tJean\r\n";
    }
    try {
      WindowReport(list, kWindowLimits, true);
      QFAIL("not refused");
    } catch (const ReportTooLarge& refused) {
      QCOMPARE(refused.pairs(), kWindowLimits.pairs);
      QVERIFY(refused.more());
      QCOMPARE(refused.guardians(), 1'000u);
    }
  }

  // Said before anything is written, the size of the whole report: exactly what is written, for
  // both searches, and beyond a spreadsheet's rows for the wider one, a lower bound.
  void WholeReportSizeIsWhatIsWritten_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("wide");
    QByteArray identical("NOM\tPRENOM\r\n");
    for (int k = 0; k < 300; ++k) identical += "DUPONT\tJean\t" + QByteArray::number(k) + "\r\n";
    const QByteArray mixed(
        "NOM\tPRENOM\r\nDUPONT\tJean\tA\r\nMARTIN\tPaul\r\n\xC3\x89TIENNE\tL\xC3\xA9"
        "a\r\n"
        "DUPONT\tJean\tBB\r\nETIENNE\tL\xC3\xA9"
        "a\tC\r\nDUPONT\tJean\r\nBERNARD\tLuc\r\n"
        "BERNRAD\tLuc\r\n");
    QTest::newRow("groups") << mixed << false;
    QTest::newRow("groups, wider") << mixed << true;
    QTest::newRow("no pair") << QByteArray("NOM\tPRENOM\r\nA\tB\r\n") << false;
    QTest::newRow("one group of 300") << identical << false;
    QTest::newRow("one group of 300, wider") << identical << true;
  }

  void WholeReportSizeIsWhatIsWritten() {
    QFETCH(QByteArray, list);
    QFETCH(bool, wide);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(WriteWholeReport(list.toStdString(), wide, buffer, [](double) { return true; }));
    const WholeReportSize size = MeasureWholeReport(list.toStdString(), wide);
    QCOMPARE(size.bytes, static_cast<std::uint64_t>(buffer.size()));
    QCOMPARE(size.pairs, static_cast<std::uint64_t>(buffer.data().count("\r\n\r\n")));
    QVERIFY(!size.at_least);
  }

  void WholeReportSizeBeyondASpreadsheet() {
    std::string list = "H\r\n";
    for (int k = 0; k < 1'000; ++k) list += "A\tB\r\n";  // 499,500 pairs
    const WholeReportSize standard = MeasureWholeReport(list, false);
    QCOMPARE(standard.pairs, 499'500u);
    QCOMPARE(standard.bytes, 3 + 499'500u * (5 + 5 + 2));
    QVERIFY(!standard.at_least);
    const WholeReportSize wide = MeasureWholeReport(list, true);
    QCOMPARE(wide.pairs, kSpreadsheetPairs);
    QCOMPARE(wide.bytes, 3 + kSpreadsheetPairs * 12);
    QVERIFY(wide.at_least);
  }

  void WholeReportWritingStopsWhenAsked() {
    std::string list = "H\r\n";
    for (int k = 0; k < 3'000; ++k) list += "A\tB\r\n";  // 4.5 million pairs
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int calls = 0;
    QVERIFY(!WriteWholeReport(list, false, buffer, [&calls](double) { return ++calls < 3; }));
    QCOMPARE(calls, 3);
    QVERIFY(buffer.size() < 10'000'000);  // stopped early, not at the end of 40 MB
    // Left to run, the progress moves with the pairs: one guardian's pairs all start on the first
    // lines, where progress by lines stood still.
    QList<double> progress;
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    QVERIFY(WriteWholeReport(list, false, whole, [&](double done) {
      progress.append(done);
      return true;
    }));
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    QVERIFY2(std::abs(progress[progress.size() / 2] - 0.5) < 0.05,
             qPrintable(QString::number(progress[progress.size() / 2])));
    QCOMPARE(progress.back(), 1.0);
  }

  void ReportLimitsHoldOnBothSides_data() {
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("line_characters");
    QTest::addColumn<QString>("refusal");
    // Two pairs, one of lines of 4 characters, one of 5 with a two-byte letter; with their CR LF
    // and empty lines, 30 characters.
    QTest::newRow("at every limit") << 2 << 30 << 5 << QString();
    QTest::newRow("one pair too many") << 1 << 30 << 5 << QStringLiteral("au plus 1.");
    QTest::newRow("one character too many") << 2 << 29 << 5 << QStringLiteral("les 29 caract");
    QTest::newRow("a line too long") << 2 << 30 << 4 << QStringLiteral("compte 5 caract");
  }

  void ReportLimitsHoldOnBothSides() {
    QFETCH(int, pairs);
    QFETCH(int, characters);
    QFETCH(int, line_characters);
    QFETCH(QString, refusal);
    const std::string list = "H\r\nAB\tC\r\nAB\tC\r\nX\tY\xC3\xA9Z\r\nX\tY\xC3\xA9Z\r\n";
    const ReportLimits limits{static_cast<std::uint64_t>(pairs),
                              static_cast<std::size_t>(characters),
                              static_cast<std::size_t>(line_characters)};
    try {
      const std::string report = WindowReport(list, limits).report;
      QVERIFY2(refusal.isEmpty(), "accepted a report beyond the limits");
      QCOMPARE(report, std::string("AB\tC\r\nAB\tC\r\n\r\nX\tY\xC3\xA9Z\r\nX\tY\xC3\xA9Z\r\n\r\n"));
    } catch (const ReportTooLarge& refused) {
      QVERIFY2(!refusal.isEmpty(), refused.what());
      QVERIFY2(QString::fromUtf8(refused.what()).contains(refusal), refused.what());
      QVERIFY(QString::fromUtf8(refused.what())
                  .startsWith(QStringLiteral("La recherche a trouv\u00e9 2 paires")));
    }
  }
};

QTEST_MAIN(WindowSearchTest)
#include "window_search_test.moc"
