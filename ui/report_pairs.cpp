#include "ui/report_pairs.h"

#include <string>

#include "finder/encoding.h"
#include "ui/report_shape.h"

namespace {

// Appends a line in UTF-8 to `text` in UTF-16, and returns its characters: by the finder's own
// reading of a paste's three-byte forms, so that a lone surrogate comes back as the unit it was.
// Written in place, never more units than bytes.
std::size_t AppendLine(std::string_view line, QString& text) {
  const qsizetype start = text.size();
  text.resize(start + static_cast<qsizetype>(line.size()));
  char16_t* const begin = reinterpret_cast<char16_t*>(text.data()) + start;
  char16_t* out = begin;
  std::size_t characters = 0;
  for (std::size_t pos = 0; pos < line.size(); ++characters) {
    const auto lead = static_cast<unsigned char>(line[pos]);
    if (lead < 0x80) {
      *out++ = lead;
      ++pos;
    } else if (lead == 0xED && line.size() - pos >= 3 &&
               static_cast<unsigned char>(line[pos + 1]) >= 0xA0) {
      *out++ =
          static_cast<char16_t>(0xD000 | ((line[pos + 1] & 0x3F) << 6) | (line[pos + 2] & 0x3F));
      pos += 3;
    } else {
      const char32_t c = durorudi::NextChar(line, pos);
      if (c >= 0x10000) {
        *out++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        *out++ = static_cast<char16_t>(c);
      }
    }
  }
  text.truncate(start + (out - begin));
  return characters;
}

}  // namespace

void AppendPastedLine(std::string_view line, QString& text) { AppendLine(line, text); }

std::pair<std::size_t, std::size_t> ReportPairs::Add(std::string_view first,
                                                     std::string_view second, bool wide_only,
                                                     std::size_t first_row,
                                                     std::size_t second_row) {
  Place place{};
  place.wide_only = wide_only;
  // A pasted list has fewer lines than 2^32: the window takes at most 2^31 characters.
  place.first_row = static_cast<std::uint32_t>(first_row);
  place.second_row = static_cast<std::uint32_t>(second_row);
  // The text is the box's as it stands.
  StartPair(lines_);
  place.first = lines_.size();
  const std::size_t first_characters = AppendLine(first, lines_);
  EndLine(lines_);
  place.second = lines_.size();
  const std::size_t second_characters = AppendLine(second, lines_);
  place.end = lines_.size();
  EndLine(lines_);
  places_.push_back(place);
  return {first_characters, second_characters};
}

QString ReportPairs::Text(const std::function<bool(std::size_t pair)>& shown,
                          const std::vector<std::size_t>* order) const {
  if (!shown && order == nullptr) return lines_;
  QString text;
  for (std::size_t k = 0; k < places_.size(); ++k) {
    const std::size_t pair = order != nullptr ? (*order)[k] : k;
    if (shown && !shown(pair)) continue;
    StartPair(text);
    const qsizetype start = places_[pair].first;
    text.append(QStringView(lines_).sliced(start, places_[pair].end + 1 - start));
  }
  return text;
}
