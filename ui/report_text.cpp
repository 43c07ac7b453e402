#include "ui/report_text.h"

#include <QLocale>
#include <algorithm>

#include "finder/duplicate_search.h"
#include "finder/pasted_lines.h"

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kNewLine = QStringLiteral("\n");

// Characters, not bytes, of UTF-8 text: what the user sees counted.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

QString Number(std::uint64_t number) {
  return QLocale(QLocale::French).toString(static_cast<qulonglong>(number));
}

[[noreturn]] void Refuse(std::uint64_t pairs, const QString& reason) {
  const QString message =
      QStringLiteral(
          "La recherche a trouv\u00e9 %1 paires de doublons, mais %2. Le rapport n'est "
          "pas affich\u00e9 ; durorudi-find l'\u00e9crit en entier.")
          .arg(Number(pairs), reason);
  throw ReportTooLarge(message.toStdString());
}

}  // namespace

std::string WindowReport(const std::string& list, const ReportLimits& limits) {
  const durorudi::PastedLines lines(list);
  const durorudi::DuplicateSearch search(lines);
  const std::uint64_t pairs = search.pair_count();
  if (pairs > limits.pairs) {
    Refuse(pairs,
           QStringLiteral("la fen\u00eatre en affiche au plus %1").arg(Number(limits.pairs)));
  }
  std::string report;
  std::size_t characters = 0;
  search.ForEachPair([&](std::size_t first, std::size_t second) {
    for (const std::size_t row : {first, second}) {
      const std::size_t length = CharacterCount(lines[row]);
      if (length > limits.line_characters) {
        Refuse(pairs,
               QStringLiteral("une de leurs lignes compte %1 caract\u00e8res et la fen\u00eatre "
                              "n'affiche que des lignes d'au plus %2 caract\u00e8res")
                   .arg(Number(length), Number(limits.line_characters)));
      }
      characters += length + 2;  // and its line break
    }
    characters += 2;  // the empty line
    if (characters > limits.characters) {
      Refuse(pairs, QStringLiteral("leur rapport d\u00e9passe les %1 caract\u00e8res que la "
                                   "fen\u00eatre affiche au plus")
                        .arg(Number(limits.characters)));
    }
    durorudi::ReportPair(lines, first, second, report);
    return true;
  });
  return report;
}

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
