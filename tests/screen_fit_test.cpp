// The window on screens smaller than the design, and the tool bar's places.
#include "ui/screen_fit.h"

#include <QtTest>

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  // On a 1366 x 768 laptop at 125 % and 150 %, whose task bar takes 40 device-independent pixels
  // (50 and 60 of the screen's), the whole window stays on the screen; where the design fits, it is
  // kept as it is.
  void WindowFitsTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    const QMargins frame(8, 31, 8, 8);
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1040) << QRect(248, 83, 969, 609);
    QTest::newRow("1366 x 768 at 100 %") << QRect(0, 0, 1366, 728) << QRect(248, 83, 969, 609);
    QTest::newRow("1366 x 768 at 125 %") << QRect(0, 0, 1093, 574) << QRect(116, 31, 969, 535);
    QTest::newRow("1366 x 768 at 150 %") << QRect(0, 0, 911, 472) << QRect(8, 31, 895, 433);
    QTest::newRow("second screen on the left")
        << QRect(-1280, 0, 1280, 984) << QRect(-977, 83, 969, 609);
  }

  void WindowFitsTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    const QMargins frame(8, 31, 8, 8);
    const QRect client = FitOnScreen(QRect(248, 83, 969, 609), frame, available);
    QCOMPARE(client, expected);
    QVERIFY(available.contains(client.marginsAdded(frame)));
  }

  void ToolBarPlacesTable() {
    const QList<QRect> design = {
        {88, 11, 153, 22}, {320, 11, 105, 22}, {480, 11, 345, 22}, {838, 13, 126, 18}};
    const QList<int> least = {120, 80, 260, 110};
    QCOMPARE(ToolBarPlaces(design, least, 969), design);
    QCOMPARE(ToolBarPlaces(design, least, 1200), design);
    for (const int width : {895, 740, 600}) {
      const QList<QRect> places = ToolBarPlaces(design, least, width);
      QCOMPARE(places.size(), design.size());
      int previous_right = 0;
      for (qsizetype k = 0; k < places.size(); ++k) {
        QVERIFY(places[k].width() >= least[k]);
        QVERIFY(places[k].width() <= design[k].width());
        QCOMPARE(places[k].top(), design[k].top());
        QVERIFY(places[k].left() > previous_right);
        previous_right = places[k].right();
      }
      QVERIFY2(previous_right < width, qPrintable(QString::number(width)));
    }
    // Where the gaps alone make room, no control is narrowed.
    const QList<QRect> at_150 = ToolBarPlaces(design, least, 895);
    for (qsizetype k = 0; k < design.size(); ++k) QCOMPARE(at_150[k].size(), design[k].size());

    // Narrower than the least widths and their five gaps (590): the controls wrap, each whole, a
    // row under the other, every one a gap from the tool bar's edges.
    for (const int width : {590, 589, 455, 300}) {
      const QList<QRect> places = ToolBarPlaces(design, least, width);
      int rows = 0;
      for (qsizetype k = 0; k < places.size(); ++k) {
        QCOMPARE(places[k].width(), width < 590 ? least[k] : places[k].width());
        QVERIFY(places[k].left() >= 4);
        QVERIFY2(places[k].right() + 1 + 4 <= width, qPrintable(QString::number(width)));
        rows = std::max(rows, (places[k].top() - design[k].top()) / kToolBarRowHeight + 1);
      }
      QCOMPARE(rows, width == 590 ? 1 : width >= 455 ? 2 : 3);
    }
    QCOMPARE(ToolBarLeastWidth(least), 268);
  }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
