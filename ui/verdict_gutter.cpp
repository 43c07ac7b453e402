/*
 * Draws, level with the box's lines, a coloured bar, a mark and up to two short phrases for each
 * pair that `pair_at_` reports, and answers tool tips with that pair's evidence. Painting and
 * hovering both walk `memo_.ShownLines()` and ask `pair_at_` anew, so the gutter holds no pairs of
 * its own. `GutterWords` supplies the words both to the measuring of the width and to the
 * painting.
 */
#include "ui/verdict_gutter.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "ui/report_marks.h"

namespace {

constexpr int kPadding = 4;
constexpr int kBar = 3;  // the coloured bar along the pair's two lines

}  // namespace

QColor VerdictColour(durorudi::Verdict verdict) {
  switch (verdict) {
    case durorudi::Verdict::kSame:
      return QColor(0x00, 0x9E, 0x73);
    case durorudi::Verdict::kLikely:
      return QColor(0x00, 0x72, 0xB2);
    case durorudi::Verdict::kDifferent:
      return QColor(0xD5, 0x5E, 0x00);
    case durorudi::Verdict::kUnsure:
      // Leaves the switch for the final return, so that a value outside the enumerators gets a
      // colour too. With no default, a compiler can warn when a verdict is added.
      break;
  }
  return QColor(0xE6, 0x9F, 0x00);
}

std::pair<QString, QString> GutterWords(const PairVerdicts::Pair& pair) {
  using durorudi::NameRelation;
  // Pairs found by key or by the wide search go on to the verdict's words below. For the others
  // `birth_and_married` wins over `names`: a kSwapped pair that has it set reads "autre nom", not
  // "nom, prénom".
  if (pair.found_by != durorudi::FoundBy::kKey && pair.found_by != durorudi::FoundBy::kWide) {
    // How the names meet, which is why the pair is one at all; the bar's colour says the verdict.
    if (pair.birth_and_married)
      return {QStringLiteral("autre nom"), QStringLiteral("naissance\u00a0?")};
    switch (pair.names) {
      case NameRelation::kSwapped:
        return {QStringLiteral("nom, pr\u00e9nom"), QStringLiteral("invers\u00e9s")};
      case NameRelation::kInitial:
        return {QStringLiteral("initiale"), QString()};
      case NameRelation::kJoined:
        return {QStringLiteral("noms dans"), QStringLiteral("une case")};
      case NameRelation::kSlip:
        return {QStringLiteral("une faute"), QStringLiteral("dans les noms")};
      case NameRelation::kMissing:
        return {QStringLiteral("sans"), QStringLiteral("pr\u00e9nom")};
      default:
        return {QStringLiteral("autre nom"), QString()};
    }
  }
  switch (pair.verdict) {
    case durorudi::Verdict::kSame:
      return {QStringLiteral("m\u00eame"), QStringLiteral("personne")};
    case durorudi::Verdict::kLikely:
      return {QStringLiteral("probablement"), QStringLiteral("la m\u00eame")};
    case durorudi::Verdict::kDifferent:
      return {QStringLiteral("sans doute"), QStringLiteral("deux personnes")};
    case durorudi::Verdict::kUnsure:
      break;
  }
  return {QStringLiteral("\u00e0 v\u00e9rifier"), QString()};
}

// The box is the gutter's parent and so deletes it. Whatever `pair_at` captures must live as long
// as the gutter, since painting and tool tips call it at any time.
VerdictGutter::VerdictGutter(TMemo& memo, PairAt pair_at)
    : QWidget(&memo), memo_(memo), pair_at_(std::move(pair_at)) {
  setFont(memo.font());
  setAccessibleName(QStringLiteral("Avis sur les paires"));
  // Scrolled and edited with the box: painted again with it.
  connect(&memo_, &QPlainTextEdit::updateRequest, this, [this] { update(); });
}

// Takes no account of the pairs in the box: the width depends on the font, and stays the same from
// one report to the next.
int VerdictGutter::WidthNeeded() const {
  const QFontMetrics metrics(font());
  int words = 0;
  const auto widest = [&](const PairVerdicts::Pair& pair) {
    const auto [first, second] = GutterWords(pair);
    words = std::max({words, metrics.horizontalAdvance(first), metrics.horizontalAdvance(second)});
  };
  for (const auto verdict : kVerdictsByCertainty) {
    PairVerdicts::Pair pair;
    pair.verdict = verdict;
    widest(pair);
  }
  // And the words of every way the names of a pair beyond their keys meet.
  for (int names = 0; names <= static_cast<int>(durorudi::NameRelation::kOther); ++names) {
    PairVerdicts::Pair pair;
    // Neither kKey nor kWide, for which `GutterWords` would answer with the verdict's words and
    // leave those of `names` unmeasured.
    pair.found_by = durorudi::FoundBy::kContact;
    pair.names = static_cast<durorudi::NameRelation>(names);
    widest(pair);
  }
  int mark = 0;
  for (const auto verdict : kVerdictsByCertainty) {
    mark = std::max(mark, metrics.horizontalAdvance(VerdictMark(verdict)));
  }
  // The same sum as `words_left` in paintEvent, plus the words and a right margin: with a mark of
  // 10 and words of 80, the words start at 25 and the width is 109. Change both together.
  return kBar + 2 * kPadding + mark + kPadding + words + kPadding;
}

void VerdictGutter::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QFontMetrics metrics(font());
  const int mark_width = metrics.horizontalAdvance(QStringLiteral("\u2260"));
  QFont bold = font();
  bold.setBold(true);
  const std::vector<TMemo::ShownLine> lines = memo_.ShownLines();
  // From the line before the first shown, whose pair may end on the first line shown.
  std::vector<TMemo::ShownLine> around = lines;
  if (!lines.empty() && lines.front().block.previous().isValid()) {
    const QTextBlock before = lines.front().block.previous();
    // That line has no place of its own, so it gets one a line's height higher: with the first
    // line at 0 and 18 high, it lies from -18 to 0, and the pair's second line falls at 0.
    const QRectF place = lines.front().place.translated(0, -lines.front().place.height());
    around.insert(around.begin(), {before, place});
  }
  for (std::size_t k = 0; k < around.size(); ++k) {
    const std::optional<ShownPair> shown = pair_at_(around[k].block);
    // Empty for a pair's second line as well, which is drawn along with its first.
    if (!shown) continue;
    const QRectF first = around[k].place;
    const QRectF second = first.translated(0, first.height());
    // Grey replaces the verdict's colour; the mark's shape and the words still tell the verdict.
    const QColor colour =
        shown->set_aside ? QColor(kSetAsideColour) : VerdictColour(shown->pair->verdict);
    // One pixel short at each end, so that the bars of adjoining pairs don't merge.
    painter.fillRect(QRectF(0, first.top() + 1, kBar, 2 * first.height() - 2), colour);
    const auto [top, bottom] = GutterWords(*shown->pair);
    painter.setFont(bold);
    painter.setPen(colour);
    painter.drawText(QRectF(kBar + kPadding, first.top(), mark_width + kPadding, first.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, VerdictMark(shown->pair->verdict));
    // Back from bold, as `WidthNeeded` measured the words in the plain font.
    painter.setFont(font());
    painter.setPen(shown->set_aside ? QColor(kSetAsideColour) : palette().text().color());
    const qreal words_left = kBar + 2 * kPadding + mark_width + kPadding;
    for (const auto& [place, words] : {std::pair(first, top), std::pair(second, bottom)}) {
      painter.drawText(QRectF(words_left, place.top(), width() - words_left, place.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, words);
    }
  }
}

bool VerdictGutter::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  for (const TMemo::ShownLine& line : memo_.ShownLines()) {
    // The bottom is excluded, so a point on the border of two lines belongs to the lower one.
    if (help->pos().y() < line.place.top() || help->pos().y() >= line.place.bottom()) continue;
    // Either line of a pair: the pair starts on it or on the line before.
    for (const QTextBlock& block : {line.block, line.block.previous()}) {
      // On the document's first line the previous block is invalid, and `pair_at_` is asked about
      // it all the same.
      if (const std::optional<ShownPair> shown = pair_at_(block)) {
        QToolTip::showText(help->globalPos(), shown->evidence, this);
        return true;
      }
    }
  }
  QToolTip::hideText();
  // Ignored, the event goes on to the parent widget, even though true is returned.
  event->ignore();
  return true;
}
