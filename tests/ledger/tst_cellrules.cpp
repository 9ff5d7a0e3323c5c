// What happens to a cell when the cursor leaves it or Enter is pressed in it, without a window:
// amounts counted once, dates normalised and signed, the locked opening income.
#include <QtTest>

#include "desk.h"
#include "ledger/dates_messages.h"
#include "ledger/screen_messages.h"

// Most slots open the AprilMayWestern rows in a Desk and call the cell functions directly, in the
// order the grid would produce them; messages are read back from the host's texts instead of being
// shown.
class TestCellRules : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void leaveCell_data();
  void leaveCell();
  void enterCommitCountsOnce_data();
  void enterCommitCountsOnce();
  void lockedOpeningIncome();
  void columnCopyKeepsDates_data();
  void columnCopyKeepsDates();
  void enterMove_data();
  void enterMove();
  void typedCell_data();
  void typedCell();
  void wholeRows_data();
  void wholeRows();
  void alternateRows_data();
  void alternateRows();
};

// Each row enters a cell, writes a text into it, leaves with a key, and expects the commit flag,
// the cell, row 3's sign, the grand total income and at most one message. Changing 5,000 to 6,000
// raises the total from 7,000 to 8,000, by the difference once.
void TestCellRules::leaveCell_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("changed");
  QTest::addColumn<QString>("cell");      // the cell afterwards
  QTest::addColumn<QString>("sign");      // column 14 afterwards
  QTest::addColumn<QString>("totalIncome");
  QTest::addColumn<QString>("message");   // the one message shown, or empty
  // Row 3 holds 2022.04.10 売上 5,000; the grand total income is 7,000. Amounts as the grid stores them.
  QTest::newRow("amount changed") << int(colIncome) << "6,000" << kKeyEnter << true << "6,000" << "20220410" << "8,000" << "";
  QTest::newRow("amount as it was") << int(colIncome) << "5,000" << kKeyEnter << false << "5,000" << "20220410" << "7,000" << "";
  // 0612 with the year box 2022 becomes 2022.06.12 with the sign 20220612.
  QTest::newRow("date by the mouse") << int(colDate) << "0612" << kKeyEnter << true << "2022.06.12" << "20220612" << "7,000" << "";
  QTest::newRow("date emptied: sign too") << int(colDate) << "" << kKeyEnter << true << "" << "" << "7,000" << "";
  // A bad date empties the cell but keeps the old sign 20220410, and BadDate is shown whichever
  // key leaves the cell.
  QTest::newRow("wrong date by the mouse") << int(colDate) << "0231" << kKeyEnter << true << "" << "20220410" << "7,000"
                                           << DateMsg::BadDate;
  QTest::newRow("wrong date by the arrow: said as well") << int(colDate) << "0231" << kKeyRight << true << "" << "20220410"
                                                        << "7,000" << DateMsg::BadDate;
  // A description edit is kept as typed, and LeaveCell reports no commit.
  QTest::newRow("description: nothing to commit") << int(colTekiyou) << "売上高" << kKeyEnter << false << "売上高"
                                                  << "20220410" << "7,000" << "";
}

// The cell is entered from (1,1) before its text is written, then left with the row's key; leaving
// a second time must change nothing more.
void TestCellRules::leaveCell()
{
  QFETCH(int, col);
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(bool, changed);
  QFETCH(QString, cell);
  QFETCH(QString, sign);
  QFETCH(QString, totalIncome);
  QFETCH(QString, message);
  Desk d(false, u'1');
  d.open(AprilMayWestern());
  // The year box gives month-and-day dates their year.
  d.lg.yearBox = QStringLiteral("2022");
  const int row = 3;
  ExtGrid1SelectCell(d.lg, d.app, 1, 1, col, row);
  d.lg.cell(col, row) = typed;
  QCOMPARE(LeaveCell(d.lg, d.app, col, row, key), changed);
  QCOMPARE(d.lg.cell(col, row), cell);
  QCOMPARE(d.lg.cell(colSign, row), sign);
  QCOMPARE(d.lg.cell(colIncome, d.lg.maxl), totalIncome);
  QCOMPARE(d.host.texts(), message.isEmpty() ? QStringList() : QStringList{message});
  // Leaving again commits nothing more.
  QVERIFY(!LeaveCell(d.lg, d.app, col, row, key));
  QCOMPARE(d.lg.cell(colIncome, d.lg.maxl), totalIncome);
}

// Both ways of finishing the edit must count row 2's expense change once.
void TestCellRules::enterCommitCountsOnce_data()
{
  QTest::addColumn<bool>("thenRow1Balance"); // Enter on row 1's balance afterwards
  QTest::newRow("Enter, then leave") << false;
  QTest::newRow("Enter, then Enter on row 1's balance") << true;
}

// Row 2's expense goes from 1,200 to 1,500, a change of +300. The expense total becomes 5,300 and
// the balance total 11,700; counting it twice would give 5,600 and 11,400.
void TestCellRules::enterCommitCountsOnce()
{
  QFETCH(bool, thenRow1Balance);
  Desk d(false, u'1');
  d.open(AprilMayWestern());
  ExtGrid1SelectCell(d.lg, d.app, 1, 1, colExpense, 2);
  d.lg.cell(colExpense, 2) = QStringLiteral("1,500"); // was 1,200
  // Enter commits the cell, then the cursor leaves it with Enter; the leave must not add the 300
  // again.
  EnterCommit(d.lg, d.app, colExpense, 2, false);
  LeaveCell(d.lg, d.app, colExpense, 2, kKeyEnter);
  // A later Enter on row 1's balance must not count row 2 again either.
  if (thenRow1Balance) {
    ExtGrid1SelectCell(d.lg, d.app, colExpense, 2, colBalance, 1);
    EnterCommit(d.lg, d.app, colBalance, 1, false);
  }
  QCOMPARE(d.lg.cell(colExpense, d.lg.maxl), QStringLiteral("5,300"));
  QCOMPARE(d.lg.cell(colBalance, d.lg.maxl), QStringLiteral("11,700"));
}

void TestCellRules::lockedOpeningIncome()
{
  Desk d(false, u'1');
  // kPrevCarryMode set to 1 locks row 1's income before the sheet is opened.
  Com::setFlagAt(d.app.com.ComList, Com::kPrevCarryMode, u'1');
  d.open(AprilMayWestern());
  ExtGrid1SelectCell(d.lg, d.app, 1, 1, colIncome, 1);
  d.lg.cell(colIncome, 1) = QStringLiteral("3000");
  LeaveCell(d.lg, d.app, colIncome, 1, kKeyEnter);
  // The refusal is reported when the cursor moves to row 2: leftCellChanged is set, and
  // PrevCarryLocked is the one message shown across both calls.
  const CellEntry e = ExtGrid1SelectCell(d.lg, d.app, colIncome, 1, colIncome, 2);
  QVERIFY(e.leftCellChanged);
  QCOMPARE(d.host.texts(), QStringList{ScreenMsg::PrevCarryLocked});
  QCOMPARE(d.lg.cell(colIncome, 1), QString());
  // With the 3000 dropped, row 1's balance is 0, so row 2 is 0 − 1,200 = −1,200.
  QCOMPARE(d.lg.cell(colBalance, 1), QStringLiteral("0"));
  // The refused amount is in no balance below.
  QCOMPARE(d.lg.cell(colBalance, 2), QStringLiteral("-1,200"));
  QCOMPARE(d.lg.cell(colIncome, d.lg.maxl), QStringLiteral("7,000"));
}

// Row 2's date is copied down to rows 3 to 5 in three forms: Western, era (令和04) and month-and-day
// only; every copy gets the sign 20220405.
void TestCellRules::columnCopyKeepsDates_data()
{
  QTest::addColumn<bool>("era");
  QTest::addColumn<bool>("mdOnly");
  QTest::addColumn<QString>("date"); // the date of row 2, copied down
  QTest::addColumn<QString>("sign");
  QTest::addColumn<int>("key"); // the key that leaves each filled cell
  QTest::newRow("Western, down arrow") << false << false << "2022.04.05" << "20220405" << kKeyEnter;
  QTest::newRow("Western, right arrow") << false << false << "2022.04.05" << "20220405" << kKeyRight;
  QTest::newRow("era") << true << false << "04.04.05" << "20220405" << kKeyEnter;
  QTest::newRow("month and day only") << false << true << "04.05" << "20220405" << kKeyEnter;
}

void TestCellRules::columnCopyKeepsDates()
{
  QFETCH(bool, era);
  QFETCH(bool, mdOnly);
  QFETCH(QString, date);
  QFETCH(QString, sign);
  QFETCH(int, key);
  Desk d(era, u'1');
  Com::setFlagAt(d.app.com.ComList, Com::kMdOnly, mdOnly ? u'1' : u'0');
  // rows[1] is row 2, the source of the column copy.
  QList<RowSpec> rows = WithBlankRows(AprilMayWestern().mid(0, 2), 3);
  rows[1].date = date;
  d.open(rows);
  // The boxes match the copied form, so 04.04.05 in 令和04 and 04.05 in 2022 both give 20220405.
  d.lg.yearBox = era ? QStringLiteral("04") : QStringLiteral("2022");
  d.lg.gengouBox = era ? QStringLiteral("令和") : QString();
  ExtGrid1SelectCell(d.lg, d.app, 1, 1, colDate, 2);
  ColCopyClick(d.lg);
  for (int r = 3; r <= 5; ++r) {
    // The cursor goes down a row: the cell left is committed, the cell entered filled.
    LeaveCell(d.lg, d.app, colDate, r - 1, key);
    const CellEntry e = ExtGrid1SelectCell(d.lg, d.app, colDate, r - 1, colDate, r);
    QVERIFY(e.cellFilled);
  }
  // The last filled cell is left too, so all three copies are committed, with no message.
  LeaveCell(d.lg, d.app, colDate, 5, key);
  QCOMPARE(d.host.texts(), QStringList());
  for (int r = 3; r <= 5; ++r) {
    QCOMPARE(d.lg.cell(colDate, r), date);
    QCOMPARE(d.lg.cell(colSign, r), sign);
  }
}

void TestCellRules::enterMove_data()
{
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("expectRow");
  QTest::addColumn<bool>("adds");
  QTest::newRow("down") << int(EnterMode::EnterDown) << 3 << 4 << false;
  QTest::newRow("down on the last grid row adds one") << int(EnterMode::EnterDown) << 7 << 7 << true;
  QTest::newRow("stop") << int(EnterMode::EnterStop) << 3 << 3 << false;
}

// EnterDown moves one row down. On row 7, with both trailing counts 7, it stays there and sets
// addRowFirst. EnterStop keeps the row. The column never changes.
void TestCellRules::enterMove()
{
  QFETCH(int, mode);
  QFETCH(int, row);
  QFETCH(int, expectRow);
  QFETCH(bool, adds);
  const Com com;
  const CursorMove m = EnterMove(com, static_cast<EnterMode>(mode), colTekiyou, row, 7, 7);
  QCOMPARE(m.col, int(colTekiyou));
  QCOMPARE(m.row, expectRow);
  QCOMPARE(m.addRowFirst, adds);
}

// Row −1 stands for the grand total row and is turned into maxl. Typing 0 in an amount empties it,
// while 00 in a date is kept.
void TestCellRules::typedCell_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("row"); // -1: the grand total row
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<QString>("cell");
  QTest::addColumn<QString>("row1Mark");
  QTest::newRow("zero amount emptied") << int(colIncome) << 3 << "0" << true << "" << QString(Mark::TKR);
  QTest::newRow("date 00 kept") << int(colDate) << 3 << "00" << true << "00" << QString(Mark::TKR);
  QTest::newRow("row 1 description brings its mark") << int(colTekiyou) << 1 << "繰越" << true << "繰越"
                                                     << QString(Mark::TKR);
  // A blank typed into row 1's mark is replaced by TKR.
  QTest::newRow("row 1 mark typed away comes back") << int(colMark) << 1 << " " << true << QString(Mark::TKR)
                                                    << QString(Mark::TKR);
  // The grand total row is refused: accepted and SaveOn are false, yet the text the grid wrote, x,
  // stays.
  QTest::newRow("grand total row refused") << int(colTekiyou) << -1 << "x" << false << "x" << QString(Mark::TKR);
}

void TestCellRules::typedCell()
{
  QFETCH(int, col);
  QFETCH(int, row);
  QFETCH(QString, typed);
  QFETCH(bool, accepted);
  QFETCH(QString, cell);
  QFETCH(QString, row1Mark);
  Desk d(false, u'1');
  d.open(AprilMayWestern());
  // Row 1's mark is blanked first, so a TKR afterwards shows that the edit wrote it.
  d.lg.cell(colMark, 1) = Mark::Blank;
  if (row < 0) row = d.lg.maxl;
  d.lg.cell(col, row) = typed; // the grid writes the text first
  const CellEdit e = ExtGrid1SetEditText(d.lg, d.app, col, row, typed);
  QCOMPARE(e.accepted, accepted);
  QCOMPARE(d.lg.SaveOn, accepted);
  QCOMPARE(d.lg.cell(col, row), cell);
  // Only edits on row 1 change another cell, which is row 1's mark.
  QCOMPARE(e.otherCellsChanged, row == 1);
  QCOMPARE(d.lg.cell(colMark, 1), row == 1 ? row1Mark : QString(Mark::Blank));
}

// The anchor and the current row may come in either order; the selection is reported top to
// bottom. Either end on the title row 0 or the grand total row 7 gives no selection.
void TestCellRules::wholeRows_data()
{
  QTest::addColumn<int>("anchor");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("top"); // 0: no selection
  QTest::addColumn<int>("bottom");
  // Six entries: the grand total row is 7.
  QTest::newRow("one row") << 2 << 2 << 2 << 2;
  QTest::newRow("dragged upwards") << 5 << 3 << 3 << 5;
  QTest::newRow("the last entry") << 6 << 6 << 6 << 6;
  QTest::newRow("onto the grand total row") << 5 << 7 << 0 << 0;
  QTest::newRow("the title row") << 0 << 0 << 0 << 0;
}

void TestCellRules::wholeRows()
{
  QFETCH(int, anchor);
  QFETCH(int, row);
  QFETCH(int, top);
  QFETCH(int, bottom);
  Desk d;
  d.open(AprilMayWestern());
  const std::optional<GridSelection> s = WholeRowsSelection(d.lg, anchor, row);
  QCOMPARE(s.has_value(), top > 0);
  if (!s) return;
  QVERIFY(s->wholeRows());
  QCOMPARE(s->top, top);
  QCOMPARE(s->bottom, bottom);
}

// A cell is tinted only when kRowColor is 1, the row is even, the column is not 0, the cell is not
// the current one, and no whole rows are selected.
void TestCellRules::alternateRows_data()
{
  QTest::addColumn<QChar>("rowColor");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("row");
  QTest::addColumn<bool>("current");
  QTest::addColumn<bool>("wholeRowsSelected");
  QTest::addColumn<bool>("tinted");
  QTest::newRow("even row") << QChar(u'1') << 3 << 2 << false << false << true;
  QTest::newRow("odd row") << QChar(u'1') << 3 << 3 << false << false << false;
  QTest::newRow("setting off") << QChar(u'0') << 3 << 2 << false << false << false;
  QTest::newRow("number column") << QChar(u'1') << 0 << 2 << false << false << false;
  QTest::newRow("current cell") << QChar(u'1') << 3 << 2 << true << false << false;
  QTest::newRow("whole rows selected") << QChar(u'1') << 3 << 2 << false << true << false;
}

void TestCellRules::alternateRows()
{
  QFETCH(QChar, rowColor);
  QFETCH(int, col);
  QFETCH(int, row);
  QFETCH(bool, current);
  QFETCH(bool, wholeRowsSelected);
  QFETCH(bool, tinted);
  Desk d;
  d.open(AprilMayWestern());
  Com::setFlagAt(d.app.com.ComList, Com::kRowColor, rowColor);
  // Selecting rows 4 to 5 from the date to the sign column counts as whole rows, and it turns off
  // the tint on row 2 too, outside the selection.
  if (wholeRowsSelected) d.select(colDate, 4, colSign, 5);
  QCOMPARE(AlternateRowTinted(d.lg, d.app.com, col, row, current), tinted);
}

QTEST_GUILESS_MAIN(TestCellRules)
#include "tst_cellrules.moc"
