// What a list's other columns say of a pair whose names meet: one person entered twice, or two
// people who bear the same names.
//
// Each kind of column gives its sign, the way record-linkage tools weigh a pair without training
// (Fellegi and Sunter): an agreement on a value is worth log2(m / u) bits, m the chance that one
// person's two entries agree on it, u the chance that two people agree by chance, taken from how
// many of the list's own lines carry that very value, so that a mobile that only this pair carries
// tells far more than a town half the list lives in; a difference is worth log2(1 - m), the chance
// that one person's entries differ; a value missing on either side is worth nothing. The weights'
// table is `kWeights`, each row with its reason.
//
// A household's fields (the address, a landline, the children's classes, an e-mail the list shows
// under two people's names) move together: two spouses share them all. They are one sign, the
// strongest of them, never added up. A mobile or an e-mail of one person is the strongest sign of
// one person; a civility, a relationship or a first name that says a woman on one side and a man on
// the other, the strongest of two, counted once. The names themselves are a sign too, worth the
// odds that two lines of this list bearing them are one person.
//
// A line's values are read by `row_signs`; a pair is weighed by one comparison for each family of
// signs; the verdict follows from the signs by the rules of `verdict`, and carries the signs that
// made it.
#ifndef DURORUDI_FINDER_EVIDENCE_H_
#define DURORUDI_FINDER_EVIDENCE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "finder/columns.h"
#include "finder/contact_values.h"
#include "finder/name_shapes.h"
#include "finder/pair_evidence.h"
#include "finder/parallel.h"
#include "finder/pasted_lines.h"
#include "finder/person_rules.h"
#include "finder/row_signs.h"
#include "finder/signs.h"
#include "finder/table_memory.h"
#include "finder/verdict.h"

namespace durorudi {

/// One row of the weights' table.
struct SignWeight {
  /// The chance that one person's two entries agree on this sign.
  double m;
  /// The sign belongs to a household: counted once with the household's others.
  bool household;
  /// Why m is what it is.
  std::string_view reason;
};

/// The weights, by `Sign`.
extern const std::array<SignWeight, static_cast<std::size_t>(Sign::kSignCount)> kWeights;

/// Two relationships that differ without saying a woman and a man (Tutrice and Autre membre de la
/// famille, Grand-mère and Tutrice): an office may enter one person under either.
extern const double kOtherRelationshipBits;

/// The most lines a value of one person is carried by, for its agreement to say the pair is one
/// person (twice as many for a household's): more, and it is a placeholder, a school's or a town's
/// e-mail, a building's address, shown with its small weight but telling nothing of the pair. The
/// same few lines as a shape's and a shared contact's.
inline constexpr double kFewCarriers = static_cast<double>(kFewLines);

/// The most an agreement counts, in bits: a value carried by no other line tells at most this much.
inline constexpr double kMostBits = 12;

/// Whether the surnames `a` and `b` look like a birth name and a married name by themselves: one
/// holds the other as a whole word ("DUPONT-MARTIN" and "MARTIN", "DUPONT épouse MARTIN").
bool SurnameHoldsTheOther(std::string_view a, std::string_view b);

/// The evidence of a list: its columns, and how many of its lines carry each value.
class ListEvidence {
 public:
  /// Lines up to this many are all counted; a longer list's values are counted on an even sample of
  /// this many lines, each count scaled up by the sample's step. A school's list is shorter; beyond
  /// it, where one line in 16,384 is already more than kMostBits tells, a count only has to tell
  /// the values many lines share from the others, which a sample does.
  static constexpr std::size_t kCountedLines = 16'384;

  /// Takes the columns of `lines` (which must outlive this) and counts their values, in `parts`
  /// parts side by side. `wide_keys`: the pairs weighed are the wider search's, whose lines' wider
  /// keys are kept with their records, to tell how each pair's names meet once for each line.
  explicit ListEvidence(const PastedLines& lines, ListColumns columns,
                        std::size_t parts = kAutoParts, bool wide_keys = false);

  /// Reads the signs of `rows` that are not read yet, side by side, and keeps them, so that every
  /// pair they stand in is weighed without reading them again. A line not prepared is read when a
  /// pair of it is weighed. Not to be called while Weigh runs on another thread.
  void Prepare(const std::vector<std::size_t>& rows) const;

  /// Hands out pairs and what their other columns say, on the calling thread.
  using PairSource = std::function<bool(const std::function<bool(std::size_t, std::size_t)>&)>;
  using WeighedSink =
      std::function<bool(std::size_t first, std::size_t second, const PairEvidence& evidence)>;

  /// Weighs every pair `pairs` hands out and gives it to `on_pair`, in their order, while the lines
  /// that `paired` marks (a byte for each line of the list, not 0 for a line to read) are read: on
  /// the other cores from the first line on, and on this one wherever a pair's line is not read
  /// yet. So the pairs, handed out by their first line, are weighed and handed out while the later
  /// lines are read. Returns false when `on_pair` stopped; the lines not read by then are left as
  /// if never prepared. Not to be called while Weigh runs on another thread.
  bool WeighWhilePreparing(const std::vector<std::uint8_t>& paired, const PairSource& pairs,
                           const WeighedSink& on_pair) const;

  const ListColumns& columns() const { return columns_; }

  /// Whether the list has any column to weigh; without one, every pair is `kUnsure` with no sign.
  bool weighable() const { return weighable_; }

  /// What the other columns say of lines `first` and `second`, whose names meet as `found_by`
  /// found them: a pair of the name keys is worked out no further than its names typed alike or
  /// not, any other's names are related again.
  PairEvidence Weigh(std::size_t first, std::size_t second, FoundBy found_by = FoundBy::kKey) const;

 private:
  // The names' first words and how many lines carry each, alike: a surname's or a first name's.
  struct NameSlot {
    std::uint32_t key = 0;  // 0: empty
    std::uint32_t count = 0;
  };
  /// How many of the list's lines carry a value (estimated beyond kCountedLines), and whether two
  /// people's names carry it.
  struct Count {
    double lines = 0;
    bool two_people = false;
  };
  // Sixteen bytes, four to a cache line: a paired line's values are looked up at random.
  struct Slot {
    std::uint64_t hash;  // 0: empty
    std::uint32_t count;
    std::uint32_t carrier;  // an e-mail's first line, with kTwoPeople once two people carry it
  };
  void CountValue(std::uint64_t hash, std::uint32_t row, bool email);
  const Slot* FindSlot(std::uint64_t hash) const;
  /// What `slot` (none: a value no line counted carries) says of its value.
  Count CountIn(const Slot* slot) const;
  /// The two bits of seen_ that stand for `hash`.
  std::array<std::size_t, 2> SeenBits(std::uint64_t hash) const {
    const std::size_t mask = seen_.size() * 64 - 1;
    const auto high = static_cast<std::uint32_t>(hash >> 32);
    return {high & mask, static_cast<std::size_t>(high * 0x9E3779B97F4A7C15u >> 32) & mask};
  }
  /// Takes the lines of `rows` not prepared yet, each once, and gives each its record: the first of
  /// them from `record_count_` on.
  std::vector<std::uint32_t> Enlist(const std::vector<std::size_t>& rows) const;
  /// Reads the lines `fresh[begin]` to `fresh[end]` (not included), enlisted from record `base`.
  void ReadRecords(const std::vector<std::uint32_t>& fresh, std::size_t base, std::size_t begin,
                   std::size_t end, RowScratch& scratch) const;
  /// The record of line `row`, where it was prepared; else none.
  const RowSigns* RecordOf(std::size_t row) const;
  /// The signs of line `row`: its record, or else read into `read`.
  const RowSigns& SignsOf(std::size_t row, std::optional<RowSigns>& read) const;
  /// Weigh, with the signs of lines `first` and `second` at hand.
  PairEvidence WeighSigns(std::size_t first, std::size_t second, const RowSigns& a,
                          const RowSigns& b, FoundBy found_by) const;
  /// What the names of a pair, whose records are `a` and `b` and which meet as `relation`, weigh:
  /// the odds that two people of this list bear them, from how many lines carry each.
  double NamesBits(const RowSigns& a, const RowSigns& b, NameRelation relation) const;
  /// Fills in how many lines carry each of `signs`' values.
  void Resolve(RowSigns& signs) const;
  /// Fills in how many lines carry the first words of `signs`' names.
  void ResolveNames(RowSigns& signs) const;
  /// Keeps in `signs` the hash of `line`'s wider keys.
  void NoteWideKeys(std::string_view line, RowSigns& signs, RowScratch& scratch) const;
  /// Counts a line that carries the name of `key`, answering whether it is the first; how many
  /// lines carry it, estimated.
  bool CountName(std::uint32_t key);
  /// Lays `counted` into name_slots_, where it is not yet.
  void PutName(const NameSlot& counted);
  double NameLines(std::uint32_t key) const;
  /// Whether another guardian of `surname` (the key of line `row`'s surname), in the lines around
  /// `row`, shares `home`'s address or home phone; `other` is the pair's other line, whose signs
  /// `home` are.
  bool LivesWithNamesake(std::size_t row, std::string_view surname, const RowSigns& home,
                         std::size_t other) const;

  const PastedLines& lines_;
  ListColumns columns_;
  bool weighable_ = false;
  bool wide_keys_ = false;
  double scale_ = 1;  // the sample's step
  double rows_ = 0;   // the guardians' lines
  // The lines that carry a value of each kind, counted as the values are.
  std::array<double, static_cast<std::size_t>(Sign::kSignCount)> with_{};
  std::array<double, 3> with_sex_{};  // lines whose sex is known, by Sex
  // The least weight of an agreement that tells: that of a value carried by kFewCarriers lines.
  std::array<double, static_cast<std::size_t>(Sign::kSignCount)> telling_bits_{};
  std::vector<Slot> slots_;  // open addressing, at most half full
  std::vector<NameSlot> name_slots_;
  // Two bits set for each value counted, by its hash (a Bloom filter): most values a pair carries
  // are in no sample, and are found missing here, in a set a cache holds, an eighth of slots_'
  // bytes. One bit in eight for each value sent one value in nine to slots_, a wait on memory.
  static constexpr std::size_t kSeenBitsPerValue = 16;
  std::vector<std::uint64_t> seen_;
  // An agreement's weight on a value the sample did not see: the pair's two lines carry it.
  std::array<float, static_cast<std::size_t>(Sign::kSignCount)> pair_only_bits_{};
  // An agreement's weight on a civility, by Sex: the share of the lines of that sex tells it.
  std::array<double, 3> civility_bits_{};
  std::size_t parts_;
  // The lines prepared: each one's place in records_, plus one (0 for a line not read), in zeroed
  // pages that are only written where a line is prepared.
  std::unique_ptr<ZeroedTable<std::uint32_t>> record_of_row_;
  // The records of the lines prepared, the first record_count_ of them: each read into by the
  // thread that reads its line, never cleared first, its zeroed memory being RowSigns{} (every
  // member's first value is 0).
  static_assert(std::is_aggregate_v<RowSigns> && std::is_trivially_copyable_v<RowSigns>,
                "a record is zeroed memory until its line is read into it");
  std::unique_ptr<ZeroedTable<RowSigns>> records_;
  mutable std::size_t record_count_ = 0;
};

}  // namespace durorudi

#endif  // DURORUDI_FINDER_EVIDENCE_H_
