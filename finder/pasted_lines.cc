#include "finder/pasted_lines.h"

#include <algorithm>
#include <cstring>

namespace durorudi {
namespace {

constexpr char kTab = '\t';
constexpr char kQuote = '"';

// The text from `from` up to, not including, the next `stop`, or to the end of the line.
std::string_view FieldUpTo(std::string_view line, std::size_t from, char stop) {
  if (from >= line.size()) return {};
  return line.substr(from, line.find(stop, from) - from);
}

}  // namespace

PastedLines::PastedLines(std::string_view text) : text_(text) {
  const std::size_t size = text.size();
  const auto find = [&](char byte, std::size_t from) {
    if (from >= size) return size;
    const void* hit = std::memchr(text.data() + from, byte, size - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : size;
  };
  // The next LF and the next CR are each searched for again only once passed: a text with breaks of
  // one kind is then read once, not once per line.
  std::size_t next_lf = find('\n', 0);
  std::size_t next_cr = find('\r', 0);
  std::size_t pos = 0;
  while (pos < size) {
    starts_.push_back(pos);
    if (next_lf < pos) next_lf = find('\n', pos);
    if (next_cr < pos) next_cr = find('\r', pos);
    const std::size_t end = std::min(next_lf, next_cr);
    if (end == size) break;
    const bool crlf = text[end] == '\r' && end + 1 < size && text[end + 1] == '\n';
    pos = end + (crlf ? 2 : 1);
  }
}

NameFields ReadNameFields(std::string_view line) {
  const bool quoted = !line.empty() && line[0] == kQuote;
  const std::string_view surname = quoted ? FieldUpTo(line, 1, kQuote) : FieldUpTo(line, 0, kTab);
  // Past the closing quote or TAB: exactly one character, whatever follows it.
  std::size_t p = (quoted ? 1 : 0) + surname.size() + 1;
  while (p < line.size() && line[p] == kTab) ++p;
  while (p < line.size() && line[p] == ' ') ++p;
  const bool first_quoted = p < line.size() && line[p] == kQuote;
  const std::string_view first_names =
      first_quoted ? FieldUpTo(line, p + 1, kQuote) : FieldUpTo(line, p, kTab);
  return NameFields{surname, first_names};
}

}  // namespace durorudi
