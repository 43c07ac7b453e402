// The disk as the program's files see it: read a file whole, lock it against another window, write
// one beside and put it in place whole, rename one. Behind one small interface, so that every way a
// disk fails (no folder, no right, a full disk, a write cut short, a lock another window holds, a
// rename refused) can be tried as a row of a table with a fake disk, and the real one is tried for
// real apart.
//
// A write either puts the whole new file in place or leaves the old one as it was, and says why
// not with the system's own message kept for whoever helps the user.
#ifndef DURORUDI_UI_DISK_H_
#define DURORUDI_UI_DISK_H_

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "ui/file_failure.h"

class Disk {
 public:
  /// A file read whole.
  struct Reading {
    enum class State {
      kMissing,  // no such file
      kRead,
      kFailed,  // there, but the system would not let it be read
    };
    State state = State::kMissing;
    QByteArray bytes;
    QString system;  // why it could not be read
  };

  /// A lock on a file, held while it lives.
  class Lock {
   public:
    virtual ~Lock() = default;
  };

  /// A new file being written beside the one it will replace. Written through `device()`; nothing
  /// shows at the file's place until `Commit()`, and a writing dropped without it leaves nothing.
  class Writing {
   public:
    virtual ~Writing() = default;
    virtual QIODevice& device() = 0;
    /// Puts the file written in place whole, or says why not and leaves the old one as it was.
    virtual FileFailure Commit() = 0;
  };

  virtual ~Disk() = default;

  /// Makes the folder and its parents where they are missing; says why it could not.
  virtual FileFailure MakeFolder(const QString& folder) = 0;
  virtual bool Exists(const QString& path) = 0;
  virtual Reading Read(const QString& path) = 0;
  /// The lock of the file at `path`, waiting up to `wait_ms` for another window that holds it.
  /// A window that holds it, alive, is never taken over, however long it holds it: then `busy`.
  virtual std::unique_ptr<Lock> TryLock(const QString& path, int wait_ms, FileFailure& failure) = 0;
  /// Starts writing the file at `path`; null, with `failure`, where it cannot be started.
  virtual std::unique_ptr<Writing> StartWriting(const QString& path, FileFailure& failure) = 0;
  virtual FileFailure Rename(const QString& from, const QString& to) = 0;
  /// The room left on the disk of `folder`, where the system tells it.
  virtual std::optional<std::uint64_t> FreeBytes(const QString& folder) = 0;

  /// The computer's own disk.
  static Disk& System();
};

/// Writes `bytes` to the file at `path` on `disk` whole, or leaves the old file as it was.
FileFailure WriteWhole(Disk& disk, const QString& path, const QByteArray& bytes);

#endif  // DURORUDI_UI_DISK_H_
