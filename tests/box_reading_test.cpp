// The report box read back as pairs, by the one rule the marks, the menu, the copy and its count
// use, and the pairs set aside left out of it.
#include "ui/box_reading.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// The pairs "A B", "C D" and so on, of `pairs`, each written "AB".
ShownPairs Known(const QStringList& pairs) {
  ShownPairs known;
  for (const QString& pair : pairs) known.Add(pair.left(1), pair.mid(1), pair == u"EF");
  return known;
}

}  // namespace

class BoxReadingTest : public QObject {
  Q_OBJECT

 private slots:
  // Where the pairs stand, whatever the user typed around them; a line is in one pair at most.
  void PairsAreKnownByTheirTwoLines_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("known");
    QTest::addColumn<QList<int>>("starts");  // the lines that start a pair
    const QStringList ab_cd = {QStringLiteral("AB"), QStringLiteral("CD")};
    QTest::newRow("empty") << QString() << ab_cd << QList<int>();
    QTest::newRow("two pairs") << QStringLiteral("A\nB\n\nC\nD\n") << ab_cd << QList<int>{0, 3};
    QTest::newRow("a note after the last pair")
        << QStringLiteral("A\nB\n\nC\nD\nvu") << ab_cd << QList<int>{0, 3};
    QTest::newRow("a note on the empty line between two pairs")
        << QStringLiteral("A\nB\nvu\nC\nD\n") << ab_cd << QList<int>{0, 3};
    QTest::newRow("no empty line between")
        << QStringLiteral("A\nB\nC\nD\n") << ab_cd << QList<int>{0, 2};
    QTest::newRow("the other order") << QStringLiteral("B\nA\n") << ab_cd << QList<int>();
    QTest::newRow("a line edited") << QStringLiteral("A\nBx\n\nC\nD\n") << ab_cd << QList<int>{3};
    QTest::newRow("a line left alone") << QStringLiteral("\nA\n\nB\n") << ab_cd << QList<int>();
    QTest::newRow("two lines typed, no pair of the search")
        << QStringLiteral("X\nY\n\nC\nD\n") << ab_cd << QList<int>{3};
    // A guardian entered three times, the empty lines deleted: each pair still found.
    QTest::newRow("three pairs of three lines, run together")
        << QStringLiteral("A\nB\nA\nC\nB\nC\n")
        << QStringList({QStringLiteral("AB"), QStringLiteral("AC"), QStringLiteral("BC")})
        << QList<int>{0, 2, 4};
    QTest::newRow("a second line that starts another pair")
        << QStringLiteral("A\nB\nC\n") << QStringList({QStringLiteral("AB"), QStringLiteral("BC")})
        << QList<int>{0};
  }
  void PairsAreKnownByTheirTwoLines() {
    QFETCH(QString, memo);
    QFETCH(QStringList, known);
    QFETCH(QList<int>, starts);
    QTextDocument document;
    document.setPlainText(memo);
    const ShownPairs pairs = Known(known);
    QList<int> read;
    for (const BoxPair& pair : ReadBox(document, pairs).pairs) read.append(pair.line);
    QCOMPARE(read, starts);
    // A line at a time, as the marks and the menu read it: the same pairs.
    QList<int> one_by_one;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      if (PairAt(block, pairs)) one_by_one.append(block.blockNumber());
      const QTextBlock pair = PairOf(block, pairs);
      const bool in_a_pair =
          starts.contains(block.blockNumber()) || starts.contains(block.blockNumber() - 1);
      QCOMPARE(pair.isValid(), in_a_pair);
    }
    QCOMPARE(one_by_one, starts);
  }

  // What a copy takes when pairs are left out (the pairs set aside, shown greyed): the rest laid
  // out as a report of the other pairs, each left out with one empty line beside it.
  void PairsLeftOutTakeTheirEmptyLine_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("left_out");
    QTest::addColumn<QStringList>("lines");
    const QString three = QStringLiteral("A\nB\n\nC\nD\n\nE\nF\n");
    QTest::newRow("none") << three << QStringList()
                          << QStringList({"A", "B", "", "C", "D", "", "E", "F", ""});
    QTest::newRow("the first") << three << QStringList({"AB"})
                               << QStringList({"C", "D", "", "E", "F", ""});
    QTest::newRow("one between") << three << QStringList({"CD"})
                                 << QStringList({"A", "B", "", "E", "F", ""});
    QTest::newRow("the last") << three << QStringList({"EF"})
                              << QStringList({"A", "B", "", "C", "D", ""});
    QTest::newRow("the last two") << three << QStringList({"CD", "EF"})
                                  << QStringList({"A", "B", ""});
    QTest::newRow("all") << three << QStringList({"AB", "CD", "EF"}) << QStringList();
    QTest::newRow("a pair before a note")
        << QStringLiteral("A\nB\nvu\nC\nD\n") << QStringList({"AB"})
        << QStringList({"vu", "C", "D", ""});
    QTest::newRow("the last pair, after a note")
        << QStringLiteral("A\nB\nvu\nE\nF\n") << QStringList({"EF"})
        << QStringList({"A", "B", "vu", ""});
    QTest::newRow("the last line a pair's")
        << QStringLiteral("A\nB\n\nC\nD") << QStringList({"CD"}) << QStringList({"A", "B"});
  }
  void PairsLeftOutTakeTheirEmptyLine() {
    QFETCH(QString, memo);
    QFETCH(QStringList, left_out);
    QFETCH(QStringList, lines);
    QTextDocument document;
    document.setPlainText(memo);
    const ShownPairs known = Known({"AB", "CD", "EF"});
    const BoxReading read = ReadBox(document, known, [&](QStringView first, QStringView second) {
      return left_out.contains(first.toString() + second.toString());
    });
    QCOMPARE(read.lines, lines);
    // The pairs kept, where they now stand, and whether only the wider search finds them.
    for (const BoxPair& pair : read.pairs) {
      const QString kept = read.lines[pair.line] + read.lines[pair.line + 1];
      QVERIFY(!left_out.contains(kept));
      QCOMPARE(pair.wide_only, kept == u"EF");
    }
    QCOMPARE(read.pairs.size(), ReadBox(document, known).pairs.size() - left_out.size());
    // The same lines taken out of the box itself, as a judgment takes a pair out: the box then
    // holds what the copy took.
    const BoxReading whole = ReadBox(document, known);
    const std::vector<bool> gone = LinesLeftOut(
        whole.lines.size(), whole.pairs,
        [&](const BoxPair& pair) {
          return left_out.contains(whole.lines[pair.line] + whole.lines[pair.line + 1]);
        },
        [&](qsizetype line) { return whole.lines[line].isEmpty(); });
    QTextCursor cursor(&document);
    RemoveLines(cursor, gone);
    QCOMPARE(ReadBox(document, known).lines, lines);
  }

  // A pair is known in its order and by its two whole lines: (a, b) is not (b, a), nor the lines
  // cut elsewhere, nor a line one character longer.
  void ShownPairsKnowTheOrder_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("known");  // -1: not a pair; else whether only the wider search finds it
    QTest::newRow("as found") << QStringLiteral("A\t1") << QStringLiteral("A\t2") << 0;
    QTest::newRow("the other order") << QStringLiteral("A\t2") << QStringLiteral("A\t1") << -1;
    QTest::newRow("found by the wider search") << QStringLiteral("B") << QStringLiteral("C") << 1;
    QTest::newRow("the wider one, the other order")
        << QStringLiteral("C") << QStringLiteral("B") << -1;
    QTest::newRow("cut elsewhere") << QStringLiteral("A\t1A") << QStringLiteral("\t2") << -1;
    QTest::newRow("a space more") << QStringLiteral("A\t1") << QStringLiteral("A\t2 ") << -1;
  }
  void ShownPairsKnowTheOrder() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, known);
    ShownPairs pairs;
    pairs.Add(u"A\t1", u"A\t2", false);
    pairs.Add(u"B", u"C", true);
    const std::optional<bool> found = pairs.WideOnly(first, second);
    QCOMPARE(found ? int(*found) : -1, known);
  }
};

QTEST_MAIN(BoxReadingTest)
#include "box_reading_test.moc"
