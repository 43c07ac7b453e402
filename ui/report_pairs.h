// The report a search gives the window, held as what it is: pairs of pasted lines, each with
// whether only the wider search finds it. The report box's text, its marks, the pairs set aside,
// the copy and its spreadsheet table are made from it; while the user has not edited the box,
// nothing is learnt back from the box's text.
//
// Every line is kept in one UTF-16 text, as the box and the clipboard hold text, with the places
// where each pair's lines start: a report of 200,000 pairs is one allocation, not 400,000.
#ifndef DURORUDI_UI_REPORT_PAIRS_H_
#define DURORUDI_UI_REPORT_PAIRS_H_

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Appends `line`, in UTF-8 as the finder reads a paste, to `text` in UTF-16: a lone surrogate in
/// its three-byte form comes back as the unit it was.
void AppendPastedLine(std::string_view line, QString& text);

/// Whether the pair of lines `first` and `second` is left out of what is copied or written: the
/// pairs set aside.
using LeavePairOut = std::function<bool(QStringView first, QStringView second)>;

class ReportPairs {
 public:
  /// Appends a pair: its two lines as pasted, in UTF-8 (a lone surrogate in its three-byte form,
  /// as the finder reads a paste, comes back as the unit it was), and their places in the list,
  /// from its header's 0. Returns how many characters each line has.
  std::pair<std::size_t, std::size_t> Add(std::string_view first, std::string_view second,
                                          bool wide_only, std::size_t first_row = 0,
                                          std::size_t second_row = 0);

  std::size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }

  QStringView First(std::size_t pair) const {
    return QStringView(lines_).sliced(places_[pair].first,
                                      places_[pair].second - 1 - places_[pair].first);
  }
  QStringView Second(std::size_t pair) const {
    return QStringView(lines_).sliced(places_[pair].second,
                                      places_[pair].end - places_[pair].second);
  }
  bool WideOnly(std::size_t pair) const { return places_[pair].wide_only; }
  /// The places of the pair's lines in the list searched.
  std::size_t FirstRow(std::size_t pair) const { return places_[pair].first_row; }
  std::size_t SecondRow(std::size_t pair) const { return places_[pair].second_row; }

  /// The report box's text of the pairs for which `shown` holds (every pair without it), in the
  /// order of `order` (the report's without it): each pair's two lines, the pairs separated by an
  /// empty line, each line ended by LF but the last empty one, as the box holds it.
  QString Text(const std::function<bool(std::size_t pair)>& shown = nullptr,
               const std::vector<std::size_t>* order = nullptr) const;

 private:
  struct Place {
    qsizetype first;   // where the first line starts in `lines_`
    qsizetype second;  // where the second starts, past the first's LF
    qsizetype end;     // where the second ends, before its LF
    std::uint32_t first_row, second_row;
    bool wide_only;
  };

  QString lines_;  // the box's text: "first LF second LF" for each pair, an LF between pairs
  std::vector<Place> places_;
};

#endif  // DURORUDI_UI_REPORT_PAIRS_H_
