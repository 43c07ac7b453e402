// The wider key, for the opt-in wider search: the name key's steps on a name folded further, so
// that slips the name key keeps apart meet too. Every accented Latin letter and ligature of either
// case is folded to its plain letters (ÉTIENNE meets ETIENNE, Œ meets OE), case is ignored (Dupont
// meets DUPONT), typographic apostrophes and hyphens are read as the plain ones (N’DIAYE meets
// N'DIAYE), a hyphen inside a surname is read as a space (DA-SILVA meets DA SILVA), and a doubled
// letter at the end is one letter (SCHMITT meets SCHMIT). One typing slip is forgiven on top, by
// the wider search itself: `OneSlipApart`.
#ifndef DURORUDI_FINDER_WIDE_KEY_H_
#define DURORUDI_FINDER_WIDE_KEY_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace durorudi {

/// Which name field a key is for: a hyphen ends a first name's first word but joins a surname's.
enum class NameField { kSurname, kFirstNames };

/// The wider keys of one line, as `durorudi-find --keys --wide` shows them.
struct WideRow {
  std::string Surname;
  std::string FirstNames;
};

/// The wider keys of the name fields of the guardian line `line`.
WideRow WideKeyedRow(std::string_view line);

/// The wider keys of `line` into `row`, whose memory is reused.
void WideKeyedRowInto(std::string_view line, WideRow& row);

/// Appends the wider key of one name field, `text`, to `key`: in UTF-8, folded as above and
/// upper-cased, then cut after its first word, stripped of spaces, every run of one character
/// squashed to one, and the last character left out (a single character is its own key).
void AppendWideNameKey(std::string_view text, NameField field, std::string& key);

/// Keys shorter than this meet no other through a slip: four letters one slip apart are too often
/// two different names.
inline constexpr std::size_t kMinSlipKeyLength = 5;

/// Nor do keys longer than this, which are no names (a pasted paragraph, a line of a million
/// letters): their neighbourhoods would cost the search as many entries as they have letters.
inline constexpr std::size_t kMaxSlipKeyLength = 64;

/// Whether keys of `letters` letters may meet through a slip.
inline bool MaySlip(std::size_t letters) {
  return letters >= kMinSlipKeyLength && letters <= kMaxSlipKeyLength;
}

/// Whether the UTF-8 keys `a` and `b` differ by exactly one typing slip: one character replaced,
/// added or left out, or two neighbouring characters swapped. Counts characters, not bytes.
bool OneSlipApart(std::u32string_view a, std::u32string_view b);

/// Whether two lines whose wider keys are `a` and `b` are a pair of the wider search by its keys:
/// both keys equal, or one equal and the other one slip apart, both of a length to slip. A line
/// whose surname's key is empty meets none. (The wider search also pairs every pair of the
/// standard one.) The search finds such pairs without comparing lines two by two; this is its rule
/// for one pair.
bool WideKeysMeet(const WideRow& a, const WideRow& b);

/// Appends `text` (UTF-8) to `out` folded as the wider key folds it, and nothing more: accented
/// Latin letters and ligatures to their plain capitals, ASCII upper-cased, typographic apostrophes
/// and hyphens to the plain ones; every other character as it is.
void AppendFolded(std::string_view text, std::string& out);

/// Writes `text` folded as `AppendFolded` folds it at `out`, and returns the end of what it wrote.
/// `out` has room for three bytes for each of `text`'s: a malformed byte becomes U+FFFD, whose
/// UTF-8 is three bytes, and no character folds to more bytes than it has.
char* FoldInto(std::string_view text, char* out);

/// `text` (UTF-8) as code points.
std::u32string CodePoints(std::string_view text);

/// `text` (UTF-8) as code points into `points`, whose memory is reused.
void CodePointsInto(std::string_view text, std::u32string& points);

}  // namespace durorudi

#endif  // DURORUDI_FINDER_WIDE_KEY_H_
