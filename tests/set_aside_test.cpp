// The file of the pairs set aside: what it keeps, what it never writes, and a damaged one.
#include "ui/set_aside.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class SetAsideTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  QString Path() const { return folder_.filePath(QStringLiteral("data/paires-ecartees.txt")); }

 private slots:
  void init() { QFile::remove(Path()); }

  // Set aside, found again by a later run, taken back, forgotten; each pair on its own, in its
  // order.
  void KeptBetweenRuns() {
    QString error;
    {
      SetAsidePairs pairs(Path());
      QVERIFY(pairs.empty() && !pairs.unreadable());
      QVERIFY(pairs.SetAside(u"DUPONT\tJean\t1", u"DUPONT\tJean\t2", error));
      QVERIFY(pairs.SetAside(u"DUPONT\tJean\t1", u"DUPONT\tJean\t3", error));
    }
    SetAsidePairs later(Path());
    QCOMPARE(later.size(), 2u);
    QVERIFY(later.Contains(u"DUPONT\tJean\t1", u"DUPONT\tJean\t2"));
    QVERIFY(later.Contains(u"DUPONT\tJean\t1", u"DUPONT\tJean\t3"));
    QVERIFY(!later.Contains(u"DUPONT\tJean\t2", u"DUPONT\tJean\t3"));   // the third pair
    QVERIFY(!later.Contains(u"DUPONT\tJean\t2", u"DUPONT\tJean\t1"));   // another order
    QVERIFY(!later.Contains(u"DUPONT\tJean\t1", u"DUPONT\tJean\t2 "));  // a line changed
    QVERIFY(!later.Contains(u"DUPONT\tJean\t1DUPONT", u"\tJean\t2"));   // lines cut elsewhere
    QVERIFY(later.TakeBack(u"DUPONT\tJean\t1", u"DUPONT\tJean\t2", error));
    QCOMPARE(SetAsidePairs(Path()).size(), 1u);
    QVERIFY(later.Forget(error));
    QVERIFY(SetAsidePairs(Path()).empty());
  }

  // Nothing readable about a guardian is written: no field of the lines, in any encoding, and
  // every line of the file is the header, the key or a hash.
  void TheFileNamesNoOne() {
    const QString first = QStringLiteral("L\u00c9GER\tAm\u00e9lie\t12 RUE DES LILAS\t0612345678");
    const QString second = QStringLiteral("L\u00c9GER\tAm\u00e9lie\t12 RUE DES LILAS\t0699999999");
    QString error;
    SetAsidePairs pairs(Path());
    QVERIFY(pairs.SetAside(first, second, error));
    QFile file(Path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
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

  // A damaged file sets nothing aside and is left as it is, until a pair is set aside again.
  void DamagedFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not ours") << QByteArray("DUPONT\tJean\n");
    QTest::newRow("cut after the header")
        << QByteArray("Durorudi-Vadrino, paires ecartees, version 1\n");
    QTest::newRow("a spoilt hash") << QByteArray(
        "Durorudi-Vadrino, paires ecartees, version 1\ncle 0123456789abcdef0123456789abcdef\n"
        "0123456789abcdeZ\n");
    QTest::newRow("binary") << QByteArray("\0\xff\xfe", 3);
  }
  void DamagedFile() {
    QFETCH(QByteArray, bytes);
    QDir().mkpath(QFileInfo(Path()).absolutePath());
    {
      QFile file(Path());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    SetAsidePairs pairs(Path());
    QVERIFY(pairs.unreadable());
    QVERIFY(pairs.empty());
    QVERIFY(!pairs.Contains(u"A", u"B"));
    QFile file(Path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    file.close();
    QString error;
    QVERIFY(pairs.SetAside(u"A", u"B", error));
    QVERIFY(!pairs.unreadable());
    SetAsidePairs later(Path());
    QVERIFY(!later.unreadable());
    QVERIFY(later.Contains(u"A", u"B"));
  }

  // A folder where the file cannot be written: the pair is set aside for this run, and the
  // failure said.
  void UnwritableFolder() {
    QFile blocker(folder_.filePath(QStringLiteral("a-file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetAsidePairs pairs(folder_.filePath(QStringLiteral("a-file/paires-ecartees.txt")));
    QString error;
    QVERIFY(!pairs.SetAside(u"A", u"B", error));
    QVERIFY(!error.isEmpty());
    QVERIFY(pairs.Contains(u"A", u"B"));
  }
};

QTEST_GUILESS_MAIN(SetAsideTest)
#include "set_aside_test.moc"
