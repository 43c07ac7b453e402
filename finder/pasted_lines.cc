#include "finder/pasted_lines.h"

#include <algorithm>
#include <cstring>

#include "finder/parallel.h"

namespace durorudi {
namespace {

constexpr char kTab = '\t';
constexpr char kQuote = '"';

// The text from `from` up to, not including, the next `stop`, or to the end of the line.
std::string_view FieldUpTo(std::string_view line, std::size_t from, char stop) {
  if (from >= line.size()) return {};
  return line.substr(from, line.find(stop, from) - from);
}

// The number of lines of `text`, guessed from its first 64 KiB with a margin, so that the index is
// allocated once instead of copied as it grows (the copies were 5% of a search of a million lines).
// Pages reserved beyond the last line are never touched.
std::size_t GuessLines(std::string_view text) {
  const std::string_view sample = text.substr(0, std::size_t{1} << 16);
  const auto breaks = static_cast<std::size_t>(std::count(sample.begin(), sample.end(), '\n'));
  const double guess = static_cast<double>(text.size()) / static_cast<double>(sample.size() + 1) *
                       static_cast<double>(breaks) * 1.25;
  return static_cast<std::size_t>(std::min(guess, static_cast<double>(text.size()))) + 16;
}

// The first line start at or after `from`: 0, or a position just past a line break.
std::size_t NextLineStart(std::string_view text, std::size_t from) {
  if (from == 0 || from >= text.size()) return std::min(from, text.size());
  const std::size_t found = std::min(text.find('\n', from - 1), text.find('\r', from - 1));
  if (found == std::string_view::npos) return text.size();
  const bool crlf = text[found] == '\r' && found + 1 < text.size() && text[found + 1] == '\n';
  return found + (crlf ? 2 : 1);
}

// Appends to `starts` where each line that starts in [from, to) starts; `from` is a line start.
template <class Starts>
void FindLineStarts(std::string_view text, std::size_t from, std::size_t to, Starts& starts) {
  const std::size_t size = text.size();
  const auto find = [&](char byte, std::size_t at) {
    if (at >= size) return size;
    const void* hit = std::memchr(text.data() + at, byte, size - at);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : size;
  };
  // The next LF and the next CR are each searched for again only once passed: a text with breaks of
  // one kind is then read once, not once per line.
  std::size_t next_lf = find('\n', from);
  std::size_t next_cr = find('\r', from);
  std::size_t pos = from;
  while (pos < to) {
    starts.push_back(pos);
    if (next_lf < pos) next_lf = find('\n', pos);
    if (next_cr < pos) next_cr = find('\r', pos);
    const std::size_t end = std::min(next_lf, next_cr);
    if (end == size) break;
    const bool crlf = text[end] == '\r' && end + 1 < size && text[end + 1] == '\n';
    pos = end + (crlf ? 2 : 1);
  }
}

}  // namespace

PastedLines::PastedLines(std::string_view text, std::size_t parts) : text_(text) {
  // Below a few megabytes a thread costs more than it saves.
  constexpr std::size_t kBytesPerPart = std::size_t{4} << 20;
  const std::size_t requested = parts;
  parts = PartsFor(text.size(), kBytesPerPart, requested);
  // A guess of more than a line per 16 bytes, which no guardians list has, is cut back and left to
  // grow; unless asked for parts, such a text (a clipboard of empty lines) is indexed on one
  // thread, since joining the parts' indexes would take twice the memory of the index.
  const std::size_t guess = GuessLines(text);
  const std::size_t most = text.size() / 16 + 16;
  if (parts == 1 || (requested == kAutoParts && guess > most)) {
    starts_.reserve(std::min(guess, most));
    FindLineStarts(text, 0, text.size(), starts_);
    return;
  }
  // Each part indexes the lines that start in one stretch of the text; the first part's go
  // straight into the index, reserved for them all, the others' are appended in order.
  starts_.reserve(guess);
  std::vector<std::size_t> bounds(parts + 1);
  for (std::size_t part = 0; part <= parts; ++part) {
    bounds[part] = NextLineStart(text, PartBegin(text.size(), parts, part));
  }
  std::vector<std::vector<std::size_t, TableAllocator<std::size_t>>> later(parts);
  RunParts(parts, [&](std::size_t part) {
    if (part == 0) {
      FindLineStarts(text, bounds[0], bounds[1], starts_);
    } else {
      later[part].reserve(GuessLines(text.substr(bounds[part], bounds[part + 1] - bounds[part])));
      FindLineStarts(text, bounds[part], bounds[part + 1], later[part]);
    }
  });
  for (const auto& starts : later) starts_.insert(starts_.end(), starts.begin(), starts.end());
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
