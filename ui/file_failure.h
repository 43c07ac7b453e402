// Why a file of the program's could not be written or read, in words a secretary can act on. The
// system's own message ("Operation not permitted", in English on most systems) tells her nothing;
// the folder, its rights and its disk usually tell what happened. The system's message is kept for
// the tool tip, where whoever helps her can read it.
#ifndef DURORUDI_UI_FILE_FAILURE_H_
#define DURORUDI_UI_FILE_FAILURE_H_

#include <QFileDevice>
#include <QString>

/// The common causes, as they are told to the user.
enum class FileFailureCause {
  kNone,
  kFolderMissing,  // the folder is not there and could not be made
  kNoRight,        // the user may not write in the folder
  kDiskFull,
  kBusy,        // another window of the program holds the file and did not let go
  kUnreadable,  // the file is there but could not be read, so it was not replaced
  kOther,
};

struct FileFailure {
  FileFailureCause cause = FileFailureCause::kNone;
  QString folder;  // where the file was to be written, as the system writes paths
  QString system;  // the system's own message

  explicit operator bool() const { return cause != FileFailureCause::kNone; }
};

/// The cause of a failed write of the file at `path` through `file`, found by looking at the folder
/// and its disk: the system's error codes do not tell a missing folder from a refusal.
FileFailure WriteFailureOf(const QString& path, const QFileDevice& file);
/// The same from the device's `error` and the system's message `system`, kept when they were
/// said.
FileFailure WriteFailureOf(const QString& path, QFileDevice::FileError error,
                           const QString& system);

/// A failure of `cause` about the file at `path`, with the system's message `system`.
FileFailure FailureAt(FileFailureCause cause, const QString& path, const QString& system);

#endif  // DURORUDI_UI_FILE_FAILURE_H_
