#include "finder/contact_search.h"

#include <algorithm>

#include "finder/contact_values.h"
#include "finder/evidence.h"
#include "finder/key_hash.h"
#include "finder/name_key.h"
#include "finder/wide_key.h"

namespace durorudi {
namespace {

// One contact of one line.
struct Entry {
  std::uint64_t hash;
  std::uint32_t row;
  std::uint32_t first_names;  // part of the hash of the line's first-names key
  bool email;
};

// The mobiles and e-mails of `line` into `entries`.
void AddContacts(std::string_view line, std::uint32_t row, const ListColumns& columns,
                 std::vector<Entry>& entries) {
  bool keyed = false;
  std::uint32_t first_names = 0;
  const auto add = [&](std::uint64_t hash, bool email) {
    if (!keyed) {
      first_names = static_cast<std::uint32_t>(HashOfKey(NameKey(ReadNameFields(line).FirstNames)));
      keyed = true;
    }
    for (auto it = entries.rbegin(); it != entries.rend() && it->row == row; ++it) {
      if (it->hash == hash) return;  // the same number typed in two columns
    }
    entries.push_back({hash, row, first_names, email});
  };
  ForEachCell(line, [&](std::size_t index, std::string_view cell) {
    const ColumnKind kind = columns.KindOf(index);
    if (kind != ColumnKind::kMobile && kind != ColumnKind::kPhone && kind != ColumnKind::kEmail) {
      return;
    }
    if (cell.find('@') != std::string_view::npos) {
      if (const auto email = ReadEmail(cell)) add(SignHash(Sign::kEmail, *email), true);
    } else if (const auto phone = ReadPhone(cell)) {
      if (phone->french ? phone->mobile : kind == ColumnKind::kMobile) {
        add(SignHash(Sign::kMobile, phone->digits), false);
      }
    }
  });
}

// Whether the first names of two lines meet: by either key, or one slip apart.
bool FirstNamesMeet(const NameRow& a, const NameRow& b, const WideRow& wide_a,
                    const WideRow& wide_b) {
  if (a.FirstNames.empty() || b.FirstNames.empty()) return false;
  if (a.FirstNames == b.FirstNames || wide_a.FirstNames == wide_b.FirstNames) return true;
  const std::u32string p = CodePoints(wide_a.FirstNames), q = CodePoints(wide_b.FirstNames);
  return MaySlip(p.size()) && MaySlip(q.size()) && OneSlipApart(p, q);
}

}  // namespace

ContactSearch::ContactSearch(const PastedLines& lines, const ListColumns& columns,
                             std::size_t parts) {
  if (lines.size() < 3) return;
  const std::size_t rows = lines.size() - 1;
  const std::size_t count = PartsFor(rows, 16'384, parts);
  std::vector<std::vector<Entry>> found(count);
  RunParts(count, [&](std::size_t part) {
    const std::size_t end = 1 + PartBegin(rows, count, part + 1);
    for (std::size_t row = 1 + PartBegin(rows, count, part); row < end; ++row) {
      AddContacts(lines[row], static_cast<std::uint32_t>(row), columns, found[part]);
    }
  });
  std::vector<Entry> entries;
  for (std::vector<Entry>& part : found) {
    entries.insert(entries.end(), part.begin(), part.end());
    std::vector<Entry>().swap(part);
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    return x.hash != y.hash ? x.hash < y.hash : x.row < y.row;
  });

  std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates;
  for (auto group = entries.begin(); group != entries.end();) {
    auto end = group + 1;
    while (end != entries.end() && end->hash == group->hash) ++end;
    const std::size_t size = static_cast<std::size_t>(end - group);
    if (size > kSharedContact) {
      ++shared_;
    } else if (size > 1 && !(group->email && std::any_of(group, end, [&](const Entry& entry) {
                               return entry.first_names != group->first_names;
                             }))) {
      // A household's e-mail (two first names) pairs nothing; a mobile is one person's whatever
      // the names typed beside it.
      for (auto x = group; x != end; ++x) {
        for (auto y = x + 1; y != end; ++y) candidates.emplace_back(x->row, y->row);
      }
    }
    group = end;
  }
  std::vector<Entry>().swap(entries);
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

  for (const auto& [first, second] : candidates) {
    const std::string_view a = lines[first], b = lines[second];
    const NameRow keys_a = KeyedRow(a), keys_b = KeyedRow(b);
    if (keys_a.Surname.empty() || keys_b.Surname.empty()) continue;
    const WideRow wide_a = WideKeyedRow(a), wide_b = WideKeyedRow(b);
    // The names' own searches pair these already.
    if (keys_a == keys_b || WideKeysMeet(wide_a, wide_b)) continue;
    if (!FirstNamesMeet(keys_a, keys_b, wide_a, wide_b)) continue;
    const RowSigns signs_a = ReadRowSigns(a, columns), signs_b = ReadRowSigns(b, columns);
    if (signs_a.sex() != Sex::kUnknown && signs_b.sex() != Sex::kUnknown &&
        signs_a.sex() != signs_b.sex()) {
      continue;
    }
    pairs_.emplace_back(first, second);
  }
}

}  // namespace durorudi
