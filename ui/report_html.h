// The report as a spreadsheet reads it: an HTML table, which Excel and LibreOffice Calc paste in
// preference to plain text. Pasted as text, each cell is read as if typed: a phone number loses its
// leading zero, a long number its last digits, "1-2" turns into a date and "=..." into a live
// formula. Every cell of the table is marked as text for both programs, so it keeps its characters.
//
// The table carries what the window shows (the columns that differ within a pair, the pairs only
// the wider search finds) and nothing else: no font, size or line break of its own, so the sheet
// keeps its own defaults and row heights.
#ifndef DURORUDI_UI_REPORT_HTML_H_
#define DURORUDI_UI_REPORT_HTML_H_

#include <QString>
#include <optional>

#include "ui/box_reading.h"

/// The largest table put on the clipboard, in UTF-16 units: 30 million, some 60 MB once in UTF-8.
/// The report of 100,000 guardians gives about 10 million; a report at the window's limit can give
/// 150 million, which would take seconds and hundreds of megabytes in each program it passes
/// through.
inline constexpr qsizetype kLargestReportHtml = 30'000'000;

/// The report box as a copy reads it, `box`, as an HTML table: a row per line and a cell per
/// TAB-separated column, the same rows and columns as ClipboardText gives. Its pairs are coloured
/// as the window colours them. Nothing when the box is empty, or when the table would be longer
/// than `largest`.
std::optional<QString> ReportHtml(const BoxReading& box, qsizetype largest = kLargestReportHtml);

/// How many cells of `lines` LibreOffice Calc changes as it pastes the table: it drops a cell's
/// leading spaces and makes each run of spaces one (a cell of spaces arrives empty). Excel, and the
/// text, keep them.
std::uint64_t CellsCalcRespaces(const QStringList& lines);

#endif  // DURORUDI_UI_REPORT_HTML_H_
