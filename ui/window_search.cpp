#include "ui/window_search.h"

#include <algorithm>
#include <bit>

#include "finder/columns.h"
#include "finder/encoding.h"
#include "finder/evidence.h"
#include "finder/list_outcome.h"
#include "finder/list_search.h"
#include "finder/pasted_lines.h"
#include "finder/report.h"
#include "ui/status_text.h"

namespace {

// What a search found, for the refusal of its report.
struct Found {
  std::uint64_t guardians;
  std::uint64_t pairs;
  bool more;  // more pairs than `pairs`: the wider search stopped counting there
  bool wide;
};

[[noreturn]] void Refuse(const Found& found, ReportTooLarge::Beyond beyond, std::uint64_t limit,
                         std::uint64_t line_characters = 0) {
  throw ReportTooLarge(found.guardians, found.pairs, found.more, found.wide, beyond, limit,
                       line_characters);
}

// QString's units as they lie in memory.
constexpr durorudi::ListEncoding kNativeUtf16 = std::endian::native == std::endian::little
                                                    ? durorudi::ListEncoding::kUtf16Le
                                                    : durorudi::ListEncoding::kUtf16Be;

// The pasted text, read as `durorudi-find` reads a UTF-16 list: a lone surrogate is kept, so that
// the window and the command line find the same pairs.
std::string_view BytesOf(QStringView list) {
  return std::string_view(reinterpret_cast<const char*>(list.utf16()),
                          static_cast<std::size_t>(list.size()) * sizeof(char16_t));
}

// The wider search reads the other columns too, for the pairs that share a contact; the standard
// one leaves them to `ReportWeighing`.
std::shared_ptr<const durorudi::ListSearch> SearchOf(QStringView list, bool wide) {
  return std::make_shared<const durorudi::ListSearch>(
      BytesOf(list), kNativeUtf16,
      wide ? durorudi::SearchKind::kWide : durorudi::SearchKind::kStandard,
      wide ? durorudi::Weighing::kWithEvidence : durorudi::Weighing::kNamesOnly);
}

}  // namespace

WiderAdds WiderSearchAdds(QStringView list) {
  WiderAdds adds;
  const std::shared_ptr<const durorudi::ListSearch> search = SearchOf(list, true);
  if (!durorudi::LooksLikeList(search->lines())) return adds;
  search->ForEachWeighedPair(
      [&](std::size_t, std::size_t, durorudi::FoundBy by, const durorudi::PairEvidence& weighed) {
        if (by != durorudi::FoundBy::kKey) {
          ++adds.pairs;
          adds.same += weighed.verdict == durorudi::Verdict::kSame;
        }
        return true;
      });
  return adds;
}

namespace {

WindowSearch ReportWithin(const durorudi::ListSearch& search, std::size_t bytes,
                          const ReportLimits& limits) {
  const durorudi::PastedLines& lines = search.lines();
  const bool wide = search.kind() == durorudi::SearchKind::kWide;
  WindowSearch result;
  // What the text is, as the finder decides it for the command line too.
  const durorudi::ListOutcome outcome = durorudi::OutcomeOfLines(lines, bytes);
  result.guardians = outcome.guardians;
  result.list_like = outcome.kind == durorudi::ListOutcome::Kind::kList;
  if (!result.list_like) {
    // Nothing to search: a text that is no list gets no report, only the sentence that says so.
    if (outcome.separator != 0) result.separator = QChar::fromLatin1(outcome.separator);
    return result;
  }
  // The wider search counts only up to the limit.
  const std::uint64_t pairs = search.CountPairs(limits.pairs);
  result.pairs = pairs;
  if (search.HeaderMeetsAGuardian()) {
    const durorudi::NameFields fields = durorudi::ReadNameFields(lines[0]);
    result.header_guardian = std::string(fields.Surname) + ' ' + std::string(fields.FirstNames);
  }
  if (pairs > limits.pairs) {
    // The wider search counted only up to the limit.
    const Found found{result.guardians, wide ? limits.pairs : pairs, wide, wide};
    Refuse(found, ReportTooLarge::Beyond::kPairs, limits.pairs);
  }
  const Found found{result.guardians, pairs, false, wide};
  std::size_t characters = 0;
  const durorudi::ListEvidence* evidence = search.evidence();
  std::shared_ptr<PairVerdicts> verdicts;
  if (evidence != nullptr) {
    verdicts = std::make_shared<PairVerdicts>(evidence->weighable(), evidence->columns());
  }
  const auto add = [&](std::size_t first, std::size_t second, bool wide_only) {
    const auto [first_length, second_length] =
        result.report.Add(lines[first], lines[second], wide_only, first, second);
    for (const std::size_t length : {first_length, second_length}) {
      if (length > limits.line_characters) {
        Refuse(found, ReportTooLarge::Beyond::kLineCharacters, limits.line_characters, length);
      }
    }
    characters += durorudi::ReportPairSize(first_length, second_length);
    if (characters > limits.characters) {
      Refuse(found, ReportTooLarge::Beyond::kCharacters, limits.characters);
    }
  };
  if (verdicts) {
    search.ForEachWeighedPair([&](std::size_t first, std::size_t second, durorudi::FoundBy by,
                                  const durorudi::PairEvidence& weighed) {
      add(first, second, by != durorudi::FoundBy::kKey);
      verdicts->Add(weighed, by);
      return true;
    });
    result.verdicts->ready = std::move(verdicts);
  } else {
    search.ForEachPair([&](std::size_t first, std::size_t second, bool wide_only) {
      add(first, second, wide_only);
      return true;
    });
  }
  return result;
}

// Progress goes by the pairs gone through where their number is known, and otherwise by the first
// line of the pairs written: the wider search's pairs are not known in number before they are all
// found. (By lines alone, a guardian pasted 200,000 times kept the bar at 0 % while billions of
// pairs were written.)
WholeReportWritten WriteWhole(const durorudi::ListSearch& search, QIODevice& file,
                              const std::function<bool(double done)>& progress,
                              const LeavePairOut& leave_out) {
  const durorudi::PastedLines& lines = search.given_lines();
  // The standard search knows its count of pairs at once; the wider one, only by finding them.
  const std::uint64_t pairs =
      search.kind() == durorudi::SearchKind::kStandard ? search.CountPairs() : 0;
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
  const bool finished = search.ForEachPair([&](std::size_t first, std::size_t second, bool) {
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
      written.replaced += durorudi::ReplaceLoneSurrogates(chunk, start);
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

WindowSearch WindowReport(QStringView list, const ReportLimits& limits, bool wide) {
  std::shared_ptr<const durorudi::ListSearch> search = SearchOf(list, wide);
  WindowSearch found = ReportWithin(*search, BytesOf(list).size(), limits);
  if (!found.verdicts->ready && !found.report.empty()) found.verdicts->searched = std::move(search);
  return found;
}

ReportWeighing::ReportWeighing(QStringView list, const ReportPairs& report,
                               std::shared_ptr<const durorudi::ListSearch> searched)
    : searched_(searched ? std::move(searched) : SearchOf(list, false)), report_(report) {}

ReportWeighing::~ReportWeighing() = default;

std::shared_ptr<const PairVerdicts> ReportWeighing::Go(std::chrono::steady_clock::duration budget) {
  // Some 8,000 lines, read on both cores in a few milliseconds.
  constexpr std::size_t kBatch = 4096;
  const auto start = std::chrono::steady_clock::now();
  if (!evidence_) {
    const durorudi::PastedLines& lines = searched_->lines();
    evidence_ = std::make_unique<const durorudi::ListEvidence>(lines, durorudi::ReadColumns(lines));
    verdicts_ = std::make_shared<PairVerdicts>(evidence_->weighable(), evidence_->columns());
    if (!evidence_->weighable()) weighed_ = report_.size();
  }
  std::vector<std::size_t> rows;
  while (weighed_ < report_.size()) {
    const std::size_t end = std::min(weighed_ + kBatch, report_.size());
    rows.clear();
    for (std::size_t pair = weighed_; pair < end; ++pair) {
      rows.push_back(report_.FirstRow(pair));
      rows.push_back(report_.SecondRow(pair));
    }
    evidence_->Prepare(rows);
    for (; weighed_ < end; ++weighed_) {
      verdicts_->Add(evidence_->Weigh(report_.FirstRow(weighed_), report_.SecondRow(weighed_)),
                     durorudi::FoundBy::kKey);
    }
    if (std::chrono::steady_clock::now() - start >= budget) break;
  }
  if (weighed_ < report_.size()) return nullptr;
  return verdicts_;
}

std::shared_ptr<const PairVerdicts> WeighReport(QStringView list, const WindowSearch& found) {
  return ReportWeighing(list, found.report, std::move(found.verdicts->searched)).Finish();
}

SearchOutcome OutcomeOf(const WindowSearch& found, bool no_text) {
  SearchOutcome outcome;
  outcome.kind = no_text                     ? SearchOutcome::Kind::kNoText
                 : !found.separator.isNull() ? SearchOutcome::Kind::kSeparatedColumns
                 : !found.list_like          ? SearchOutcome::Kind::kNotAList
                                             : SearchOutcome::Kind::kSearched;
  outcome.separator = found.separator;
  outcome.guardians = found.guardians;
  outcome.pairs = found.pairs;
  outcome.header_guardian = QString::fromStdString(found.header_guardian);
  return outcome;
}

SearchOutcome OutcomeOf(const ReportTooLarge& refused) {
  SearchOutcome outcome;
  outcome.kind = SearchOutcome::Kind::kTooLarge;
  outcome.guardians = refused.guardians();
  outcome.pairs = refused.pairs();
  outcome.more = refused.more();
  return outcome;
}

WholeReportWritten WriteWholeReport(QStringView list, bool wide, QIODevice& file,
                                    const std::function<bool(double done)>& progress,
                                    const LeavePairOut& leave_out) {
  return WriteWhole(*SearchOf(list, wide), file, progress, leave_out);
}

WholeReportSize MeasureWholeReport(QStringView list, bool wide) {
  const std::shared_ptr<const durorudi::ListSearch> searched = SearchOf(list, wide);
  const durorudi::ListSearch& search = *searched;
  WholeReportSize size{.pairs = 0, .bytes = 3, .at_least = false};  // the byte-order mark
  if (const std::optional<std::uint64_t> bytes = search.StandardReportSize()) {
    size.pairs = search.CountPairs();
    size.bytes += *bytes;
    return size;
  }
  const durorudi::PastedLines& lines = search.given_lines();
  search.ForEachPair([&](std::size_t first, std::size_t second, bool) {
    if (size.pairs == kSpreadsheetPairs) {
      size.at_least = true;
      return false;
    }
    ++size.pairs;
    size.bytes += durorudi::ReportPairSize(lines[first].size(), lines[second].size());
    return true;
  });
  return size;
}
