#include "ui/disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

class SystemLock : public Disk::Lock {
 public:
  explicit SystemLock(std::unique_ptr<QLockFile> lock) : lock_(std::move(lock)) {}

 private:
  std::unique_ptr<QLockFile> lock_;
};

// Written in large pieces, each straight to the system: a file device that keeps a buffer of its
// own reports a full disk only when it closes, after the new file is already in place (Qt 6.4's
// QSaveFile then puts an empty or half file over the old one and says it went well).
class SystemWriting : public Disk::Writing, private QIODevice {
 public:
  explicit SystemWriting(const QString& path) : path_(path), file_(path) {}

  bool Start(FileFailure& failure) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
      failure = WriteFailureOf(path_, file_.error(), file_.errorString());
      return false;
    }
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
  }

  QIODevice& device() override { return *this; }

  FileFailure Commit() override {
    Flush();
    if (!failure_ && !file_.commit()) {
      failure_ = WriteFailureOf(path_, file_.error(), file_.errorString());
    }
    if (failure_) file_.cancelWriting();
    close();
    return failure_;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (failure_) return -1;
    pending_.append(data, size);
    if (pending_.size() >= kPiece) Flush();
    return failure_ ? -1 : size;
  }

 private:
  static constexpr qsizetype kPiece = 1 << 20;

  void Flush() {
    if (failure_ || pending_.isEmpty()) return;
    if (file_.write(pending_) != pending_.size()) {
      failure_ = WriteFailureOf(path_, file_.error(), file_.errorString());
    }
    pending_.clear();
  }

  QString path_;
  QSaveFile file_;
  QByteArray pending_;
  FileFailure failure_;
};

class SystemDisk : public Disk {
 public:
  FileFailure MakeFolder(const QString& folder) override {
    if (QDir().mkpath(folder)) return {};
    return {FileFailureCause::kFolderMissing,
            QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()), QString()};
  }

  bool Exists(const QString& path) override { return QFileInfo::exists(path); }

  Reading Read(const QString& path) override {
    Reading reading;
    QFile file(path);
    if (!file.exists()) return reading;
    if (!file.open(QIODevice::ReadOnly)) {
      reading.state = Reading::State::kFailed;
      reading.system = file.errorString();
      return reading;
    }
    reading.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
      reading.state = Reading::State::kFailed;
      reading.system = file.errorString();
      return reading;
    }
    reading.state = Reading::State::kRead;
    return reading;
  }

  std::unique_ptr<Lock> TryLock(const QString& path, int wait_ms, FileFailure& failure) override {
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // A lock is taken over only where the window that took it is gone: one that hangs still
    // holds it, however old the lock.
    lock->setStaleLockTime(0);
    if (lock->tryLock(wait_ms)) return std::make_unique<SystemLock>(std::move(lock));
    if (lock->error() == QLockFile::LockFailedError) {
      failure = FailureAt(FileFailureCause::kBusy, path, QString());
    } else {
      // The lock's file could not be made: for want of rights, or of room on a full disk.
      // QLockFile keeps no message: the file opened plainly gives the system's own.
      // Beside the lock, never as it: another window's lock, made meanwhile, stays whole.
      QFile probe(path + QStringLiteral(".lock-probe"));
      if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        probe.close();
        probe.remove();
      }
      failure = WriteFailureOf(
          path,
          probe.error() != QFileDevice::NoError ? probe.error() : QFileDevice::PermissionsError,
          probe.errorString());
    }
    return nullptr;
  }

  std::unique_ptr<Writing> StartWriting(const QString& path, FileFailure& failure) override {
    auto writing = std::make_unique<SystemWriting>(path);
    if (!writing->Start(failure)) return nullptr;
    return writing;
  }

  FileFailure Rename(const QString& from, const QString& to) override {
    QFile file(from);
    if (file.rename(to)) return {};
    return FailureAt(FileFailureCause::kUnreadable, from, file.errorString());
  }

  std::optional<std::uint64_t> FreeBytes(const QString& folder) override {
    const QStorageInfo disk(folder);
    if (!disk.isValid() || disk.bytesAvailable() < 0) return std::nullopt;
    return static_cast<std::uint64_t>(disk.bytesAvailable());
  }
};

}  // namespace

Disk& Disk::System() {
  static SystemDisk disk;
  return disk;
}

FileFailure WriteWhole(Disk& disk, const QString& path, const QByteArray& bytes) {
  FileFailure failure;
  const std::unique_ptr<Disk::Writing> writing = disk.StartWriting(path, failure);
  if (!writing) return failure;
  writing->device().write(bytes);
  return writing->Commit();
}
