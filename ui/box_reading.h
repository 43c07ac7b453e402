// The report box read back as pairs. Once the user edits the box (deletes a pair already dealt
// with, types a note, moves a line), the box's text is what is copied, and the pairs of the search
// must be found again in it: for their marks, for the pairs set aside, for the count the copy says
// and for the spreadsheet's table. They are found here, by one rule, in one place.
//
// The rule: a pair is known by its two lines standing next to each other, the first line first,
// whatever stands around them (an empty line, a note, another pair). Lines are taken from the top,
// each in one pair at most. A line edited, or left without its partner, is in no pair.
#ifndef DURORUDI_UI_BOX_READING_H_
#define DURORUDI_UI_BOX_READING_H_

#include <QStringList>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "ui/report_pairs.h"

/// The pairs of a report, known by the text of their two lines as a copy gives them.
class ShownPairs {
 public:
  ShownPairs() = default;
  /// Every pair of `report`.
  explicit ShownPairs(const ReportPairs& report);

  /// Adds the pair of `first` and `second`, the report's pair number `index`.
  void Add(QStringView first, QStringView second, bool wide_only, std::size_t index = 0);
  /// Whether the lines `first` and `second`, in this order, are a pair of the report, and if so
  /// whether only the wider search finds it.
  std::optional<bool> WideOnly(QStringView first, QStringView second) const;
  /// The report's number of the pair of `first` and `second`, where they are one.
  std::optional<std::size_t> Index(QStringView first, QStringView second) const;

 private:
  struct Known {
    std::uint32_t index;
    bool wide_only;
  };
  // By a 64-bit hash of both lines: a collision, one in billions, would only misplace a colour.
  std::unordered_map<std::uint64_t, Known> pairs_;
};

/// Whether a pair of the box starts at `block`, by the rule above, and if so whether only the wider
/// search finds it.
std::optional<bool> PairAt(const QTextBlock& block, const ShownPairs& known);

/// The first line of the pair that `block` belongs to, either line; an invalid block when it
/// belongs to none.
QTextBlock PairOf(const QTextBlock& block, const ShownPairs& known);

/// A pair found in the box: the place of its first line, and whether only the wider search finds
/// it.
struct BoxPair {
  qsizetype line;
  bool wide_only;
};

/// The report box read back: its lines as a copy gives them, and the pairs among them.
struct BoxReading {
  QStringList lines;
  std::vector<BoxPair> pairs;
};

/// Reads `memo` back. The pairs `leave_out` names (the pairs set aside, which the box shows greyed
/// but a copy never takes) are left out, each with one empty line beside it, so that what remains
/// is laid out as a report of the other pairs. An empty box, or one left empty, has no lines.
BoxReading ReadBox(const QTextDocument& memo, const ShownPairs& known,
                   const LeavePairOut& leave_out = nullptr);

/// For each line of `lines`, whether it goes when the pairs `pairs` for which `leave` holds are
/// left out: the pair's two lines, and the empty line after it, or where that one is the last
/// line, the nearest kept line before it when that is empty.
std::vector<bool> LinesLeftOut(qsizetype line_count, const std::vector<BoxPair>& pairs,
                               const std::function<bool(const BoxPair&)>& leave,
                               const std::function<bool(qsizetype line)>& empty_line);

/// Removes from the document of `cursor` the lines `gone` names (by their places, as `ReadBox`
/// reads them), with their line breaks, as edits of that cursor: the caller makes them one edit of
/// the box, or more.
void RemoveLines(QTextCursor& cursor, const std::vector<bool>& gone);

#endif  // DURORUDI_UI_BOX_READING_H_
