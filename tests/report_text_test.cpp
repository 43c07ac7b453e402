// The report box's text: the report through the box and the clipboard, and its columns lined up.
#include "ui/report_text.h"

#include <QTextBlock>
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

  // What Qt's documents take for the end of a line (U+2029, U+FDD0, U+FDD1) is shown by a visible
  // stand-in of one unit at its place, which a copy of the line gives back; a ¶ or U+FFFD of the
  // list itself is no stand-in, and comes back as itself.
  void StandInsAreGivenBack_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << QStringLiteral("LE GOFF") << QStringLiteral("LE GOFF");
    QTest::newRow("paragraph separator")
        << QStringLiteral("LE\u2029GOFF") << QStringLiteral("LE\u00B6GOFF");
    QTest::newRow("frame characters")
        << QStringLiteral("LE\uFDD0GO\uFDD1FF") << QStringLiteral("LE\uFFFDGO\uFFFDFF");
    QTest::newRow("the stand-ins themselves")
        << QStringLiteral("LE\u00B6GO\uFFFDFF\u2029") << QStringLiteral("LE\u00B6GO\uFFFDFF\u00B6");
    QTest::newRow("side by side") << QStringLiteral("\u2029\u2029\uFDD0\uFDD1")
                                  << QStringLiteral("\u00B6\u00B6\uFFFD\uFFFD");
  }
  void StandInsAreGivenBack() {
    QFETCH(QString, line);
    QFETCH(QString, shown);
    const QString report = line + u'\n' + line + u'\n';
    QTextDocument memo;
    memo.setPlainText(WithStandIns(report));
    MarkStandIns(memo, report);
    QCOMPARE(memo.blockCount(), 3);  // the stand-ins break no line
    for (QTextBlock block = memo.begin(); block.next().isValid(); block = block.next()) {
      QCOMPARE(block.text(), shown);
      QCOMPARE(CopiedLine(block), line);
    }
    // A stand-in typed over keeps nothing of what it stood for: the character typed is copied.
    const qsizetype at = shown.indexOf(QChar(u'\u00B6'));
    if (at >= 0 && line[at] != shown[at]) {
      QTextCursor cursor(&memo);
      cursor.setPosition(static_cast<int>(at));
      cursor.setPosition(static_cast<int>(at + 1), QTextCursor::KeepAnchor);
      cursor.insertText(QStringLiteral("x"));
      QCOMPARE(CopiedLine(memo.begin()), QString(line).replace(at, 1, u'x'));
    }
  }

  // Whether a paste is the report this window copied, and whether the box still shows it.
  void OwnReportIsKnown_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("box");  // what a copy of the box gives now
    QTest::addColumn<int>("expected");
    const QString copied = QStringLiteral("A\tB\r\nA\tC\r\n\r\n");
    QTest::newRow("a list") << QStringLiteral("N\tP\nA\tB\n") << false << copied
                            << int(PastedReport::kNotOurs);
    QTest::newRow("marked, shown") << copied << true << copied << int(PastedReport::kShown);
    QTest::newRow("unmarked, its line breaks as LF")
        << QStringLiteral("A\tB\nA\tC\n\n") << false << copied << int(PastedReport::kShown);
    QTest::newRow("the box emptied since")
        << copied << false << QString() << int(PastedReport::kNoLongerShown);
    QTest::newRow("the box edited since")
        << copied << true << QStringLiteral("A\tB\r\n") << int(PastedReport::kNoLongerShown);
    QTest::newRow("the copy and one line more")
        << copied + QStringLiteral("X\r\n") << false << copied << int(PastedReport::kNotOurs);
    QTest::newRow("nothing") << QString() << true << copied << int(PastedReport::kNotOurs);
    // Copied by another window of the program: not the last this one copied, but marked.
    QTest::newRow("marked, another window's copy")
        << QStringLiteral("B\tD\r\n") << true << QStringLiteral("B\tD\r\n")
        << int(PastedReport::kShown);
  }
  void OwnReportIsKnown() {
    QFETCH(QString, pasted);
    QFETCH(bool, marked);
    QFETCH(QString, box);
    QFETCH(int, expected);
    const QString last_copied = QStringLiteral("A\tB\r\nA\tC\r\n\r\n");
    QCOMPARE(int(OwnReport(pasted, marked, last_copied, [&] { return box; })), expected);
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
