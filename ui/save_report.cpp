#include "ui/save_report.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStandardPaths>
#include <cstdint>

#include "ui/disk.h"
#include "ui/file_failure.h"
#include "ui/status_text.h"
#include "ui/wait_cursor.h"

void SaveWholeReport(
    QWidget* parent, const ReportTooLarge& refused, QStringView list, bool wide,
    const LeavePairOut& leave_out,
    const std::function<void(const QString& status, const QString& tip)>& set_status,
    const QString& refused_status) {
  const QString title = QApplication::applicationName();
  WholeReportSize size;
  {
    const WaitCursor wait_cursor;
    size = MeasureWholeReport(list, wide);
  }
  // Said before anything is written: a guardian pasted 200,000 times makes a report of terabytes.
  const bool beyond_a_spreadsheet = BeyondASpreadsheet(size);
  QMessageBox question(QMessageBox::Warning, title, RefusalSentence(refused),
                       QMessageBox::Save | QMessageBox::Cancel, parent);
  question.setInformativeText(SaveQuestion(size.pairs, size.bytes, size.at_least));
  // Enter twice must not start writing what no spreadsheet opens.
  question.setDefaultButton(beyond_a_spreadsheet ? QMessageBox::Cancel : QMessageBox::Save);
  if (question.exec() != QMessageBox::Save) return;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const QString path =
      QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer le rapport complet"),
                                   QDir(folder).filePath(QStringLiteral("doublons-vadrino.txt")),
                                   QStringLiteral("Texte pour tableur (*.txt)"));
  if (path.isEmpty()) return;
  WriteReportFile(parent, list, wide, leave_out, path, size, set_status, refused_status);
}

void WriteReportFile(
    QWidget* parent, QStringView list, bool wide, const LeavePairOut& leave_out,
    const QString& path, const WholeReportSize& size,
    const std::function<void(const QString& status, const QString& tip)>& set_status,
    const QString& refused_status, Disk& disk) {
  const QString title = QApplication::applicationName();
  const QString where = QDir::toNativeSeparators(path);
  // Said after the refusal's own sentence, which stays: the report is still not in the box.
  const auto say_after_refusal = [&](const QString& message) {
    const QString said = QStringLiteral("%1 %2").arg(refused_status, message);
    set_status(said, said);
  };
  // Refused up front where the disk cannot hold it, rather than after filling it.
  if (const std::optional<std::uint64_t> room = disk.FreeBytes(QFileInfo(path).absolutePath());
      room && *room < size.bytes) {
    const QString message = DiskTooSmallStatus(where, size.bytes, size.at_least, *room);
    say_after_refusal(message);
    QMessageBox::critical(parent, title, message);
    return;
  }

  // Written beside, then put in place whole: a cancelled or failed writing leaves no half report
  // and no earlier file spoilt.
  FileFailure failure;
  if (const std::unique_ptr<Disk::Writing> file = disk.StartWriting(path, failure)) {
    QProgressDialog progress(
        QStringLiteral("Enregistrement du rapport complet dans %1\u2026").arg(where),
        QStringLiteral("Annuler"), 0, 1000, parent);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const WholeReportWritten written = WriteWholeReport(
        list, wide, file->device(),
        [&progress](double done) {
          progress.setValue(static_cast<int>(done * 1000));
          QCoreApplication::processEvents();
          return !progress.wasCanceled();
        },
        leave_out);
    if (progress.wasCanceled()) {
      say_after_refusal(SaveCancelledStatus());
      return;
    }
    failure = file->Commit();
    if (written.finished && !failure) {
      say_after_refusal(SavedStatus(where, written.left_out, written.replaced));
      return;
    }
    if (!failure) failure = FailureAt(FileFailureCause::kOther, path, QString());
  }
  const QString message = SaveFailedStatus(where, failure);
  set_status(message, StatusToolTip(message, failure));
  QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, parent);
  // The system's own words, for whoever helps the user.
  box.setDetailedText(failure.system);
  box.exec();
}
