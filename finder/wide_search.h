// The wider search, opt-in: every pair of the duplicate search, plus each pair of lines that the
// name key keeps apart only through a slip that the wider key forgives (accents and case,
// typographic apostrophes and hyphens, a hyphen in a surname, a doubled last letter) or through one
// typing slip in one of the two fields, the other being equal: a letter replaced, added or left
// out, or two neighbouring letters swapped, in keys of at least five letters on both sides.
//
// Lines are grouped by their name keys and, apart, by their wider keys; the groups of wider keys
// one slip apart are found through the keys' deletion neighbourhoods (each key with one letter left
// out, and whole), checked letter by letter. So the cost grows with the lines times the keys'
// length plus the pairs found; no line is ever compared with every other. The pairs are handed out
// as they are found: the memory grows with the list and its neighbourhoods, never with the pairs.
#ifndef DURORUDI_FINDER_WIDE_SEARCH_H_
#define DURORUDI_FINDER_WIDE_SEARCH_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "finder/duplicate_search.h"
#include "finder/parallel.h"
#include "finder/pasted_lines.h"
#include "finder/table_memory.h"
#include "finder/wide_key.h"

namespace durorudi {

/// Receives the pairs of a wider search: two line indexes, the first smaller, and whether only the
/// wider search finds the pair. Answers whether the search should go on.
using WidePairSink = std::function<bool(std::size_t first, std::size_t second, bool wide_only)>;

class WideSearch {
 public:
  /// Groups the lines of `lines`, which must outlive the search, split into `parts` parts run side
  /// by side (by default, as many as the list and the processor make worthwhile). Throws
  /// std::length_error for more lines than 32 bits count.
  explicit WideSearch(const PastedLines& lines, std::size_t parts = kAutoParts);

  /// The number of pairs, counted up to `cap`: a count above it is some number above it.
  std::uint64_t CountPairs(std::uint64_t cap = std::numeric_limits<std::uint64_t>::max()) const;

  /// Hands every pair to `on_pair`, each once, ordered by the first line, then by the second, as
  /// the duplicate search does. Returns false when `on_pair` stopped.
  bool ForEachPair(const WidePairSink& on_pair) const;

 private:
  using Row = std::uint32_t;
  using Rows = std::vector<Row, TableAllocator<Row>>;
  static constexpr Row kNone = std::numeric_limits<Row>::max();
  // The most groups that meet in one entry whose meetings are checked and kept at once: at most 15
  // per entry, so the memory still grows with the neighbourhoods. More make a crowd, checked as the
  // pairs are handed out. Realistic lists have many meetings of three groups or more, nearly all
  // small: checking those again for every pair's line took a third more time.
  static constexpr std::size_t kLargestMeeting = 16;
  // Marks a crowd's member whose first names slip, not its surname.
  static constexpr Row kFieldBit = Row{1} << 31;

  // The distinct keys of one field, numbered as first found, one after the other in one string.
  class Keys {
   public:
    Keys();
    /// The part of the hash of `key` that places it.
    static Row TagOf(std::string_view key);
    /// The number of `key`, whose tag is `tag`, given it if it has none yet.
    Row Find(std::string_view key, Row tag);
    Row Find(std::string_view key) { return Find(key, TagOf(key)); }
    /// Asks the processor for the slot where a key of tag `tag` is looked for first.
    void PrefetchSlot(Row tag) const { Prefetch(&slots_[tag & mask_]); }
    std::string_view operator[](Row id) const {
      return std::string_view(text_).substr(ends_[id], ends_[id + 1] - ends_[id]);
    }
    /// Asks the processor for where key `id` is kept, then for the key itself.
    void PrefetchPlace(Row id) const { Prefetch(&ends_[id]); }
    void PrefetchLetters(Row id) const { Prefetch(text_.data() + ends_[id]); }
    /// The letters of key `id`, up to one more than a key that may slip.
    std::size_t letters(Row id) const { return letters_[id]; }
    std::size_t size() const { return ends_.size() - 1; }
    /// Frees the table that finds the keys, leaving them and their numbers.
    void ForgetTable();

   private:
    struct Slot {
      Row id;   // kNone marks an empty slot
      Row tag;  // the upper half of the key's hash
    };
    void Grow();
    std::string text_;
    std::vector<std::uint32_t> ends_ = {0};  // four bytes a key: the search's memory is the list's
    std::vector<std::uint8_t> letters_;
    std::vector<Slot> slots_;  // at most half full
    std::size_t mask_;
  };

  // A piece of the comparison of one field's neighbourhoods for a thread: the blocks of
  // Plan::blocks from `begin` to `end`, or of one block the entries whose hash starts with `part`
  // (`part_bits` bits).
  struct Work {
    Row begin;
    Row end;
    Row part;
    int part_bits;
  };
  // The blocks of one field with two names or more that may slip, and the pieces they are compared
  // in.
  struct Plan {
    std::vector<Row> blocks;
    std::vector<Work> work;
  };
  // Pairs of groups one slip apart, in pieces of 2 MiB: grown as one vector, it was copied at each
  // doubling, and both copies were the search's peak of memory. A piece of this size is a mapping
  // of its own, given back to the system when freed.
  class Meetings {
   public:
    void Add(Row x, Row y) {
      if (pieces_.empty() || pieces_.back().size() == kPiece) {
        pieces_.emplace_back();
        // The first piece grows as a vector does, so that a small list keeps its memory small.
        if (pieces_.size() > 1) pieces_.back().reserve(kPiece);
      }
      pieces_.back().emplace_back(x, y);
    }
    template <class Visit>
    void ForEach(Visit&& visit) const {
      for (const Piece& piece : pieces_) {
        for (const auto& [x, y] : piece) visit(x, y);
      }
    }

   private:
    static constexpr std::size_t kPiece = (std::size_t{2} << 20) / sizeof(std::pair<Row, Row>);
    using Piece = std::vector<std::pair<Row, Row>, TableAllocator<std::pair<Row, Row>>>;
    std::vector<Piece> pieces_;
  };
  // A thread's memory for comparing blocks, reused from one to the next: the block's groups whose
  // keys may slip and a copy of their keys (key_ends[k] to key_ends[k + 1] in keys), and the
  // entries of their neighbourhoods, each the upper half of its hash above the group's place in
  // `groups`.
  struct BlockScratch {
    std::vector<Row> groups;
    std::string keys;
    std::vector<Row> key_ends;
    std::vector<std::uint64_t> entries;
    std::vector<std::uint64_t> seen, again;  // bitmaps of the hashes seen once, and again
    std::vector<std::uint64_t> sorted;       // the entries met, as they are sorted
    std::vector<Row> next;
    std::array<std::u32string, kLargestMeeting> points;  // the keys of a meeting's groups
  };

  void GroupRows(Rows& surname_of_row, Rows& first_names_of_row);
  void FindSlips(std::size_t threads);
  /// Finds the groups one slip apart in `field` (0 the surname, 1 the first names), on `threads`
  /// threads, each with its own meetings and crowds.
  void CompareField(std::uint32_t field, std::size_t threads, std::vector<Meetings>& thread_near,
                    std::vector<Rows>& thread_crowd_sizes, std::vector<Rows>& thread_crowd_members);
  /// The threads' crowds into crowd_start_ and crowd_members_, with their groups and keys.
  void GatherCrowds(std::vector<Rows>& thread_crowd_sizes, std::vector<Rows>& thread_crowd_members);
  /// The threads' meetings into near_start_ and near_, each group's neighbours once, ascending.
  void LayOutMeetings(std::vector<Meetings>& thread_near);
  Plan PlanBlocks(std::uint32_t field, const Rows& block_start, const Rows& order) const;
  void CompareBlocks(std::uint32_t field, const Work& work, const std::vector<Row>& blocks,
                     const Rows& block_start, const Rows& order, const Rows& mine,
                     BlockScratch& scratch, Meetings& near, Rows& crowd_sizes,
                     Rows& crowd_members) const;
  /// Copies the keys of `field` of the groups from `begin` to `end` that may slip into `scratch`,
  /// with the entries of their neighbourhoods that `work` takes.
  void GatherBlock(std::uint32_t field, const Work& work, const Row* begin, const Row* end,
                   const Rows& mine, BlockScratch& scratch) const;
  /// Keeps the entries of `scratch` whose hash is another's too, sorted.
  static void KeepMeetings(BlockScratch& scratch);
  /// Checks the groups of the entries from `first` to `last`, of one hash: the pairs one slip
  /// apart to `near`, or all of them as a crowd.
  static void Meet(std::uint32_t field, std::vector<std::uint64_t>::iterator first,
                   std::vector<std::uint64_t>::iterator last, BlockScratch& scratch, Meetings& near,
                   Rows& crowd_sizes, Rows& crowd_members);
  /// The place in crowd_groups_ of `group`, which is in a crowd.
  Row CrowdKeyOf(Row group) const;
  /// The key of `field` (0 the surname, 1 the first names) of the crowd_groups_[index].
  std::u32string_view CrowdKey(Row index, Row field) const;

  DuplicateSearch standard_;  // pairs by the name keys
  // The distinct wider keys of the surnames and of the first names, and each group's.
  std::array<Keys, 2> keys_;
  Rows group_surname_;
  Rows group_first_names_;
  // The rows of each group of equal wider keys, ascending, one group after the other:
  // group_start_[g] to group_start_[g + 1] in group_rows_.
  Rows group_of_row_;  // each row's group, or kNone when it takes part in no pair
  Rows group_start_;
  Rows group_rows_;
  // The groups of wider keys one slip apart from each wider group, found where few groups share an
  // entry of their deletion neighbourhoods: near_start_[g] to near_start_[g + 1] in near_.
  Rows near_start_;
  Rows near_;
  // Where many groups share an entry (a crowd), their meetings are as many as the square of their
  // number: a list whose lines all differ in one letter at one place has as many as its pairs. So
  // a crowd keeps its members only, with kFieldBit for the first names, and its meetings are
  // checked as the pairs are handed out: crowd c is crowd_start_[c] to crowd_start_[c + 1] in
  // crowd_members_; the crowds of group g are group_crowd_start_[g] to group_crowd_start_[g + 1]
  // in group_crowds_ (both empty when there is no crowd).
  Rows crowd_start_;
  Rows crowd_members_;
  Rows group_crowd_start_;
  Rows group_crowds_;
  // The keys of every group in a crowd, as code points, ascending in crowd_groups_: the surname
  // key of the i-th from crowd_key_ends_[2i] to crowd_key_ends_[2i + 1] in crowd_key_points_, its
  // first names' key next; and the place in crowd_groups_ of each of crowd_members_.
  Rows crowd_groups_;
  std::u32string crowd_key_points_;
  std::vector<std::size_t> crowd_key_ends_;
  Rows crowd_member_keys_;
};

}  // namespace durorudi

#endif  // DURORUDI_FINDER_WIDE_SEARCH_H_
