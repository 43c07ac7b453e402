// The pairs of the report box, as its marks and the copy count them.
#include "ui/report_marks.h"

#include <QTextDocument>
#include <QtTest>

class ReportMarksTest : public QObject {
  Q_OBJECT

 private slots:
  // The pairs a copy counts: two lines with text, the first after an empty line or at the top.
  void CopyCountsPairsByTheirLines_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("pairs");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one pair") << QStringLiteral("A\nB\n") << 1;
    QTest::newRow("two pairs") << QStringLiteral("A\nB\n\nC\nD\n") << 2;
    QTest::newRow("a note after a pair") << QStringLiteral("A\nB\nvu\n\nC\nD\n") << 2;
    QTest::newRow("three lines together") << QStringLiteral("A\nB\nC\n") << 1;
    QTest::newRow("a line left alone") << QStringLiteral("\nA\n\nB\n") << 0;
  }

  void CopyCountsPairsByTheirLines() {
    QFETCH(QString, memo);
    QFETCH(int, pairs);
    QTextDocument document;
    document.setPlainText(memo);
    QCOMPARE(PairCount(document), static_cast<std::uint64_t>(pairs));
  }
};

QTEST_MAIN(ReportMarksTest)
#include "report_marks_test.moc"
