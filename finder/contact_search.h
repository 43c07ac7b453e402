// Pairs the names miss: one person entered under two surnames (a mother under her birth name and
// her married name) whose lines share a personal contact.
//
// Lines are grouped by each mobile and each e-mail they carry; within a group of a few lines, two
// whose first names meet (by the name key, the wider key, or one slip) and whose names the wider
// search does not pair are a pair found by contact, unless one is a woman and the other a man (by
// civility, relationship, or a first name and its feminine: Michel and Michelle). An e-mail the
// list shows under two different first names is a household's, not a person's, and pairs nothing. A
// contact carried by more lines than kSharedContact (a school's address, a placeholder number) is
// set aside and counted: pairing its lines two by two would cost the square of their number and
// tell nothing. So the cost grows with the lines and their contacts.
#ifndef DURORUDI_FINDER_CONTACT_SEARCH_H_
#define DURORUDI_FINDER_CONTACT_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "finder/columns.h"
#include "finder/parallel.h"
#include "finder/pasted_lines.h"

namespace durorudi {

/// The most lines a contact of one person is carried by: one person's entries, a few times over.
inline constexpr std::size_t kSharedContact = 4;

class ContactSearch {
 public:
  /// Finds the pairs of `lines`, whose columns are `columns`, in `parts` parts side by side.
  ContactSearch(const PastedLines& lines, const ListColumns& columns,
                std::size_t parts = kAutoParts);

  /// The pairs found by contact alone, by the first line then the second, each first smaller.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs() const { return pairs_; }

  /// The contacts set aside as shared: carried by more than kSharedContact lines.
  std::size_t shared_contacts() const { return shared_; }

 private:
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
  std::size_t shared_ = 0;
};

}  // namespace durorudi

#endif  // DURORUDI_FINDER_CONTACT_SEARCH_H_
