/*
 * Drives a real TExtGrid showing a Ledger sheet through the keyboard, the mouse and input method
 * events, and checks what ends up in the ledger's cells, which signals the grid emits and what it
 * paints. Each test builds a fresh GridRig and waits until its window is active so that key events
 * reach the grid. It then sets the current cell and caret before sending events. Painting is
 * checked in two ways: by rendering the viewport through paintTo into an image and measuring the
 * dark pixels in a cell, or by logging which viewport areas a real repaint touched and comparing
 * the screen with a fresh full paint.
 */
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QtTest>

#include "grid/qt/extgrid.h"
#include "ledger/ledger.h"
#include "ledger/sheetcells.h"
#include "ink.h"

// The ledger sheet of 30 rows in a real grid, amounts with two decimals.
struct GridRig {
  // Declared first because members are built in declaration order, and cells is constructed from
  // lg.sheet.
  Ledger lg;
  SheetCells cells{lg.sheet};
  TExtGrid grid;
  // The grid is handed the format pointer before the formats are filled in, so it reads them as
  // they are after setup. Columns 10 to 12 get two decimals, which the amount tests rely on, e.g.
  // "12.3" completed to "12.30".
  GridRig()
  {
    lg.sheet.setRowCount(30);
    grid.setFormats(&lg.fmt);
    SetupLedgerGridFormats(lg.fmt);
    lg.fmt.setDecimals(9, 5);
    for (int c : {10, 11, 12}) lg.fmt.setDecimals(c, 2);
    grid.setSource(&cells);
    // With Tab moving, Tab steps to the next column inside the grid instead of taking the focus
    // away, as ownerConsumesEnter expects.
    grid.setTabMoves(true);
    grid.resize(900, 400);
    // Shown, activated and focused so that keyboard and input method events sent to the grid are
    // handled as typing; ready() then waits for the activation.
    grid.show();
    grid.activateWindow();
    grid.setFocus();
  }
  // False when the window did not become active in time; every test stops there through QVERIFY.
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
  void compositionTakesTheSelectionAway();
  void compositionInsertedAtTheCaretWithItsFormats();
  void compositionWidensItsColumn();
  void compositionCommittedIntoItsOwnCell_data();
  void compositionCommittedIntoItsOwnCell();
  void typedTextPassesTheFilter();
  void focusRepaintsOnlyTheCurrentCell();
  void ctrlAndAltKeysTypeNothing_data();
  void ctrlAndAltKeysTypeNothing();
  void compositionReplacesTheSelectionOnly_data();
  void compositionReplacesTheSelectionOnly();
  void repaintsTheChangedCellsOnly_data();
  void repaintsTheChangedCellsOnly();
};

namespace {

// What an input method sends while converting: the composition, its clause formats and caret.
void Compose(TExtGrid& grid, const QString& preedit, const QList<QInputMethodEvent::Attribute>& attributes = {})
{
  // An empty preedit with no commit string ends the composition without text, which the tests use
  // for giving it up with Esc.
  QInputMethodEvent e(preedit, attributes);
  QApplication::sendEvent(&grid, &e);
}

QImage Painted(TExtGrid& grid)
{
  // Paints the whole viewport off screen through paintTo, giving the image that a full repaint
  // would show, for ink measures or for comparing with the screen.
  return Rendered(grid.viewport()->size(), [&grid](QPainter& p, const QRect& r) { grid.paintTo(p, r); });
}

} // namespace

void TestExtGrid::typedThroughTheWidget_data()
{
  // Each row gives the column, the cell's text before typing, the keys typed, an optional key
  // pressed afterwards and the text the ledger must end with. The first row shows typing into an
  // amount replacing it, and the last shows Backspace removing the last typed letter.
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
  // The third argument of setEditText carries the cell's text; its last emission must match what
  // the ledger stores.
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
  // Full-width digits and point committed at once into an amount are turned into ASCII and
  // grouped, １２３４．５ becoming 1,234.5, with six changed signals for the six committed characters.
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
  // The caret goes after "AB", so the input method's cursor rectangle, in grid coordinates, starts
  // at the viewport's offset plus the cell's left edge, the text indent and the width of "AB".
  rig.grid.setLeftCount(2);
  const QRect cell = rig.grid.cellRect(7, 4);
  const QFontMetrics fm(rig.grid.font());
  const QRect before = rig.grid.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const QPoint origin = rig.grid.viewport()->geometry().topLeft();
  QCOMPARE(before.left(), origin.x() + cell.left() + GridEdit::kTextIndent + fm.horizontalAdvance(QStringLiteral("AB")));
  QVERIFY(before.top() >= origin.y() + cell.top());

  // A preedit without a Cursor attribute moves the reported caret to the end of the composition,
  // and jpInp() reports that a composition is open.
  QInputMethodEvent pre(QStringLiteral("げん"), {});
  QApplication::sendEvent(&rig.grid, &pre);
  QVERIFY(rig.grid.edit().jpInp());
  QCOMPARE(rig.lg.cell(7, 4), QStringLiteral("AB")); // nothing stored while composing
  const QRect during = rig.grid.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  QCOMPARE(during.left(), before.left() + fm.horizontalAdvance(QStringLiteral("げん")));

  // The commit string is inserted at the caret and closes the composition.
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
  // A single click on the centre of cell (3, 5) makes it current and emits selectCell once and
  // mousePressed once, with column and row as the first two arguments.
  QSignalSpy selects(&rig.grid, &TExtGrid::selectCell);
  QSignalSpy presses(&rig.grid, &TExtGrid::mousePressed);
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
  // The handler sees keys after the grid. It returns true only for Return, taking the key, and
  // moves one column right, so the amount is completed before the move.
  rig.grid.setKeyHandler([&rig](int key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return) return false;
    rig.grid.setCurrentCell(rig.grid.col() + 1, rig.grid.row()); // as "Enterで右移動" does
    return true;
  });
  rig.grid.setCurrentCell(10, 2);
  QTest::keyClicks(&rig.grid, QStringLiteral("7"));
  QTest::keyClick(&rig.grid, Qt::Key_Return);
  QCOMPARE(rig.lg.cell(10, 2), QStringLiteral("7.00")); // completed before the owner saw Enter
  QCOMPARE(rig.grid.col(), 11);
  // Tab reaches the grid and steps one column before the owner sees it.
  QTest::keyClick(&rig.grid, Qt::Key_Tab);
  QCOMPARE(rig.grid.col(), 12);
  // Tab must not take the focus out of the grid.
  QVERIFY(rig.grid.hasFocus());
}

void TestExtGrid::columnSizingWithTheMouse()
{
  GridRig rig;
  QVERIFY(rig.ready());
  QSignalSpy resized(&rig.grid, &TExtGrid::columnResized);
  const QRect title = rig.grid.cellRect(3, 0);
  const int w = rig.grid.colWidth(3);
  // Pressed on the right edge of column 3's title cell in row 0, where dragging sizes the column.
  const QPoint border(title.right(), title.center().y());
  QTest::mousePress(rig.grid.viewport(), Qt::LeftButton, {}, border);
  // Built by hand so that the move carries the held left button, the state a drag needs. Dragging
  // 40 pixels right widens the column by exactly 40 and emits columnResized once, for column 3.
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
  // In string-grid mode a key opens a QLineEdit inside the viewport holding that key, and Return
  // writes its text back unformatted with one setEditText.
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
  // F2 reopens the editor on the current cell; Escape then drops the typed 9 and keeps the stored
  // text.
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
  // A long sheet is scrolled to row 5000. Only the rows on view are drawn, so the count of
  // drawCell calls stays under a bound proportional to the visible rows, far below the 9998 data
  // rows.
  rig.lg.sheet.setRowCount(9999);
  for (int r = 1; r < 9999; ++r) rig.lg.cell(0, r) = QString::number(r);
  rig.lg.cell(10, 5000) = QStringLiteral("8");
  rig.grid.resize(1600, 400);
  rig.grid.rowsChanged();
  rig.grid.setTopRow(5000);
  int painted = 0;
  // Starts above any row number so that the first data row drawn sets it; row 0, the title row, is
  // left out.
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
  // True when any pixel in columns x0 to x1 - 1 of the cell is darker than mid grey, that is,
  // where text was drawn.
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
  // Twenty-five Down keys from row 1 reach row 26. TopRow above 1 shows the grid scrolled, and a
  // non-empty cellRect shows that the cell is on view.
  for (int i = 0; i < 25; ++i) QTest::keyClick(&rig.grid, Qt::Key_Down);
  QCOMPARE(rig.grid.row(), 26);
  QVERIFY(!rig.grid.cellRect(1, 26).isEmpty());
  QVERIFY(rig.grid.TopRow() > 1);
  // The scroll bar counts from the first data row, so its value is the top row less one.
  QCOMPARE(rig.grid.verticalScrollBar()->value(), rig.grid.TopRow() - 1);
}

void TestExtGrid::numbersShowWholeOrAsOverflowMark_data()
{
  // Each width is tried both with the number's own cell current and with another cell current. 400
  // pixels holds the whole number and 70 does not, in which case the overflow mark is expected
  // instead.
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
  // In the other-cell rows, column 7 is made current, which keeps the current cell off the number.
  rig.grid.setCurrentCell(current ? 11 : 7, 2);
  rig.grid.setFocus();
  const QImage img =
      Rendered(rig.grid.viewport()->size(), [&](QPainter& p, const QRect& r) { rig.grid.paintTo(p, r); });
  const QRect cell = rig.grid.cellRect(11, 2);
  QVERIFY(!cell.isEmpty());
  // The box around the dark pixels inside the cell: its left edge must stay inside the cell, and
  // its width must match the drawn width of whatever should show.
  const QRect ink = InkBox(img, cell);
  QVERIFY(!ink.isEmpty());
  // Never cut at the left edge, and as wide as what should show: the number or the mark.
  QVERIFY2(ink.left() > 1, qPrintable(QStringLiteral("ink from x %1").arg(ink.left())));
  // Colours shift the antialiased edges by a pixel or two; a cut number would miss by far more.
  const int expected = InkWidth(rig.grid.font(), fits ? number : QStringLiteral("###"));
  QVERIFY2(qAbs(ink.width() - expected) <= 3,
           qPrintable(QStringLiteral("ink %1 px wide, expected %2").arg(ink.width()).arg(expected)));
}

void TestExtGrid::compositionTakesTheSelectionAway()
{
  GridRig rig;
  QVERIFY(rig.ready());
  rig.lg.cell(7, 4) = QStringLiteral("ABCDEFGH");
  // A click selects the whole text, as on entering a cell with the caret at its end.
  QTest::mouseClick(rig.grid.viewport(), Qt::LeftButton, {}, rig.grid.cellRect(7, 4).center());
  QVERIFY(rig.grid.edit().hasSelection());
  QSignalSpy edits(&rig.grid, &TExtGrid::setEditText);
  Compose(rig.grid, QStringLiteral("げ"));
  // Gone at once, as a typed character takes it; the old text is not shown under the composition.
  QCOMPARE(rig.lg.cell(7, 4), QString());
  QVERIFY(!edits.isEmpty());
  QCOMPARE(edits.last().at(2).toString(), QString());
  const QRect cell = rig.grid.cellRect(7, 4);
  // Only the preedit is drawn, so the ink is the width of げ alone, within three pixels.
  const QRect ink = InkBox(Painted(rig.grid), cell);
  QVERIFY2(qAbs(ink.width() - InkWidth(rig.grid.font(), QStringLiteral("げ"))) <= 3,
           qPrintable(QStringLiteral("ink %1 px wide").arg(ink.width())));
  Compose(rig.grid, QString()); // given up (Esc): the cell is as it was before
  QCOMPARE(rig.lg.cell(7, 4), QStringLiteral("ABCDEFGH"));
  QCOMPARE(edits.last().at(2).toString(), QStringLiteral("ABCDEFGH"));
}

void TestExtGrid::compositionInsertedAtTheCaretWithItsFormats()
{
  GridRig rig;
  QVERIFY(rig.ready());
  rig.lg.cell(7, 4) = QStringLiteral("ABCD");
  rig.grid.setCurrentCell(7, 4);
  rig.grid.setLeftCount(2); // the caret after "AB", nothing selected
  // The clause being converted is painted in the palette's highlight colours, and the next clause
  // only with a dashed underline.
  QTextCharFormat active;
  active.setBackground(rig.grid.palette().color(QPalette::Highlight));
  active.setForeground(rig.grid.palette().color(QPalette::HighlightedText));
  QTextCharFormat other;
  other.setUnderlineStyle(QTextCharFormat::DashUnderline);
  using A = QInputMethodEvent::Attribute;
  // "げん|き": the first clause being converted, the caret after "げん".
  Compose(rig.grid, QStringLiteral("げんき"),
          {A(QInputMethodEvent::TextFormat, 0, 2, active), A(QInputMethodEvent::TextFormat, 2, 1, other),
           A(QInputMethodEvent::Cursor, 2, 1)});
  QCOMPARE(rig.lg.cell(7, 4), QStringLiteral("ABCD")); // nothing stored while composing

  const QFontMetrics fm(rig.grid.font());
  const QRect cell = rig.grid.cellRect(7, 4);
  const int textLeft = cell.left() + GridEdit::kTextIndent;
  const QRect caret = rig.grid.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The caret rectangle follows the Cursor attribute at position 2 of the preedit, so it sits
  // after "ABげん", not at the end of the composition.
  QCOMPARE(caret.left(), rig.grid.viewport()->geometry().left() + textLeft + fm.horizontalAdvance(QStringLiteral("ABげん")));

  const QImage img = Painted(rig.grid);
  // Inserted: the cell shows "ABげんきCD", nothing drawn over the cell's own text.
  const QRect ink = InkBox(img, cell);
  const int whole = InkWidth(rig.grid.font(), QStringLiteral("ABげんきCD"));
  QVERIFY2(qAbs(ink.width() - whole) <= 3, qPrintable(QStringLiteral("ink %1 px, text %2 px").arg(ink.width()).arg(whole)));
  // The clause being converted on the highlight, and nowhere else.
  const QColor hl = rig.grid.palette().color(QPalette::Highlight);
  // Counts pixels of exactly the highlight colour between x0 and x1, leaving out the cell's top
  // and bottom border rows.
  auto highlighted = [&](int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        if (img.pixelColor(x, y) == hl) ++n;
    return n;
  };
  const int clause = textLeft + fm.horizontalAdvance(QStringLiteral("AB"));
  const int clauseEnd = textLeft + fm.horizontalAdvance(QStringLiteral("ABげん"));
  // Over the clause, less a pixel at each end, the highlight must cover more than two pixel rows'
  // worth; outside it, with a small margin for antialiased edges, there must be none at all.
  QVERIFY(highlighted(clause + 1, clauseEnd - 1) > (clauseEnd - clause) * 2);
  QCOMPARE(highlighted(cell.left(), clause - 1) + highlighted(clauseEnd + 2, cell.right()), 0);

  // The preedit is cleared before the commit arrives, and the commit still lands at the caret,
  // between "AB" and "CD".
  Compose(rig.grid, QString(), {});
  QInputMethodEvent done;
  done.setCommitString(QStringLiteral("元気"));
  QApplication::sendEvent(&rig.grid, &done);
  QCOMPARE(rig.lg.cell(7, 4), QStringLiteral("AB元気CD"));
}

void TestExtGrid::compositionWidensItsColumn()
{
  GridRig rig;
  QVERIFY(rig.ready());
  // A 60-pixel column is too narrow for the ten-character preedit, so the composition must widen
  // it once, to at least the text indent plus the preedit's width.
  rig.grid.setColWidth(7, 60);
  rig.grid.setCurrentCell(7, 5);
  QSignalSpy resized(&rig.grid, &TExtGrid::columnResized);
  const QString long_ = QStringLiteral("しゅうきんしゅうきん");
  Compose(rig.grid, long_);
  const QFontMetrics fm(rig.grid.font());
  QVERIFY(rig.grid.colWidth(7) >= GridEdit::kTextIndent + fm.horizontalAdvance(long_));
  QCOMPARE(resized.count(), 1);
  // Shown whole: as wide as its text at least (its underline and caret may add a pixel or few),
  // clear of the cell's right edge.
  const QRect cell = rig.grid.cellRect(7, 5);
  const QRect ink = InkBox(Painted(rig.grid), cell);
  QVERIFY2(ink.width() >= InkWidth(rig.grid.font(), long_) - 1 && ink.right() < cell.width() - 2,
           qPrintable(QStringLiteral("ink %1 px from %2, text %3 px, column %4 px")
                          .arg(ink.width()).arg(ink.left()).arg(InkWidth(rig.grid.font(), long_)).arg(rig.grid.colWidth(7))));
}

void TestExtGrid::compositionCommittedIntoItsOwnCell_data()
{
  // Four ways the current cell stops being the composing one: the owner moves it, a click on a
  // text cell, a click on an amount cell, or the focus leaving the grid.
  QTest::addColumn<QString>("how");
  QTest::newRow("the owner moves the cell") << "owner";
  QTest::newRow("a click into another text cell") << "click text";
  QTest::newRow("a click into a number cell") << "click number";
  QTest::newRow("the grid loses the focus") << "focus";
}

void TestExtGrid::compositionCommittedIntoItsOwnCell()
{
  QFETCH(QString, how);
  GridRig rig;
  QVERIFY(rig.ready());
  rig.lg.cell(7, 6) = QStringLiteral("会費");
  rig.lg.cell(7, 8) = QStringLiteral("７月分");
  rig.grid.setCurrentCell(7, 6);
  rig.grid.setLeftCount(2);
  // The caret sits after "会費", so the open composition belongs to cell (7, 6).
  Compose(rig.grid, QStringLiteral("しゅうきん"));
  QVERIFY(rig.grid.composing());
  if (how == QStringLiteral("owner")) rig.grid.setCurrentCell(7, 8);
  else if (how == QStringLiteral("click text"))
    QTest::mouseClick(rig.grid.viewport(), Qt::LeftButton, {}, rig.grid.cellRect(7, 8).center());
  else if (how == QStringLiteral("click number"))
    QTest::mouseClick(rig.grid.viewport(), Qt::LeftButton, {}, rig.grid.cellRect(10, 6).center());
  else
    rig.grid.clearFocus();
  // Whichever way it ended, the preedit is committed into (7, 6) after "会費", and neither the cell
  // moved to nor (10, 6) receives any of it.
  QVERIFY(!rig.grid.composing());
  QCOMPARE(rig.lg.cell(7, 6), QStringLiteral("会費しゅうきん"));
  QCOMPARE(rig.lg.cell(7, 8), QStringLiteral("７月分"));
  QCOMPARE(rig.lg.cell(10, 6), QString());
  // Input methods that commit later, after the move, send the same text: it is not taken twice.
  QInputMethodEvent cleared;
  QApplication::sendEvent(&rig.grid, &cleared);
  QInputMethodEvent late;
  late.setCommitString(QStringLiteral("しゅうきん"));
  QApplication::sendEvent(&rig.grid, &late);
  QCOMPARE(rig.lg.cell(7, 6), QStringLiteral("会費しゅうきん"));
  // For the moves that land on (7, 8), the late commit must leave that cell's text as it was.
  QCOMPARE(rig.lg.cell(rig.grid.col(), rig.grid.row()), how == QStringLiteral("click text") || how == QStringLiteral("owner") ? QStringLiteral("７月分") : rig.lg.cell(rig.grid.col(), rig.grid.row()));
  // The next composition is the person's again.
  if (how == QStringLiteral("owner") || how == QStringLiteral("click text")) {
    QInputMethodEvent again;
    again.setCommitString(QStringLiteral("しゅうきん"));
    QApplication::sendEvent(&rig.grid, &again);
    // A fresh commit after the late one is taken normally, into the new current cell.
    QVERIFY(rig.lg.cell(7, 8).contains(QStringLiteral("しゅうきん")));
  }
}

void TestExtGrid::typedTextPassesTheFilter()
{
  GridRig rig;
  QVERIFY(rig.ready());
  // The filter turns every a into b and applies to keys and input method commits alike: "ab" typed
  // gives "bb" and "ca" committed gives "cb", so the cell ends as "bbcb".
  rig.grid.edit().setTextFilter([](const QString& t) { return QString(t).replace(u'a', u'b'); });
  rig.grid.setCurrentCell(7, 2);
  QTest::keyClicks(&rig.grid, QStringLiteral("ab"));
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("ca"));
  QApplication::sendEvent(&rig.grid, &commit);
  QCOMPARE(rig.lg.cell(7, 2), QStringLiteral("bbcb"));
}


void TestExtGrid::focusRepaintsOnlyTheCurrentCell()
{
  GridRig rig;
  QVERIFY(rig.ready());
  rig.lg.cell(7, 3) = QStringLiteral("会費");
  rig.grid.setCurrentCell(7, 3);
  // Waits for the first paints to finish so that the log below records only what the focus change
  // repaints.
  QVERIFY(QTest::qWaitForWindowExposed(&rig.grid));
  QCoreApplication::processEvents();
  PaintLog log;
  rig.grid.viewport()->installEventFilter(&log);
  const QRect cell = rig.grid.cellRect(7, 3);
  for (bool focused : {false, true}) {
    // Cleared on each pass, so each focus change is judged by its own repaint; the focus goes out
    // first, then back in.
    log.painted = QRegion();
    if (focused) rig.grid.setFocus();
    else rig.grid.clearFocus();
    QTRY_VERIFY(!log.painted.isEmpty());
    QCOMPARE(rig.grid.hasFocus(), focused);
    // The rest of a large ledger is not painted again; what shows is what a full paint shows.
    QVERIFY2(cell.contains(log.painted.boundingRect()),
             qPrintable(QStringLiteral("painted %1 x %2").arg(log.painted.boundingRect().width()).arg(log.painted.boundingRect().height())));
    // The partial repaint must leave the viewport identical to a full paint, so only the cell's
    // focus look may change.
    QCOMPARE(rig.grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32),
             Painted(rig.grid).convertToFormat(QImage::Format_RGB32));
  }
}

void TestExtGrid::ctrlAndAltKeysTypeNothing_data()
{
  // Each row types one key, with modifiers and text, into a cell whose whole text is selected. The
  // stored column is the expected cell text, equal to start when the key must type nothing.
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("mods");
  QTest::addColumn<QString>("text"); // the key's text as the keyboard gives it
  QTest::addColumn<QString>("stored");
  const int ctrl = Qt::ControlModifier;
  const int alt = Qt::AltModifier;
  // Ctrl+Space switches a Japanese input method on and off; where the grid has the input method
  // off it reaches the grid as a key.
  QTest::newRow("Ctrl+Space in a date") << 1 << "2026.04.01" << int(Qt::Key_Space) << ctrl << " " << "2026.04.01";
  QTest::newRow("Ctrl+Space in a code") << 2 << "411" << int(Qt::Key_Space) << ctrl << " " << "411";
  QTest::newRow("Ctrl+Space in a sign") << 14 << "20260401" << int(Qt::Key_Space) << ctrl << " " << "20260401";
  QTest::newRow("Ctrl+Space in an amount") << 10 << "1,234" << int(Qt::Key_Space) << ctrl << " " << "1,234";
  QTest::newRow("Ctrl+Shift+Space in a text") << 7 << "会費" << int(Qt::Key_Space) << (ctrl | int(Qt::ShiftModifier))
                                              << " " << "会費";
  QTest::newRow("Alt+Space in a text") << 7 << "会費" << int(Qt::Key_Space) << alt << " " << "会費";
  QTest::newRow("Ctrl+Alt+letter in a text") << 7 << "会費" << int(Qt::Key_E) << (ctrl | alt) << "e" << "会費";
  // A character composed with AltGr comes without Ctrl and Alt: it is typed.
  QTest::newRow("AltGr character") << 7 << "会費" << 0x20AC << int(Qt::GroupSwitchModifier)
                                   << "\u20AC" << "\u20AC";
  // The control row: without modifiers, Space replaces the selected text with a blank.
  QTest::newRow("plain Space still types a blank") << 7 << "会費" << int(Qt::Key_Space) << 0 << " " << " ";
}

void TestExtGrid::ctrlAndAltKeysTypeNothing()
{
  QFETCH(int, col);
  QFETCH(QString, start);
  QFETCH(int, key);
  QFETCH(int, mods);
  QFETCH(QString, text);
  QFETCH(QString, stored);
  GridRig rig;
  QVERIFY(rig.ready());
  // The start text goes in row 3, and a click there, rather than setCurrentCell, selects all of
  // it.
  rig.lg.cell(col, 3) = start;
  // A click highlights the whole text, which a typed key replaces.
  rig.grid.setCurrentCell(col, 2); // in view
  QTest::mouseClick(rig.grid.viewport(), Qt::LeftButton, {}, rig.grid.cellRect(col, 3).center());
  QVERIFY(rig.grid.edit().hasSelection());
  if (!rig.lg.fmt.col(col).numeric) QCOMPARE(rig.grid.edit().mSelectStr(), start);
  // Built by hand so that the event carries the text a keyboard gives with the key, which the grid
  // must still refuse to type when Ctrl or Alt is held.
  QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), text);
  QApplication::sendEvent(&rig.grid, &press);
  QCOMPARE(rig.lg.cell(col, 3), stored);
  // Modified() must be set exactly when the stored text changed, so refused keys leave the cell
  // unmodified.
  QCOMPARE(rig.grid.Modified(), stored != start);
}

void TestExtGrid::compositionReplacesTheSelectionOnly_data()
{
  QTest::addColumn<QString>("selected"); // "part" (Shift+Left three times from the end), "all", "none"
  QTest::addColumn<bool>("committed");   // false: given up with Esc Esc
  QTest::addColumn<QString>("stored");
  QTest::newRow("part, converted") << "part" << true << QStringLiteral("春の清掃お茶");
  QTest::newRow("part, given up") << "part" << false << QStringLiteral("春の清掃飲み物");
  QTest::newRow("all, converted") << "all" << true << QStringLiteral("お茶");
  QTest::newRow("all, given up") << "all" << false << QStringLiteral("春の清掃飲み物");
  QTest::newRow("caret inside, converted") << "none" << true << QStringLiteral("春のお茶清掃飲み物");
  QTest::newRow("caret inside, given up") << "none" << false << QStringLiteral("春の清掃飲み物");
}

void TestExtGrid::compositionReplacesTheSelectionOnly()
{
  QFETCH(QString, selected);
  QFETCH(bool, committed);
  QFETCH(QString, stored);
  GridRig rig;
  QVERIFY(rig.ready());
  // The text has seven characters: a caret count of 7 puts the caret at its end, and 2 puts it
  // after "春の".
  const QString start = QStringLiteral("春の清掃飲み物");
  rig.lg.cell(7, 5) = start;
  // Turned off so that entering the cell leaves nothing selected; the "all" rows turn it back on
  // after the caret is placed.
  rig.grid.setCellAllSelect(false);
  rig.grid.setCurrentCell(7, 5);
  rig.grid.setLeftCount(selected == QStringLiteral("none") ? 2 : 7);
  if (selected == QStringLiteral("part"))
    for (int i = 0; i < 3; ++i) QTest::keyClick(&rig.grid, Qt::Key_Left, Qt::ShiftModifier);
  else if (selected == QStringLiteral("all"))
    rig.grid.setCellAllSelect(true);
  const QString highlighted = rig.grid.edit().mSelectStr();
  QCOMPARE(highlighted, selected == QStringLiteral("part") ? QStringLiteral("飲み物")
                        : selected == QStringLiteral("all") ? start : QString());
  // "ocha" typed, then Space converts; Enter commits, or Esc twice gives it up.
  for (const char* pre : {"お", "おち", "おちゃ"}) Compose(rig.grid, QString::fromUtf8(pre));
  QTextCharFormat clause;
  clause.setFontUnderline(true);
  Compose(rig.grid, QStringLiteral("お茶"), {{QInputMethodEvent::TextFormat, 0, 2, clause}});
  if (committed) {
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("お茶"));
    QApplication::sendEvent(&rig.grid, &commit);
  } else {
    Compose(rig.grid, QStringLiteral("おちゃ"));
    Compose(rig.grid, QString());
  }
  QVERIFY(!rig.grid.composing());
  // Converted text replaces only the selection, or goes in at the caret when nothing is selected;
  // when given up, the cell keeps its start text in every row.
  QCOMPARE(rig.lg.cell(7, 5), stored);
  if (!committed) {
    // Given up: the highlight is back as well, and the cell counts as unchanged.
    QCOMPARE(rig.grid.edit().mSelectStr(), highlighted);
    QVERIFY(!rig.grid.Modified());
  }
  // Enter goes on to the owner: the cell keeps what the composition left.
  QTest::keyClick(&rig.grid, Qt::Key_Return);
  QCOMPARE(rig.lg.cell(7, 5), stored);
}

QTEST_MAIN(TestExtGrid)
#include "tst_extgrid.moc"
void TestExtGrid::repaintsTheChangedCellsOnly_data()
{
  // Each row names a change and whether the whole viewport should be repainted for it; the others
  // must repaint only the cells they touch.
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("whole"); // the whole viewport is painted again
  QTest::newRow("digit typed into an amount") << "digit" << false;
  QTest::newRow("moved down a row") << "down" << false;
  QTest::newRow("amounts below changed by the owner") << "owner" << false;
  QTest::newRow("amounts changed, then the cell moved") << "owner+move" << false;
  QTest::newRow("scrolled a page down") << "pagedown" << true;
  QTest::newRow("texts changed, then scrolled by the owner") << "owner+scroll" << true;
}

void TestExtGrid::repaintsTheChangedCellsOnly()
{
  QFETCH(QString, change);
  QFETCH(bool, whole);
  GridRig rig;
  QVERIFY(rig.ready());
  // 200 rows of equal amounts in column 10 give many cells on view that must not be repainted
  // without need.
  rig.lg.sheet.setRowCount(200);
  for (int r = 1; r < 200; ++r) {
    rig.lg.cell(0, r) = QString::number(r);
    rig.lg.cell(10, r) = QStringLiteral("1,000.00");
  }
  rig.grid.rowsChanged();
  rig.grid.setCurrentCell(10, 3);
  rig.grid.UpdateCell();
  QVERIFY(QTest::qWaitForWindowExposed(&rig.grid));
  // Retried until the screen shows what a full paint shows, so the log starts from a settled
  // screen and every later paint comes from the change.
  QTRY_COMPARE(OnScreen(rig.grid.viewport()), Painted(rig.grid).convertToFormat(QImage::Format_RGB32));
  PaintLog log;
  rig.grid.viewport()->installEventFilter(&log);
  // A cell's rect grown by one pixel right and down, the area a repaint of that cell may touch.
  auto area = [&rig](int c, int r) { return rig.grid.cellRect(c, r).adjusted(0, 0, 1, 1); };
  // The current cell (10, 3) may repaint in every row.
  QRegion expected = area(10, 3);
  // The owner writes new amounts into rows 4 to 11, e.g. row 4 gets 4007; each of these cells must
  // be on view, and each is added to the allowed area.
  auto ownerChangesBalances = [&] {
    for (int r = 4; r < 12; ++r) {
      rig.lg.cell(10, r) = QString::number(r * 1000 + 7);
      QVERIFY(!rig.grid.cellRect(10, r).isEmpty()); // shown
      expected += area(10, r);
    }
  };
  if (change == QStringLiteral("digit")) {
    QTest::keyClick(&rig.grid, Qt::Key_5);
  } else if (change == QStringLiteral("down")) {
    QTest::keyClick(&rig.grid, Qt::Key_Down);
    QCOMPARE(rig.grid.row(), 4);
    expected += area(10, 4);
  } else if (change == QStringLiteral("owner")) {
    ownerChangesBalances();
    // refreshTexts tells the grid that the ledger changed; only the eight changed cells may be
    // repainted.
    rig.grid.refreshTexts();
  } else if (change == QStringLiteral("owner+move")) {
    ownerChangesBalances();
    rig.grid.setCurrentCell(10, 4);
    expected += area(10, 4);
  } else if (change == QStringLiteral("pagedown")) {
    QTest::keyClick(&rig.grid, Qt::Key_PageDown);
  } else {
    // Scrolling moves every row, so a full repaint is expected here, as for a page down.
    ownerChangesBalances();
    rig.grid.setTopRow(5);
  }
  QCOMPARE(rig.lg.cell(10, 2), QStringLiteral("1,000.00")); // untouched cells keep their texts
  QTRY_VERIFY(!log.painted.isEmpty());
  // Lets any paints still queued reach the log before it is judged.
  QCoreApplication::processEvents();
  if (whole) {
    // For scrolls the painted region must be exactly the whole viewport; otherwise nothing may be
    // painted outside the expected cells.
    QCOMPARE(log.painted, QRegion(rig.grid.viewport()->rect()));
  } else {
    QVERIFY2((log.painted - expected).isEmpty(),
             qPrintable(QStringLiteral("painted beyond the changed cells: %1 x %2")
                            .arg((log.painted - expected).boundingRect().width())
                            .arg((log.painted - expected).boundingRect().height())));
  }
  // Nothing shown is stale: the screen is what a whole new paint shows.
  QCOMPARE(OnScreen(rig.grid.viewport()), Painted(rig.grid).convertToFormat(QImage::Format_RGB32));
}
