// The file of the pairs set aside: what it keeps, what it never writes, two windows that share it,
// and a damaged one.
#include "ui/set_aside.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/fake_disk.h"
#include "ui/status_text.h"

namespace {

const QByteArray kHeader("Durorudi-Vadrino, paires ecartees, version 1\n");
const QByteArray kKey("cle 0123456789abcdef0123456789abcdef\n");

}  // namespace

class SetAsideTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  QString Path() const { return folder_.filePath(QStringLiteral("data/paires-ecartees.txt")); }
  QByteArray FileBytes() const {
    QFile file(Path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
  }
  void WriteFile(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(Path()).absolutePath());
    QFile file(Path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The files beside the file of the pairs set aside, but for itself.
  QStringList KeptAside() const {
    return QDir(QFileInfo(Path()).absolutePath())
        .entryList({QStringLiteral("paires-ecartees-illisible-*")}, QDir::Files);
  }

 private slots:
  void init() { QDir(QFileInfo(Path()).absolutePath()).removeRecursively(); }

  // Set aside, found again by a later run, taken back, forgotten; each pair on its own, in its
  // order.
  void KeptBetweenRuns() {
    {
      SetAsidePairs pairs(Path());
      QVERIFY(pairs.empty() && !pairs.unreadable());
      QVERIFY(!pairs.SetAside(u"DUPONT\tJean\t1", u"DUPONT\tJean\t2").failure);
      QVERIFY(!pairs.SetAside(u"DUPONT\tJean\t1", u"DUPONT\tJean\t3").failure);
    }
    SetAsidePairs later(Path());
    QCOMPARE(later.size(), 2u);
    QVERIFY(later.Contains(u"DUPONT\tJean\t1", u"DUPONT\tJean\t2"));
    QVERIFY(later.Contains(u"DUPONT\tJean\t1", u"DUPONT\tJean\t3"));
    QVERIFY(!later.Contains(u"DUPONT\tJean\t2", u"DUPONT\tJean\t3"));   // the third pair
    QVERIFY(!later.Contains(u"DUPONT\tJean\t2", u"DUPONT\tJean\t1"));   // another order
    QVERIFY(!later.Contains(u"DUPONT\tJean\t1", u"DUPONT\tJean\t2 "));  // a line changed
    QVERIFY(!later.Contains(u"DUPONT\tJean\t1DUPONT", u"\tJean\t2"));   // lines cut elsewhere
    QVERIFY(!later.TakeBack(u"DUPONT\tJean\t1", u"DUPONT\tJean\t2").failure);
    QCOMPARE(SetAsidePairs(Path()).size(), 1u);
    QVERIFY(!later.Forget().failure);
    QVERIFY(SetAsidePairs(Path()).empty());
  }

  // Two windows open on one file, each judging pairs: every judgment of both is in the file, and
  // each window holds them all once it has judged. Taking one back, or forgetting, works on what
  // the file holds then, not on what the window read at its start.
  void TwoWindowsShareTheFile() {
    SetAsidePairs a(Path()), b(Path());
    QVERIFY(!a.SetAside(u"A\t1", u"A\t2").failure);
    QVERIFY(!b.SetAside(u"B\t1", u"B\t2").failure);
    QVERIFY(b.Contains(u"A\t1", u"A\t2"));
    QVERIFY(!a.SetAside(u"C\t1", u"C\t2").failure);
    SetAsidePairs next_run(Path());
    QCOMPARE(next_run.size(), 3u);
    for (const auto& [first, second] :
         {std::pair(u"A\t1", u"A\t2"), std::pair(u"B\t1", u"B\t2"), std::pair(u"C\t1", u"C\t2")}) {
      QVERIFY(next_run.Contains(first, second));
    }
    QVERIFY(!b.TakeBack(u"C\t1", u"C\t2").failure);  // a pair b never saw set aside
    QCOMPARE(SetAsidePairs(Path()).size(), 2u);
    // What b took back stays taken back when a, which still held it, judges another pair.
    QVERIFY(!a.SetAside(u"D\t1", u"D\t2").failure);
    QVERIFY(!SetAsidePairs(Path()).Contains(u"C\t1", u"C\t2"));
    QVERIFY(!b.TakeBack(u"D\t1", u"D\t2").failure);
    // Read again, a window sees the other's judgments.
    a.Reload();
    QVERIFY(!a.Contains(u"C\t1", u"C\t2"));
    QVERIFY(a.Contains(u"B\t1", u"B\t2"));
    QVERIFY(!a.Forget().failure);
    QVERIFY(SetAsidePairs(Path()).empty());
  }

  // Nothing readable about a guardian is written: no field of the lines, in any encoding, and
  // every line of the file is the header, the key or a hash.
  void TheFileNamesNoOne() {
    const QString first = QStringLiteral("L\u00c9GER\tAm\u00e9lie\t12 RUE DES LILAS\t0612345678");
    const QString second = QStringLiteral("L\u00c9GER\tAm\u00e9lie\t12 RUE DES LILAS\t0699999999");
    SetAsidePairs pairs(Path());
    QVERIFY(!pairs.SetAside(first, second).failure);
    const QByteArray bytes = FileBytes();
    for (const QString& field : (first + u'\t' + second).split(u'\t')) {
      for (const QByteArray& form :
           {field.toUtf8(), field.toLatin1(), field.toUpper().toUtf8(),
            QByteArray(reinterpret_cast<const char*>(field.utf16()), field.size() * 2)}) {
        QVERIFY2(!bytes.contains(form), qPrintable(field));
      }
    }
    const QList<QByteArray> lines = bytes.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(lines[2]).hasMatch());
  }

  // A file damaged in its lines of pairs: every pair that can still be read stays set aside, the
  // others are counted, and the next judgment keeps the first and leaves the others out, saying
  // how many. A file saved again with CR LF is still read.
  void DamagedLinesCostOnlyThemselves_data() {
    QTest::addColumn<QByteArray>("pairs");  // after the header and the key
    QTest::addColumn<int>("skipped");
    QTest::newRow("one line spoilt") << QByteArray("spoilt line\n") << 1;
    QTest::newRow("a hash cut short") << QByteArray("0123abcd\n") << 1;
    QTest::newRow("a hash too long") << QByteArray("0123456789abcdef0\n") << 1;
    QTest::newRow("two spoilt, blank lines") << QByteArray("\nzzzzzzzzzzzzzzzz\n\n\x01\n") << 2;
    QTest::newRow("CR LF, nothing spoilt") << QByteArray() << 0;
  }
  void DamagedLinesCostOnlyThemselves() {
    QFETCH(QByteArray, pairs);
    QFETCH(int, skipped);
    {
      SetAsidePairs before(Path());
      before.SetAside(u"A\t1", u"A\t2");
      before.SetAside(u"B\t1", u"B\t2");
    }
    QByteArray bytes = FileBytes() + pairs;
    if (skipped == 0) bytes.replace("\n", "\r\n");
    WriteFile(bytes);
    SetAsidePairs damaged(Path());
    QVERIFY(!damaged.unreadable());
    QCOMPARE(damaged.skipped_lines(), static_cast<std::size_t>(skipped));
    QVERIFY(damaged.Contains(u"A\t1", u"A\t2"));
    QVERIFY(damaged.Contains(u"B\t1", u"B\t2"));
    const SetAsidePairs::Written written = damaged.SetAside(u"C\t1", u"C\t2");
    QVERIFY(!written.failure);
    QCOMPARE(written.dropped_lines, static_cast<std::size_t>(skipped));
    QVERIFY(written.kept_aside.isEmpty());
    SetAsidePairs later(Path());
    QCOMPARE(later.size(), 3u);
    QCOMPARE(later.skipped_lines(), 0u);
  }

  // A file whose header or secret cannot be read sets nothing aside and is left as it is; the next
  // judgment keeps it aside under another name, says where, and starts a new file.
  void UnreadableFileIsKeptAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not ours") << QByteArray("DUPONT\tJean\n");
    QTest::newRow("cut after the header") << kHeader;
    QTest::newRow("a spoilt secret")
        << kHeader + "cle 0123456789abcdef0123456789abcdeZ\n0123456789abcdef\n";
    QTest::newRow("a later version") << QByteArray(
        "Durorudi-Vadrino, paires ecartees, version 2\n" + kKey + "0123456789abcdef\n");
    QTest::newRow("binary") << QByteArray("\0\xff\xfe", 3);
  }
  void UnreadableFileIsKeptAside() {
    QFETCH(QByteArray, bytes);
    WriteFile(bytes);
    SetAsidePairs pairs(Path());
    QVERIFY(pairs.unreadable());
    QVERIFY(pairs.empty());
    QVERIFY(!pairs.Contains(u"A", u"B"));
    QCOMPARE(FileBytes(), bytes);
    const SetAsidePairs::Written written = pairs.SetAside(u"A", u"B");
    QVERIFY(!written.failure);
    QVERIFY(!pairs.unreadable());
    QCOMPARE(KeptAside().size(), 1);
    QCOMPARE(QFileInfo(written.kept_aside).fileName(), KeptAside().front());
    QFile kept(written.kept_aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    SetAsidePairs later(Path());
    QVERIFY(!later.unreadable());
    QCOMPARE(later.size(), 1u);
    QVERIFY(later.Contains(u"A", u"B"));
  }

  // A folder where the file cannot be written: the pair is set aside for this run, searches
  // (which read the file again) included, and the cause said in words the user can act on, with
  // the system's own. Once the file can be written, the next judgment takes it there too, and from
  // then on the file has the last word.
  void UnwritableFolder() {
    QFile blocker(folder_.filePath(QStringLiteral("a-file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = folder_.filePath(QStringLiteral("a-file/paires-ecartees.txt"));
    SetAsidePairs pairs(path);
    const SetAsidePairs::Written written = pairs.SetAside(u"A", u"B");
    QCOMPARE(written.failure.cause, FileFailureCause::kFolderMissing);
    QCOMPARE(written.failure.folder, QDir::toNativeSeparators(blocker.fileName()));
    QVERIFY(pairs.Contains(u"A", u"B"));
    pairs.Reload();
    QVERIFY(pairs.Contains(u"A", u"B"));

    QVERIFY(blocker.remove());
    QVERIFY(!pairs.SetAside(u"C", u"D").failure);
    const SetAsidePairs later(path);
    QVERIFY(later.Contains(u"A", u"B"));
    QVERIFY(later.Contains(u"C", u"D"));
    SetAsidePairs other(path);
    QVERIFY(!other.TakeBack(u"A", u"B").failure);
    pairs.Reload();
    QVERIFY(!pairs.Contains(u"A", u"B"));
  }

  // Every way the disk fails: the old file stays whole, the status names the cause in French with
  // the system's words in its tool tip, and the judgment holds for this run and reaches the file
  // with the next change that can be written.
  void DiskFailures_data() {
    QTest::addColumn<FakeDisk::Fault>("fault");
    QTest::addColumn<FileFailureCause>("cause");
    QTest::newRow("no folder") << FakeDisk::Fault::kNoFolder << FileFailureCause::kFolderMissing;
    QTest::newRow("no right") << FakeDisk::Fault::kNoRight << FileFailureCause::kNoRight;
    QTest::newRow("full disk") << FakeDisk::Fault::kFull << FileFailureCause::kDiskFull;
    QTest::newRow("busy lock") << FakeDisk::Fault::kBusy << FileFailureCause::kBusy;
    QTest::newRow("lock refused") << FakeDisk::Fault::kLockRefused << FileFailureCause::kNoRight;
    QTest::newRow("unreadable") << FakeDisk::Fault::kUnreadable << FileFailureCause::kUnreadable;
    QTest::newRow("not put in place") << FakeDisk::Fault::kRenameFails << FileFailureCause::kOther;
  }
  void DiskFailures() {
    QFETCH(FakeDisk::Fault, fault);
    QFETCH(FileFailureCause, cause);
    FakeDisk disk;
    const QString path = QStringLiteral("/data/paires-ecartees.txt");
    SetAsidePairs pairs(path, disk);
    QVERIFY(!pairs.SetAside(u"A\t1", u"A\t2").failure);
    QVERIFY(!pairs.SetAside(u"B\t1", u"B\t2").failure);
    const QByteArray before = disk.files[path];

    disk.fault = fault;
    disk.room = before.size() / 2;  // a write cut short in mid-line
    const SetAsidePairs::Written written = pairs.SetAside(u"C\t1", u"C\t2");
    QCOMPARE(written.failure.cause, cause);
    QCOMPARE(disk.files[path], before);
    const QString status = SetAsideStatus(SetAsideChange::kSetAside, written);
    QVERIFY2(status.contains(FailureCauseText(written.failure)), qPrintable(status));
    QVERIFY(StatusToolTip(status, written.failure).contains(FakeDisk::SystemText(fault)));
    pairs.Reload();  // as the next search does
    QVERIFY(pairs.Contains(u"C\t1", u"C\t2"));

    disk.fault = FakeDisk::Fault::kNone;
    QVERIFY(!pairs.SetAside(u"D\t1", u"D\t2").failure);
    const SetAsidePairs later(path, disk);
    QCOMPARE(later.size(), 4u);
    QVERIFY(later.Contains(u"C\t1", u"C\t2"));
  }

  // A window that hangs holding the lock, however long ago it took it, is never taken over: the
  // judgment waits for the next change.
  void LiveHolderKeepsTheLock() {
    SetAsidePairs pairs(Path());
    QVERIFY(!pairs.SetAside(u"A", u"B").failure);
    const QByteArray before = FileBytes();
    // The lock as a live window leaves it, an hour old: this process's own, which is alive.
    const QString lock_path = Path() + QStringLiteral(".lock");
    QByteArray holder;
    {
      QLockFile own(lock_path);
      QVERIFY(own.tryLock(0));
      QFile taken(lock_path);
      QVERIFY(taken.open(QIODevice::ReadOnly));
      holder = taken.readAll();
    }
    QFile lock_file(lock_path);
    QVERIFY(lock_file.open(QIODevice::WriteOnly));
    lock_file.write(holder);
    QVERIFY(lock_file.flush());  // written before it is dated, not after
    QVERIFY(lock_file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
    lock_file.close();
    QCOMPARE(pairs.SetAside(u"C", u"D").failure.cause, FileFailureCause::kBusy);
    QCOMPARE(FileBytes(), before);
    QVERIFY(QFile::remove(lock_path));  // the window lets go
    QVERIFY(!pairs.SetAside(u"E", u"F").failure);
    QCOMPARE(SetAsidePairs(Path()).size(), 3u);
  }

  // The real thing: a disk with a few kilobytes left, on which the file of the pairs set aside
  // grows past the room. The old file stays whole and the cause is the full disk. Needs the right
  // to mount a small memory disk (root, as on the build machine); skipped elsewhere.
  void RealFullDisk() {
#ifdef Q_OS_LINUX
    QTemporaryDir mount_point;
    const QString at = mount_point.path();
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), at}) != 0) {
      QSKIP("no right to mount a small disk here");
    }
    const auto unmount = qScopeGuard([&] {
      QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), at});
    });
    const QString path = QDir(at).filePath(QStringLiteral("paires-ecartees.txt"));
    SetAsidePairs pairs(path);
    QVERIFY(!pairs.SetAside(u"A", u"B").failure);
    {
      // Fill the disk but for one block.
      QFile filler(QDir(at).filePath(QStringLiteral("filler")));
      QVERIFY(filler.open(QIODevice::WriteOnly));
      QVERIFY(filler.write(QByteArray(56 * 1024, 'x')) > 0);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    FileFailure failure;
    for (int k = 0; k < 400 && !failure; ++k) {
      failure = pairs.SetAside(QString::number(k), u"B").failure;
      // Every judgment written is in the file whole: none cut off by the full disk.
      if (!failure) QCOMPARE(SetAsidePairs(path).size(), pairs.size());
    }
    QCOMPARE(failure.cause, FileFailureCause::kDiskFull);
    QVERIFY(!failure.system.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    QVERIFY(after.size() >= before.size() && after.endsWith('\n'));
    QCOMPARE(SetAsidePairs(path).size() + 1, pairs.size());
#else
    QSKIP("a memory disk is mounted on Linux only");
#endif
  }

  // A disk with no byte free: not even the lock's file can be made. The cause is the full disk,
  // with the system's own words for it.
  void RealDiskWithNoByteFree() {
#ifdef Q_OS_LINUX
    QTemporaryDir mount_point;
    const QString at = mount_point.path();
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k,nr_inodes=8"), QStringLiteral("tmpfs"), at}) !=
        0) {
      QSKIP("no right to mount a small disk here");
    }
    const auto unmount = qScopeGuard([&] {
      QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), at});
    });
    {
      QFile filler(QDir(at).filePath(QStringLiteral("filler")));
      QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
      while (filler.write(QByteArray(4096, 'x')) > 0) {
      }
    }
    // And every file the disk may hold made.
    for (int k = 0; k < 8; ++k)
      QFile(QDir(at).filePath(QString::number(k))).open(QIODevice::WriteOnly);
    SetAsidePairs pairs(QDir(at).filePath(QStringLiteral("paires-ecartees.txt")));
    const FileFailure failure = pairs.SetAside(u"A", u"B").failure;
    QCOMPARE(failure.cause, FileFailureCause::kDiskFull);
    QVERIFY2(!failure.system.isEmpty(), "no word of the system's");
#else
    QSKIP("a memory disk is mounted on Linux only");
#endif
  }
};

QTEST_GUILESS_MAIN(SetAsideTest)
#include "set_aside_test.moc"
