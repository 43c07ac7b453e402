// Which of a pair's lines to keep, and what to carry over from the other.
#include "ui/keep_hint.h"

#include <QtTest>

using durorudi::ColumnKind;
using durorudi::Verdict;

class KeepHintTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs this with Hints by the _data suffix and runs Hints once per row. The column
  // names and types must match its QFETCH lines.
  void Hints_data() {
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("by_line");
    const int same = static_cast<int>(Verdict::kSame);
    // The second line fills two cells, mobile and email, against one work phone, so it wins. The
    // work phone would be lost with the first line, hence the words on carrying it over.
    QTest::newRow("the fuller second, a work phone to carry over")
        << same << QStringLiteral("A\tB\t\t\t01 23 45 67 89\t")
        << QStringLiteral("A\tB\t06 12 34 56 78\ta@b.fr\t\t")
        << QStringLiteral(
               "Garder la 2e ligne (portable, courriel)\u00a0; reporter de la 1re\u00a0: "
               "T\u00e9l. travail 01 23 45 67 89")
        << QStringLiteral(
               "reporter dans l'autre\u00a0: T\u00e9l. travail 01 23 45 67 89|\u00e0 garder");
    QTest::newRow("as full, the first, entered before")
        << same << QStringLiteral("A\tB\t06 12 34 56 78\t\t\t")
        << QStringLiteral("A\tB\t06 12 34 56 78\t\t\t") << QStringLiteral("Garder la 1re ligne")
        << QStringLiteral("\u00e0 garder|\u00e0 fusionner dans l'autre");
    // Both lines fill the same cells, so the count of classes decides: two against one. The hint
    // gives no reason in brackets here.
    QTest::newRow("as full, more children's classes")
        << static_cast<int>(Verdict::kLikely) << QStringLiteral("A\tB\t06 12 34 56 78\t\t\t6A")
        << QStringLiteral("A\tB\t06 12 34 56 78\t\t\t6A, 4B")
        << QStringLiteral("Garder la 2e ligne")
        << QStringLiteral("\u00e0 fusionner dans l'autre|\u00e0 garder");
    QTest::newRow("a cell of spaces is empty")
        << same << QStringLiteral("A\tB\t06 12 34 56 78\t  \t\t")
        << QStringLiteral("A\tB\t06 12 34 56 78\ta@b.fr\t\t")
        << QStringLiteral("Garder la 2e ligne (courriel)")
        << QStringLiteral("\u00e0 fusionner dans l'autre|\u00e0 garder");
    // With no hint both notes are empty, and joining them leaves the bar alone.
    QTest::newRow("two people: no hint")
        << static_cast<int>(Verdict::kDifferent) << QStringLiteral("A\tB\t06 12 34 56 78\t\t\t")
        << QStringLiteral("A\tB\t\ta@b.fr\t\t") << QString() << QStringLiteral("|");
    QTest::newRow("to check: no hint")
        << static_cast<int>(Verdict::kUnsure) << QStringLiteral("A\tB\t06 12 34 56 78\t\t\t")
        << QStringLiteral("A\tB\t\t\t\t") << QString() << QStringLiteral("|");
  }
  void Hints() {
    QFETCH(int, verdict);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, hint);
    QFETCH(QString, by_line);
    // One kind and one title for each tab-separated cell, in the same order: the fifth cell is the
    // kPhone one, whose title appears in the first row's hint.
    const std::vector<ColumnKind> kinds = {ColumnKind::kOther,  ColumnKind::kOther,
                                           ColumnKind::kMobile, ColumnKind::kEmail,
                                           ColumnKind::kPhone,  ColumnKind::kClasses};
    const std::vector<QString> titles = {
        QStringLiteral("Nom"),      QStringLiteral("Pr\u00e9nom"),       QStringLiteral("Portable"),
        QStringLiteral("Courriel"), QStringLiteral("T\u00e9l. travail"), QStringLiteral("Classes")};
    PairVerdicts::Pair pair;
    pair.verdict = static_cast<Verdict>(verdict);
    QCOMPARE(KeepHint(pair, first, second, kinds, titles), hint);
    const auto [on_first, on_second] = KeepHintByLine(pair, first, second, kinds, titles);
    QCOMPARE(on_first + u'|' + on_second, by_line);
    // A list of names alone: nothing to choose by.
    const std::vector<ColumnKind> names = {ColumnKind::kOther, ColumnKind::kOther};
    // Checked for every row, so even a kSame pair gets no hint once the kinds cover just the two
    // name cells.
    QCOMPARE(KeepHint(pair, first, second, names, titles), QString());
  }
};

// The class with Q_OBJECT is defined in this source file, so its generated .moc must be included
// after it, or the link fails.
QTEST_MAIN(KeepHintTest)
#include "keep_hint_test.moc"
