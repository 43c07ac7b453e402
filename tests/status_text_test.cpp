// The status line's sentences: French numbers, sizes and plurals.
#include "ui/status_text.h"

#include <QtTest>
#include <string>

#include "ui/window_search.h"

class StatusTextTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds this table by its name, the test's own with _data added: if one of the two is
  // renamed alone, the test no longer gets its rows.
  void FrenchNumbersAndPlurals_data() {
    // The names and types of the columns must match the QFETCH lines of the test, and the values
    // of a row are streamed in the order the columns are added.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << FrenchNumber(0) << QStringLiteral("0");
    // Thousands are parted by U+202F, the narrow no-break space, so that a number is not split at
    // the end of a line. A plain space in its place looks much the same on the screen but fails
    // the comparison.
    QTest::newRow("1 232") << FrenchNumber(1232) << QStringLiteral("1\u202f232");
    // This value is past what 32 bits hold (4,294,967,295 at most), so the row fails if the count
    // is narrowed on its way to the text.
    QTest::newRow("billions") << FrenchNumber(19'999'900'000)
                              << QStringLiteral("19\u202f999\u202f900\u202f000");
    QTest::newRow("850 octets") << FrenchSize(850) << QStringLiteral("850 octets");
    QTest::newRow("1 octet") << FrenchSize(1) << QStringLiteral("1 octet");
    // Units go by steps of 1,000, not 1,024: 4,249 / 1,000 = 4.249, shown with one decimal and a
    // French comma. From 10 of a unit on, the decimal is dropped, as in the next row, where 12.4
    // becomes 12.
    QTest::newRow("4,2 ko") << FrenchSize(4'249) << QStringLiteral("4,2\u00a0ko");
    QTest::newRow("12 Mo") << FrenchSize(12'400'000) << QStringLiteral("12\u00a0Mo");
    // Whether to show a decimal depends on the rounded value: 9.96 is below 10, but with one
    // decimal it would round to 10,0, so it must read 10 like the other sizes from 10 up.
    QTest::newRow("9,96 Mo is 10 Mo") << FrenchSize(9'960'000) << QStringLiteral("10\u00a0Mo");
    // Rounding can also change the unit: 999,999 bytes are 999.999 ko, which would round to 1 000
    // ko, so the size moves up to 1,0 Mo.
    QTest::newRow("1 000 ko is 1,0 Mo") << FrenchSize(999'999) << QStringLiteral("1,0\u00a0Mo");
    QTest::newRow("1,3 To") << FrenchSize(1'300'000'000'000) << QStringLiteral("1,3\u00a0To");
    QTest::newRow("a report a spreadsheet opens")
        << SaveQuestion(3, 1'234, false)
        << QStringLiteral(
               "Enregistrer le rapport complet (3 paires, 1,2\u00a0ko) dans un "
               "fichier, qu'un tableur peut ouvrir\u00a0?");
    // The last count that fits: a pair takes three lines, and 349,525 x 3 = 1,048,575, one less
    // than the 1,048,576 lines a spreadsheet opens.
    QTest::newRow("a report a spreadsheet just opens")
        << SaveQuestion(349'525, 40'000'000, false)
        << QStringLiteral(
               "Enregistrer le rapport complet (349\u202f525 paires, 40\u00a0Mo) dans un "
               "fichier, qu'un tableur peut ouvrir\u00a0?");
    // The two sides of the first change of unit: 999 is still given in bytes, and 1,000 is the
    // first size in ko, with its decimal even when that is 0.
    QTest::newRow("999 octets") << FrenchSize(999) << QStringLiteral("999 octets");
    QTest::newRow("1,0 ko") << FrenchSize(1'000) << QStringLiteral("1,0\u00a0ko");
    // The sentence begins with a space because it is made to follow another one in the status
    // line. One pair takes its own wording, without the number, rather than a plural with 1 in it.
    QTest::newRow("a pair set aside since")
        << SetAsideSinceStatus(1)
        << QStringLiteral(
               " La paire \u00e9cart\u00e9e depuis y est gris\u00e9e\u00a0: elle ne sera pas "
               "copi\u00e9e.");
    QTest::newRow("pairs set aside since")
        << SetAsideSinceStatus(2)
        << QStringLiteral(
               " Les 2 paires \u00e9cart\u00e9es depuis y sont gris\u00e9es\u00a0: elles ne "
               "seront pas copi\u00e9es.");
    // With no pair there is nothing to add, not even the leading space, so the result can be
    // appended without a test. QCOMPARE takes a null and an empty QString as equal.
    QTest::newRow("none set aside since") << SetAsideSinceStatus(0) << QString();
    // One pair more than the last that fits: 349,526 x 3 = 1,048,578 lines. The question then
    // gives the limit in lines and in pairs, and still offers to save.
    QTest::newRow("a report beyond a spreadsheet")
        << SaveQuestion(349'526, 40'000'000, false)
        << QStringLiteral(
               "Le rapport complet compte 349\u202f526 paires, 40\u00a0Mo\u00a0: plus "
               "qu'un tableur n'en ouvre (1\u202f048\u202f576 lignes, soit "
               "349\u202f525 paires). L'enregistrer quand m\u00eame dans un "
               "fichier\u00a0?");
    // The last argument says that the count and the size are lower bounds. 349,525 pairs alone
    // would fit, but "more than" that many cannot, so the warning must appear here, while the same
    // numbers with false give the plain question above.
    QTest::newRow("a wider report beyond a spreadsheet")
        << SaveQuestion(349'525, 40'000'000, true)
        << QStringLiteral(
               "Le rapport complet compte plus de 349\u202f525 paires, plus de "
               "40\u00a0Mo\u00a0: plus qu'un tableur n'en ouvre (1\u202f048\u202f576 "
               "lignes, soit 349\u202f525 paires). L'enregistrer quand m\u00eame dans "
               "un fichier\u00a0?");
    // French keeps the singular for 0 as well as for 1, and the plural starts at 2. A test for
    // "not 1", as English would have it, fails on this row.
    QTest::newRow("0 paire") << Counted(0, QStringLiteral("paire"), QStringLiteral("paires"))
                             << QStringLiteral("0 paire");
    QTest::newRow("1 paire") << Counted(1, QStringLiteral("paire"), QStringLiteral("paires"))
                             << QStringLiteral("1 paire");
    QTest::newRow("2 paires") << Counted(2, QStringLiteral("paire"), QStringLiteral("paires"))
                              << QStringLiteral("2 paires");
    // The designated initializers set just what a row is about and leave the other fields of the
    // outcome at their defaults. C++ wants them in the order in which the fields are declared.
    QTest::newRow("searched")
        << SearchStatus({.kind = SearchOutcome::Kind::kSearched, .guardians = 1232, .pairs = 48})
        << QStringLiteral("1\u202f232 responsables lus, 48 paires de doublons.");
    QTest::newRow("nothing found")
        << SearchStatus({.kind = SearchOutcome::Kind::kSearched, .guardians = 1232})
        << QStringLiteral("Aucun doublon parmi 1\u202f232 responsables.");
    // Two flags add their words on their own: more puts "plus de" before the number of pairs, and
    // wide adds the search's name in brackets. The number of guardians stays exact.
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
    // With no pair counted, the sentence speaks of the report and the pronoun follows it:
    // collez-le here, collez-la for one pair, collez-les from two on.
    QTest::newRow("copied one line, no pair")
        << CopyStatus(0, 1)
        << QStringLiteral("Rapport copi\u00e9 (1 ligne)\u00a0: collez-le dans un tableur.");
    QTest::newRow("copied one pair")
        << CopyStatus(1, 3)
        << QStringLiteral("1 paire copi\u00e9e (3 lignes)\u00a0: collez-la dans un tableur.");
    QTest::newRow("copied two pairs")
        << CopyStatus(2, 6)
        << QStringLiteral("2 paires copi\u00e9es (6 lignes)\u00a0: collez-les dans un tableur.");
    QTest::newRow("copied three pairs")
        << CopyStatus(3, 9)
        << QStringLiteral("3 paires copi\u00e9es (9 lignes)\u00a0: collez-les dans un tableur.");
    // The last argument counts the cells that would lose spaces, and 0 would leave the warning
    // out. The two flags before it are written out just to reach it: true here means that the
    // table was copied too, so the text of the next row does not appear.
    QTest::newRow("copied, cells whose spaces Calc changes")
        << CopyStatus(2, 6, true, false, 3)
        << QStringLiteral(
               "2 paires copi\u00e9es (6 lignes)\u00a0: collez-les dans un tableur. Dans "
               "LibreOffice Calc, 3 cases perdront des espaces (en t\u00eate, ou "
               "doubl\u00e9s)\u00a0; "
               "Excel et le Bloc-notes gardent tout.");
    QTest::newRow("copied without the table, too long")
        << CopyStatus(200'000, 600'000, false)
        << QStringLiteral(
               "200\u202f000 paires copi\u00e9es (600\u202f000 lignes)\u00a0: collez-les dans un "
               "tableur. Trop long pour \u00eatre copi\u00e9 en tableau\u00a0: le tableur lira "
               "chaque cellule comme si elle \u00e9tait tap\u00e9e (un z\u00e9ro en t\u00eate ou "
               "un long num\u00e9ro peut \u00eatre perdu).");
    // The outcome comes first and the warning is added after it, so the user still learns what was
    // searched. The name of the guardian is quoted for the user to recognise the line that was
    // taken for a header.
    QTest::newRow("first line taken for the header")
        << SearchStatus({.kind = SearchOutcome::Kind::kSearched,
                         .guardians = 2,
                         .header_guardian = QStringLiteral("DUPONT Jean")})
        << QStringLiteral(
               "Aucun doublon parmi 2 responsables. La premi\u00e8re ligne, \u00ab\u00a0DUPONT "
               "Jean\u00a0\u00bb, a \u00e9t\u00e9 prise pour l'en-t\u00eate de la liste\u00a0: "
               "copiez la liste avec sa ligne d'en-t\u00eate.");
    // The name has 55 characters and is cut to 40, the ellipsis included: 39 are kept, up to the
    // hyphen after Jean. The cut goes by length and may fall inside a first name.
    QTest::newRow("a long first-line name, cut")
        << SearchStatus({.kind = SearchOutcome::Kind::kSearched,
                         .guardians = 2,
                         .header_guardian = QStringLiteral(
                             "DUPONT-MONTMORENCY DE LA FONTAINE Jean-Christophe Marie")})
        << QStringLiteral(
               "Aucun doublon parmi 2 responsables. La premi\u00e8re ligne, \u00ab\u00a0DUPONT-"
               "MONTMORENCY DE LA FONTAINE Jean-\u2026\u00a0\u00bb, a \u00e9t\u00e9 prise pour "
               "l'en-t\u00eate de la liste\u00a0: copiez la liste avec sa ligne d'en-t\u00eate.");
    QTest::newRow("edited report replaced")
        << SearchStatus({.kind = SearchOutcome::Kind::kSearched,
                         .guardians = 4,
                         .pairs = 1,
                         .edits_replaced = true})
        << QStringLiteral(
               "4 responsables lus, 1 paire de doublons. Le rapport modifi\u00e9 est "
               "remplac\u00e9 (Ctrl+Z pour le retrouver).");
    // The lambda is called on the spot, since the refusal is only to be had by catching the
    // exception of a real search. The list is a header and two equal lines, which make one pair,
    // and the first limit is 0.
    QTest::newRow("refusal of one pair") << [] {
      try {
        // The report returned is not used: the call is made for what it throws.
        WindowReport(u"H\nA\tB\nA\tB\n", {0, 100, 100});
      } catch (const ReportTooLarge& refused) {
        // Just the words before the first comma are compared, so this row holds the singular "1
        // paire" and leaves the rest of the sentence free to change.
        return RefusalSentence(refused).section(u',', 0, 0);
      }
      // Reached when nothing was thrown: the empty text then fails the comparison, so a missing
      // refusal cannot pass unnoticed.
      return QString();
    }() << QStringLiteral("La recherche a trouv\u00e9 1 paire de doublons");
  }

  // QCOMPARE leaves the slot at the first difference and prints both texts; the rows that follow
  // still run.
  void FrenchNumbersAndPlurals() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
  }

  // What is said of the pairs set aside and of their file: what became of a judgment, a file that
  // could not be read in part or whole, and why one could not be written, in words a secretary
  // can act on (the system's own in the tool tip alone).
  void SetAsideSentences_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Shared by the rows on a choice that could not be written. The three parts go to different
    // places: the cause picks the words, the folder is named in the status, and the system's text
    // appears in the tool tip's row.
    const FileFailure no_right{FileFailureCause::kNoRight, QStringLiteral("C:\\Users\\anne"),
                               QStringLiteral("Operation not permitted")};
    QTest::newRow("set aside, shown greyed")
        << SetAsideStatus(SetAsideChange::kSetAsideShown)
        << QStringLiteral(
               "Paire \u00e9cart\u00e9e\u00a0: elle reste montr\u00e9e en gris tant que les paires "
               "\u00e9cart\u00e9es sont affich\u00e9es, et n'est pas copi\u00e9e.");
    // Undoing a taking back sets the pair aside again, so "Annulé" goes here with the opposite
    // result to that of kUndone below, where the pair becomes a duplicate to deal with again.
    QTest::newRow("taking back undone")
        << SetAsideStatus(SetAsideChange::kTakeBackUndone)
        << QStringLiteral("Annul\u00e9\u00a0: la paire est de nouveau \u00e9cart\u00e9e.");
    QTest::newRow("taking back redone")
        << SetAsideStatus(SetAsideChange::kTakeBackRedone)
        << QStringLiteral(
               "R\u00e9tabli\u00a0: la paire est reprise, elle est de nouveau un doublon \u00e0 "
               "traiter.");
    // The flag is true for an undo and false for a redo, as in the next two calls: true gives
    // "Annulé" or "annuler", false gives "Rétabli".
    QTest::newRow("shown, undone")
        << ShownAgainStatus(true, SetAsideStatus(SetAsideChange::kHidden))
        << QStringLiteral(
               "Annul\u00e9\u00a0: les paires \u00e9cart\u00e9es ne sont plus montr\u00e9es.");
    QTest::newRow("typing redone")
        << TypingUndoneStatus(false)
        << QStringLiteral(
               "R\u00e9tabli\u00a0: ce qui avait \u00e9t\u00e9 tap\u00e9 dans le rapport.");
    QTest::newRow("nothing to undo")
        << NothingToUndoStatus(true) << QStringLiteral("Rien \u00e0 annuler.");
    // Empty for 0, and with a leading space otherwise, as this too is added to the end of another
    // sentence.
    QTest::newRow("the wider search adds none") << WiderAddsStatus(0, 0) << QString();
    // The second number is a part of the first. When it is the whole, "dont" would be wrong and
    // the sentence says "de la même personne" directly; 12 and 9 give "dont 9", and 0 drops that
    // part.
    QTest::newRow("the wider search adds one, one person")
        << WiderAddsStatus(1, 1)
        << QStringLiteral(
               " La recherche \u00e9largie en trouverait 1 de plus, de la m\u00eame personne.");
    QTest::newRow("the wider search adds twelve, nine of one person")
        << WiderAddsStatus(12, 9)
        << QStringLiteral(
               " La recherche \u00e9largie en trouverait 12 de plus, dont 9 de la m\u00eame "
               "personne.");
    QTest::newRow("the wider search adds 1,500, none said one person")
        << WiderAddsStatus(1500, 0)
        << QStringLiteral(" La recherche \u00e9largie en trouverait 1\u202f500 de plus.");
    QTest::newRow("undone") << SetAsideStatus(SetAsideChange::kUndone)
                            << QStringLiteral(
                                   "Annul\u00e9\u00a0: la paire n'est plus \u00e9cart\u00e9e, "
                                   "elle est de nouveau un doublon \u00e0 traiter.");
    // The judgment is told first, as it holds for this run in spite of the failure; the cause
    // follows in brackets, then how long the choice lasts. "Operation not permitted" must not show
    // up in this text.
    QTest::newRow("not written, no right")
        << SetAsideStatus(SetAsideChange::kTakenBack, {.failure = no_right})
        << QStringLiteral(
               "Paire reprise\u00a0: elle est de nouveau un doublon \u00e0 traiter. Mais le choix "
               "n'a pas pu \u00eatre enregistr\u00e9 (vous n'avez pas le droit d'\u00e9crire dans "
               "le dossier C:\\Users\\anne)\u00a0: il ne vaut que jusqu'\u00e0 la fermeture.");
    // The tool tip repeats the status and puts the system's words in brackets on a line of their
    // own, where they can be read out to someone who helps.
    QTest::newRow("the system's words in the tool tip")
        << StatusToolTip(QStringLiteral("Paire reprise."), no_right)
        << QStringLiteral("Paire reprise.\n(Operation not permitted)");
    // Both notes at once, to fix their order: the file kept aside comes before the lines left out.
    // The count of pairs is not given, which stands for one pair.
    QTest::newRow("kept aside, two lines left out")
        << SetAsideStatus(SetAsideChange::kSetAside,
                          {.kept_aside = QStringLiteral("X.txt"), .dropped_lines = 2})
        << QStringLiteral(
               "Paire \u00e9cart\u00e9e\u00a0: elle ne sera plus montr\u00e9e (clic droit, "
               "\u00ab\u00a0Afficher les paires \u00e9cart\u00e9es\u00a0\u00bb pour la revoir). Le "
               "fichier des paires \u00e9cart\u00e9es \u00e9tait illisible\u00a0: il est "
               "gard\u00e9 sous le nom X.txt, et un nouveau fichier est commenc\u00e9. 2 lignes "
               "illisibles du fichier des paires \u00e9cart\u00e9es ont \u00e9t\u00e9 "
               "laiss\u00e9es de c\u00f4t\u00e9, les autres sont gard\u00e9es.");
    // Several pairs at once: the namesakes set aside in one step, and its Ctrl+Z and Ctrl+Y.
    QTest::newRow("two set aside") << SetAsideStatus(SetAsideChange::kSetAside, {}, 2)
                                   << QStringLiteral(
                                          "2 paires \u00e9cart\u00e9es\u00a0: elles ne seront plus "
                                          "montr\u00e9es (clic droit, \u00ab\u00a0Afficher les "
                                          "paires \u00e9cart\u00e9es\u00a0\u00bb pour les "
                                          "revoir).");
    // The empty braces are a write with nothing to report, needed to reach the count. From two
    // pairs on, the verb, the pronoun and the participle all change, not just the noun.
    QTest::newRow("two undone") << SetAsideStatus(SetAsideChange::kUndone, {}, 2)
                                << QStringLiteral(
                                       "Annul\u00e9\u00a0: les 2 paires ne sont plus "
                                       "\u00e9cart\u00e9es, elles sont de nouveau des doublons "
                                       "\u00e0 traiter.");
    // The count is grouped like any other number, and the note on the failure keeps its singular
    // "le choix": the pairs were judged in one step.
    QTest::newRow("1,000 redone, not written")
        << SetAsideStatus(SetAsideChange::kRedone, {.failure = no_right}, 1000)
        << QStringLiteral(
               "R\u00e9tabli\u00a0: les 1\u202f000 paires sont de nouveau \u00e9cart\u00e9es. "
               "Mais le choix n'a pas pu \u00eatre enregistr\u00e9 (vous n'avez pas le droit "
               "d'\u00e9crire dans le dossier C:\\Users\\anne)\u00a0: il ne vaut que "
               "jusqu'\u00e0 la fermeture.");
    QTest::newRow("the question for one") << TwoPeopleQuestion(1)
                                          << QStringLiteral(
                                                 "\u00c9carter la paire, que les autres colonnes "
                                                 "de la liste disent \u00ab\u00a0sans doute deux "
                                                 "personnes\u00a0\u00bb\u00a0? Elle ne sera plus "
                                                 "montr\u00e9e\u00a0; Ctrl+Z la reprend.");
    // The verdicts' counts: the most certain first, none at 0.
    QTest::newRow("counts") << VerdictCountsStatus({0, 10, 1'200, 8})
                            << QStringLiteral(
                                   " Avis\u00a0: 10 probablement la m\u00eame, 8 sans doute "
                                   "deux personnes, 1\u202f200 \u00e0 v\u00e9rifier.");
    // One line takes the singular throughout, "a été laissée", where the row with two lines above
    // has "ont été laissées".
    QTest::newRow("one line left out")
        << SetAsideStatus(SetAsideChange::kTakenBack, {.dropped_lines = 1})
        << QStringLiteral(
               "Paire reprise\u00a0: elle est de nouveau un doublon \u00e0 traiter. 1 ligne "
               "illisible du fichier des paires \u00e9cart\u00e9es a \u00e9t\u00e9 "
               "laiss\u00e9e de c\u00f4t\u00e9, les autres sont gard\u00e9es.");
    // The pair set aside is counted within the two, hence "dont 1". A search reads the file
    // without rewriting it, so the line is said to be unread, not left out as after a judgment.
    QTest::newRow("one line unreadable, at a search")
        << SearchStatus({.kind = SearchOutcome::Kind::kSearched,
                         .guardians = 4,
                         .pairs = 2,
                         .set_aside = 1,
                         .set_aside_skipped = 1})
        << QStringLiteral(
               "4 responsables lus, 2 paires de doublons, dont 1 \u00e9cart\u00e9e. 1 ligne du "
               "fichier des paires \u00e9cart\u00e9es n'a pas pu \u00eatre lue\u00a0: les autres "
               "paires \u00e9cart\u00e9es le restent.");
    // The words for kNoRight are held by the rows above. Here the same folder is given for each
    // cause, and must turn up just in the sentence on the missing folder.
    for (const auto& [cause, words] :
         {std::pair(FileFailureCause::kFolderMissing,
                    QStringLiteral("le dossier C:\\Users\\anne est introuvable")),
          std::pair(FileFailureCause::kDiskFull, QStringLiteral("le disque est plein")),
          std::pair(FileFailureCause::kBusy,
                    QStringLiteral("le fichier est occup\u00e9 par une autre fen\u00eatre du "
                                   "programme")),
          std::pair(FileFailureCause::kOther,
                    QStringLiteral("le disque a refus\u00e9 l'\u00e9criture"))}) {
      // The expected words also serve as the row's name, so they must differ from one cause to the
      // next for a failure to be told apart.
      QTest::newRow(qPrintable(words))
          << FailureCauseText({cause, QStringLiteral("C:\\Users\\anne"), QString()}) << words;
    }
    // The menu shows how many pairs are concerned, in brackets and grouped in the French way.
    QTest::newRow("menu, shown") << SetAsideMenuText(SetAsideMenuEntry::kShow, 1234)
                                 << QStringLiteral(
                                        "Afficher les paires \u00e9cart\u00e9es "
                                        "(1\u202f234)");
    QTest::newRow("forget one") << ForgetQuestion(1)
                                << QStringLiteral(
                                       "Oublier la paire \u00e9cart\u00e9e\u00a0? Elle sera de "
                                       "nouveau montr\u00e9e \u00e0 chaque recherche.");
  }
  void SetAsideSentences() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
  }

  // A text that is no guardians list, and what became of a whole report written to a file.
  void RefusalAndFileSentences_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The separator is named in words, since a lone ";" in a sentence is easily missed. The
    // outcome carries no counts, because nothing was searched.
    QTest::newRow("';' columns")
        << SearchStatus({.kind = SearchOutcome::Kind::kSeparatedColumns, .separator = u';'})
        << QStringLiteral(
               "Le texte coll\u00e9 a ses colonnes s\u00e9par\u00e9es par des points-virgules, "
               "comme un fichier CSV ouvert dans un \u00e9diteur de texte\u00a0: rien n'a "
               "\u00e9t\u00e9 cherch\u00e9. Ouvrez ce fichier dans le tableur (Excel ou "
               "LibreOffice Calc), copiez-en les colonnes depuis le tableur, puis cliquez de "
               "nouveau sur \u00ab\u00a0coller depuis vadrino\u00a0\u00bb.");
    // Cut at the first comma, this row checks the one part that depends on the separator; the
    // advice that follows is held in full by the row above.
    QTest::newRow("',' columns")
        << SearchStatus({.kind = SearchOutcome::Kind::kSeparatedColumns, .separator = u','})
               .section(u',', 0, 0)
        << QStringLiteral("Le texte coll\u00e9 a ses colonnes s\u00e9par\u00e9es par des virgules");
    QTest::newRow("saved, a pair left out, a character replaced")
        << SavedStatus(QStringLiteral("D:\\doublons.txt"), 1, 1)
        << QStringLiteral(
               "Rapport complet enregistr\u00e9 dans D:\\doublons.txt. 1 paire \u00e9cart\u00e9e "
               "n'y figure pas. 1 caract\u00e8re invalide de la liste y est remplac\u00e9 par "
               "\u00ab\u00a0\uFFFD\u00a0\u00bb.");
    // The two counts differ, 3 pairs and 2 characters, so this row also fails if they are swapped,
    // which the row with 1 and 1 cannot show.
    QTest::newRow("saved, pairs left out, characters replaced")
        << SavedStatus(QStringLiteral("D:\\doublons.txt"), 3, 2)
        << QStringLiteral(
               "Rapport complet enregistr\u00e9 dans D:\\doublons.txt. 3 paires \u00e9cart\u00e9es "
               "n'y figurent pas. 2 caract\u00e8res invalides de la liste y sont remplac\u00e9s "
               "par "
               "\u00ab\u00a0\uFFFD\u00a0\u00bb.");
    // The reason is worded as for a pair that could not be written, "le disque est plein", and the
    // system's English text stays out of the sentence. The path is the file's, not the folder held
    // in the failure.
    QTest::newRow("not saved, disk full")
        << SaveFailedStatus(QStringLiteral("D:\\doublons.txt"),
                            {FileFailureCause::kDiskFull, QStringLiteral("D:\\"),
                             QStringLiteral("No space left on device")})
        << QStringLiteral(
               "Le rapport n'a pas pu \u00eatre enregistr\u00e9 dans D:\\doublons.txt\u00a0: le "
               "disque est plein.");
  }
  void RefusalAndFileSentences() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
  }
};

// Makes the program's main, which creates the application object and runs the slots. The moc file
// is included after it because the Q_OBJECT class is defined in a .cpp file: without it the
// class's meta-object code is missing and the program does not link.
QTEST_MAIN(StatusTextTest)
#include "status_text_test.moc"
