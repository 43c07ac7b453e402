#include "ui/report_text.h"

#include <QTextBlock>
#include <algorithm>

#include "finder/duplicate_search.h"
#include "finder/pasted_lines.h"
#include "ui/status_text.h"

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kNewLine = QStringLiteral("\n");

// Characters, not bytes, of UTF-8 text: what the user sees counted.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

[[noreturn]] void Refuse(std::uint64_t guardians, std::uint64_t pairs, const QString& reason) {
  const QString message =
      QStringLiteral("La recherche a trouv\u00e9 %1, mais %2. Le rapport n'est pas affich\u00e9.")
          .arg(Counted(pairs, QStringLiteral("paire de doublons"),
                       QStringLiteral("paires de doublons")),
               reason);
  throw ReportTooLarge(message.toStdString(), guardians, pairs);
}

// Whether `lines` look like a list copied from a table: some line with a name, a TAB, and a second
// name after it. Prose, a picture's file name or a lone word have none.
bool LooksLikeList(const durorudi::PastedLines& lines) {
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::string_view line = lines[row];
    if (line.find('\t') == std::string_view::npos) continue;
    const durorudi::NameFields fields = durorudi::ReadNameFields(line);
    if (!fields.Surname.empty() && !fields.FirstNames.empty()) return true;
  }
  return false;
}

std::uint64_t GuardianCount(const durorudi::PastedLines& lines) {
  std::uint64_t guardians = 0;
  for (std::size_t row = 1; row < lines.size(); ++row) guardians += !lines[row].empty();
  return guardians;
}

}  // namespace

WindowSearch WindowReport(const std::string& list, const ReportLimits& limits) {
  const durorudi::PastedLines lines(list);
  const durorudi::DuplicateSearch search(lines);
  WindowSearch result;
  result.guardians = GuardianCount(lines);
  result.pairs = search.pair_count();
  result.list_like = LooksLikeList(lines);
  const std::uint64_t pairs = result.pairs;
  if (pairs > limits.pairs) {
    Refuse(result.guardians, pairs,
           QStringLiteral("la fen\u00eatre en affiche au plus %1").arg(FrenchNumber(limits.pairs)));
  }
  std::size_t characters = 0;
  search.ForEachPair([&](std::size_t first, std::size_t second) {
    for (const std::size_t row : {first, second}) {
      const std::size_t length = CharacterCount(lines[row]);
      if (length > limits.line_characters) {
        Refuse(result.guardians, pairs,
               QStringLiteral("une de leurs lignes compte %1 caract\u00e8res et la fen\u00eatre "
                              "n'affiche que des lignes d'au plus %2 caract\u00e8res")
                   .arg(FrenchNumber(length), FrenchNumber(limits.line_characters)));
      }
      characters += length + 2;  // and its line break
    }
    characters += 2;  // the empty line
    if (characters > limits.characters) {
      Refuse(result.guardians, pairs,
             QStringLiteral("leur rapport d\u00e9passe les %1 caract\u00e8res que la "
                            "fen\u00eatre affiche au plus")
                 .arg(FrenchNumber(limits.characters)));
    }
    durorudi::ReportPair(lines, first, second, result.report);
    return true;
  });
  return result;
}

bool WriteWholeReport(const std::string& list, QIODevice& file,
                      const std::function<bool(double done)>& progress) {
  const durorudi::PastedLines lines(list);
  const durorudi::DuplicateSearch search(lines);
  const double total = static_cast<double>(std::max<std::uint64_t>(search.pair_count(), 1));
  std::string chunk = "\xEF\xBB\xBF";
  std::uint64_t written = 0;
  // Written a chunk at a time, so that a report of any size takes no more memory than the list.
  const auto flush = [&] {
    const bool ok = file.write(chunk.data(), static_cast<qint64>(chunk.size())) ==
                    static_cast<qint64>(chunk.size());
    chunk.clear();
    return ok;
  };
  const bool finished = search.ForEachPair([&](std::size_t first, std::size_t second) {
    durorudi::ReportPair(lines, first, second, chunk);
    if (++written % 4096 != 0 && chunk.size() < (1u << 20)) return true;
    return flush() && progress(static_cast<double>(written) / total);
  });
  return finished && flush() && progress(1.0);
}

QString MemoText(std::string_view report) {
  // The last line break only ends the last line; in the box it would open an empty one.
  if (report.ends_with("\r\n")) report.remove_suffix(2);
  // Qt drops a byte-order mark that opens UTF-8 text, but here it belongs to the first guardian.
  QString text;
  if (report.starts_with("\xEF\xBB\xBF")) {
    text = QChar(0xFEFF);
    report.remove_prefix(3);
  }
  text += QString::fromUtf8(report.data(), static_cast<qsizetype>(report.size()));
  text.replace(kLineBreak, kNewLine);
  return text;
}

QString ClipboardText(const QTextDocument& memo) {
  if (memo.isEmpty()) return {};
  // Block by block: the document's plain text turns no-break spaces into spaces and line
  // separators into line breaks, which would change the guardians' lines in the spreadsheet.
  QString text;
  text.reserve(memo.characterCount() + memo.blockCount());
  for (QTextBlock block = memo.begin(); block.isValid(); block = block.next()) {
    text += block.text();
    text += kLineBreak;
  }
  return text;
}

std::uint64_t ClipboardLineCount(const QTextDocument& memo) {
  return memo.isEmpty() ? 0 : static_cast<std::uint64_t>(memo.blockCount());
}

QList<qreal> ColumnTabStops(QStringView memo_text, const std::function<qreal(char16_t)>& advance,
                            qreal gap) {
  QList<qreal> widest;  // per column
  qsizetype column = 0;
  qreal width = 0;
  const auto end_field = [&] {
    if (widest.size() <= column) widest.resize(column + 1, 0);
    widest[column] = std::max(widest[column], width);
    width = 0;
  };
  for (const QChar character : memo_text) {
    const char16_t unit = character.unicode();
    if (unit == u'\t') {
      end_field();
      ++column;
    } else if (unit == u'\n') {
      end_field();
      column = 0;
    } else {
      width += advance(unit);
    }
  }
  end_field();
  // The last column is followed by no TAB, so it needs no stop.
  QList<qreal> stops;
  qreal stop = 0;
  for (qsizetype c = 0; c + 1 < widest.size(); ++c) {
    stop += widest[c] + gap;
    stops.append(stop);
  }
  return stops;
}
