// The window's search within the report box's limits, and the whole report measured and written to
// a file.
#include "ui/window_search.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QtTest>
#include <chrono>
#include <memory>
#include <string>

#include "finder/pasted_lines.h"
#include "finder/report.h"
#include "ui/report_text.h"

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
      WindowReport(QString::fromStdString(list), kWindowLimits, true);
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
    QVERIFY(WriteWholeReport(QString::fromUtf8(list), wide, buffer, [](double) {
              return true;
            }).finished);
    const WholeReportSize size = MeasureWholeReport(QString::fromUtf8(list), wide);
    QCOMPARE(size.bytes, static_cast<std::uint64_t>(buffer.size()));
    QCOMPARE(size.pairs, static_cast<std::uint64_t>(buffer.data().count("\r\n\r\n")));
    QVERIFY(!size.at_least);
  }

  void WholeReportSizeBeyondASpreadsheet() {
    std::string list = "H\r\n";
    for (int k = 0; k < 1'000; ++k) list += "A\tB\r\n";  // 499,500 pairs
    const WholeReportSize standard = MeasureWholeReport(QString::fromStdString(list), false);
    QCOMPARE(standard.pairs, 499'500u);
    QCOMPARE(standard.bytes, 3 + 499'500u * (5 + 5 + 2));
    QVERIFY(!standard.at_least);
    const WholeReportSize wide = MeasureWholeReport(QString::fromStdString(list), true);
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
    QVERIFY(!WriteWholeReport(QString::fromStdString(list), false, buffer, [&calls](double) {
               return ++calls < 3;
             }).finished);
    QCOMPARE(calls, 3);
    QVERIFY(buffer.size() < 10'000'000);  // stopped early, not at the end of 40 MB
    // Left to run, the progress moves with the pairs: one guardian's pairs all start on the first
    // lines, where progress by lines stood still.
    QList<double> progress;
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    QVERIFY(WriteWholeReport(QString::fromStdString(list), false, whole, [&](double done) {
              progress.append(done);
              return true;
            }).finished);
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
      const ReportPairs report = WindowReport(QString::fromStdString(list), limits).report;
      QVERIFY2(refusal.isEmpty(), "accepted a report beyond the limits");
      QCOMPARE(report.Text(), QStringLiteral("AB\tC\nAB\tC\n\nX\tY\u00e9Z\nX\tY\u00e9Z\n"));
    } catch (const ReportTooLarge& refused) {
      QVERIFY2(!refusal.isEmpty(), qPrintable(RefusalSentence(refused)));
      QVERIFY2(RefusalSentence(refused).contains(refusal), qPrintable(RefusalSentence(refused)));
      QVERIFY(RefusalSentence(refused).startsWith(
          QStringLiteral("La recherche a trouv\u00e9 2 paires")));
    }
  }

  // The whole report written to a file leaves out the pairs set aside, as the box and the copy do,
  // and is valid UTF-8: a lone surrogate, which a paste can carry, is written as U+FFFD and
  // counted.
  void WholeReportLeavesOutAndStaysValid() {
    const QString lone = QStringLiteral("LE") + QChar(0xD800) + QStringLiteral("GOFF\tAnne");
    const QString list = QStringLiteral("NOM\tPRENOM\nA\tB\t1\nA\tB\t2\nC\tD\t1\nC\tD\t2\n") +
                         lone + u'\n' + lone + u'\n';
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const WholeReportWritten written = WriteWholeReport(
        list, false, buffer, [](double) { return true; },
        [](QStringView first, QStringView second) {
          return first == u"C\tD\t1" && second == u"C\tD\t2";
        });
    QVERIFY(written.finished);
    QCOMPARE(written.left_out, 1u);
    QCOMPARE(written.replaced, 2u);
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "A\tB\t1\r\nA\tB\t2\r\n\r\nLE\xEF\xBF\xBDGOFF\tAnne\r\nLE\xEF\xBF\xBDGOFF\tAnne\r\n\r\n";
    QCOMPARE(buffer.data(), expected);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(buffer.data());
    QVERIFY(!utf8.hasError());
  }

  // A text that is no guardians list gets no report at all, whatever repeats in it; a CSV file's
  // text, its columns separated by ';' or ',', is told apart from prose with commas.
  void TextThatIsNoListGetsNoReport_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("list_like");
    QTest::addColumn<QString>("separator");
    QTest::newRow("a TAB list") << QStringLiteral("NOM\tPRENOM\nA\tB\nA\tB\n") << true << QString();
    QTest::newRow("';' columns") << QStringLiteral(
                                        "NOM;PRENOM;VILLE\nDUPONT;Jean;Brest\nDUPONT;Jean;Brest\n")
                                 << false << QStringLiteral(";");
    QTest::newRow("',' columns") << QStringLiteral(
                                        "NOM,PRENOM\r\nDUPONT,Jean\r\nDUPONT,Jean\r\n\r\n")
                                 << false << QStringLiteral(",");
    QTest::newRow("prose with commas")
        << QStringLiteral("Bonjour,\nVoici le compte rendu.\nBonjour,\nCordialement\n") << false
        << QString();
    QTest::newRow("one ';' line") << QStringLiteral("NOM;PRENOM\nDUPONT Jean\nDUPONT Jean\n")
                                  << false << QString();
    // A title over ten lines that hold ';': nearly all the lines, but not the first.
    QTest::newRow("';' only past the first line")
        << QStringLiteral("Liste des responsables\n") + QStringLiteral("DUPONT;Jean\n").repeated(10)
        << false << QString();
    QTest::newRow("a TAB but no second name")
        << QStringLiteral("NOM\t\nDUPONT\t\nDUPONT\t \n") << false << QString();
  }
  void TextThatIsNoListGetsNoReport() {
    QFETCH(QString, text);
    QFETCH(bool, list_like);
    QFETCH(QString, separator);
    const WindowSearch found = WindowReport(text, kWindowLimits);
    QCOMPARE(found.list_like, list_like);
    QCOMPARE(found.separator.isNull() ? QString() : QString(found.separator), separator);
    QCOMPARE(found.report.empty(), !list_like);
    QCOMPARE(found.pairs, list_like ? 1u : 0u);
  }

  // A list copied without its header line: the guardian the first line reads as is named, by the
  // search the box ticks. The rule that decides it has its own table, with the list's search.
  void FirstLineTakenForTheHeader_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QString>("named");  // empty: none
    QTest::newRow("rows only") << QStringLiteral(
                                      "DUPONT\tJean\t1\nDUPOND\tJean\t2\nMARTIN\tPaul\t3\n")
                               << false << QStringLiteral("DUPONT Jean");
    QTest::newRow("a real header")
        << QStringLiteral("NOM\tPRENOM\nDUPONT\tJean\nMARTIN\tPaul\n") << false << QString();
    QTest::newRow("meets only by the wider key")
        << QStringLiteral("\u00c9TIENNE\tLuc\nETIENNE\tLuc\nMARTIN\tPaul\n") << true
        << QStringLiteral("\u00c9TIENNE Luc");
    QTest::newRow("meets only by a slip")
        << QStringLiteral("BERNARD\tLuc\t1\nMARTIN\tPaul\t2\nBERNRAD\tLuc\t3\n") << true
        << QStringLiteral("BERNARD Luc");
    QTest::newRow("a slip, unticked")
        << QStringLiteral("BERNARD\tLuc\t1\nMARTIN\tPaul\t2\nBERNRAD\tLuc\t3\n") << false
        << QString();
  }
  void FirstLineTakenForTheHeader() {
    QFETCH(QString, list);
    QFETCH(bool, wide);
    QFETCH(QString, named);
    const WindowSearch found = WindowReport(list, kWindowLimits, wide);
    QCOMPARE(QString::fromStdString(found.header_guardian), named);
    QVERIFY(
        found.report.empty());  // the search itself is as designed: the first line is no guardian
  }

  // Weighed a batch at a time, the pairs get the verdicts they get at once, from the search kept
  // for them or from the list read anew. Some 5,000 pairs, more than a batch: half of them one
  // person by their mobile, half two namesakes by theirs and their addresses.
  void WeighedInTurnsAsAtOnce() {
    QString list = QStringLiteral("Nom\tPr\u00e9nom\tAdresse\tPortable\n");
    for (int k = 0; k < 5'000; ++k) {
      QString surname;
      for (int rest = k, letter = 0; letter < 4; ++letter, rest /= 26)
        surname += QChar(u'A' + rest % 26);
      const QString name = surname + QStringLiteral("\tJean\t");
      const QString mobile = QStringLiteral("06 %1").arg(10'000'000 + 2 * k);
      list += name + QStringLiteral("%1 rue Haute\t").arg(k) + mobile + u'\n';
      list += k % 2 == 0
                  ? name + QStringLiteral("%1 rue Haute\t").arg(k) + mobile + u'\n'
                  : name + QStringLiteral("%1 rue Basse\t06 %2\n").arg(k).arg(10'000'001 + 2 * k);
    }
    const WindowSearch found = WindowReport(list, kWindowLimits);
    QVERIFY(found.report.size() > 5'000u);  // with the pairs of surnames whose keys meet
    QVERIFY(found.verdicts->searched);
    QVERIFY(!WindowReport(list, kWindowLimits, true).verdicts->searched);  // weighed as found

    ReportWeighing weighing(list, found.report, found.verdicts->searched);
    std::shared_ptr<const PairVerdicts> in_turns;
    int turns = 0;
    while (!(in_turns = weighing.Go(std::chrono::steady_clock::duration::zero()))) ++turns;
    QVERIFY(turns >= 1);
    const std::shared_ptr<const PairVerdicts> read_anew =
        ReportWeighing(list, found.report, nullptr).Finish();
    const std::shared_ptr<const PairVerdicts> at_once = WeighReport(list, found);
    QVERIFY(!found.verdicts->searched);  // let go once weighed
    for (const auto& verdicts : {in_turns, read_anew, at_once}) {
      QCOMPARE(verdicts->size(), found.report.size());
    }
    std::size_t households = 0;
    for (std::size_t pair = 0; pair < found.report.size(); ++pair) {
      for (const auto& verdicts : {read_anew, at_once}) {
        QCOMPARE((*in_turns)[pair].verdict, (*verdicts)[pair].verdict);
        QCOMPARE((*in_turns)[pair].count, (*verdicts)[pair].count);
      }
      const std::size_t first = found.report.FirstRow(pair);
      if (first % 2 == 0 || found.report.SecondRow(pair) != first + 1) continue;
      ++households;
      QCOMPARE((*in_turns)[pair].verdict,
               (first - 1) / 2 % 2 == 0 ? durorudi::Verdict::kSame : durorudi::Verdict::kDifferent);
    }
    QCOMPARE(households, 5'000u);
  }
};

QTEST_MAIN(WindowSearchTest)
#include "window_search_test.moc"
