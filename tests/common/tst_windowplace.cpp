// Where a kept window frame goes on the screens there are.
#include <QtTest>

#include "common/windowplace.h"

class TestWindowPlace : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void ontoScreens_data();
  void ontoScreens();
};

void TestWindowPlace::ontoScreens_data()
{
  // The two screens of the two-screen rows: the right one spans x 1280 to 2304 and y 100 to 800,
  // so its top lies 100 pixels below the left one's.
  const QRect left(0, 0, 1280, 800);
  const QRect right(1280, 100, 1024, 700); // a second screen, lower down
  QTest::addColumn<QList<QRect>>("screens");
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QRect>("placed");
  const QList<QRect> one{left};
  const QList<QRect> two{left, right};
  QTest::newRow("on the screen: stays") << one << QRect(100, 170, 300, 500) << QRect(100, 170, 300, 500);
  QTest::newRow("at the corner: stays") << one << QRect(0, 0, 1280, 760) << QRect(0, 0, 1280, 760);
  QTest::newRow("partly off on the right: stays") << one << QRect(1100, 50, 300, 400) << QRect(1100, 50, 300, 400);
  QTest::newRow("title bar above the screen") << one << QRect(100, -20, 300, 400) << QRect(100, 0, 300, 400);
  // The frame keeps its x and is pulled up until its bottom meets the screen's, 800 - 400 = 400;
  // the far-right row works the same way sideways, 1280 - 300 = 980.
  QTest::newRow("below every screen") << one << QRect(200, 5000, 300, 400) << QRect(200, 400, 300, 400);
  QTest::newRow("far right") << one << QRect(9000, 100, 300, 400) << QRect(980, 100, 300, 400);
  QTest::newRow("far up and left") << one << QRect(-3000, -3000, 300, 400) << QRect(0, 0, 300, 400);
  QTest::newRow("larger than the screen") << one << QRect(3000, 0, 1600, 900) << QRect(0, 0, 1600, 900);
  // The frame lies off both screens and lands inside the right one, at 2304 - 300 = 2004 and 800 -
  // 400 = 400.
  QTest::newRow("two screens: the nearer one") << two << QRect(2500, 1000, 300, 400) << QRect(2004, 400, 300, 400);
  // The frame covers 80 × 400 pixels of the left screen and 220 × 350 of the right, so the right
  // one wins; only y moves, down to its top at 100, while x stays 1200.
  QTest::newRow("two screens: the one it is most on") << two << QRect(1200, 50, 300, 400) << QRect(1200, 100, 300, 400);
  QTest::newRow("no screens: unchanged") << QList<QRect>{} << QRect(-500, -500, 300, 400) << QRect(-500, -500, 300, 400);
}

void TestWindowPlace::ontoScreens()
{
  QFETCH(QList<QRect>, screens);
  QFETCH(QRect, frame);
  QFETCH(QRect, placed);
  QCOMPARE(OntoScreens(frame, screens), placed);
}

QTEST_GUILESS_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
