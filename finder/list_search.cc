#include "finder/list_search.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "finder/name_key.h"
#include "finder/parallel.h"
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
    : ListSearch(bytes, DetectListEncoding(bytes), true, kind, Weighing::kNamesOnly, parts) {}

ListSearch::ListSearch(std::string_view bytes, ListEncoding encoding, SearchKind kind,
                       std::size_t parts)
    : ListSearch(bytes, encoding, false, kind, Weighing::kNamesOnly, parts) {}

ListSearch::ListSearch(std::string_view bytes, SearchKind kind, Weighing weighing,
                       std::size_t parts)
    : ListSearch(bytes, DetectListEncoding(bytes), true, kind, weighing, parts) {}

ListSearch::ListSearch(std::string_view bytes, ListEncoding encoding, SearchKind kind,
                       Weighing weighing, std::size_t parts)
    : ListSearch(bytes, encoding, false, kind, weighing, parts) {}

ListSearch::ListSearch(std::string_view bytes, ListEncoding encoding, bool marked, SearchKind kind,
                       Weighing weighing, std::size_t parts)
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
  parts_ = parts;
  // The other columns are told apart and their sample counted while the names are searched: the
  // search leaves a core idle between its steps, and neither needs the other.
  const std::size_t side_by_side =
      weighing == Weighing::kNamesOnly
          ? 1
          : std::min<std::size_t>(2, PartsFor(lines_.size(), 1 << 15, parts));
  RunParts(side_by_side, [&](std::size_t part) {
    if (part == 0) {
      if (kind == SearchKind::kWide) {
        wide_.emplace(lines_, parts);
        shapes_.emplace(lines_, parts);
      } else {
        standard_.emplace(lines_, parts);
      }
    }
    if (weighing == Weighing::kNamesOnly || part + 1 != side_by_side) return;
    ListColumns columns = ReadColumns(lines_);
    if (kind == SearchKind::kWide && columns.Weighable()) contacts_.emplace(lines_, columns, parts);
    evidence_.emplace(lines_, std::move(columns), parts, kind == SearchKind::kWide);
  });
  if (kind != SearchKind::kWide) return;
  // The pairs the names' keys miss, by contact, by address and by the names' shapes, in one list
  // in their order: a pair that a contact finds too is said found by it.
  if (contacts_) beyond_keys_ = contacts_->pairs();
  for (const auto& [first, second] : shapes_->pairs()) {
    beyond_keys_.push_back({first, second, FoundBy::kShape});
  }
  std::sort(beyond_keys_.begin(), beyond_keys_.end());
  beyond_keys_.erase(std::unique(beyond_keys_.begin(), beyond_keys_.end(),
                                 [](const FoundPair& x, const FoundPair& y) {
                                   return x.first == y.first && x.second == y.second;
                                 }),
                     beyond_keys_.end());
}

std::uint64_t ListSearch::CountPairs(std::uint64_t cap) const {
  if (standard_) return standard_->pair_count();
  const std::uint64_t by_names = wide_->CountPairs(cap);
  return by_names >= cap ? by_names : by_names + beyond_keys_.size();
}

bool ListSearch::ForEachPair(const WidePairSink& on_pair) const {
  // Straight from the search where no pair was found beyond the keys: the window hands out every
  // pair this way, and needs nothing of how each was found.
  if (standard_) {
    return standard_->ForEachPair(
        [&](std::size_t first, std::size_t second) { return on_pair(first, second, false); });
  }
  if (beyond_keys_.empty()) return wide_->ForEachPair(on_pair);
  return ForEachFoundPair([&](std::size_t first, std::size_t second, FoundBy found_by) {
    return on_pair(first, second, found_by != FoundBy::kKey);
  });
}

bool ListSearch::ForEachFoundPair(const FoundPairSink& on_pair) const {
  if (standard_) {
    return standard_->ForEachPair([&](std::size_t first, std::size_t second) {
      return on_pair(first, second, FoundBy::kKey);
    });
  }
  // The pairs found beyond the keys are none of the names' pairs: merged in their order.
  std::size_t next = 0;
  const auto beyond_before = [&](std::size_t first, std::size_t second) {
    for (; next < beyond_keys_.size() && std::pair<std::size_t, std::size_t>(
                                             beyond_keys_[next].first, beyond_keys_[next].second) <
                                             std::pair<std::size_t, std::size_t>(first, second);
         ++next) {
      const FoundPair& pair = beyond_keys_[next];
      if (!on_pair(pair.first, pair.second, pair.found_by)) return false;
    }
    return true;
  };
  const bool went_on =
      wide_->ForEachPair([&](std::size_t first, std::size_t second, bool wide_only) {
        return beyond_before(first, second) &&
               on_pair(first, second, wide_only ? FoundBy::kWide : FoundBy::kKey);
      });
  return went_on && beyond_before(lines_.size(), 0);
}

bool ListSearch::ForEachWeighedPair(const WeighedPairSink& on_pair) const {
  if (evidence_ && standard_) {
    // The standard search's paired lines are known before any pair is handed out: read side by
    // side in the list's order, each pair weighed from its lines' records as it is handed out
    // while the later lines are read. Batches weighed side by side cost more in threads started
    // and results copied than their threads saved.
    // A line is read where it stands in a group: before its group's next line, or after its last.
    // Marked side by side, each part of the list marking its lines and the lines they lead to.
    std::vector<std::uint8_t> paired(lines_.size());
    const std::size_t parts = PartsFor(lines_.size(), 1 << 17, parts_);
    RunParts(parts, [&](std::size_t part) {
      const std::size_t end = PartBegin(lines_.size(), parts, part + 1);
      for (std::size_t row = std::max<std::size_t>(1, PartBegin(lines_.size(), parts, part));
           row < end; ++row) {
        if (const std::size_t next = standard_->NextMatch(row); next != 0) {
          // A line another part may mark too: the same value, stored as one.
          std::atomic_ref<std::uint8_t>(paired[row]).store(1, std::memory_order_relaxed);
          std::atomic_ref<std::uint8_t>(paired[next]).store(1, std::memory_order_relaxed);
        }
      }
    });
    return evidence_->WeighWhilePreparing(
        paired, [&](const PairSink& sink) { return standard_->ForEachPair(sink); },
        [&](std::size_t first, std::size_t second, const PairEvidence& evidence) {
          return on_pair(first, second, FoundBy::kKey, evidence);
        });
  }
  // The wider search's pairs are only known as they are found: their lines read and the pairs
  // weighed a batch at a time, side by side.
  struct Found {
    std::size_t first, second;
    FoundBy found_by;
  };
  // Enough pairs that the threads each batch starts, to read its lines and to weigh it, cost little
  // beside its work (at 8,192 a batch, the 2.7 million pairs of a list of families took a tenth
  // longer to hand out); few enough to stay small, some 6 MB.
  constexpr std::size_t kBatch = 32768;
  std::vector<Found> batch;
  std::vector<PairEvidence> weighed;
  std::vector<std::size_t> rows;
  const auto hand_out = [&] {
    weighed.resize(batch.size());
    if (evidence_) {
      rows.clear();
      for (const Found& pair : batch) {
        rows.push_back(pair.first);
        rows.push_back(pair.second);
      }
      evidence_->Prepare(rows);
      const std::size_t parts = PartsFor(batch.size(), kBatch / 2, parts_);
      RunParts(parts, [&](std::size_t part) {
        const std::size_t end = PartBegin(batch.size(), parts, part + 1);
        for (std::size_t k = PartBegin(batch.size(), parts, part); k < end; ++k) {
          weighed[k] = evidence_->Weigh(batch[k].first, batch[k].second, batch[k].found_by);
        }
      });
    }
    for (std::size_t k = 0; k < batch.size(); ++k) {
      if (!on_pair(batch[k].first, batch[k].second, batch[k].found_by, weighed[k])) return false;
    }
    batch.clear();
    return true;
  };
  const bool went_on = ForEachFoundPair([&](std::size_t first, std::size_t second, FoundBy by) {
    batch.push_back({first, second, by});
    return batch.size() < kBatch || hand_out();
  });
  return went_on && hand_out();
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
