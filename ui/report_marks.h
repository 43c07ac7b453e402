// What helps the user judge each pair of the report box: the columns in which its two lines differ
// ("same address, same phone" or "another town" at a glance), and whether only the wider search
// finds it. Which lines of the box are a pair is read by `box_reading`.
#ifndef DURORUDI_UI_REPORT_MARKS_H_
#define DURORUDI_UI_REPORT_MARKS_H_

#include <QRgb>
#include <QStringView>
#include <utility>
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

/// Where, in `line`, stand the columns that `differing` marks and that hold text: the runs of
/// characters the window shows in dark red.
std::vector<std::pair<qsizetype, qsizetype>> DifferingSpans(QStringView line,
                                                            const std::vector<bool>& differing);

#endif  // DURORUDI_UI_REPORT_MARKS_H_
