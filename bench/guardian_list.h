// Generated guardians lists of a realistic shape, for benchmarks: French surnames and compound
// first names, address columns, about 8% of the guardians entered a second time with a typing slip,
// and the whole sorted on surname then first names as Vadrino copies it.
#ifndef DURORUDI_BENCH_GUARDIAN_LIST_H_
#define DURORUDI_BENCH_GUARDIAN_LIST_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace durorudi::bench {

/// A list of a header line and `rows` guardian lines, CR LF after each; the same for the same
/// `rows`.
std::string GuardianList(std::size_t rows);

/// A list of the same shape whose names are drawn with a register's frequencies from 200,000
/// surnames and 1,000 first names, most of them invented, and whose second entries hold a slip of
/// either list's kinds or a typing slip: far fewer names one letter apart than in `GuardianList`,
/// whose surnames are built from a few syllables.
std::string VariedGuardianList(std::size_t rows);

/// A crafted list of a header line and `rows` guardians (at most 63,712) whose surnames differ in
/// their first letter alone, each a different CJK ideograph, the other letters and the first names
/// the same: every two lines are one slip apart, so the wider search finds rows(rows - 1)/2 pairs
/// through one entry of their deletion neighbourhoods.
std::string OneSlipApartList(std::size_t rows);

/// The common French surnames the lists start from, in UTF-8.
std::span<const std::string_view> FrenchSurnames();

/// The French first names the lists pick from, in UTF-8.
std::span<const std::string_view> FrenchFirstNames();

}  // namespace durorudi::bench

#endif  // DURORUDI_BENCH_GUARDIAN_LIST_H_
