/*
 * Keeps what the search found out about each pair in a compact form, and puts it into French for
 * the window. Add stores the evidence as notes that hold a sign, a column number and a weight but
 * no text, so the functions that quote a value take the pair's two lines again and cut the cells
 * out of them. These must be the lines the evidence came from, in the same order and with their
 * columns between TABs. EvidenceText builds on PairMarkWords and EvidenceSentences, which both
 * take their wording of the names from NamesInWords.
 */
#include "ui/pair_verdicts.h"

#include <string>

#include "finder/contact_values.h"
#include "ui/status_text.h"

namespace {

using durorudi::Shows;
using durorudi::Sign;
using durorudi::Verdict;

// A phone as people read it where the cell holds one: "06 12 34 56 78".
QString ShownPhone(QStringView cell) {
  // A cell that does not read as a phone is shown as it stands.
  const std::optional<durorudi::Phone> phone = durorudi::ReadPhone(cell.toUtf8().toStdString());
  return phone ? QString::fromStdString(durorudi::ShownPhone(*phone)) : cell.toString();
}

// "Même portable : 06 12 34 56 78", or without its value where the cell holds none.
QString WithValue(const QString& sentence, const QString& value) {
  // Both texts go in by one call of arg, so a "%1" typed in a cell is not filled in its turn.
  return value.isEmpty() ? sentence : QStringLiteral("%1\u00a0: %2").arg(sentence, value);
}

// Whether `sign` is of a value the evidence makes comparable, which two lines may write otherwise
// and still agree on: a phone, an e-mail, an address, the children's classes.
bool ReadAsAValue(Sign sign) {
  // SignSentence and UnmarkAgreeingColumns share this list: a column that loses its mark is thus
  // one whose sentence can say the value is written otherwise.
  switch (sign) {
    case Sign::kMobile:
    case Sign::kEmail:
    case Sign::kFamilyEmail:
    case Sign::kPhone:
    case Sign::kAddress:
    case Sign::kClasses:
      return true;
    default:
      return false;
  }
}

QString SignSentence(const PairVerdicts::Note& note, QStringView first, QStringView second) {
  // Anything but kAgrees is worded as a difference, so a kMissing note must be dropped before this
  // call, as EvidenceSentences does.
  const bool agrees = note.Shows() == Shows::kAgrees;
  const QStringView cell = CellOfLine(first, note.column);
  // One value written two ways: said, as the box no longer marks its column.
  if (agrees && ReadAsAValue(note.Sign()) && cell != CellOfLine(second, note.column)) {
    // Passing the first line twice makes the two cells equal, so the inner call goes on to the
    // switch and the recursion ends there. "0612345678" beside "06 12 34 56 78" gives the sentence
    // with the first line's number, then "(écrit autrement)".
    return SignSentence(note, first, first) + QStringLiteral(" (\u00e9crit autrement)");
  }
  switch (note.Sign()) {
    case Sign::kMobile:
      return agrees ? WithValue(QStringLiteral("M\u00eame portable"), ShownPhone(cell))
                    : QStringLiteral("Portable diff\u00e9rent");
    case Sign::kEmail:
      return agrees ? WithValue(QStringLiteral("Courriel identique"), cell.toString())
                    : QStringLiteral("Courriel diff\u00e9rent");
    case Sign::kFamilyEmail:
      return agrees ? WithValue(QStringLiteral("M\u00eame courriel familial"), cell.toString())
                    : QStringLiteral("Courriel familial diff\u00e9rent");
    case Sign::kPhone:
      return agrees
                 ? WithValue(QStringLiteral("M\u00eame t\u00e9l\u00e9phone fixe"), ShownPhone(cell))
                 : QStringLiteral("T\u00e9l\u00e9phone fixe diff\u00e9rent");
    case Sign::kAddress:
      return agrees ? QStringLiteral("M\u00eame adresse")
                    : QStringLiteral("Adresse diff\u00e9rente");
    case Sign::kCivility:
    case Sign::kRelationship: {
      if (agrees) {
        return note.Sign() == Sign::kCivility
                   ? QStringLiteral("M\u00eame civilit\u00e9")
                   : QStringLiteral("M\u00eame lien avec l'\u00e9l\u00e8ve");
      }
      const QString both = QStringLiteral("%1 et %2")
                               .arg(cell.toString(), CellOfLine(second, note.column).toString());
      // A woman and a man are two people; two words of one sex (Tutrice and Grand-mère) may be
      // one person entered under either.
      return note.two_sexes ? QStringLiteral("%1\u00a0: deux personnes").arg(both)
                            : QStringLiteral("Liens diff\u00e9rents\u00a0: %1").arg(both);
    }
    case Sign::kFirstNames:
      return QStringLiteral("Pr\u00e9noms d'homme et de femme\u00a0: deux personnes");
    case Sign::kClasses:
      return agrees ? WithValue(QStringLiteral("M\u00eames classes"), cell.toString())
                    : QStringLiteral("Classes diff\u00e9rentes");
    case Sign::kNames:
      // The pair's names are what the user reads in the pair itself: the tool tip says what the
      // other columns add.
      return {};
    case Sign::kSignCount:
      break;
  }
  return {};
}

}  // namespace

// A pair's place in pairs_ is its number, which ByCertainty hands back. Its notes stay in the
// order of evidence.signs, and PairMarkWords depends on that order.
void PairVerdicts::Add(const durorudi::PairEvidence& evidence, durorudi::FoundBy found_by) {
  Pair& pair = pairs_.emplace_back();
  pair.verdict = evidence.verdict;
  pair.found_by = found_by;
  pair.names = evidence.names;
  pair.birth_and_married = evidence.birth_and_married;
  for (const durorudi::SignShown& sign : evidence.signs) {
    // The column is capped before it is narrowed to 16 bits: 70000 becomes 65535, where a bare
    // cast would wrap to 4464 and could point at another real column.
    pair.notes[pair.count++] = {
        static_cast<std::uint8_t>(sign.sign), static_cast<std::uint8_t>(sign.shows),
        static_cast<std::uint16_t>(std::min<std::size_t>(sign.column, 0xFFFF)),
        static_cast<float>(sign.weight), sign.two_sexes};
  }
}

// The counts are indexed by the verdict's own enum value, as VerdictCountsText reads them, not by
// rank of certainty.
std::array<std::uint64_t, 4> PairVerdicts::Counts() const {
  std::array<std::uint64_t, 4> counts{};
  for (const Pair& pair : pairs_) ++counts[static_cast<std::size_t>(pair.verdict)];
  return counts;
}

// One pass for each verdict keeps pairs of the same verdict in the order they were added: if pairs
// 1 and 3 are kSame, 1 comes before 3.
std::vector<std::size_t> PairVerdicts::ByCertainty() const {
  std::vector<std::size_t> order;
  order.reserve(pairs_.size());
  for (const Verdict verdict : kVerdictsByCertainty) {
    for (std::size_t pair = 0; pair < pairs_.size(); ++pair) {
      if (pairs_[pair].verdict == verdict) order.push_back(pair);
    }
  }
  return order;
}

QString VerdictInWords(Verdict verdict) {
  return QString::fromUtf8(durorudi::VerdictWords(verdict));
}

QString VerdictMark(Verdict verdict) {
  switch (verdict) {
    case Verdict::kSame:
      return QStringLiteral("=");
    case Verdict::kLikely:
      return QStringLiteral("\u2248");
    case Verdict::kDifferent:
      return QStringLiteral("\u2260");
    case Verdict::kUnsure:
      break;
  }
  return QStringLiteral("?");
}

// Columns count from 0. In "a", TAB, "b ", column 1 is "b" and column 2 is empty for want of a
// second TAB, so a missing column and a blank cell look alike. The result is a view into the
// line's text and must not outlive it.
QStringView CellOfLine(QStringView line, std::size_t column) {
  for (std::size_t k = 0; k < column; ++k) {
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0) return {};
    line = line.sliced(tab + 1);
  }
  const qsizetype tab = line.indexOf(u'\t');
  return (tab < 0 ? line : line.first(tab)).trimmed();
}

// Only clears flags the caller has set, and skips a column beyond the end of the vector.
void UnmarkAgreeingColumns(const PairVerdicts::Pair& pair, std::vector<bool>& differing) {
  for (std::uint8_t k = 0; k < pair.count; ++k) {
    const PairVerdicts::Note& note = pair.notes[k];
    if (note.Shows() == Shows::kAgrees && ReadAsAValue(note.Sign()) &&
        note.column < differing.size()) {
      differing[note.column] = false;
    }
  }
}

QString NamesInWords(const PairVerdicts::Pair& pair) {
  using durorudi::FoundBy;
  using durorudi::NameRelation;
  if (pair.found_by == FoundBy::kKey || pair.found_by == FoundBy::kWide) return {};
  // Tested before the relation of the names, so it wins over whatever pair.names says.
  if (pair.birth_and_married) return QStringLiteral("nom de naissance et nom d'usage\u00a0?");
  switch (pair.names) {
    case NameRelation::kSwapped:
      return QStringLiteral("nom et pr\u00e9nom invers\u00e9s");
    case NameRelation::kInitial:
      return QStringLiteral("initiale");
    case NameRelation::kJoined:
      return QStringLiteral("nom et pr\u00e9nom dans une m\u00eame case");
    case NameRelation::kSlip:
      return QStringLiteral("une faute dans les noms");
    case NameRelation::kMissing:
      return QStringLiteral("sans pr\u00e9nom");
    default:
      break;
  }
  return QStringLiteral("autre nom");
}

QString PairMarkWords(const PairVerdicts::Pair& pair) {
  if (pair.found_by == durorudi::FoundBy::kKey || pair.found_by == durorudi::FoundBy::kWide) {
    return VerdictInWords(pair.verdict);
  }
  // What the two lines share, by the pair's strongest sign that agrees.
  QString shared;
  // An agreeing sign without words here, such as the classes, does not end the search: classes
  // followed by a mobile still give "même portable".
  for (std::uint8_t k = 0; k < pair.count && shared.isEmpty(); ++k) {
    if (pair.notes[k].Shows() != Shows::kAgrees) continue;
    switch (pair.notes[k].Sign()) {
      case Sign::kMobile:
        shared = QStringLiteral("m\u00eame portable");
        break;
      case Sign::kEmail:
        shared = QStringLiteral("m\u00eame courriel");
        break;
      case Sign::kAddress:
        shared = QStringLiteral("m\u00eame adresse");
        break;
      default:
        break;
    }
  }
  if (pair.birth_and_married && !shared.isEmpty()) {
    return shared + QStringLiteral(", autre nom\u00a0: nom de naissance\u00a0?");
  }
  // Never empty here, since kKey and kWide have returned above. A shared e-mail and a kSlip give
  // "même courriel : une faute dans les noms"; with nothing shared, the verdict takes the first
  // place.
  const QString names = NamesInWords(pair);
  return shared.isEmpty() ? VerdictInWords(pair.verdict) + QStringLiteral(", ") + names
                          : shared + QStringLiteral("\u00a0: ") + names;
}

QStringList EvidenceSentences(const PairVerdicts::Pair& pair, QStringView first,
                              QStringView second) {
  QStringList sentences;
  for (std::uint8_t k = 0; k < pair.count; ++k) {
    const PairVerdicts::Note& note = pair.notes[k];
    if (note.Shows() == Shows::kMissing) continue;
    const QString sentence = SignSentence(note, first, second);
    if (!sentence.isEmpty()) sentences.append(sentence);
  }
  // The names come last, after the sentences of the columns.
  if (const QString names = NamesInWords(pair); !names.isEmpty()) {
    QString sentence = names;
    sentence[0] = sentence[0].toUpper();
    sentences.append(sentence);
  }
  return sentences;
}

QString EvidenceText(const PairVerdicts::Pair& pair, QStringView first, QStringView second) {
  const QStringList sentences = EvidenceSentences(pair, first, second);
  QString text = PairMarkWords(pair);
  text[0] = text[0].toUpper();
  // Only a kKey or kWide pair can get here with no sentence, as NamesInWords has words for the
  // others.
  if (sentences.isEmpty()) {
    return text + QStringLiteral("\u00a0: rien dans les autres colonnes ne le dit.");
  }
  return text + QStringLiteral("\u00a0:\n") + sentences.join(u'\n');
}

// Verdicts with no pair are left out, so the text is empty when all four counts are zero.
QString VerdictCountsText(const std::array<std::uint64_t, 4>& counts) {
  QStringList parts;
  for (const Verdict verdict : kVerdictsByCertainty) {
    const std::uint64_t count = counts[static_cast<std::size_t>(verdict)];
    if (count > 0)
      parts.append(QStringLiteral("%1 %2").arg(FrenchNumber(count), VerdictInWords(verdict)));
  }
  return parts.join(QStringLiteral(", "));
}
