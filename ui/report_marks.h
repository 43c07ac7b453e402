// What helps the user judge each pair of the report box: the columns in which its two lines differ
// ("same address, same phone" or "another town" at a glance), and whether only the wider search
// finds it.
//
// The user may edit the report: delete a pair already dealt with, a line, or type a note. Marks
// must stay on the pairs they belong to, so a pair is recognised by its text, never by its place:
// two lines with text, the first after an empty line (or at the top), that the search reported
// together. A line edited, or left alone when its partner is deleted, belongs to no pair and gets
// no mark.
#ifndef DURORUDI_UI_REPORT_MARKS_H_
#define DURORUDI_UI_REPORT_MARKS_H_

#include <QRgb>
#include <QStringView>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

/// The colour of the text of the columns in which a pair's lines differ.
inline constexpr QRgb kDifferingColour = 0xB02000;
/// The background of the pairs that only the wider search finds.
inline constexpr QRgb kWideOnlyTint = 0xFFF2C0;
/// The text of the pairs set aside, when they are shown.
inline constexpr QRgb kSetAsideColour = 0x9A9A9A;

/// For each TAB-separated column of the longer of two lines, whether the lines differ in it. A
/// column that one line lacks counts as empty there.
std::vector<bool> DifferingColumns(QStringView first, QStringView second);

/// The pairs a search put in the report box, known by the text of their two lines.
class ShownPairs {
 public:
  void Clear() { pairs_.clear(); }
  void Add(QStringView first, QStringView second, bool wide_only);
  /// Whether the lines `first` and `second`, in this order, are a pair the search reported, and if
  /// so whether only the wider search finds it.
  std::optional<bool> WideOnly(QStringView first, QStringView second) const;

 private:
  // By a 64-bit hash of both lines: a collision, one in billions, would only misplace a colour.
  std::unordered_map<std::uint64_t, bool> pairs_;
};

/// Whether `block` holds the first line of a pair as a report lays pairs out: it and the next line
/// hold text, and the line before it, where there is one, is empty. (A note typed on the empty line
/// after a pair leaves it a pair.)
bool StartsAPair(const QTextBlock& block);

/// The number of blocks of `memo` that start a pair, as StartsAPair sees them.
std::uint64_t PairCount(const QTextDocument& memo);

#endif  // DURORUDI_UI_REPORT_MARKS_H_
