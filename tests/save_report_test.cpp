// Writing a whole report to the file chosen: a failure said in French with the system's words in
// the tool tip, a writing cancelled from its progress dialog, and neither leaves a file behind.
#include "ui/save_report.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <cstdint>

#include "tests/fake_disk.h"
#include "ui/report_pairs.h"
#include "ui/status_text.h"

class SaveReportTest : public QObject {
  Q_OBJECT

 private:
  QString status_, tip_;
  void Said(const QString& status, const QString& tip) {
    status_ = status;
    tip_ = tip;
  }

 private slots:
  // A folder that is not there, or a file where the folder should be: the file is not written,
  // and the status says why in French.
  void FailureIsSaid_data() {
    QTest::addColumn<bool>("a_file_in_the_way");
    QTest::newRow("no folder") << false;
    QTest::newRow("a file for the folder") << true;
  }
  void FailureIsSaid() {
    QFETCH(bool, a_file_in_the_way);
    QTemporaryDir folder;
    if (a_file_in_the_way) {
      QFile file(folder.filePath(QStringLiteral("gone")));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString path = folder.filePath(QStringLiteral("gone/doublons.txt"));
    QString boxed;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      boxed = box->text();
      box->accept();
    });
    WriteReportFile(
        nullptr, u"H\nA\tB\nA\tB\n", false, nullptr, path, {1, 100, false},
        [this](const QString& status, const QString& tip) { Said(status, tip); },
        QStringLiteral("Refus\u00e9."));
    const FileFailure failure{FileFailureCause::kFolderMissing,
                              QDir::toNativeSeparators(folder.filePath(QStringLiteral("gone"))),
                              QString()};
    QCOMPARE(status_, SaveFailedStatus(QDir::toNativeSeparators(path), failure));
    QCOMPARE(boxed, status_);
    QVERIFY(tip_.startsWith(status_));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), a_file_in_the_way ? 1 : 0);
  }

  // A disk that fills while the report is written (the room it said it had taken by another
  // program meanwhile): the earlier file at that place stays whole, and the full disk is said
  // with the system's words in the tool tip.
  void FullDiskKeepsTheEarlierFile() {
    FakeDisk disk;
    const QString path = QStringLiteral("/documents/doublons.txt");
    disk.files[path] = "the earlier report";
    disk.fault = FakeDisk::Fault::kFull;
    disk.room = 20;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    watch.start(10);
    WriteReportFile(
        nullptr, u"H\nDUPONT\tJean\t1 RUE DE LA PAIX\nDUPONT\tJean\t1 RUE DE LA PAIX\n", false,
        nullptr, path, {1, 10, false},
        [this](const QString& status, const QString& tip) { Said(status, tip); },
        QStringLiteral("Refus\u00e9."), disk);
    QCOMPARE(disk.files[path], QByteArray("the earlier report"));
    QVERIFY2(status_.contains(QStringLiteral("le disque est plein")), qPrintable(status_));
    QVERIFY(tip_.contains(FakeDisk::SystemText(FakeDisk::Fault::kFull)));
  }

  // Cancelled from its progress dialog: no file, no half of one, and the refusal still said.
  void CancelLeavesNoFile() {
    QString list = QStringLiteral("H\n");
    for (int k = 0; k < 6'000; ++k)
      list += QStringLiteral("DUPONT\tJean\t1 RUE\n");  // 18 million pairs
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("doublons.txt"));
    QTimer watch;
    bool cancelled = false;
    connect(&watch, &QTimer::timeout, [&] {
      auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
      if (progress == nullptr || !progress->isVisible()) return;
      watch.stop();
      progress->cancel();
      cancelled = true;
    });
    watch.start(20);
    // Slowed a little, so that the writing outlasts the half second before its dialog shows on a
    // disk of any speed: on a fast machine the 18 million pairs were written before it.
    std::uint64_t looked_at = 0;
    const LeavePairOut slowly = [&](QStringView, QStringView) {
      if (++looked_at % 4096 == 0) QThread::msleep(1);
      return false;
    };
    WriteReportFile(
        nullptr, list, false, slowly, path, {17'997'000, 1'000, false},
        [this](const QString& status, const QString& tip) { Said(status, tip); },
        QStringLiteral("Refus\u00e9."));
    QVERIFY(cancelled);
    QCOMPARE(status_, QStringLiteral("Refus\u00e9. ") + SaveCancelledStatus());
    QVERIFY(QDir(folder.path()).isEmpty());
  }
};

QTEST_MAIN(SaveReportTest)
#include "save_report_test.moc"
