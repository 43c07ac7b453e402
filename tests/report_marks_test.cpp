// The columns in which a pair's two lines differ, and where they stand in each line: what the
// window shows in dark red.
#include "ui/report_marks.h"

#include <QtTest>

class ReportMarksTest : public QObject {
  Q_OBJECT

 private slots:
  // Column by column, each line's own; a column one line lacks counts as empty there. Read both
  // ways round: (a, b) and (b, a) mark the same columns.
  void DifferingColumns_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QList<bool>>("differing");
    QTest::newRow("the same") << QStringLiteral("A\tB\tC") << QStringLiteral("A\tB\tC")
                              << QList<bool>{false, false, false};
    QTest::newRow("one column") << QStringLiteral("DUPONT\tJean\t1 RUE")
                                << QStringLiteral("DUPOND\tJean\t1 RUE")
                                << QList<bool>{true, false, false};
    QTest::newRow("a column more, empty")
        << QStringLiteral("A\tB") << QStringLiteral("A\tB\t") << QList<bool>{false, false, false};
    QTest::newRow("a column more, filled")
        << QStringLiteral("A\tB") << QStringLiteral("A\tB\tC") << QList<bool>{false, false, true};
    QTest::newRow("a field moved one column")
        << QStringLiteral("A\tB\tC") << QStringLiteral("A\t\tB\tC")
        << QList<bool>{false, true, true, true};
    QTest::newRow("empty lines") << QString() << QString() << QList<bool>{false};
    QTest::newRow("no TAB") << QStringLiteral("AB") << QStringLiteral("AC") << QList<bool>{true};
  }
  void DifferingColumns() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QList<bool>, differing);
    const std::vector<bool> expected(differing.begin(), differing.end());
    QCOMPARE(::DifferingColumns(first, second), expected);
    QCOMPARE(::DifferingColumns(second, first), expected);
  }

  // The runs of characters to mark: the differing columns that hold text, in each line's own
  // places.
  void DifferingSpans() {
    const QString first = QStringLiteral("DUPONT\tJean\t\t1 RUE");
    const QString second = QStringLiteral("DUPOND\tJean\t2\t1 RUE");
    const std::vector<bool> differing = ::DifferingColumns(first, second);
    using Spans = std::vector<std::pair<qsizetype, qsizetype>>;
    QCOMPARE(::DifferingSpans(first, differing), (Spans{{0, 6}}));  // the empty one not
    QCOMPARE(::DifferingSpans(second, differing), (Spans{{0, 6}, {12, 13}}));
    QCOMPARE(::DifferingSpans(first, {}), Spans{});
  }
};

QTEST_MAIN(ReportMarksTest)
#include "report_marks_test.moc"
