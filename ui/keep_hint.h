// Which of a pair's two lines to keep in the school application, where the pair is one person: the
// one with more of the contacts filled, and what the other holds that it lacks, to carry over. A
// hint in words, never an action.
#ifndef DURORUDI_UI_KEEP_HINT_H_
#define DURORUDI_UI_KEEP_HINT_H_

#include <QString>
#include <QStringView>
#include <vector>

#include "finder/columns.h"
#include "ui/pair_verdicts.h"

/// The hint for a pair said `same` or `likely` whose lines are `first` and `second` and whose
/// columns are `kinds` titled `titles`: « Garder la 2e ligne (portable, courriel) ; reporter de la
/// 1re : Tél. travail 01 23 45 67 89 ». Empty for any other verdict, or where the list has no
/// column of contacts.
QString KeepHint(const PairVerdicts::Pair& pair, QStringView first, QStringView second,
                 const std::vector<durorudi::ColumnKind>& kinds,
                 const std::vector<QString>& titles);

/// The hint for each of the pair's two lines, as the copy with the verdicts gives it in a column of
/// its own: « à garder » on the line to keep, « reporter dans l'autre : … » or « à fusionner dans
/// l'autre » on the other; both empty where KeepHint is.
std::pair<QString, QString> KeepHintByLine(const PairVerdicts::Pair& pair, QStringView first,
                                           QStringView second,
                                           const std::vector<durorudi::ColumnKind>& kinds,
                                           const std::vector<QString>& titles);

#endif  // DURORUDI_UI_KEEP_HINT_H_
