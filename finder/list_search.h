// A pasted list, read and searched: the one way in for whatever searches a list (the command line,
// the window, the fuzzers). It takes the list's bytes as they come and the kind of search, reads
// them in their character set (see `encoding.h`: UTF-16 behind its byte-order mark or as the
// caller says, else each line UTF-8 where it is valid and Windows-1252 where it is not), and hands
// out the pairs of the standard search or of the wider one.
#ifndef DURORUDI_FINDER_LIST_SEARCH_H_
#define DURORUDI_FINDER_LIST_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finder/contact_search.h"
#include "finder/duplicate_search.h"
#include "finder/encoding.h"
#include "finder/evidence.h"
#include "finder/name_shapes.h"
#include "finder/parallel.h"
#include "finder/pasted_lines.h"
#include "finder/wide_search.h"

namespace durorudi {

/// Which search: the standard one, or the wider one, which adds the pairs that only slips keep
/// apart.
enum class SearchKind { kStandard, kWide };

/// Whether the list's other columns are read too: to weigh each pair (`evidence()`), and, in the
/// wider search, to add the pairs whose names do not meet but whose lines share a personal contact.
enum class Weighing { kNamesOnly, kWithEvidence };

/// Receives the pairs of a search: two line indexes, the first smaller, and how the pair was found.
/// Answers whether the search should go on.
using FoundPairSink = std::function<bool(std::size_t first, std::size_t second, FoundBy found_by)>;

class ListSearch {
 public:
  /// Reads `bytes` as a file or a pipe holds a list, its character set told by its byte-order mark,
  /// and searches it by `kind`, in `parts` parts run side by side (by default, as many as the list
  /// and the processor make worthwhile). `bytes` must outlive the search.
  ListSearch(std::string_view bytes, SearchKind kind, std::size_t parts = kAutoParts);

  /// Reads `bytes` in `encoding`, with no byte-order mark (the UTF-16 units a clipboard holds text
  /// in, say), and searches it by `kind`.
  ListSearch(std::string_view bytes, ListEncoding encoding, SearchKind kind,
             std::size_t parts = kAutoParts);

  /// As above, the list's other columns read as `weighing` says.
  ListSearch(std::string_view bytes, SearchKind kind, Weighing weighing,
             std::size_t parts = kAutoParts);
  ListSearch(std::string_view bytes, ListEncoding encoding, SearchKind kind, Weighing weighing,
             std::size_t parts = kAutoParts);

  // The lines are views into the search's own text.
  ListSearch(const ListSearch&) = delete;
  ListSearch& operator=(const ListSearch&) = delete;

  SearchKind kind() const { return kind_; }

  /// The character set the list was read in, which its report is written back in.
  ListEncoding encoding() const { return encoding_; }

  /// The lines as searched, in UTF-8 (a lone surrogate of UTF-16 in its three-byte form).
  const PastedLines& lines() const { return lines_; }

  /// The lines as a report repeats them: the list's own bytes where it was read line by line (a
  /// Windows-1252 line stays Windows-1252), the lines searched where it was UTF-16 (its report is
  /// UTF-16 again, from them).
  const PastedLines& given_lines() const { return given_ ? *given_ : lines_; }

  /// The number of pairs, counted up to `cap`: a count above it is some number above it. The
  /// standard search knows its count at once; the wider one finds its pairs to count them.
  std::uint64_t CountPairs(std::uint64_t cap = std::numeric_limits<std::uint64_t>::max()) const;

  /// Hands every pair to `on_pair`, by the first line then the second, with whether only the wider
  /// search finds it. Returns false when `on_pair` stopped.
  bool ForEachPair(const WidePairSink& on_pair) const;

  /// Hands every pair to `on_pair`, by the first line then the second, with how it was found.
  /// Returns false when `on_pair` stopped.
  bool ForEachFoundPair(const FoundPairSink& on_pair) const;

  /// Receives a pair with how it was found and what its other columns say.
  using WeighedPairSink = std::function<bool(std::size_t first, std::size_t second,
                                             FoundBy found_by, const PairEvidence& evidence)>;

  /// Hands every pair to `on_pair` as ForEachFoundPair does, weighed (a pair with no sign and
  /// `kUnsure` where the search was not asked to weigh them), always on the calling thread. The
  /// standard search's paired lines are read on the processor's other cores while its pairs are
  /// handed out, each pair weighed once its lines are read; the wider search's pairs are read and
  /// weighed a batch at a time on every core. Returns false when `on_pair` stopped.
  bool ForEachWeighedPair(const WeighedPairSink& on_pair) const;

  /// What the other columns say of the pairs; none unless the search was asked to weigh them.
  const ListEvidence* evidence() const { return evidence_ ? &*evidence_ : nullptr; }

  /// The contacts the wider search with evidence set aside as carried by too many lines to be one
  /// person's.
  std::size_t shared_contacts() const { return contacts_ ? contacts_->shared_contacts() : 0; }

  /// The bytes of the whole report of the standard search, every pair's two lines as given and
  /// their line breaks, worked out from its groups without writing a pair; nothing for the wider
  /// search, whose pairs are only known by finding them.
  std::optional<std::uint64_t> StandardReportSize() const;

  /// Whether the first line, which is always taken for the header, reads as a guardian that meets
  /// another guardian by the rules of this search: the list was most likely copied without its
  /// header line, and that guardian was searched with no other.
  bool HeaderMeetsAGuardian() const;

 private:
  ListSearch(std::string_view bytes, ListEncoding encoding, bool marked, SearchKind kind,
             Weighing weighing, std::size_t parts);

  SearchKind kind_;
  ListEncoding encoding_;
  std::string converted_;  // the list in UTF-8, where it was not that already
  PastedLines lines_;
  std::optional<PastedLines> given_;  // where the report repeats other bytes than those searched
  std::optional<DuplicateSearch> standard_;
  std::optional<WideSearch> wide_;
  std::optional<ContactSearch> contacts_;
  std::optional<ShapeSearch> shapes_;
  std::vector<FoundPair> beyond_keys_;  // the pairs of contacts_ and shapes_, in their order
  std::optional<ListEvidence> evidence_;
  std::size_t parts_;
};

}  // namespace durorudi

#endif  // DURORUDI_FINDER_LIST_SEARCH_H_
