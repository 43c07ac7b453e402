#include "finder/report.h"

#include <algorithm>
#include <string_view>

namespace durorudi {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

void ReportPair(const PastedLines& lines, std::size_t first, std::size_t second,
                std::string& report) {
  report.append(lines[first]).append(kLineBreak);
  report.append(lines[second]).append(kLineBreak);
  report.append(kLineBreak);
}

void ReportPairs(const PastedLines& lines, std::span<const RowPair> pairs, std::string& report) {
  // The lines of a large list are long gone from the cache when their pairs are reported, and
  // reading them one after the other was four fifths of the report's time. Their sizes, read all
  // together first, bring them in side by side.
  std::size_t size = report.size();
  for (const RowPair& pair : pairs) {
    size += lines[pair.first].size() + lines[pair.second].size() + 3 * kLineBreak.size();
  }
  // Grown as a string grows by appending, not to the exact size, which would copy it every time.
  if (size > report.capacity()) report.reserve(std::max(size, 2 * report.capacity()));
  for (const RowPair& pair : pairs) ReportPair(lines, pair.first, pair.second, report);
}

}  // namespace durorudi
