/*
 * Checks GridLayout's geometry on the fixed grid of LayoutRig: each case builds a fresh rig, may
 * scroll it, then compares one cell rectangle, hit-tested cell, scroll position or caught border
 * with the expected value. The expected numbers follow from each column and row being followed by
 * a 1-pixel grid line, so a column starts at 51 times its visible index and a row at 21 times its
 * place on screen.
 */
#include <QtTest>

#include "grid/gridlayout.h"

// Five columns of 50 pixels (the second hidden), 100 rows of 20; one fixed row and column.
struct LayoutRig {
  ColumnFormats fmt{5};
  // Built from fmt, which is declared first so that it exists when L is constructed; the widths
  // set in the constructor body still reach L, as the hidden column in the cases shows.
  GridLayout L{fmt};
  LayoutRig()
  {
    for (int c = 0; c < 5; ++c) fmt.setColWidth(c, 50);
    fmt.setColWidth(2, -1);
    L.setDefaultRowHeight(20);
    L.setViewport(QSize(160, 105)); // the fixed row and four rows fit wholly
    L.setCounts(5, 100);
  }
};

class TestGridLayout : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void cellRects_data();
  void cellRects();
  void cellAt_data();
  void cellAt();
  void scrolling();
  void rowHeightOverride();
  void columnBorders();
};

void TestGridLayout::cellRects_data()
{
  QTest::addColumn<int>("top");
  QTest::addColumn<int>("c");
  QTest::addColumn<int>("r");
  QTest::addColumn<QRect>("rect");
  QTest::newRow("title corner") << 1 << 0 << 0 << QRect(0, 0, 50, 20);
  QTest::newRow("first cell") << 1 << 1 << 1 << QRect(51, 21, 50, 20);
  QTest::newRow("hidden column takes no room") << 1 << 3 << 1 << QRect(102, 21, 50, 20);
  QTest::newRow("hidden column has no rect") << 1 << 2 << 1 << QRect();
  QTest::newRow("scrolled: row 50 right under the title") << 50 << 1 << 50 << QRect(51, 21, 50, 20);
  QTest::newRow("scrolled: row 10 is gone") << 50 << 1 << 10 << QRect();
  // Column 4 starts at 153 (three steps of 51, skipping column 2), and its rectangle runs past the
  // 160-pixel viewport instead of being clipped.
  QTest::newRow("scrolled: fixed row stays") << 50 << 4 << 0 << QRect(153, 0, 50, 20);
}

void TestGridLayout::cellRects()
{
  QFETCH(int, top);
  QFETCH(int, c);
  QFETCH(int, r);
  QFETCH(QRect, rect);
  LayoutRig g;
  g.L.setTopRow(top);
  QCOMPARE(g.L.cellRect(c, r), rect);
}

void TestGridLayout::cellAt_data()
{
  QTest::addColumn<QPoint>("p");
  QTest::addColumn<QPoint>("cell");
  QTest::newRow("corner") << QPoint(3, 3) << QPoint(0, 0);
  QTest::newRow("on the grid line belongs to the cell before") << QPoint(50, 25) << QPoint(0, 1);
  QTest::newRow("past the hidden column") << QPoint(110, 45) << QPoint(3, 2);
  QTest::newRow("below the viewport") << QPoint(158, 300) << QPoint(-1, -1);
}

void TestGridLayout::cellAt()
{
  QFETCH(QPoint, p);
  QFETCH(QPoint, cell);
  LayoutRig g;
  QCOMPARE(g.L.cellAt(p), cell);
}

void TestGridLayout::scrolling()
{
  LayoutRig g;
  QCOMPARE(g.L.visibleRowCount(), 4);
  QCOMPARE(g.L.maxTopRow(), 96); // rows 96 to 99 fill the viewport
  g.L.setTopRow(5000);
  QCOMPARE(g.L.topRow(), 96);
  g.L.setTopRow(1);
  // Scrolling down puts the target row at the bottom, so top 7 shows rows 7 to 10; scrolling up
  // instead puts the target at the top.
  QVERIFY(g.L.scrollToShow(1, 10));
  QCOMPARE(g.L.topRow(), 7); // row 10 ends within the viewport
  QCOMPARE(g.L.lastVisibleRow(), 10); // ends exactly at the bottom
  QVERIFY(g.L.scrollToShow(1, 3));
  QCOMPARE(g.L.topRow(), 3);
  QVERIFY(!g.L.scrollToShow(1, 4));
  // Only the 109 pixels right of the fixed column scroll: columns 3 and 4 need 102, while starting
  // at column 1 would need 153.
  QVERIFY(g.L.scrollToShow(4, 3));
  QCOMPARE(g.L.leftCol(), 2); // the hidden column 2 takes no room
}

void TestGridLayout::rowHeightOverride()
{
  LayoutRig g;
  g.L.setRowHeight(0, 0); // a strip without its title row
  // A zero-height row also loses its grid line, so row 1 starts at y 0.
  QCOMPARE(g.L.cellRect(1, 1), QRect(51, 0, 50, 20));
  QCOMPARE(g.L.cellRect(1, 0), QRect());
  // For a row, -1 restores the default height, unlike a column width of -1, which hides the
  // column.
  g.L.setRowHeight(0, -1);
  QCOMPARE(g.L.cellRect(1, 1).top(), 21);
}

void TestGridLayout::columnBorders()
{
  LayoutRig g;
  QCOMPARE(g.L.columnBorderAt(50), 0);
  // A border is caught a little to either side of its grid line: 99 is two pixels before column
  // 1's line at 101, and 153 is one pixel after column 3's line at 152.
  QCOMPARE(g.L.columnBorderAt(99), 1);
  QCOMPARE(g.L.columnBorderAt(153), 3); // the hidden column 2 cannot be caught
  QCOMPARE(g.L.columnBorderAt(75), -1);
}

QTEST_GUILESS_MAIN(TestGridLayout)
#include "tst_gridlayout.moc"
