// What a list's other columns say of each pair of a report, kept for the window: the verdict and
// the signs that made it, in the report's order, small enough for the window's 200,000 pairs, and
// told in French, where the user looks.
#ifndef DURORUDI_UI_PAIR_VERDICTS_H_
#define DURORUDI_UI_PAIR_VERDICTS_H_

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "finder/columns.h"
#include "finder/pair_evidence.h"

class PairVerdicts {
 public:
  /// One sign of a pair, as the finder weighed it.
  struct Note {
    std::uint8_t sign;     // a durorudi::Sign
    std::uint8_t shows;    // a durorudi::Shows
    std::uint16_t column;  // where the first line holds it
    float weight;          // in bits
    bool two_sexes;        // a woman's value against a man's

    durorudi::Sign Sign() const { return static_cast<durorudi::Sign>(sign); }
    durorudi::Shows Shows() const { return static_cast<durorudi::Shows>(shows); }
  };

  /// What the other columns say of one pair.
  struct Pair {
    durorudi::Verdict verdict = durorudi::Verdict::kUnsure;
    durorudi::FoundBy found_by = durorudi::FoundBy::kKey;
    durorudi::NameRelation names = durorudi::NameRelation::kKey;
    bool birth_and_married = false;
    std::uint8_t count = 0;
    std::array<Note, durorudi::SignList::kCapacity> notes{};
  };

  /// `weighable`: the list has columns that say anything of a pair; without one, the window shows
  /// no verdict, as before such columns were read.
  explicit PairVerdicts(bool weighable) : weighable_(weighable) {}

  /// As above, with the list's columns, by which a hint says which line of a pair to keep.
  PairVerdicts(bool weighable, const durorudi::ListColumns& columns) : weighable_(weighable) {
    kinds_ = columns.kinds;
    for (const std::string& title : columns.titles)
      titles_.push_back(QString::fromStdString(title));
  }

  /// The list's columns' kinds and titles (none where not given).
  const std::vector<durorudi::ColumnKind>& kinds() const { return kinds_; }
  const std::vector<QString>& titles() const { return titles_; }

  /// Adds the next pair of the report.
  void Add(const durorudi::PairEvidence& evidence, durorudi::FoundBy found_by);

  bool weighable() const { return weighable_; }
  std::size_t size() const { return pairs_.size(); }
  const Pair& operator[](std::size_t pair) const { return pairs_[pair]; }

  /// How many pairs have each verdict, by `durorudi::Verdict`.
  std::array<std::uint64_t, 4> Counts() const;

  /// The pairs grouped by verdict, the most certain first (`kVerdictsByCertainty`), each group in
  /// the report's order.
  std::vector<std::size_t> ByCertainty() const;

 private:
  bool weighable_;
  std::vector<Pair> pairs_;
  std::vector<durorudi::ColumnKind> kinds_;
  std::vector<QString> titles_;
};

/// The verdicts, the most certain first: the order of the report when it is grouped by verdict.
inline constexpr std::array<durorudi::Verdict, 4> kVerdictsByCertainty = {
    durorudi::Verdict::kSame, durorudi::Verdict::kLikely, durorudi::Verdict::kDifferent,
    durorudi::Verdict::kUnsure};

/// The verdict in the user's words: « même personne », « probablement la même », « à vérifier »,
/// « sans doute deux personnes ».
QString VerdictInWords(durorudi::Verdict verdict);

/// The mark beside a pair, which its shape tells without its colour: = for one person, ≈ for
/// probably one, ? to check, ≠ for two people.
QString VerdictMark(durorudi::Verdict verdict);

/// The cell of `line` in column `column`, from 0, without its spaces around; empty beyond its last.
QStringView CellOfLine(QStringView line, std::size_t column);

/// Clears in `differing` (by column) the columns where the evidence reads `pair`'s two lines as one
/// value written two ways: the same mobile in two forms, one address abbreviated. They are not
/// marked as differing; the tool tip says they are written otherwise.
void UnmarkAgreeingColumns(const PairVerdicts::Pair& pair, std::vector<bool>& differing);

/// How the pair's names meet, where the names' keys did not pair them: « nom et prénom inversés »,
/// « initiale », « nom et prénom dans une même case », « une faute dans les noms », « sans
/// prénom », « nom de naissance et nom d'usage ? » where the finder says so, « autre nom »
/// otherwise. Empty for a pair of the keys, whose names the user sees meet.
QString NamesInWords(const PairVerdicts::Pair& pair);

/// What the mark beside the pair says: its verdict, and for a pair found by a shared contact or
/// address alone, why it is a pair at all (« même portable, autre nom : nom de naissance ? », «
/// même portable : nom et prénom inversés »).
QString PairMarkWords(const PairVerdicts::Pair& pair);

/// The signs of `pair`, whose lines are `first` and `second`, in French, the most telling first:
/// « Même portable : 06 12 34 56 78 », « Adresse différente », « Mère et Père : deux personnes ».
/// A sign missing on either side says nothing and is left out.
QStringList EvidenceSentences(const PairVerdicts::Pair& pair, QStringView first,
                              QStringView second);

/// The pair's verdict and its signs in one text, for the tool tip and for a screen reader.
QString EvidenceText(const PairVerdicts::Pair& pair, QStringView first, QStringView second);

/// The counts of `counts` (by `durorudi::Verdict`) as the status says them, the most certain
/// first and none left at 0: "30 même personne, 10 à vérifier, 8 sans doute deux personnes".
QString VerdictCountsText(const std::array<std::uint64_t, 4>& counts);

#endif  // DURORUDI_UI_PAIR_VERDICTS_H_
