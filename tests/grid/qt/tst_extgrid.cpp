#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "grid/qt/extgrid.h"
#include "ledger/ledger.h"
#include "ink.h"

// The ledger sheet of 30 rows in a real grid, amounts with two decimals.
struct GridRig {
  Ledger lg;
  SheetCells cells{lg.sheet};
  TExtGrid grid;
  GridRig()
  {
    lg.sheet.setRowCount(30);
    grid.setFormats(&lg.fmt);
    SetupLedgerGridFormats(lg.fmt);
    lg.fmt.setDecimals(9, 5);
    for (int c : {10, 11, 12}) lg.fmt.setDecimals(c, 2);
    grid.setSource(&cells);
    grid.setTabMoves(true);
    grid.resize(900, 400);
    grid.show();
    grid.activateWindow();
    grid.setFocus();
  }
  bool ready() { return QTest::qWaitForWindowActive(&grid); }
};

class TestExtGrid : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void typedThroughTheWidget_data();
  void typedThroughTheWidget();
  void inputMethodCommitFullWidthDigits();
  void compositionAtTheCaret();
  void clickMovesAndSignals();
  void ownerConsumesEnter();
  void columnSizingWithTheMouse();
  void stringGridEditor();
  void paintsOnlyVisibleRowsAndAlignsNumbers();
  void keepsCurrentCellInView();
  void numbersShowWholeOrAsOverflowMark_data();
  void numbersShowWholeOrAsOverflowMark();
};

void TestExtGrid::typedThroughTheWidget_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key"); // pressed after the text, 0 none
  QTest::addColumn<QString>("stored");
  QTest::newRow("amount replaces the entered value") << 10 << "1,234" << "5" << 0 << "5";
  QTest::newRow("amount with decimals, Enter completes") << 10 << "" << "12.3" << int(Qt::Key_Return) << "12.30";
  QTest::newRow("thousands while typing") << 8 << "" << "1234567" << 0 << "1,234,567";
  QTest::newRow("text appended at the caret") << 7 << "" << "abc" << int(Qt::Key_Backspace) << "ab";
}

void TestExtGrid::typedThroughTheWidget()
{
  QFETCH(int, col);
  QFETCH(QString, start);
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(QString, stored);
  GridRig rig;
  QVERIFY(rig.ready());
  rig.lg.cell(col, 2) = start;
  rig.grid.setCurrentCell(col, 2);
  QSignalSpy edits(&rig.grid, &TExtGrid::setEditText);
  QTest::keyClicks(&rig.grid, typed);
  if (key) QTest::keyClick(&rig.grid, Qt::Key(key));
  QCOMPARE(rig.lg.cell(col, 2), stored);
  QVERIFY(!edits.isEmpty());
  QCOMPARE(edits.last().at(2).toString(), stored);
}

void TestExtGrid::inputMethodCommitFullWidthDigits()
{
  GridRig rig;
  QVERIFY(rig.ready());
  rig.grid.setCurrentCell(11, 3);
  QSignalSpy changes(&rig.grid, &TExtGrid::changed);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("１２３４．５"));
  QApplication::sendEvent(&rig.grid, &commit);
  QCOMPARE(rig.lg.cell(11, 3), QStringLiteral("1,234.5"));
  QCOMPARE(changes.count(), 6);
  // In a text cell the input method's text stays as it is.
  rig.grid.setCurrentCell(7, 3);
  QInputMethodEvent text;
  text.setCommitString(QStringLiteral("現金１"));
  QApplication::sendEvent(&rig.grid, &text);
  QCOMPARE(rig.lg.cell(7, 3), QStringLiteral("現金１"));
}

void TestExtGrid::compositionAtTheCaret()
{
  GridRig rig;
  QVERIFY(rig.ready());
  rig.lg.cell(7, 4) = QStringLiteral("AB");
  rig.grid.setCurrentCell(7, 4);
  rig.grid.setLeftCount(2);
  const QRect cell = rig.grid.cellRect(7, 4);
  const QFontMetrics fm(rig.grid.font());
  const QRect before = rig.grid.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QPoint origin = rig.grid.viewport()->geometry().topLeft();
  QCOMPARE(before.left(), origin.x() + cell.left() + GridEdit::kTextIndent + fm.horizontalAdvance(QStringLiteral("AB")));
  QVERIFY(before.top() >= origin.y() + cell.top());

  QInputMethodEvent pre(QStringLiteral("げん"), {});
  QApplication::sendEvent(&rig.grid, &pre);
  QVERIFY(rig.grid.edit().jpInp());
  QCOMPARE(rig.lg.cell(7, 4), QStringLiteral("AB")); // nothing stored while composing
  const QRect during = rig.grid.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  QCOMPARE(during.left(), before.left() + fm.horizontalAdvance(QStringLiteral("げん")));

  QInputMethodEvent done;
  done.setCommitString(QStringLiteral("現"));
  QApplication::sendEvent(&rig.grid, &done);
  QVERIFY(!rig.grid.edit().jpInp());
  QCOMPARE(rig.lg.cell(7, 4), QStringLiteral("AB現"));
}

void TestExtGrid::clickMovesAndSignals()
{
  GridRig rig;
  QVERIFY(rig.ready());
  QSignalSpy selects(&rig.grid, &TExtGrid::selectCell);
  QSignalSpy presses(&rig.grid, &TExtGrid::mousePressed);
  connect(&rig.grid, &TExtGrid::selectCell, [](int, int, bool* can) { *can = false; });
  const QRect r = rig.grid.cellRect(3, 5);
  QTest::mouseClick(rig.grid.viewport(), Qt::LeftButton, {}, r.center());
  QCOMPARE(rig.grid.col(), 3);
  QCOMPARE(rig.grid.row(), 5);
  QCOMPARE(selects.count(), 1);
  QCOMPARE(presses.count(), 1);
  QCOMPARE(presses.first().at(0).toInt(), 3);
  QCOMPARE(presses.first().at(1).toInt(), 5);
}

void TestExtGrid::ownerConsumesEnter()
{
  GridRig rig;
  QVERIFY(rig.ready());
  connect(&rig.grid, &TExtGrid::keyDown, &rig.grid, [&rig](int* key, Qt::KeyboardModifiers) {
    if (*key == Qt::Key_Return) {
      rig.grid.setCurrentCell(rig.grid.col() + 1, rig.grid.row()); // as "Enterで右移動" does
      *key = 0;
    }
  });
  rig.grid.setCurrentCell(10, 2);
  QTest::keyClicks(&rig.grid, QStringLiteral("7"));
  QTest::keyClick(&rig.grid, Qt::Key_Return);
  QCOMPARE(rig.lg.cell(10, 2), QStringLiteral("7.00")); // completed before the owner saw Enter
  QCOMPARE(rig.grid.col(), 11);
  // Tab reaches the grid and steps one column before the owner sees it.
  QTest::keyClick(&rig.grid, Qt::Key_Tab);
  QCOMPARE(rig.grid.col(), 12);
  QVERIFY(rig.grid.hasFocus());
}

void TestExtGrid::columnSizingWithTheMouse()
{
  GridRig rig;
  QVERIFY(rig.ready());
  QSignalSpy resized(&rig.grid, &TExtGrid::columnResized);
  const QRect title = rig.grid.cellRect(3, 0);
  const int w = rig.grid.colWidth(3);
  const QPoint border(title.right(), title.center().y());
  QTest::mousePress(rig.grid.viewport(), Qt::LeftButton, {}, border);
  QMouseEvent move(QEvent::MouseMove, QPointF(border + QPoint(40, 0)), rig.grid.viewport()->mapToGlobal(QPointF(border + QPoint(40, 0))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(rig.grid.viewport(), &move);
  QTest::mouseRelease(rig.grid.viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
  QCOMPARE(rig.grid.colWidth(3), w + 40);
  QCOMPARE(resized.count(), 1);
  QCOMPARE(resized.first().at(0).toInt(), 3);
  QCOMPARE(rig.grid.row(), 1); // sizing does not move the cell
}

void TestExtGrid::stringGridEditor()
{
  GridRig rig;
  QVERIFY(rig.ready());
  rig.grid.setColumnMode(stStringGrid);
  rig.grid.setCurrentCell(10, 2);
  QSignalSpy edits(&rig.grid, &TExtGrid::setEditText);
  QTest::keyClick(&rig.grid, Qt::Key_1);
  QVERIFY(rig.grid.isEditorActive());
  auto* ed = rig.grid.viewport()->findChild<QLineEdit*>();
  QVERIFY(ed);
  QTest::keyClicks(ed, QStringLiteral("x5"));
  QTest::keyClick(ed, Qt::Key_Return);
  QVERIFY(!rig.grid.isEditorActive());
  QCOMPARE(rig.lg.cell(10, 2), QStringLiteral("1x5")); // no numeric rules in this mode
  QCOMPARE(edits.count(), 1);
  QTest::keyClick(&rig.grid, Qt::Key_F2);
  ed = rig.grid.viewport()->findChild<QLineEdit*>();
  QVERIFY(ed);
  QTest::keyClicks(ed, QStringLiteral("9"));
  QTest::keyClick(ed, Qt::Key_Escape);
  QCOMPARE(rig.lg.cell(10, 2), QStringLiteral("1x5"));
}

void TestExtGrid::paintsOnlyVisibleRowsAndAlignsNumbers()
{
  GridRig rig;
  QVERIFY(rig.ready());
  rig.lg.sheet.setRowCount(9999);
  for (int r = 1; r < 9999; ++r) rig.lg.cell(0, r) = QString::number(r);
  rig.lg.cell(10, 5000) = QStringLiteral("8");
  rig.grid.resize(1600, 400);
  rig.grid.rowsChanged();
  rig.grid.setTopRow(5000);
  int painted = 0;
  int minRow = 1 << 30;
  connect(&rig.grid, &TExtGrid::drawCell, [&](QPainter*, int, int row, const QRect&, bool) {
    ++painted;
    if (row > 0) minRow = std::min(minRow, row);
  });
  QImage img(rig.grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  rig.grid.paintTo(p, img.rect());
  p.end();
  QCOMPARE(minRow, 5000);
  QVERIFY(painted < 15 * (rig.grid.visibleRowCount() + 3));
  // The amount is drawn right-aligned: dark pixels near the right edge of its cell, none at its left.
  const QRect cell = rig.grid.cellRect(10, 5000);
  QVERIFY(!cell.isEmpty());
  auto inkIn = [&](int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        if (qGray(img.pixel(x, y)) < 128) return true;
    return false;
  };
  QVERIFY(inkIn(cell.right() - 20, cell.right()));
  QVERIFY(!inkIn(cell.left(), cell.left() + 40));
}

void TestExtGrid::keepsCurrentCellInView()
{
  GridRig rig;
  QVERIFY(rig.ready());
  rig.grid.setCurrentCell(1, 1);
  for (int i = 0; i < 25; ++i) QTest::keyClick(&rig.grid, Qt::Key_Down);
  QCOMPARE(rig.grid.row(), 26);
  QVERIFY(!rig.grid.cellRect(1, 26).isEmpty());
  QVERIFY(rig.grid.TopRow() > 1);
  QCOMPARE(rig.grid.verticalScrollBar()->value(), rig.grid.TopRow() - 1);
}

void TestExtGrid::numbersShowWholeOrAsOverflowMark_data()
{
  QTest::addColumn<int>("width");
  QTest::addColumn<bool>("current"); // the cell is being edited (the grid paints it itself)
  QTest::addColumn<bool>("fits");
  for (bool current : {false, true}) {
    const char* how = current ? "current cell" : "other cell";
    QTest::addRow("%s, wide column", how) << 400 << current << true;
    QTest::addRow("%s, narrow column", how) << 70 << current << false;
  }
}

void TestExtGrid::numbersShowWholeOrAsOverflowMark()
{
  QFETCH(int, width);
  QFETCH(bool, current);
  QFETCH(bool, fits);
  GridRig rig;
  QVERIFY(rig.ready());
  const QString number = QStringLiteral("-12,345,678,901.00");
  rig.lg.cell(11, 2) = number;
  rig.grid.resize(1800, 400);
  rig.grid.setColWidth(11, width);
  rig.grid.setCurrentCell(current ? 11 : 7, 2);
  rig.grid.setFocus();
  const QImage img =
      Rendered(rig.grid.viewport()->size(), [&](QPainter& p, const QRect& r) { rig.grid.paintTo(p, r); });
  const QRect cell = rig.grid.cellRect(11, 2);
  QVERIFY(!cell.isEmpty());
  const QRect ink = InkBox(img, cell);
  QVERIFY(!ink.isEmpty());
  // Never cut at the left edge, and as wide as what should show: the number or the mark.
  QVERIFY2(ink.left() > 1, qPrintable(QStringLiteral("ink from x %1").arg(ink.left())));
  // Colours shift the antialiased edges by a pixel or two; a cut number would miss by far more.
  const int expected = InkWidth(rig.grid.font(), fits ? number : QStringLiteral("###"));
  QVERIFY2(qAbs(ink.width() - expected) <= 3,
           qPrintable(QStringLiteral("ink %1 px wide, expected %2").arg(ink.width()).arg(expected)));
}

QTEST_MAIN(TestExtGrid)
#include "tst_extgrid.moc"
