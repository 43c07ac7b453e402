// The status line's sentences: French numbers, sizes and plurals.
#include "ui/status_text.h"

#include <QtTest>
#include <string>

#include "ui/window_search.h"

class StatusTextTest : public QObject {
  Q_OBJECT

 private slots:
  void FrenchNumbersAndPlurals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << FrenchNumber(0) << QStringLiteral("0");
    QTest::newRow("1 232") << FrenchNumber(1232) << QStringLiteral("1\u202f232");
    QTest::newRow("billions") << FrenchNumber(19'999'900'000)
                              << QStringLiteral("19\u202f999\u202f900\u202f000");
    QTest::newRow("850 octets") << FrenchSize(850) << QStringLiteral("850 octets");
    QTest::newRow("1 octet") << FrenchSize(1) << QStringLiteral("1 octet");
    QTest::newRow("4,2 ko") << FrenchSize(4'249) << QStringLiteral("4,2\u00a0ko");
    QTest::newRow("12 Mo") << FrenchSize(12'400'000) << QStringLiteral("12\u00a0Mo");
    QTest::newRow("1 000 ko is 1,0 Mo") << FrenchSize(999'999) << QStringLiteral("1,0\u00a0Mo");
    QTest::newRow("1,3 To") << FrenchSize(1'300'000'000'000) << QStringLiteral("1,3\u00a0To");
    QTest::newRow("a report a spreadsheet opens")
        << SaveQuestion(3, 1'234, false)
        << QStringLiteral(
               "Enregistrer le rapport complet (3 paires, 1,2\u00a0ko) dans un "
               "fichier, qu'un tableur peut ouvrir\u00a0?");
    QTest::newRow("a report beyond a spreadsheet")
        << SaveQuestion(349'526, 40'000'000, false)
        << QStringLiteral(
               "Le rapport complet compte 349\u202f526 paires, 40\u00a0Mo\u00a0: plus "
               "qu'un tableur n'en ouvre (1\u202f048\u202f576 lignes, soit "
               "349\u202f525 paires). L'enregistrer quand m\u00eame dans un "
               "fichier\u00a0?");
    QTest::newRow("a wider report beyond a spreadsheet")
        << SaveQuestion(349'525, 40'000'000, true)
        << QStringLiteral(
               "Le rapport complet compte plus de 349\u202f525 paires, plus de "
               "40\u00a0Mo\u00a0: plus qu'un tableur n'en ouvre (1\u202f048\u202f576 "
               "lignes, soit 349\u202f525 paires). L'enregistrer quand m\u00eame dans "
               "un fichier\u00a0?");
    QTest::newRow("0 paire") << Counted(0, QStringLiteral("paire"), QStringLiteral("paires"))
                             << QStringLiteral("0 paire");
    QTest::newRow("1 paire") << Counted(1, QStringLiteral("paire"), QStringLiteral("paires"))
                             << QStringLiteral("1 paire");
    QTest::newRow("2 paires") << Counted(2, QStringLiteral("paire"), QStringLiteral("paires"))
                              << QStringLiteral("2 paires");
    QTest::newRow("searched")
        << SearchStatus({.kind = SearchOutcome::Kind::kSearched, .guardians = 1232, .pairs = 48})
        << QStringLiteral("1\u202f232 responsables lus, 48 paires de doublons.");
    QTest::newRow("nothing found")
        << SearchStatus({.kind = SearchOutcome::Kind::kSearched, .guardians = 1232})
        << QStringLiteral("Aucun doublon parmi 1\u202f232 responsables.");
    QTest::newRow("wider search beyond the limit")
        << SearchStatus({.kind = SearchOutcome::Kind::kTooLarge,
                         .guardians = 1000,
                         .pairs = 200'000,
                         .more = true,
                         .wide = true})
        << QStringLiteral(
               "1\u202f000 responsables lus, plus de 200\u202f000 paires de doublons "
               "(recherche \u00e9largie)\u00a0: trop pour la fen\u00eatre, le rapport "
               "n'est pas affich\u00e9.");
    QTest::newRow("copied one line, no pair")
        << CopyStatus(0, 1)
        << QStringLiteral("Rapport copi\u00e9 (1 ligne)\u00a0: collez-le dans un tableur.");
    QTest::newRow("copied one pair")
        << CopyStatus(1, 3)
        << QStringLiteral("1 paire copi\u00e9e (3 lignes)\u00a0: collez-la dans un tableur.");
    QTest::newRow("copied three pairs")
        << CopyStatus(3, 9)
        << QStringLiteral("3 paires copi\u00e9es (9 lignes)\u00a0: collez-les dans un tableur.");
    QTest::newRow("copied without the table, too long")
        << CopyStatus(200'000, 600'000, false)
        << QStringLiteral(
               "200\u202f000 paires copi\u00e9es (600\u202f000 lignes)\u00a0: collez-les dans un "
               "tableur. Trop long pour \u00eatre copi\u00e9 en tableau\u00a0: le tableur lira "
               "chaque cellule comme si elle \u00e9tait tap\u00e9e (un z\u00e9ro en t\u00eate ou "
               "un long num\u00e9ro peut \u00eatre perdu).");
    QTest::newRow("first line taken for the header")
        << SearchStatus({.kind = SearchOutcome::Kind::kSearched,
                         .guardians = 2,
                         .header_guardian = QStringLiteral("DUPONT Jean")})
        << QStringLiteral(
               "Aucun doublon parmi 2 responsables. La premi\u00e8re ligne, \u00ab\u00a0DUPONT "
               "Jean\u00a0\u00bb, a \u00e9t\u00e9 prise pour l'en-t\u00eate de la liste\u00a0: "
               "copiez la liste avec sa ligne d'en-t\u00eate.");
    QTest::newRow("edited report replaced")
        << SearchStatus({.kind = SearchOutcome::Kind::kSearched,
                         .guardians = 4,
                         .pairs = 1,
                         .edits_replaced = true})
        << QStringLiteral(
               "4 responsables lus, 1 paire de doublons. Le rapport modifi\u00e9 est "
               "remplac\u00e9 (Ctrl+Z pour le retrouver).");
    QTest::newRow("refusal of one pair") << [] {
      try {
        WindowReport("H\nA\tB\nA\tB\n", {0, 100, 100});
      } catch (const ReportTooLarge& refused) {
        return QString::fromUtf8(refused.what()).section(u',', 0, 0);
      }
      return QString();
    }() << QStringLiteral("La recherche a trouv\u00e9 1 paire de doublons");
  }

  void FrenchNumbersAndPlurals() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
  }
};

QTEST_MAIN(StatusTextTest)
#include "status_text_test.moc"
