// What the window says of a pair: its verdict, and for a pair beyond the names' keys, how its names
// meet, in the mark's words, the gutter and the copy's column.
#include "ui/pair_verdicts.h"

#include <QtTest>

#include "ui/verdict_gutter.h"

using durorudi::FoundBy;
using durorudi::NameRelation;
using durorudi::Shows;
using durorudi::Sign;
using durorudi::Verdict;

namespace {

// Builds a pair with one note, so the sign in that note is the one a mark can name. The verdict
// stays kSame throughout: rows differ by how the pair was found, how its names relate, the shared
// sign and the birth-name flag.
PairVerdicts::Pair PairOf(FoundBy found_by, NameRelation names, Sign shared,
                          bool birth_and_married = false) {
  PairVerdicts::Pair pair;
  pair.verdict = Verdict::kSame;
  pair.found_by = found_by;
  pair.names = names;
  pair.birth_and_married = birth_and_married;
  // The old count is the index and the increment follows, so the count takes in the new note.
  pair.notes[pair.count++] = {static_cast<std::uint8_t>(shared),
                              static_cast<std::uint8_t>(Shows::kAgrees), 8, 9.0f, false};
  return pair;
}

}  // namespace

class PairVerdictsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before HowTheNamesMeet, which then runs once per row. The enums travel as
  // int, a type Qt's metatypes already know, and are cast back in the test.
  void HowTheNamesMeet_data() {
    QTest::addColumn<int>("found_by");
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("shared");
    QTest::addColumn<bool>("birth_and_married");
    QTest::addColumn<QString>("names_words");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("gutter");
    // Values are streamed by position, so their order must follow the addColumn calls above.
    const auto row = [](const char* name, FoundBy found_by, NameRelation names, Sign shared,
                        bool birth_and_married, const QString& words, const QString& mark,
                        const QString& gutter) {
      QTest::newRow(name) << static_cast<int>(found_by) << static_cast<int>(names)
                          << static_cast<int>(shared) << birth_and_married << words << mark
                          << gutter;
    };
    row("a pair of the keys says its verdict alone", FoundBy::kKey, NameRelation::kSame,
        Sign::kMobile, false, QString(), QStringLiteral("m\u00eame personne"),
        QStringLiteral("m\u00eame|personne"));
    // The same kSlip gives words further down when the address found the pair; here kWide leaves
    // them empty.
    row("nor does the wider search's slip", FoundBy::kWide, NameRelation::kSlip, Sign::kMobile,
        false, QString(), QStringLiteral("m\u00eame personne"),
        QStringLiteral("m\u00eame|personne"));
    row("a mother under both names, as the finder says", FoundBy::kContact,
        NameRelation::kSurnamesDiffer, Sign::kMobile, true,
        QStringLiteral("nom de naissance et nom d'usage\u00a0?"),
        QStringLiteral("m\u00eame portable, autre nom\u00a0: nom de naissance\u00a0?"),
        QStringLiteral("autre nom|naissance\u00a0?"));
    // Same relation as the row above with the flag false: the question goes, and the gutter's
    // second line is empty, hence the trailing bar.
    row("two surnames the finder does not call a birth name", FoundBy::kContact,
        NameRelation::kSurnamesDiffer, Sign::kEmail, false, QStringLiteral("autre nom"),
        QStringLiteral("m\u00eame courriel\u00a0: autre nom"), QStringLiteral("autre nom|"));
    row("swapped, by a mobile", FoundBy::kContact, NameRelation::kSwapped, Sign::kMobile, false,
        QStringLiteral("nom et pr\u00e9nom invers\u00e9s"),
        QStringLiteral("m\u00eame portable\u00a0: nom et pr\u00e9nom invers\u00e9s"),
        QStringLiteral("nom, pr\u00e9nom|invers\u00e9s"));
    row("a slip in the names, by the address", FoundBy::kAddress, NameRelation::kSlip,
        Sign::kAddress, false, QStringLiteral("une faute dans les noms"),
        QStringLiteral("m\u00eame adresse\u00a0: une faute dans les noms"),
        QStringLiteral("une faute|dans les noms"));
    // With the names as the sign, the mark opens with the verdict and a comma, where a shared
    // mobile or address gives its own name and a colon.
    row("an initial, by the names alone", FoundBy::kShape, NameRelation::kInitial, Sign::kNames,
        false, QStringLiteral("initiale"), QStringLiteral("m\u00eame personne, initiale"),
        QStringLiteral("initiale|"));
    // The gutter has its own shorter wording here, not the mark's words cut in two.
    row("joined", FoundBy::kShape, NameRelation::kJoined, Sign::kNames, false,
        QStringLiteral("nom et pr\u00e9nom dans une m\u00eame case"),
        QStringLiteral("m\u00eame personne, nom et pr\u00e9nom dans une m\u00eame case"),
        QStringLiteral("noms dans|une case"));
    row("no first names", FoundBy::kContact, NameRelation::kMissing, Sign::kMobile, false,
        QStringLiteral("sans pr\u00e9nom"),
        QStringLiteral("m\u00eame portable\u00a0: sans pr\u00e9nom"),
        QStringLiteral("sans|pr\u00e9nom"));
  }
  void HowTheNamesMeet() {
    // QFETCH looks a column up by the variable's name, so each must match its addColumn string and
    // type.
    QFETCH(int, found_by);
    QFETCH(int, names);
    QFETCH(int, shared);
    QFETCH(bool, birth_and_married);
    QFETCH(QString, names_words);
    QFETCH(QString, mark);
    QFETCH(QString, gutter);
    const PairVerdicts::Pair pair =
        PairOf(static_cast<FoundBy>(found_by), static_cast<NameRelation>(names),
               static_cast<Sign>(shared), birth_and_married);
    QCOMPARE(NamesInWords(pair), names_words);
    QCOMPARE(PairMarkWords(pair), mark);
    // Joining with a bar checks both gutter lines at once and where they split: "sans|prénom"
    // would not match "sans prénom|".
    const auto [first, second] = GutterWords(pair);
    QCOMPARE(first + u'|' + second, gutter);
  }
};

QTEST_MAIN(PairVerdictsTest)
#include "pair_verdicts_test.moc"
