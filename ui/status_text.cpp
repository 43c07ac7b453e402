/*
 * Builds the French sentences the window shows: what a search, a set-aside, a copy or a save did,
 * why something failed, and the texts of menus and questions. The functions keep no state, each
 * making its text from its arguments alone, so they may be called in any order. Longer messages
 * are put together from smaller ones: a count goes through FrenchNumber or Counted, a size through
 * FrenchSize, the cause of a file error through FailureCauseText. A sentence meant to follow
 * another begins with a space, and an optional one is left out or comes back empty, so the pieces
 * join without doubled or missing spaces.
 */
#include "ui/status_text.h"

#include <QLocale>
#include <iterator>
#include <new>
#include <utility>

#include "ui/pair_verdicts.h"
#include "ui/window_search.h"

namespace {

// How many guardians were read and how many pairs found.
QString SearchedStatus(const SearchOutcome& outcome);
// Gives everything SearchStatus says except that an earlier report is still shown. It is declared
// here because SearchStatus comes before its definition, as this function comes before that of
// SearchedStatus.
QString NewReportStatus(const SearchOutcome& outcome);

}  // namespace

// Names the French locale outright rather than taking the user's, so that the figures match the
// sentences around them whatever language the system is set to.
QString FrenchNumber(std::uint64_t number) {
  return QLocale(QLocale::French).toString(static_cast<qulonglong>(number));
}

// Counts in steps of 1000, not 1024. The decimal goes at 9.95 rather than at 10 because one
// decimal would round 9.96 to "10,0": 9 940 bytes give "9,9 ko" and 9 960 give "10 ko".
QString FrenchSize(std::uint64_t bytes) {
  if (bytes < 1000) return Counted(bytes, QStringLiteral("octet"), QStringLiteral("octets"));
  static const char* const kUnits[] = {"ko", "Mo", "Go", "To", "Po", "Eo"};
  // The value starts in thousands of bytes, so unit 0 is "ko"; sizes under 1000 have already been
  // returned as "octets".
  double value = static_cast<double>(bytes) / 1000;
  int unit = 0;
  // Each turn moves to the next unit: 4 200 000 bytes start as 4200 ko, are divided once and read
  // "4,2 Mo". The test on `unit` keeps the index inside kUnits; the largest 64-bit count, about 18
  // Eo, ends on the last entry.
  while (value >= 999.95 && unit + 1 < static_cast<int>(std::size(kUnits))) {
    value /= 1000;
    ++unit;
  }
  // One decimal below ten, where it tells something: "4,2 ko", but "12 Mo".
  return QStringLiteral("%1\u00a0%2")
      .arg(QLocale(QLocale::French).toString(value, 'f', value < 9.95 ? 1 : 0),
           QLatin1StringView(kUnits[unit]));
}

// French uses the singular for zero as well as for one: "0 ligne", "1 ligne", "2 lignes". Some
// callers put a verb inside the two forms ("case perdra", "cases perdront") so that it agrees by
// the same test.
QString Counted(std::uint64_t count, const QString& singular, const QString& plural) {
  return FrenchNumber(count) + u' ' + (count < 2 ? singular : plural);
}

// Turns an exception caught elsewhere back into a typed one, by throwing it again here and letting
// the catch clauses sort it. `failure` must hold an exception: rethrowing a null pointer is
// undefined.
QString FailureSentence(std::exception_ptr failure) {
  try {
    std::rethrow_exception(std::move(failure));
  } catch (const std::bad_alloc&) {
    // The text of a QStringLiteral is laid down at compile time, so this sentence asks for no
    // memory just when there is none left.
    return QStringLiteral("M\u00e9moire insuffisante.");
  } catch (const ReportTooLarge& refused) {
    return RefusalSentence(refused);
  } catch (...) {
    // What a library says in English tells the user nothing: the window goes on, and says so.
    return QStringLiteral(
        "La commande a \u00e9chou\u00e9 de fa\u00e7on inattendue. Le rapport affich\u00e9 est "
        "gard\u00e9, la fen\u00eatre continue.");
  }
}

QString FirstStatus() {
  return QStringLiteral(
      "Copiez la liste des responsables l\u00e9gaux dans Vadrino, puis cliquez sur "
      "\u00ab\u00a0coller depuis vadrino\u00a0\u00bb.");
}

QString SearchStatus(const SearchOutcome& outcome) {
  QString status = NewReportStatus(outcome);
  // Added last and whatever the kind of outcome, since the earlier report may stay on screen after
  // a refused paste as well as after a search too large to show.
  if (outcome.report_kept) {
    status += QStringLiteral(
        " Le rapport affich\u00e9 reste celui de la recherche pr\u00e9c\u00e9dente.");
  }
  return status;
}

namespace {

// The kinds for which nothing was searched return their whole sentence from the switch. The two
// that come from a real search leave it and share the sentences below, on the header and on
// replaced edits.
QString NewReportStatus(const SearchOutcome& outcome) {
  using Kind = SearchOutcome::Kind;
  switch (outcome.kind) {
    case Kind::kNoText:
      return QStringLiteral(
          "Le presse-papiers ne contient pas de texte. Copiez d'abord la liste des responsables "
          "l\u00e9gaux dans Vadrino.");
    // The two cases for the program's own copied pairs differ in what the user is told of the
    // window: here the report is kept, in the next one there is none to speak of, only that
    // nothing was searched.
    case Kind::kOwnReport:
      return QStringLiteral(
          "Le presse-papiers contient les doublons d\u00e9j\u00e0 copi\u00e9s\u00a0: le rapport "
          "est gard\u00e9. Pour une nouvelle recherche, copiez d'abord la liste dans Vadrino.");
    case Kind::kOwnReportNotShown:
      return QStringLiteral(
          "Le presse-papiers contient des doublons copi\u00e9s, pas une liste de "
          "responsables\u00a0: rien n'a \u00e9t\u00e9 cherch\u00e9. Copiez d'abord la liste dans "
          "Vadrino.");
    case Kind::kNotAList:
      return QStringLiteral(
          "Le texte coll\u00e9 n'est pas une liste de responsables (aucune colonne "
          "s\u00e9par\u00e9e "
          "par des tabulations). Copiez la liste avec le bouton de copie de Vadrino.");
    case Kind::kSeparatedColumns:
      // What a CSV file looks like when it is opened in a text editor and copied from there.
      return QStringLiteral(
                 "Le texte coll\u00e9 a ses colonnes s\u00e9par\u00e9es par des %1, comme un "
                 "fichier CSV ouvert dans un \u00e9diteur de texte\u00a0: rien n'a \u00e9t\u00e9 "
                 "cherch\u00e9. Ouvrez ce fichier dans le tableur (Excel ou LibreOffice Calc), "
                 "copiez-en les colonnes depuis le tableur, puis cliquez de nouveau sur "
                 "\u00ab\u00a0coller depuis vadrino\u00a0\u00bb.")
          .arg(outcome.separator == u',' ? QStringLiteral("virgules")
                                         : QStringLiteral("points-virgules"));
    // A search too large to show is still a search: SearchedStatus gives its counts and says that
    // the report is not shown.
    case Kind::kSearched:
    case Kind::kTooLarge:
      break;
  }
  QString status = SearchedStatus(outcome);
  // Filled when the line taken for the header looks like a guardian. This is said even when the
  // list held no other line, where it explains why SearchedStatus found no guardian.
  if (!outcome.header_guardian.isEmpty()) {
    // A name of a hundred letters would push the rest out of the status line.
    QString name = outcome.header_guardian;
    // The cut name is 40 characters long with its ellipsis: a name of 100 letters keeps its first
    // 39. One of exactly 40 is left whole.
    if (name.size() > 40) name = name.left(39) + u'\u2026';
    status += QStringLiteral(
                  " La premi\u00e8re ligne, \u00ab\u00a0%1\u00a0\u00bb, a \u00e9t\u00e9 prise "
                  "pour l'en-t\u00eate de la liste\u00a0: copiez la liste avec sa ligne "
                  "d'en-t\u00eate.")
                  .arg(name);
  }
  // Tells the user that what they typed in the former report can still be brought back by undoing.
  if (outcome.edits_replaced) {
    status +=
        QStringLiteral(" Le rapport modifi\u00e9 est remplac\u00e9 (Ctrl+Z pour le retrouver).");
  }
  return status;
}

}  // namespace

// Builds the reason first, as a clause without capital or full stop, then sets it after "mais".
// Its "leurs" and "en" refer to the pairs named earlier in the sentence, so the clause can't stand
// by itself.
QString RefusalSentence(const ReportTooLarge& refused) {
  QString reason;
  // What limit() counts depends on beyond(): pairs in the first case, characters of one line in
  // the second, characters of the whole report in the third. A new case needs its own wording, or
  // the sentence would end in "mais .".
  switch (refused.beyond()) {
    case ReportTooLarge::Beyond::kPairs:
      reason = QStringLiteral("la fen\u00eatre en affiche au plus %1")
                   .arg(FrenchNumber(refused.limit()));
      break;
    case ReportTooLarge::Beyond::kLineCharacters:
      reason = QStringLiteral(
                   "une de leurs lignes compte %1 caract\u00e8res et la fen\u00eatre n'affiche "
                   "que des lignes d'au plus %2 caract\u00e8res")
                   .arg(FrenchNumber(refused.line_characters()), FrenchNumber(refused.limit()));
      break;
    case ReportTooLarge::Beyond::kCharacters:
      reason = QStringLiteral(
                   "leur rapport d\u00e9passe les %1 caract\u00e8res que la fen\u00eatre affiche "
                   "au plus")
                   .arg(FrenchNumber(refused.limit()));
      break;
  }
  // The four pieces go in by one call of arg, which fills all the places at once, so a "%" inside
  // a piece is not taken for a place. " élargie" carries its own space, which leaves no gap when
  // the search was not the wider one.
  return QStringLiteral(
             "La recherche%1 a trouv\u00e9 %2%3, mais %4. Le rapport n'est pas "
             "affich\u00e9.")
      .arg(refused.wide() ? QStringLiteral(" \u00e9largie") : QString(),
           refused.more() ? QStringLiteral("plus de ") : QString(),
           Counted(refused.pairs(), QStringLiteral("paire de doublons"),
                   QStringLiteral("paires de doublons")),
           reason);
}

QString SearchingStatus() { return QStringLiteral("Recherche des doublons en cours\u2026"); }

// Made to follow a sentence about the report, which its "y" refers to. Empty for zero, so it can
// be appended without a test.
QString SetAsideSinceStatus(std::uint64_t count) {
  if (count == 0) return {};
  return count < 2
             ? QStringLiteral(
                   " La paire \u00e9cart\u00e9e depuis y est gris\u00e9e\u00a0: elle ne sera "
                   "pas copi\u00e9e.")
             : QStringLiteral(
                   " Les %1 paires \u00e9cart\u00e9es depuis y sont gris\u00e9es\u00a0: elles "
                   "ne seront pas copi\u00e9es.")
                   .arg(FrenchNumber(count));
}

// Puts the sentence of the state shown again after "Annulé :" or "Rétabli :". "Paires dans l'ordre
// de la liste." becomes "Annulé : paires dans l'ordre de la liste."
QString ShownAgainStatus(bool undo, const QString& shown) {
  QString said = shown;
  // The first letter goes to lower case since it now follows a colon. The test is needed because
  // an empty string has no character 0 to write to.
  if (!said.isEmpty()) said[0] = said[0].toLower();
  return (undo ? QStringLiteral("Annul\u00e9\u00a0: ") : QStringLiteral("R\u00e9tabli\u00a0: ")) +
         said;
}

QString TypingUndoneStatus(bool undo) {
  return undo ? QStringLiteral(
                    "Annul\u00e9\u00a0: ce qui avait \u00e9t\u00e9 tap\u00e9 dans le rapport.")
              : QStringLiteral(
                    "R\u00e9tabli\u00a0: ce qui avait \u00e9t\u00e9 tap\u00e9 dans le rapport.");
}

QString NothingToUndoStatus(bool undo) {
  return undo ? QStringLiteral("Rien \u00e0 annuler.")
              : QStringLiteral("Rien \u00e0 r\u00e9tablir.");
}

QString VerdictCountsStatus(const std::array<std::uint64_t, 4>& counts) {
  return QStringLiteral(" Avis\u00a0: %1.").arg(VerdictCountsText(counts));
}

// `same` is the part of `pairs` judged to be one person, so it counts for nothing when `pairs` is
// zero. With 5 and 2 it reads "en trouverait 5 de plus, dont 2 de la même personne."
QString WiderAddsStatus(std::uint64_t pairs, std::uint64_t same) {
  if (pairs == 0) return {};
  QString status = QStringLiteral(" La recherche \u00e9largie en trouverait %1 de plus")
                       .arg(FrenchNumber(pairs));
  if (same > 0) {
    // A single pair can't be split into a part and a rest: "1 de plus, de la même personne" rather
    // than "1 de plus, dont 1".
    status += pairs == 1
                  ? QStringLiteral(", de la m\u00eame personne")
                  : QStringLiteral(", dont %1 de la m\u00eame personne").arg(FrenchNumber(same));
  }
  return status + u'.';
}

QString CloseQuestion() {
  return QStringLiteral(
      "Le rapport contient des modifications que vous avez tap\u00e9es. Fermer quand "
      "m\u00eame\u00a0? Elles seront perdues (les paires \u00e9cart\u00e9es, elles, sont "
      "gard\u00e9es).");
}

namespace {

QString SearchedStatus(const SearchOutcome& outcome) {
  using Kind = SearchOutcome::Kind;
  // Tested before the pairs: without a guardian, "aucun doublon parmi 0 responsable" would hide
  // that only a header was pasted.
  if (outcome.guardians == 0) {
    return QStringLiteral(
        "La liste coll\u00e9e ne contient aucun responsable, seulement sa ligne d'en-t\u00eate.");
  }
  const QString wide = outcome.wide ? QStringLiteral(" (recherche \u00e9largie)") : QString();
  // Returns before anything is said of set-aside pairs, which matter only where there are pairs to
  // show or hide.
  if (outcome.pairs == 0) {
    return QStringLiteral("Aucun doublon parmi %1%2.")
        .arg(Counted(outcome.guardians, QStringLiteral("responsable"),
                     QStringLiteral("responsables")),
             wide);
  }
  // Left without its full stop, because three endings may follow: the refusal, the number set
  // aside, or the stop alone. For 1 200 guardians, 8 pairs and 3 set aside it reads "1 200
  // responsables lus, 8 paires de doublons, dont 3 écartées."
  QString status = Counted(outcome.guardians, QStringLiteral("responsable lu"),
                           QStringLiteral("responsables lus")) +
                   QStringLiteral(", ") + (outcome.more ? QStringLiteral("plus de ") : QString()) +
                   Counted(outcome.pairs, QStringLiteral("paire de doublons"),
                           QStringLiteral("paires de doublons")) +
                   wide;
  // Returns at once: with no report on screen, which pairs are hidden or shown has no meaning.
  if (outcome.kind == Kind::kTooLarge) {
    return status +
           QStringLiteral("\u00a0: trop pour la fen\u00eatre, le rapport n'est pas affich\u00e9.");
  }
  // The pairs set aside are worded as a part of `pairs`, not as more of them.
  if (outcome.set_aside > 0) {
    status += QStringLiteral(", dont %1")
                  .arg(Counted(outcome.set_aside, QStringLiteral("\u00e9cart\u00e9e"),
                               QStringLiteral("\u00e9cart\u00e9es")));
  }
  status += u'.';
  // A file that could not be read as a whole takes precedence over lines passed over. In the first
  // case no pair is hidden; in the second the pairs of the readable lines stay hidden.
  if (outcome.set_aside_unreadable) {
    status += QStringLiteral(
        " Les paires \u00e9cart\u00e9es n'ont pas pu \u00eatre lues\u00a0: toutes les paires sont "
        "montr\u00e9es.");
  } else if (outcome.set_aside_skipped > 0) {
    status +=
        u' ' +
        Counted(outcome.set_aside_skipped, QStringLiteral("ligne"), QStringLiteral("lignes")) +
        (outcome.set_aside_skipped < 2
             ? QStringLiteral(" du fichier des paires \u00e9cart\u00e9es n'a pas pu "
                              "\u00eatre lue")
             : QStringLiteral(" du fichier des paires \u00e9cart\u00e9es n'ont pas pu "
                              "\u00eatre lues")) +
        QStringLiteral("\u00a0: les autres paires \u00e9cart\u00e9es le restent.");
  }
  return status;
}

}  // namespace

namespace {

// The same sentences for several pairs at once.
QString SeveralSetAsideStatus(SetAsideChange change, const QString& pairs) {
  // `pairs` is the number already formatted, two or more, since the sentences know only the
  // plural.
  QString status;
  switch (change) {
    case SetAsideChange::kSetAsideShown:
      status = QStringLiteral(
                   "%1 paires \u00e9cart\u00e9es\u00a0: elles restent montr\u00e9es en gris tant "
                   "que les paires \u00e9cart\u00e9es sont affich\u00e9es, et ne sont pas "
                   "copi\u00e9es.")
                   .arg(pairs);
      break;
    case SetAsideChange::kUndone:
      status = QStringLiteral(
                   "Annul\u00e9\u00a0: les %1 paires ne sont plus \u00e9cart\u00e9es, elles "
                   "sont de nouveau des doublons \u00e0 traiter.")
                   .arg(pairs);
      break;
    case SetAsideChange::kRedone:
      status = QStringLiteral(
                   "R\u00e9tabli\u00a0: les %1 paires sont de nouveau "
                   "\u00e9cart\u00e9es.")
                   .arg(pairs);
      break;
    // Takes kSetAside and whatever has no case above. A further change that can touch several
    // pairs at once needs a case of its own here, or it would be announced as a set-aside.
    default:
      status = QStringLiteral(
                   "%1 paires \u00e9cart\u00e9es\u00a0: elles ne seront plus montr\u00e9es "
                   "(clic droit, \u00ab\u00a0Afficher les paires \u00e9cart\u00e9es\u00a0\u00bb "
                   "pour les revoir).")
                   .arg(pairs);
      break;
  }
  return status;
}

// The sentence shown after `change` of one pair.
QString OneSetAsideStatus(SetAsideChange change) {
  // Also holds the sentences that don't concern one pair, such as showing, hiding or forgetting
  // them all. SetAsideStatus comes here for those when its count is below two.
  QString status;
  switch (change) {
    case SetAsideChange::kSetAside:
      status = QStringLiteral(
          "Paire \u00e9cart\u00e9e\u00a0: elle ne sera plus montr\u00e9e (clic droit, "
          "\u00ab\u00a0Afficher les paires \u00e9cart\u00e9es\u00a0\u00bb pour la revoir).");
      break;
    case SetAsideChange::kSetAsideShown:
      status = QStringLiteral(
          "Paire \u00e9cart\u00e9e\u00a0: elle reste montr\u00e9e en gris tant que les paires "
          "\u00e9cart\u00e9es sont affich\u00e9es, et n'est pas copi\u00e9e.");
      break;
    case SetAsideChange::kTakenBack:
      status =
          QStringLiteral("Paire reprise\u00a0: elle est de nouveau un doublon \u00e0 traiter.");
      break;
    case SetAsideChange::kShown:
      status = QStringLiteral(
          "Les paires \u00e9cart\u00e9es sont montr\u00e9es en gris, sans \u00eatre copi\u00e9es "
          "(clic droit, \u00ab\u00a0C'est un doublon\u00a0\u00bb pour en reprendre une).");
      break;
    case SetAsideChange::kHidden:
      status = QStringLiteral("Les paires \u00e9cart\u00e9es ne sont plus montr\u00e9es.");
      break;
    case SetAsideChange::kForgotten:
      status = QStringLiteral(
          "Paires \u00e9cart\u00e9es oubli\u00e9es\u00a0: toutes les paires sont de nouveau "
          "montr\u00e9es.");
      break;
    case SetAsideChange::kUndone:
      status = QStringLiteral(
          "Annul\u00e9\u00a0: la paire n'est plus \u00e9cart\u00e9e, elle est de nouveau un "
          "doublon \u00e0 traiter.");
      break;
    case SetAsideChange::kRedone:
    // Both leave the pair set aside again, by opposite ways: a set-aside done over, or a take-back
    // undone. Only the first word tells them apart, "Rétabli" or "Annulé".
    case SetAsideChange::kTakeBackUndone:
      status = QStringLiteral("%1\u00a0: la paire est de nouveau \u00e9cart\u00e9e.")
                   .arg(change == SetAsideChange::kRedone ? QStringLiteral("R\u00e9tabli")
                                                          : QStringLiteral("Annul\u00e9"));
      break;
    // The mirror of the case above: a take-back done over leaves the pair a duplicate, as an
    // undone set-aside does, but it is announced with "Rétabli".
    case SetAsideChange::kTakeBackRedone:
      status = QStringLiteral(
          "R\u00e9tabli\u00a0: la paire est reprise, elle est de nouveau un doublon \u00e0 "
          "traiter.");
      break;
  }
  return status;
}

}  // namespace

// Says first what changed for the user, then what happened to the file. The three additions are
// independent and may all appear. A count of zero or one gets the sentences for one pair.
QString SetAsideStatus(SetAsideChange change, const SetAsidePairs::Written& file,
                       std::uint64_t count) {
  QString status =
      count < 2 ? OneSetAsideStatus(change) : SeveralSetAsideStatus(change, FrenchNumber(count));
  if (!file.kept_aside.isEmpty()) {
    status += QStringLiteral(
                  " Le fichier des paires \u00e9cart\u00e9es \u00e9tait illisible\u00a0: il est "
                  "gard\u00e9 sous le nom %1, et un nouveau fichier est commenc\u00e9.")
                  .arg(file.kept_aside);
  }
  // The lines left out are gone from the file just written, whereas those counted in
  // SearchedStatus were merely passed over in reading.
  if (file.dropped_lines > 0) {
    status += u' ' +
              Counted(file.dropped_lines, QStringLiteral("ligne illisible"),
                      QStringLiteral("lignes illisibles")) +
              (file.dropped_lines < 2
                   ? QStringLiteral(" du fichier des paires \u00e9cart\u00e9es a \u00e9t\u00e9 "
                                    "laiss\u00e9e de c\u00f4t\u00e9, les autres sont "
                                    "gard\u00e9es.")
                   : QStringLiteral(" du fichier des paires \u00e9cart\u00e9es ont \u00e9t\u00e9 "
                                    "laiss\u00e9es de c\u00f4t\u00e9, les autres sont "
                                    "gard\u00e9es."));
  }
  // Comes last, as it limits everything said before it: the change is made in the window's memory,
  // though the file doesn't hold it.
  if (file.failure) {
    status += QStringLiteral(
                  " Mais le choix n'a pas pu \u00eatre enregistr\u00e9 (%1)\u00a0: il ne vaut que "
                  "jusqu'\u00e0 la fermeture.")
                  .arg(FailureCauseText(file.failure));
  }
  return status;
}

// `count` appears in the entry that shows the pairs and is ignored for the others. The switch has
// no default, so that a compiler can warn of an entry left without a text.
QString SetAsideMenuText(SetAsideMenuEntry entry, std::uint64_t count) {
  switch (entry) {
    case SetAsideMenuEntry::kSetAside:
      return QStringLiteral("Ce n'est pas un doublon");
    case SetAsideMenuEntry::kTakeBack:
      return QStringLiteral("C'est un doublon");
    case SetAsideMenuEntry::kShow:
      return QStringLiteral("Afficher les paires \u00e9cart\u00e9es (%1)").arg(FrenchNumber(count));
    case SetAsideMenuEntry::kHide:
      return QStringLiteral("Masquer les paires \u00e9cart\u00e9es");
    case SetAsideMenuEntry::kForget:
      return QStringLiteral("Oublier les paires \u00e9cart\u00e9es");
  }
  return {};
}

QString ForgetQuestion(std::uint64_t count) {
  if (count < 2) {
    return QStringLiteral(
        "Oublier la paire \u00e9cart\u00e9e\u00a0? Elle sera de nouveau montr\u00e9e \u00e0 "
        "chaque recherche.");
  }
  return QStringLiteral(
             "Oublier les %1 paires \u00e9cart\u00e9es\u00a0? Elles seront de nouveau "
             "montr\u00e9es \u00e0 chaque recherche.")
      .arg(FrenchNumber(count));
}

// Gives a clause without capital or full stop, as it is set in parentheses by SetAsideStatus and
// after a colon by SaveFailedStatus. It is empty when there is no failure, so callers test for one
// first.
QString FailureCauseText(const FileFailure& failure) {
  switch (failure.cause) {
    case FileFailureCause::kNone:
      break;
    case FileFailureCause::kFolderMissing:
      return QStringLiteral("le dossier %1 est introuvable").arg(failure.folder);
    case FileFailureCause::kNoRight:
      return QStringLiteral("vous n'avez pas le droit d'\u00e9crire dans le dossier %1")
          .arg(failure.folder);
    case FileFailureCause::kDiskFull:
      return QStringLiteral("le disque est plein");
    case FileFailureCause::kBusy:
      return QStringLiteral("le fichier est occup\u00e9 par une autre fen\u00eatre du programme");
    // Said when an existing file was left as it was because it could not be read, rather than
    // being overwritten.
    case FileFailureCause::kUnreadable:
      return QStringLiteral(
          "le fichier existant n'a pas pu \u00eatre lu, il n'est pas remplac\u00e9");
    case FileFailureCause::kOther:
      return QStringLiteral("le disque a refus\u00e9 l'\u00e9criture");
  }
  return {};
}

// Adds the system's own message, where there is one, on a second line. It stays out of the status
// line, whose sentences are in plain French.
QString StatusToolTip(const QString& status, const FileFailure& failure) {
  if (failure.system.isEmpty()) return status;
  return QStringLiteral("%1\n(%2)").arg(status, failure.system);
}

// With `at_least` the counts are lower bounds, and "plus de" goes before both the pairs and the
// size: "plus de 1 200 paires, plus de 4,2 Mo".
QString SaveQuestion(std::uint64_t pairs, std::uint64_t bytes, bool at_least) {
  const QString more = at_least ? QStringLiteral("plus de ") : QString();
  const QString what =
      QStringLiteral("%1%2, %3%4")
          .arg(more, Counted(pairs, QStringLiteral("paire"), QStringLiteral("paires")), more,
               FrenchSize(bytes));
  // BeyondASpreadsheet makes the choice from the same three values, so the wording here holds no
  // limit of its own. A report beyond it may still be saved, but the user is warned before
  // agreeing.
  if (!BeyondASpreadsheet({.pairs = pairs, .bytes = bytes, .at_least = at_least})) {
    return QStringLiteral(
               "Enregistrer le rapport complet (%1) dans un fichier, qu'un tableur peut "
               "ouvrir\u00a0?")
        .arg(what);
  }
  // The limit is given in pairs too, counting three rows to a pair and rounding down: 1 000 rows
  // would make 333 pairs.
  return QStringLiteral(
             "Le rapport complet compte %1\u00a0: plus qu'un tableur n'en ouvre (%2 lignes, soit "
             "%3 paires). L'enregistrer quand m\u00eame dans un fichier\u00a0?")
      .arg(what, FrenchNumber(kSpreadsheetRows), FrenchNumber(kSpreadsheetRows / 3));
}

// The path goes in first and the other sentences are appended after it, not passed through arg
// with it, so a file name holding "%1" stays as it is.
QString SavedStatus(const QString& where, std::uint64_t left_out, std::uint64_t replaced) {
  QString status = QStringLiteral("Rapport complet enregistr\u00e9 dans %1.").arg(where);
  // Explains why the file may hold fewer pairs than the search announced.
  if (left_out > 0) {
    status += u' ' +
              Counted(left_out, QStringLiteral("paire \u00e9cart\u00e9e n'y figure pas"),
                      QStringLiteral("paires \u00e9cart\u00e9es n'y figurent pas")) +
              u'.';
  }
  // These are characters of the list that could not be written as they were. Noun and verb are
  // chosen by the same limit of two: "1 caractère invalide de la liste y est remplacé", "2
  // caractères invalides de la liste y sont remplacés".
  if (replaced > 0) {
    status += u' ' +
              Counted(replaced, QStringLiteral("caract\u00e8re invalide"),
                      QStringLiteral("caract\u00e8res invalides")) +
              (replaced < 2 ? QStringLiteral(" de la liste y est remplac\u00e9")
                            : QStringLiteral(" de la liste y sont remplac\u00e9s")) +
              QStringLiteral(" par \u00ab\u00a0\uFFFD\u00a0\u00bb.");
  }
  return status;
}

// Both sizes go through FrenchSize, so they are rounded and may carry different units: "plus de
// 4,2 Go" needed, "850 Mo" free. "Plus de" applies to the size needed, not to the free space.
QString DiskTooSmallStatus(const QString& where, std::uint64_t bytes, bool at_least,
                           std::uint64_t available) {
  return QStringLiteral(
             "Le rapport n'a pas \u00e9t\u00e9 enregistr\u00e9 dans %1\u00a0: il lui faut %2%3 "
             "et le disque n'a que %4 de libre.")
      .arg(where, at_least ? QStringLiteral("plus de ") : QString(), FrenchSize(bytes),
           FrenchSize(available));
}

QString SaveCancelledStatus() {
  return QStringLiteral("Enregistrement annul\u00e9\u00a0: aucun fichier \u00e9crit.");
}

// The path and the cause, which may itself name a folder, go in by a single call of arg: with two
// calls, a "%2" in the path would be filled with the cause.
QString SaveFailedStatus(const QString& where, const FileFailure& failure) {
  return QStringLiteral("Le rapport n'a pas pu \u00eatre enregistr\u00e9 dans %1\u00a0: %2.")
      .arg(where, FailureCauseText(failure));
}

QString CopyAfterRefusalStatus() {
  return QStringLiteral(
      "Rien n'a \u00e9t\u00e9 copi\u00e9\u00a0: ce rapport est trop grand pour \u00eatre "
      "affich\u00e9, F5 propose \u00e0 nouveau de l'enregistrer dans un fichier.");
}

// The entry that carries the count leaves the switch and is built below, so every path returns a
// text. The other two ignore `count`.
QString VerdictMenuText(VerdictMenuEntry entry, std::uint64_t count) {
  switch (entry) {
    case VerdictMenuEntry::kByCertainty:
      return QStringLiteral("Trier par avis, les plus s\u00fbres d'abord");
    case VerdictMenuEntry::kCopyWithVerdicts:
      return QStringLiteral("Copier avec l'avis en premi\u00e8re colonne");
    case VerdictMenuEntry::kSetAsideTwoPeople:
      break;
  }
  return QStringLiteral(
             "\u00c9carter les paires \u00ab\u00a0sans doute deux personnes\u00a0\u00bb (%1)\u2026")
      .arg(FrenchNumber(count));
}

QString OrderStatus(bool by_certainty) {
  return by_certainty
             ? QStringLiteral(
                   "Paires tri\u00e9es par avis\u00a0: m\u00eame personne, probablement la "
                   "m\u00eame, sans doute deux personnes, puis \u00e0 v\u00e9rifier.")
             : QStringLiteral("Paires dans l'ordre de la liste.");
}

// One frame serves both numbers, with four words changing. For one pair: "Écarter la paire, … ?
// Elle ne sera plus montrée ; Ctrl+Z la reprend." For 12: "Écarter les 12 paires, … ? Elles ne
// seront plus montrées ; Ctrl+Z les reprend." A change of wording must fit both.
QString TwoPeopleQuestion(std::uint64_t count) {
  return QStringLiteral(
             "\u00c9carter %1, que les autres colonnes de la liste disent \u00ab\u00a0sans doute "
             "deux personnes\u00a0\u00bb\u00a0? %2 plus montr\u00e9e%3\u00a0; Ctrl+Z %4 "
             "reprend.")
      .arg(count < 2 ? QStringLiteral("la paire")
                     : QStringLiteral("les %1 paires").arg(FrenchNumber(count)),
           count < 2 ? QStringLiteral("Elle ne sera") : QStringLiteral("Elles ne seront"),
           count < 2 ? QString() : QStringLiteral("s"),
           count < 2 ? QStringLiteral("la") : QStringLiteral("les"));
}

QString CopyStatus(std::uint64_t pairs, std::uint64_t lines, bool as_table, bool with_verdicts,
                   std::uint64_t respaced) {
  // Decided on lines rather than pairs, since a report can hold text and no pair. The sentence
  // promises that the clipboard is unchanged, so zero must mean that nothing was put there.
  if (lines == 0) {
    return QStringLiteral(
        "Le rapport est vide\u00a0: rien n'a \u00e9t\u00e9 copi\u00e9, le presse-papiers n'a pas "
        "chang\u00e9.");
  }
  const QString counted_lines = Counted(lines, QStringLiteral("ligne"), QStringLiteral("lignes"));
  // Without a pair, the copy is described by its lines alone. Otherwise both are given, and the
  // pronoun agrees with the pairs: "2 paires copiées (6 lignes) : collez-les dans un tableur."
  const QString copied =
      pairs == 0
          ? QStringLiteral("Rapport copi\u00e9 (%1)\u00a0: collez-le dans un tableur.")
                .arg(counted_lines)
          : QStringLiteral("%1 (%2)\u00a0: collez-%3 dans un tableur.")
                .arg(Counted(pairs, QStringLiteral("paire copi\u00e9e"),
                             QStringLiteral("paires copi\u00e9es")),
                     counted_lines, pairs < 2 ? QStringLiteral("la") : QStringLiteral("les"));
  const QString verdicts =
      with_verdicts ? QStringLiteral(" L'avis sur chaque paire est en premi\u00e8re colonne.")
                    : QString();
  // `respaced` counts the cells whose leading or doubled spaces LibreOffice Calc drops when it
  // pastes the table. It is left out when no table was copied, where the warning at the end
  // applies instead.
  if (as_table && respaced > 0) {
    return copied + verdicts +
           QStringLiteral(
               " Dans LibreOffice Calc, %1 des espaces (en t\u00eate, ou doubl\u00e9s)\u00a0; "
               "Excel et le Bloc-notes gardent tout.")
               .arg(Counted(respaced, QStringLiteral("case perdra"),
                            QStringLiteral("cases perdront")));
  }
  if (as_table) return copied + verdicts;
  // Without a table the spreadsheet reads bare text and interprets each cell as if typed, so
  // "0612" may become 612.
  return copied + verdicts +
         QStringLiteral(
             " Trop long pour \u00eatre copi\u00e9 en tableau\u00a0: le tableur lira "
             "chaque cellule comme si elle \u00e9tait tap\u00e9e (un z\u00e9ro en "
             "t\u00eate ou un long num\u00e9ro peut \u00eatre perdu).");
}
