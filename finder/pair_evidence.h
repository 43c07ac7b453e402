// What the evidence says of one pair: its verdict, the reason, how its names meet, and the signs
// weighed. A value of its own, for whoever words it (the window, the command line's JSON) without
// reading a list's evidence itself.
#ifndef DURORUDI_FINDER_PAIR_EVIDENCE_H_
#define DURORUDI_FINDER_PAIR_EVIDENCE_H_

#include "finder/name_shapes.h"
#include "finder/signs.h"
#include "finder/verdict.h"

namespace durorudi {

/// What a pair's other columns say, and the verdict.
struct PairEvidence {
  Verdict verdict = Verdict::kUnsure;
  Reason reason = Reason::kNothingToGoOn;
  /// How the two lines' names meet.
  NameRelation names = NameRelation::kKey;
  /// The signs added up, in bits: above 0, more likely one person than two.
  double score = 0;
  /// The first names meet under two surnames that look like a woman's birth name and married name:
  /// one holds the other (DUPONT-MARTIN and MARTIN, "DUPONT épouse MARTIN"), or one is the surname
  /// of another guardian who shares the other's address or home phone. Never said of a man.
  bool birth_and_married = false;
  /// The signs weighed, the most telling first (the largest weight, for or against).
  SignList signs;
};

}  // namespace durorudi

#endif  // DURORUDI_FINDER_PAIR_EVIDENCE_H_
