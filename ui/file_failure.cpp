#include "ui/file_failure.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef Q_OS_WIN
// Without it, Qt answers on Windows that every folder is writable, whatever its access rights.
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace {

// Less room than this on a disk counts as full: a file system refuses writes before it is at zero.
constexpr qint64 kAlmostNoRoom = 64 * 1024;

bool FolderIsWritable(const QFileInfo& folder) {
#ifdef Q_OS_WIN
  ++qt_ntfs_permission_lookup;
  const bool writable = folder.isWritable();
  --qt_ntfs_permission_lookup;
  return writable;
#else
  return folder.isWritable();
#endif
}

}  // namespace

FileFailure FailureAt(FileFailureCause cause, const QString& path, const QString& system) {
  return {cause, QDir::toNativeSeparators(QFileInfo(path).absolutePath()), system};
}

FileFailure WriteFailureOf(const QString& path, const QFileDevice& file) {
  return WriteFailureOf(path, file.error(), file.errorString());
}

FileFailure WriteFailureOf(const QString& path, QFileDevice::FileError error,
                           const QString& system) {
  const QFileInfo folder(QFileInfo(path).absolutePath());
  FileFailureCause cause = FileFailureCause::kOther;
  if (!folder.isDir()) {
    cause = FileFailureCause::kFolderMissing;
  } else if (error == QFileDevice::ResourceError) {
    cause = FileFailureCause::kDiskFull;
  } else if (const QStorageInfo disk(folder.absoluteFilePath());
             disk.isValid() && disk.bytesAvailable() >= 0 &&
             disk.bytesAvailable() < kAlmostNoRoom) {
    cause = FileFailureCause::kDiskFull;
  } else if (!FolderIsWritable(folder) || error == QFileDevice::PermissionsError) {
    cause = FileFailureCause::kNoRight;
  }
  return FailureAt(cause, path, system);
}
