#include "ui/report_pairs.h"

#include <QLatin1StringView>
#include <algorithm>
#include <bit>
#include <string>

#include "finder/encoding.h"

namespace {

constexpr durorudi::ListEncoding kNativeUtf16 = std::endian::native == std::endian::little
                                                    ? durorudi::ListEncoding::kUtf16Le
                                                    : durorudi::ListEncoding::kUtf16Be;

// Appends a line in UTF-8 to `text`: most lines are ASCII, taken as they are; the others go
// through the finder's own conversion, the one a paste went through, so that a lone surrogate
// comes back.
void AppendLine(std::string_view line, QString& text, std::string& scratch) {
  if (std::all_of(line.begin(), line.end(), [](char byte) { return (byte & 0x80) == 0; })) {
    text.append(QLatin1StringView(line.data(), static_cast<qsizetype>(line.size())));
    return;
  }
  scratch.clear();
  durorudi::AppendUtf16(line, kNativeUtf16, scratch);
  text.append(reinterpret_cast<const QChar*>(scratch.data()),
              static_cast<qsizetype>(scratch.size() / sizeof(char16_t)));
}

}  // namespace

void AppendPastedLine(std::string_view line, QString& text) {
  std::string scratch;
  AppendLine(line, text, scratch);
}

void ReportPairs::Add(std::string_view first, std::string_view second, bool wide_only) {
  std::string scratch;
  Place place{};
  place.wide_only = wide_only;
  place.first = lines_.size();
  AppendLine(first, lines_, scratch);
  lines_.append(u'\n');
  place.second = lines_.size();
  AppendLine(second, lines_, scratch);
  place.end = lines_.size();
  lines_.append(QLatin1StringView("\n\n"));
  places_.push_back(place);
}

QString ReportPairs::Text(const std::function<bool(std::size_t pair)>& shown) const {
  // The last pair's empty line is the box's last, which no LF ends.
  if (!shown) return lines_.isEmpty() ? QString() : lines_.chopped(1);
  QString text;
  for (std::size_t pair = 0; pair < places_.size(); ++pair) {
    if (!shown(pair)) continue;
    const qsizetype start = places_[pair].first;
    text.append(QStringView(lines_).sliced(start, places_[pair].end + 2 - start));
  }
  if (!text.isEmpty()) text.chop(1);
  return text;
}
