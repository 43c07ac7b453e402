// Pairs the names miss: one person entered again under another surname (a mother under her birth
// name and her married name), with her names swapped, an initial, both names in one cell, no first
// names or a slip in each name, whose lines share a personal contact; or with a slip the name keys
// do not forgive, whose lines share a street address.
//
// Lines are grouped by each mobile, each e-mail and the address they carry; within a group of a
// few lines, two whose names point to one person in some shape (`RelateNames`) and whose names the
// wider search does not pair are a pair, unless one is a woman and the other a man
// (`AWomanAndAMan`). An address, a household's, pairs only names one slip apart. An e-mail the list
// shows under two people's names is a household's, not a person's, and pairs nothing. A contact
// carried by more lines than kSharedContact (a school's e-mail, a placeholder number) is set aside
// and counted, unless all its lines' names are one person's: pairing its lines two by two would
// cost the square of their number and tell nothing. So the cost grows with the lines and their
// contacts.
#ifndef DURORUDI_FINDER_CONTACT_SEARCH_H_
#define DURORUDI_FINDER_CONTACT_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "finder/columns.h"
#include "finder/name_shapes.h"
#include "finder/parallel.h"
#include "finder/pasted_lines.h"

namespace durorudi {

/// The most lines a contact of one person is carried by: one person's entries, a few times over.
inline constexpr std::size_t kSharedContact = kFewLines;

/// The most lines a contact is looked at on whose names all point to one person, a guardian
/// entered again and again: the contact is then that person's, not a shared one.
inline constexpr std::size_t kOnePersonLines = 16;

/// A pair found by a contact or an address, its first line smaller.
struct FoundPair {
  std::uint32_t first, second;
  FoundBy found_by;
  auto operator<=>(const FoundPair&) const = default;
};

class ContactSearch {
 public:
  /// Finds the pairs of `lines`, whose columns are `columns`, in `parts` parts side by side.
  ContactSearch(const PastedLines& lines, const ListColumns& columns,
                std::size_t parts = kAutoParts);

  /// The pairs found by contact or address alone, by the first line then the second.
  const std::vector<FoundPair>& pairs() const { return pairs_; }

  /// The contacts set aside as shared: carried by more than kSharedContact lines.
  std::size_t shared_contacts() const { return shared_; }

 private:
  std::vector<FoundPair> pairs_;
  std::size_t shared_ = 0;
};

}  // namespace durorudi

#endif  // DURORUDI_FINDER_CONTACT_SEARCH_H_
