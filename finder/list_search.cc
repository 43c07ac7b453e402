#include "finder/list_search.h"

#include <vector>

#include "finder/name_key.h"
#include "finder/wide_key.h"

namespace durorudi {

namespace {

bool IsAsciiAlphanumeric(char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

char AsciiUpper(char byte) { return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte; }

// Whether a key that starts as `field` starts may be `key`: a field that starts with an ASCII
// letter or digit starts its key with it (upper-cased in the wider key). Most lines can be passed
// over so, without keying them.
bool MayStartKey(std::string_view field, std::string_view key, bool upper) {
  if (key.empty()) return false;
  if (field.empty() || !IsAsciiAlphanumeric(field.front())) return true;
  return (upper ? AsciiUpper(field.front()) : field.front()) == key.front();
}

}  // namespace

ListSearch::ListSearch(std::string_view bytes, SearchKind kind, std::size_t parts)
    : ListSearch(bytes, DetectListEncoding(bytes), true, kind, parts) {}

ListSearch::ListSearch(std::string_view bytes, ListEncoding encoding, SearchKind kind,
                       std::size_t parts)
    : ListSearch(bytes, encoding, false, kind, parts) {}

ListSearch::ListSearch(std::string_view bytes, ListEncoding encoding, bool marked, SearchKind kind,
                       std::size_t parts)
    : kind_(kind),
      encoding_(encoding),
      // Searched as they are where they are UTF-8 throughout, which copying would only slow;
      // converted otherwise, while the report keeps repeating the lines as they were given.
      converted_(
          encoding != ListEncoding::kBytes
              ? Utf16ToUtf8(marked ? bytes.substr(ByteOrderMark(encoding).size()) : bytes, encoding)
          : IsValidUtf8(bytes, parts) ? std::string()
                                      : LinesToUtf8(bytes)),
      lines_(encoding == ListEncoding::kBytes && converted_.empty() ? bytes
                                                                    : std::string_view(converted_),
             parts) {
  if (encoding == ListEncoding::kBytes && !converted_.empty()) given_.emplace(bytes, parts);
  if (kind == SearchKind::kWide) {
    wide_.emplace(lines_, parts);
  } else {
    standard_.emplace(lines_, parts);
  }
}

std::uint64_t ListSearch::CountPairs(std::uint64_t cap) const {
  return standard_ ? standard_->pair_count() : wide_->CountPairs(cap);
}

bool ListSearch::ForEachPair(const WidePairSink& on_pair) const {
  if (wide_) return wide_->ForEachPair(on_pair);
  return standard_->ForEachPair(
      [&](std::size_t first, std::size_t second) { return on_pair(first, second, false); });
}

std::optional<std::uint64_t> ListSearch::StandardReportSize() const {
  if (!standard_) return std::nullopt;
  // Each line of a group of n lines stands in n - 1 pairs, each with its CR LF; each pair ends with
  // an empty line.
  const PastedLines& given = given_lines();
  std::vector<bool> follows(lines_.size());  // a later line of its group
  for (std::size_t row = 1; row < lines_.size(); ++row) {
    if (const std::size_t next = standard_->NextMatch(row)) follows[next] = true;
  }
  std::uint64_t bytes = 0;
  for (std::size_t row = 1; row < lines_.size(); ++row) {
    if (follows[row] || standard_->NextMatch(row) == 0) continue;
    std::uint64_t n = 0, line_bytes = 0;
    for (std::size_t member = row; member != 0; member = standard_->NextMatch(member)) {
      ++n;
      line_bytes += given[member].size() + 2;
    }
    bytes += line_bytes * (n - 1);
  }
  return bytes + 2 * standard_->pair_count();
}

bool ListSearch::HeaderMeetsAGuardian() const {
  if (lines_.size() < 2) return false;
  const std::string_view header = lines_[0];
  const NameFields fields = ReadNameFields(header);
  if (header.find('\t') == std::string_view::npos || fields.Surname.empty() ||
      fields.FirstNames.empty()) {
    return false;
  }
  const bool wide = kind_ == SearchKind::kWide;
  const NameRow keys = KeyedRow(header);
  const WideRow wide_keys = wide ? WideKeyedRow(header) : WideRow{};
  WideRow wide_row;
  for (std::size_t row = 1; row < lines_.size(); ++row) {
    const std::string_view line = lines_[row];
    if (MayStartKey(line, keys.Surname, false) && KeyedRow(line) == keys) return true;
    if (!wide) continue;
    // The wider search pairs lines one of whose fields has the same key: one of the two must
    // start alike.
    const NameFields row_fields = ReadNameFields(line);
    if (!MayStartKey(row_fields.Surname, wide_keys.Surname, true) &&
        !MayStartKey(row_fields.FirstNames, wide_keys.FirstNames, true)) {
      continue;
    }
    WideKeyedRowInto(line, wide_row);
    if (WideKeysMeet(wide_keys, wide_row)) return true;
  }
  return false;
}

}  // namespace durorudi
