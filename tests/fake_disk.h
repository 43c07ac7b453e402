// A disk held in memory, on which each way a real disk fails can be set: the tests of the files the
// program writes try every cause as a row of a table.
#ifndef DURORUDI_TESTS_FAKE_DISK_H_
#define DURORUDI_TESTS_FAKE_DISK_H_

#include <QBuffer>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include "ui/disk.h"

class FakeDisk : public Disk {
 public:
  /// What goes wrong, and the system's words for it.
  enum class Fault {
    kNone,
    kNoFolder,     // the folder cannot be made
    kNoRight,      // a new file cannot be started in the folder
    kFull,         // the disk takes `room` bytes of a file, then refuses
    kBusy,         // another window holds the lock
    kLockRefused,  // the lock's own file cannot be made
    kUnreadable,   // the file is there but cannot be read
    kRenameFails,  // the new file cannot be put in place
  };
  Fault fault = Fault::kNone;
  qint64 room = 0;
  QMap<QString, QByteArray> files;
  int writings_started = 0;

  static QString SystemText(Fault fault) {
    switch (fault) {
      case Fault::kNoFolder:
        return QStringLiteral("No such file or directory");
      case Fault::kNoRight:
      case Fault::kLockRefused:
        return QStringLiteral("Permission denied");
      case Fault::kFull:
        return QStringLiteral("No space left on device");
      case Fault::kUnreadable:
        return QStringLiteral("Input/output error");
      case Fault::kRenameFails:
        return QStringLiteral("Access is denied");
      case Fault::kBusy:
      case Fault::kNone:
        break;
    }
    return {};
  }

  FileFailure MakeFolder(const QString& folder) override {
    if (fault == Fault::kNoFolder) {
      return {FileFailureCause::kFolderMissing, folder, SystemText(fault)};
    }
    folders_.insert(folder);
    return {};
  }
  bool Exists(const QString& path) override {
    return files.contains(path) || folders_.contains(path);
  }
  Reading Read(const QString& path) override {
    if (!files.contains(path)) return {};
    if (fault == Fault::kUnreadable) return {Reading::State::kFailed, {}, SystemText(fault)};
    return {Reading::State::kRead, files[path], {}};
  }
  std::unique_ptr<Lock> TryLock(const QString& path, int, FileFailure& failure) override {
    if (fault == Fault::kBusy) {
      failure = {FileFailureCause::kBusy, Folder(path), {}};
      return nullptr;
    }
    if (fault == Fault::kLockRefused) {
      failure = {FileFailureCause::kNoRight, Folder(path), SystemText(fault)};
      return nullptr;
    }
    return std::make_unique<Lock>();
  }
  std::unique_ptr<Writing> StartWriting(const QString& path, FileFailure& failure) override {
    ++writings_started;
    if (fault == Fault::kNoRight) {
      failure = {FileFailureCause::kNoRight, Folder(path), SystemText(fault)};
      return nullptr;
    }
    return std::make_unique<FakeWriting>(*this, path);
  }
  FileFailure Rename(const QString& from, const QString& to) override {
    if (fault == Fault::kRenameFails) {
      return {FileFailureCause::kUnreadable, Folder(from), SystemText(fault)};
    }
    files[to] = files.take(from);
    return {};
  }
  std::optional<std::uint64_t> FreeBytes(const QString&) override {
    if (fault == Fault::kFull) return static_cast<std::uint64_t>(room);
    return std::uint64_t{1} << 40;
  }

 private:
  static QString Folder(const QString& path) { return QFileInfo(path).absolutePath(); }

  class FakeWriting : public Writing {
   public:
    FakeWriting(FakeDisk& disk, QString path) : disk_(disk), path_(std::move(path)) {
      buffer_.open(QIODevice::WriteOnly);
    }
    QIODevice& device() override { return buffer_; }
    FileFailure Commit() override {
      if (disk_.fault == Fault::kFull && buffer_.size() > disk_.room) {
        return {FileFailureCause::kDiskFull, Folder(path_), SystemText(Fault::kFull)};
      }
      if (disk_.fault == Fault::kRenameFails) {
        return {FileFailureCause::kOther, Folder(path_), SystemText(Fault::kRenameFails)};
      }
      disk_.files[path_] = buffer_.data();
      return {};
    }

   private:
    FakeDisk& disk_;
    QString path_;
    QBuffer buffer_;
  };

  QSet<QString> folders_;
};

#endif  // DURORUDI_TESTS_FAKE_DISK_H_
