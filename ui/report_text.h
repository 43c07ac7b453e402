// Between the finder's report and the report box: the box holds one report line per text line and
// knows nothing of CR LF; the clipboard gets every line followed by CR LF, as a spreadsheet
// expects.
#ifndef DURORUDI_UI_REPORT_TEXT_H_
#define DURORUDI_UI_REPORT_TEXT_H_

#include <QString>
#include <string_view>

/// The text the report box shows for `report` (UTF-8, each line ended by CR LF).
QString MemoText(std::string_view report);

/// What copying the report box puts on the clipboard: each of its lines followed by CR LF.
QString ClipboardText(const QString& memo_text);

#endif  // DURORUDI_UI_REPORT_TEXT_H_
