// Beside the report box, level with each pair, what the list's other columns say of it: a mark
// whose shape tells the verdict without its colour, and a short word on each of the pair's two
// lines, as a code editor shows its line numbers. Hovering a mark lists the signs in French.
#ifndef DURORUDI_UI_VERDICT_GUTTER_H_
#define DURORUDI_UI_VERDICT_GUTTER_H_

#include <QColor>
#include <QString>
#include <QTextBlock>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/memo.h"
#include "ui/pair_verdicts.h"

/// The colour of each verdict's mark, from a palette the colour-blind tell apart (Okabe and Ito's):
/// bluish green, blue, orange, vermilion.
QColor VerdictColour(durorudi::Verdict verdict);

/// What the mark beside a pair shows on its two lines: the words split where they read best.
std::pair<QString, QString> GutterWords(const PairVerdicts::Pair& pair);

class VerdictGutter : public QWidget {
  Q_OBJECT

 public:
  /// A pair of the box, as the gutter shows it.
  struct ShownPair {
    const PairVerdicts::Pair* pair;
    QString evidence;  // the tool tip: the verdict and its signs
    bool set_aside;    // greyed, as the box shows it
  };
  /// The pair that starts at `block`, if any.
  using PairAt = std::function<std::optional<ShownPair>(const QTextBlock& block)>;

  VerdictGutter(TMemo& memo, PairAt pair_at);

  /// The width the gutter takes beside the box, in its font.
  int WidthNeeded() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  TMemo& memo_;
  PairAt pair_at_;
};

#endif  // DURORUDI_UI_VERDICT_GUTTER_H_
