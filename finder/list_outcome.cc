/*
 * Classifies a pasted text by trying the strongest sign first: one TAB line with both names makes
 * it a list, and only failing that are column separators tried.
 */
#include "finder/list_outcome.h"

namespace durorudi {

bool LooksLikeList(const PastedLines& lines) {
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::string_view line = lines[row];
    if (line.find('\t') == std::string_view::npos) continue;
    const NameFields fields = ReadNameFields(line);
    if (!fields.Surname.empty() && !fields.FirstNames.empty()) return true;
  }
  return false;
}

char SeparatorOfColumns(const PastedLines& lines) {
  constexpr std::size_t kLinesLookedAt = 100;
  // The order decides when both qualify: lines like "a;1,5" give ';'.
  for (const char separator : {';', ','}) {
    if (lines.size() < 2 || lines[0].find(separator) == std::string_view::npos) continue;
    std::size_t looked_at = 0, holding = 0;
    for (std::size_t row = 0; row < lines.size() && looked_at < kLinesLookedAt; ++row) {
      if (lines[row].empty()) continue;
      ++looked_at;
      holding += lines[row].find(separator) != std::string_view::npos;
    }
    // At least nine in ten non-empty lines must hold it: 9 of 10 passes (90 >= 90), 3 of 4 does
    // not (30 < 36).
    if (looked_at >= 2 && holding * 10 >= looked_at * 9) return separator;
  }
  return 0;
}

ListOutcome OutcomeOfLines(const PastedLines& lines, std::size_t bytes) {
  ListOutcome outcome;
  // Counted before any return, so a text that is no list carries its count too; row 0 is skipped
  // as the header.
  for (std::size_t row = 1; row < lines.size(); ++row) outcome.guardians += !lines[row].empty();
  if (bytes == 0) return outcome;
  if (LooksLikeList(lines)) {
    outcome.kind = ListOutcome::Kind::kList;
    return outcome;
  }
  outcome.separator = SeparatorOfColumns(lines);
  outcome.kind =
      outcome.separator != 0 ? ListOutcome::Kind::kSeparatedColumns : ListOutcome::Kind::kNotAList;
  return outcome;
}

}  // namespace durorudi
