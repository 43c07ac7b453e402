#include "ui/keep_hint.h"

#include <QStringList>

namespace {

using durorudi::ColumnKind;

// The cell of `line` in column `column`, without its double quotes: a value to carry over.
QStringView Cell(QStringView line, std::size_t column) {
  QStringView cell = CellOfLine(line, column);
  if (cell.size() >= 2 && cell.front() == u'"' && cell.back() == u'"') {
    cell = cell.sliced(1, cell.size() - 2).trimmed();
  }
  return cell;
}

// The contacts a line is kept for, each counted once: its mobile, e-mail, address, phones.
bool Counted(ColumnKind kind) {
  return kind == ColumnKind::kMobile || kind == ColumnKind::kEmail || kind == ColumnKind::kStreet ||
         kind == ColumnKind::kPhone;
}

// The columns whose values are worth carrying over: the contacts, where the address stands, and
// the children's classes.
bool Carried(ColumnKind kind) {
  return Counted(kind) || kind == ColumnKind::kPostcode || kind == ColumnKind::kTown ||
         kind == ColumnKind::kClasses;
}

QString KindWord(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::kMobile:
      return QStringLiteral("portable");
    case ColumnKind::kEmail:
      return QStringLiteral("courriel");
    case ColumnKind::kStreet:
      return QStringLiteral("adresse");
    case ColumnKind::kPhone:
      return QStringLiteral("t\u00e9l\u00e9phone");
    default:
      return {};
  }
}

// The children's classes a cell names: one more for each separator.
int Classes(QStringView cell) {
  if (cell.isEmpty()) return 0;
  int count = 1;
  for (const QChar c : cell) count += c == u',' || c == u';' || c == u'/' || c == u'+';
  return count;
}

struct Decision {
  bool keep_second = false;
  QStringList kept_has;      // the kinds the kept line has and the other lacks
  QStringList other_brings;  // "title value" the other line has and the kept lacks
  bool any_contact = false;
};

Decision Decide(QStringView first, QStringView second, const std::vector<ColumnKind>& kinds,
                const std::vector<QString>& titles) {
  Decision decision;
  int first_filled = 0, second_filled = 0, first_classes = 0, second_classes = 0;
  for (std::size_t column = 0; column < kinds.size(); ++column) {
    const ColumnKind kind = kinds[column];
    if (!Carried(kind)) continue;
    decision.any_contact = true;
    const QStringView a = Cell(first, column), b = Cell(second, column);
    if (Counted(kind)) {
      first_filled += !a.isEmpty();
      second_filled += !b.isEmpty();
    } else if (kind == ColumnKind::kClasses) {
      first_classes = Classes(a);
      second_classes = Classes(b);
    }
  }
  // The fuller line; where both are as full, the one with more children's classes; else the
  // first, entered before.
  decision.keep_second = second_filled > first_filled ||
                         (second_filled == first_filled && second_classes > first_classes);
  const QStringView kept = decision.keep_second ? second : first;
  const QStringView other = decision.keep_second ? first : second;
  for (std::size_t column = 0; column < kinds.size(); ++column) {
    const ColumnKind kind = kinds[column];
    if (!Carried(kind)) continue;
    const QStringView mine = Cell(kept, column), theirs = Cell(other, column);
    if (!mine.isEmpty() && theirs.isEmpty()) {
      if (const QString word = KindWord(kind);
          !word.isEmpty() && !decision.kept_has.contains(word)) {
        decision.kept_has.append(word);
      }
    } else if (mine.isEmpty() && !theirs.isEmpty()) {
      const QString title = column < titles.size() ? titles[column] : QString();
      decision.other_brings.append(title.isEmpty() ? theirs.toString()
                                                   : title + u' ' + theirs.toString());
    }
  }
  return decision;
}

bool OnePerson(const PairVerdicts::Pair& pair) {
  return pair.verdict == durorudi::Verdict::kSame || pair.verdict == durorudi::Verdict::kLikely;
}

}  // namespace

QString KeepHint(const PairVerdicts::Pair& pair, QStringView first, QStringView second,
                 const std::vector<ColumnKind>& kinds, const std::vector<QString>& titles) {
  if (!OnePerson(pair)) return {};
  const Decision decision = Decide(first, second, kinds, titles);
  if (!decision.any_contact) return {};
  QString hint = decision.keep_second ? QStringLiteral("Garder la 2e ligne")
                                      : QStringLiteral("Garder la 1re ligne");
  if (!decision.kept_has.isEmpty())
    hint += QStringLiteral(" (%1)").arg(decision.kept_has.join(u", "));
  if (!decision.other_brings.isEmpty()) {
    hint += QStringLiteral("\u00a0; reporter de la %1\u00a0: %2")
                .arg(decision.keep_second ? QStringLiteral("1re") : QStringLiteral("2e"),
                     decision.other_brings.join(u", "));
  }
  return hint;
}

std::pair<QString, QString> KeepHintByLine(const PairVerdicts::Pair& pair, QStringView first,
                                           QStringView second, const std::vector<ColumnKind>& kinds,
                                           const std::vector<QString>& titles) {
  if (!OnePerson(pair)) return {};
  const Decision decision = Decide(first, second, kinds, titles);
  if (!decision.any_contact) return {};
  const QString keep = QStringLiteral("\u00e0 garder");
  const QString other = decision.other_brings.isEmpty()
                            ? QStringLiteral("\u00e0 fusionner dans l'autre")
                            : QStringLiteral("reporter dans l'autre\u00a0: %1")
                                  .arg(decision.other_brings.join(u", "));
  return decision.keep_second ? std::pair(other, keep) : std::pair(keep, other);
}
