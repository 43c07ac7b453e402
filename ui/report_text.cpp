#include "ui/report_text.h"

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
const QString kNewLine = QStringLiteral("\n");
}  // namespace

QString MemoText(std::string_view report) {
  // The last line break only ends the last line; in the box it would open an empty one.
  if (report.ends_with("\r\n")) report.remove_suffix(2);
  QString text = QString::fromUtf8(report.data(), static_cast<qsizetype>(report.size()));
  text.replace(kLineBreak, kNewLine);
  return text;
}

QString ClipboardText(const QString& memo_text) {
  if (memo_text.isEmpty()) return {};
  QString text = memo_text;
  text.replace(kNewLine, kLineBreak);
  return text + kLineBreak;
}
