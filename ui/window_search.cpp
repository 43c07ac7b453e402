#include "ui/window_search.h"

#include <algorithm>
#include <bit>
#include <type_traits>

#include "finder/duplicate_search.h"
#include "finder/encoding.h"
#include "finder/name_key.h"
#include "finder/pasted_lines.h"
#include "finder/report.h"
#include "finder/wide_search.h"
#include "ui/status_text.h"

namespace {

// Characters, not bytes, of UTF-8 text: what the user sees counted.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

// What a search found, for the messages that refuse its report.
struct Found {
  std::uint64_t guardians;
  std::uint64_t pairs;
  bool more;  // more pairs than `pairs`: the wider search stopped counting there
  bool wide;
};

[[noreturn]] void Refuse(const Found& found, const QString& reason) {
  const QString message = QStringLiteral(
                              "La recherche%1 a trouv\u00e9 %2%3, mais %4. Le rapport n'est pas "
                              "affich\u00e9.")
                              .arg(found.wide ? QStringLiteral(" \u00e9largie") : QString(),
                                   found.more ? QStringLiteral("plus de ") : QString(),
                                   Counted(found.pairs, QStringLiteral("paire de doublons"),
                                           QStringLiteral("paires de doublons")),
                                   reason);
  throw ReportTooLarge(message.toStdString(), found.guardians, found.pairs, found.more);
}

// Hands every pair of `lines` to `on_pair(first, second, wide_only)`, by the wider search or not.
template <typename Search, typename Sink>
bool EachPair(const Search& search, Sink&& on_pair) {
  if constexpr (std::is_same_v<Search, durorudi::WideSearch>) {
    return search.ForEachPair(on_pair);
  } else {
    return search.ForEachPair(
        [&](std::size_t first, std::size_t second) { return on_pair(first, second, false); });
  }
}

// Whether `lines` look like a list copied from a table: some line with a name, a TAB, and a second
// name after it. Prose, a picture's file name or a lone word have none.
bool LooksLikeList(const durorudi::PastedLines& lines) {
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::string_view line = lines[row];
    if (line.find('\t') == std::string_view::npos) continue;
    const durorudi::NameFields fields = durorudi::ReadNameFields(line);
    if (!fields.Surname.empty() && !fields.FirstNames.empty()) return true;
  }
  return false;
}

// What separates the columns of a text that has no TAB where a CSV file's lines are separated: ';'
// (as French spreadsheets save it) or ',', when the first line and nearly all of the first lines
// hold it. A letter, with its commas on two lines of four, is no table.
QChar SeparatorOfColumns(const durorudi::PastedLines& lines) {
  constexpr std::size_t kLinesLookedAt = 100;
  for (const char separator : {';', ','}) {
    if (lines.size() < 2 || lines[0].find(separator) == std::string_view::npos) continue;
    std::size_t looked_at = 0, holding = 0;
    for (std::size_t row = 0; row < lines.size() && looked_at < kLinesLookedAt; ++row) {
      if (lines[row].empty()) continue;
      ++looked_at;
      holding += lines[row].find(separator) != std::string_view::npos;
    }
    if (looked_at >= 2 && holding * 10 >= looked_at * 9) return QChar::fromLatin1(separator);
  }
  return {};
}

std::uint64_t GuardianCount(const durorudi::PastedLines& lines) {
  std::uint64_t guardians = 0;
  for (std::size_t row = 1; row < lines.size(); ++row) guardians += !lines[row].empty();
  return guardians;
}

bool IsAsciiAlphanumeric(char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

char AsciiUpper(char byte) { return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte; }

std::string HeaderThatMeetsAGuardian(const durorudi::PastedLines& lines, bool wide) {
  if (lines.size() < 2) return {};
  const std::string_view header = lines[0];
  const durorudi::NameFields fields = durorudi::ReadNameFields(header);
  if (header.find('\t') == std::string_view::npos || fields.Surname.empty() ||
      fields.FirstNames.empty()) {
    return {};
  }
  const durorudi::NameRow keys = durorudi::KeyedRow(header);
  const durorudi::WideRow wide_keys = wide ? durorudi::WideKeyedRow(header) : durorudi::WideRow{};
  const auto meets = [&](std::string_view line) {
    const durorudi::NameRow row = durorudi::KeyedRow(line);
    if (!keys.Surname.empty() && row == keys) return true;
    if (!wide) return false;
    const durorudi::WideRow wide_row = durorudi::WideKeyedRow(line);
    return !wide_keys.Surname.empty() && wide_row.Surname == wide_keys.Surname &&
           wide_row.FirstNames == wide_keys.FirstNames;
  };
  // A key starts with the first letter of a field that starts with an ASCII letter or digit
  // (upper-cased, in the wider key): most lines can be passed over without keying them.
  const char first = keys.Surname.empty() ? '\0' : keys.Surname.front();
  const char wide_first = wide_keys.Surname.empty() ? '\0' : wide_keys.Surname.front();
  for (std::size_t row = 1; row < lines.size(); ++row) {
    const std::string_view line = lines[row];
    const char start = line.empty() ? '\0' : line.front();
    if (IsAsciiAlphanumeric(start) && start != first &&
        (!wide || AsciiUpper(start) != wide_first)) {
      continue;
    }
    if (meets(line)) {
      std::string names(fields.Surname);
      names += ' ';
      names += fields.FirstNames;
      return names;
    }
  }
  return {};
}

}  // namespace

namespace {

template <typename Search>
WindowSearch ReportWithin(const durorudi::PastedLines& lines, const Search& search,
                          std::uint64_t pairs, const ReportLimits& limits, bool wide) {
  WindowSearch result;
  result.guardians = GuardianCount(lines);
  result.list_like = LooksLikeList(lines);
  if (!result.list_like) {
    // Nothing to search: a text that is no list gets no report, only the sentence that says so.
    result.separator = SeparatorOfColumns(lines);
    return result;
  }
  result.pairs = pairs;
  result.header_guardian = HeaderThatMeetsAGuardian(lines, wide);
  if (pairs > limits.pairs) {
    // The wider search counted only up to the limit.
    const Found found{result.guardians, wide ? limits.pairs : pairs, wide, wide};
    Refuse(found,
           QStringLiteral("la fen\u00eatre en affiche au plus %1").arg(FrenchNumber(limits.pairs)));
  }
  const Found found{result.guardians, pairs, false, wide};
  std::size_t characters = 0;
  EachPair(search, [&](std::size_t first, std::size_t second, bool wide_only) {
    for (const std::size_t row : {first, second}) {
      const std::size_t length = CharacterCount(lines[row]);
      if (length > limits.line_characters) {
        Refuse(found, QStringLiteral("une de leurs lignes compte %1 caract\u00e8res et la "
                                     "fen\u00eatre n'affiche que des lignes d'au plus %2 "
                                     "caract\u00e8res")
                          .arg(FrenchNumber(length), FrenchNumber(limits.line_characters)));
      }
      characters += length + 2;  // and its line break
    }
    characters += 2;  // the empty line
    if (characters > limits.characters) {
      Refuse(found, QStringLiteral("leur rapport d\u00e9passe les %1 caract\u00e8res que la "
                                   "fen\u00eatre affiche au plus")
                        .arg(FrenchNumber(limits.characters)));
    }
    result.report.Add(lines[first], lines[second], wide_only);
    return true;
  });
  return result;
}

// Progress goes by the pairs written when their number is known (`pairs`, else 0), and otherwise
// by the first line of the pairs written: the wider search's pairs are not known in number before
// they are all found. (By lines alone, a guardian pasted 200,000 times kept the bar at 0 % while
// billions of pairs were written.)
// A lone surrogate in its three-byte form (ED A0..BF xx), which the finder reads from a UTF-16
// paste, replaced in place by U+FFFD, three bytes too. Returns how many were.
std::uint64_t ReplaceLoneSurrogates(std::string& bytes, std::size_t from) {
  std::uint64_t replaced = 0;
  for (std::size_t k = bytes.find('\xED', from); k != std::string::npos && k + 2 < bytes.size();
       k = bytes.find('\xED', k + 1)) {
    if ((static_cast<unsigned char>(bytes[k + 1]) & 0xE0) != 0xA0) continue;
    bytes.replace(k, 3, "\xEF\xBF\xBD");
    ++replaced;
  }
  return replaced;
}

template <typename Search>
WholeReportWritten WriteWhole(const durorudi::PastedLines& lines, const Search& search,
                              std::uint64_t pairs, QIODevice& file,
                              const std::function<bool(double done)>& progress,
                              const LeaveOut& leave_out) {
  const double total =
      static_cast<double>(pairs != 0 ? pairs : std::max<std::size_t>(lines.size(), 1));
  WholeReportWritten written;
  std::string chunk = "\xEF\xBB\xBF";
  std::uint64_t gone_through = 0;
  QString first_line, second_line;
  // Written a chunk at a time, so that a report of any size takes no more memory than the list.
  const auto flush = [&] {
    const bool ok = file.write(chunk.data(), static_cast<qint64>(chunk.size())) ==
                    static_cast<qint64>(chunk.size());
    chunk.clear();
    return ok;
  };
  const bool finished = EachPair(search, [&](std::size_t first, std::size_t second, bool) {
    bool kept = true;
    if (leave_out) {
      first_line.clear();
      second_line.clear();
      AppendPastedLine(lines[first], first_line);
      AppendPastedLine(lines[second], second_line);
      kept = !leave_out(first_line, second_line);
    }
    if (kept) {
      const std::size_t start = chunk.size();
      durorudi::ReportPair(lines, first, second, chunk);
      written.replaced += ReplaceLoneSurrogates(chunk, start);
    } else {
      ++written.left_out;
    }
    if (++gone_through % 4096 != 0 && chunk.size() < (1u << 20)) return true;
    return flush() && progress(static_cast<double>(pairs != 0 ? gone_through : first) / total);
  });
  written.finished = finished && flush() && progress(1.0);
  return written;
}

}  // namespace

WindowSearch WindowReport(const std::string& list, const ReportLimits& limits, bool wide) {
  const durorudi::PastedLines lines(list);
  if (wide) {
    const durorudi::WideSearch search(lines);
    return ReportWithin(lines, search, search.CountPairs(limits.pairs), limits, true);
  }
  const durorudi::DuplicateSearch search(lines);
  return ReportWithin(lines, search, search.pair_count(), limits, false);
}

WholeReportWritten WriteWholeReport(const std::string& list, bool wide, QIODevice& file,
                                    const std::function<bool(double done)>& progress,
                                    const LeaveOut& leave_out) {
  const durorudi::PastedLines lines(list);
  if (wide) return WriteWhole(lines, durorudi::WideSearch(lines), 0, file, progress, leave_out);
  const durorudi::DuplicateSearch search(lines);
  return WriteWhole(lines, search, search.pair_count(), file, progress, leave_out);
}

WholeReportSize MeasureWholeReport(const std::string& list, bool wide) {
  const durorudi::PastedLines lines(list);
  WholeReportSize size{.pairs = 0, .bytes = 3, .at_least = false};
  if (wide) {
    durorudi::WideSearch(lines).ForEachPair([&](std::size_t first, std::size_t second, bool) {
      if (size.pairs == kSpreadsheetPairs) {
        size.at_least = true;
        return false;
      }
      ++size.pairs;
      size.bytes += lines[first].size() + lines[second].size() + 6;
      return true;
    });
    return size;
  }
  // Each line of a group of n lines stands in n - 1 pairs, each pair ends with an empty line.
  const durorudi::DuplicateSearch search(lines);
  std::vector<bool> follows(lines.size());  // a later line of its group
  for (std::size_t row = 1; row < lines.size(); ++row) {
    if (const std::size_t next = search.NextMatch(row)) follows[next] = true;
  }
  for (std::size_t row = 1; row < lines.size(); ++row) {
    if (follows[row] || search.NextMatch(row) == 0) continue;
    std::uint64_t n = 0, line_bytes = 0;
    for (std::size_t member = row; member != 0; member = search.NextMatch(member)) {
      ++n;
      line_bytes += lines[member].size() + 2;
    }
    size.bytes += line_bytes * (n - 1);
  }
  size.pairs = search.pair_count();
  size.bytes += 2 * size.pairs;
  return size;
}
