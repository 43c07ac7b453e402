// The pairs the user judged not to be duplicates ("Ce n'est pas un doublon"), remembered between
// runs so that they are not judged again at every enrolment.
//
// Kept in a file of the program's own, in the user's application data folder. It identifies each
// pair without naming anyone: a keyed hash of the two lines' exact text, under a secret drawn once
// and kept in the same file. So the file, or a copy of it in a backup, tells how many pairs were
// set aside and nothing of who they are. It does not hide the judgments from someone who holds both
// the file and the guardians list: with the secret beside the hashes, the list's pairs can be
// hashed and looked up.
//
// The program may run twice at once (a secretary often starts it twice), and every window may judge
// pairs. So a change never writes what a window read at its start: it reads the file again under a
// lock, changes what the file holds at that moment, writes the result beside it and puts it in
// place whole, so that no window drops another's judgments. What the user decided is never thrown
// away without a word: a line that cannot be read is passed over and counted, and a file whose
// secret cannot be read is kept aside under another name before a new one is started.
#ifndef DURORUDI_UI_SET_ASIDE_H_
#define DURORUDI_UI_SET_ASIDE_H_

#include <QString>
#include <QStringView>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ui/disk.h"
#include "ui/file_failure.h"
#include "ui/keyed_hash.h"

class SetAsidePairs {
 public:
  /// The file in the user's application data folder.
  static QString DefaultPath();

  /// The pairs set aside in the file at `path` on `disk`, read at once. A missing file holds none.
  explicit SetAsidePairs(QString path = DefaultPath(), Disk& disk = Disk::System());

  /// Reads the file again: another window may have changed it.
  void Reload();

  /// Whether the file is there but could not be read as a whole (it is not ours, or its secret is
  /// spoilt): then nothing is set aside, and the file stays as it is until a pair is judged again.
  bool unreadable() const { return unreadable_; }
  /// The lines of the file that could not be read and were passed over, the rest being kept.
  std::size_t skipped_lines() const { return skipped_lines_; }

  std::size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty(); }

  /// Whether the pair of lines `first` and `second`, in this order, is set aside.
  bool Contains(QStringView first, QStringView second) const;

  /// What a change did to the file.
  struct Written {
    /// Why the file could not be written; the change holds for this run all the same.
    FileFailure failure = {};
    /// Where an unreadable file was kept before a new one was started (empty when none was).
    QString kept_aside = {};
    /// The lines that could not be read and were left out of the file written.
    std::size_t dropped_lines = 0;
  };

  /// Sets the pair aside, or takes it back, or forgets every pair: in the file as it is now, then
  /// in this store, which then holds what the file holds.
  Written SetAside(QStringView first, QStringView second);
  Written TakeBack(QStringView first, QStringView second);
  Written Forget();

  /// A pair of lines, the first line first.
  using LinePair = std::pair<QString, QString>;
  /// Sets aside every pair of `pairs`, or takes every one back: one change of the file.
  Written SetAside(const std::vector<LinePair>& pairs);
  Written TakeBack(const std::vector<LinePair>& pairs);

 private:
  enum class Change { kSetAside, kTakeBack, kForget };
  Written Apply(Change change, const std::vector<LinePair>& pairs);
  /// Makes `change` in the pairs held, under the key held; returns whether they changed.
  bool ChangeHeld(Change change, QStringView first, QStringView second);
  std::uint64_t PairHash(QStringView first, QStringView second) const;

  /// A change this window made but could not write to the file: made again over the file's pairs
  /// when it is read, and written with the next change that reaches it. By the lines, which the
  /// next key may hash otherwise; in memory only.
  struct Unwritten {
    Change change;
    QString first;
    QString second;
  };

  QString path_;
  Disk& disk_;
  HashKey key_{};
  bool has_key_ = false;
  bool unreadable_ = false;
  std::size_t skipped_lines_ = 0;
  std::unordered_set<std::uint64_t> pairs_;
  std::vector<Unwritten> unwritten_;
  mutable std::string scratch_;  // the bytes of a pair's two lines, reused
};

#endif  // DURORUDI_UI_SET_ASIDE_H_
