// The pairs the user judged not to be duplicates ("Ce n'est pas un doublon"), remembered between
// runs so that they are not judged again at every enrolment.
//
// Kept in a file of the program's own, in the user's application data folder. It identifies each
// pair without naming anyone: a keyed hash of the two lines' exact text, under a secret drawn once
// and kept in the same file, so nothing readable about a guardian is ever written. A pair whose
// lines change (a corrected address) is another pair, and comes back.
#ifndef DURORUDI_UI_SET_ASIDE_H_
#define DURORUDI_UI_SET_ASIDE_H_

#include <QString>
#include <QStringView>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "ui/keyed_hash.h"

class SetAsidePairs {
 public:
  /// The file in the user's application data folder.
  static QString DefaultPath();

  /// The pairs set aside in the file at `path`, read at once. A missing file holds none.
  explicit SetAsidePairs(QString path = DefaultPath());

  /// Whether the file is there but could not be read: then nothing is set aside, and the file is
  /// left as it is until the user sets a pair aside again.
  bool unreadable() const { return unreadable_; }

  std::size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty(); }

  /// Whether the pair of lines `first` and `second`, in this order, is set aside.
  bool Contains(QStringView first, QStringView second) const;

  /// Sets the pair aside, or takes it back, or forgets every pair, and writes the file. Returns
  /// false, saying why in `error`, when the file could not be written; the change holds for this
  /// run all the same.
  bool SetAside(QStringView first, QStringView second, QString& error);
  bool TakeBack(QStringView first, QStringView second, QString& error);
  bool Forget(QString& error);

 private:
  std::uint64_t PairHash(QStringView first, QStringView second) const;
  bool Write(QString& error);

  QString path_;
  HashKey key_{};
  bool has_key_ = false;
  bool unreadable_ = false;
  std::unordered_set<std::uint64_t> pairs_;
  mutable std::string scratch_;  // the bytes of a pair's two lines, reused
};

#endif  // DURORUDI_UI_SET_ASIDE_H_
