// Row commands of the 編集 menu, driven as a person at the ledger screen would.
#include <QtTest>

#include "desk.h"
#include <QDir>
#include <QTemporaryDir>

#include "common/codec.h"
#include "common/messages.h"
#include "ledger/ledgerfile.h"
#include "settings/ledgertypes.h"
#include "ledger/dates_messages.h"
#include "ledger/periods_messages.h"
#include "ledger/rowedit_messages.h"
#include "ledger/showstart.h"
#include "ledger_commands.h"

Q_DECLARE_METATYPE(InsertLineSender)
Q_DECLARE_METATYPE(EditCut1Sender)
Q_DECLARE_METATYPE(RowSpec)

namespace {

// Clipboard text ends each row with CR LF. Tests check that the clipboard ends with it and count
// it to learn how many rows were copied.
const QString kCrLf = QStringLiteral("\r\n");

// The sheet's shape rules: row count maxl + 1, rows numbered, one grand total row and it is last.
QStringList ShapeFaults(const Ledger& lg)
{
  // Every broken rule is collected as text rather than stopped at, so one comparison with an empty
  // list reports all faults of a sheet at once.
  QStringList faults;
  if (lg.sheet.rowCount() != lg.maxl + 1) faults << QStringLiteral("row count %1 for maxl %2").arg(lg.sheet.rowCount()).arg(lg.maxl);
  // Returns early when maxl cannot be a row index, because the checks below read cells at maxl and
  // at every row up to it.
  if (lg.maxl < 1 || lg.maxl >= lg.sheet.rowCount()) return faults << QStringLiteral("no last row");
  if (lg.cell(colMark, lg.maxl) != Mark::NGK) faults << QStringLiteral("last row is not the grand total row");
  // Rows 1 to maxl − 1 must not carry the grand total mark; only row maxl may.
  for (int r = 1; r < lg.maxl; ++r)
    if (lg.cell(colMark, r) == Mark::NGK) faults << QStringLiteral("grand total mark on row %1").arg(r);
  // Row 0 is the header and is not checked. Each row from 1 to maxl must hold its own number as
  // decimal text, e.g. "3" on row 3.
  for (int r = 1; r <= lg.maxl; ++r)
    if (lg.cell(colNo, r) != QString::number(r)) faults << QStringLiteral("row %1 numbered %2").arg(r).arg(lg.cell(colNo, r));
  return faults;
}

// Packs left column, top row, right column and bottom row in that order. Tests unpack it into
// d.select in the same order, so a bottom-up or right-to-left block is passed exactly as written.
QList<int> Sel(int l, int t, int r, int b) { return {l, t, r, b}; }

} // namespace

// Data-driven QtTest cases: each slot ending in _data fills a table, and the slot of the same name
// without it runs once per row with a fresh Desk. Cases drive the sheet through the same click and
// execute functions a menu would call.
class TestRowEdit : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void insertLine_data();
  void insertLine();
  void addLineMovesTheGrandTotalDown();
  void addLineWithoutSheetDoesNothing();
  void rowLimit_data();
  void rowLimit();
  void refusals_data();
  void refusals();
  void pasteWholeRowsOutsideDateColumnIsRefused();
  void deleteRows_data();
  void deleteRows();
  void cutCellsKeepsTheGrandTotalRow();
  void copyGivesTabsAndCrLf_data();
  void copyGivesTabsAndCrLf();
  void paste_data();
  void paste();
  void pasteDropsFieldsPastTheLastColumn();
  void pasteFollowsTheTypingRules_data();
  void pasteFollowsTheTypingRules();
  void subtotalRow();
  void undoRestoresEveryCell_data();
  void undoRestoresEveryCell();
  void undoWithoutSnapshotDoesNothing();
  void undoKeepsAwkwardCells();
  void undoAfterRowsPastedAboveTheSnapshot();
  void undoBringsBackPathAndLedgerView();
  void snapshotIsNotTakenOnAnAggregationTable();
  void showStartAfterEdits_data();
  void showStartAfterEdits();
  void showStartReturnsToTheOpenedFile();
  void deleteColumnText_data();
  void deleteColumnText();
  void columnCopyToggles();
  void everyCommandKeepsTheGrandTotalRowLast_data();
  void everyCommandKeepsTheGrandTotalRowLast();
};

void TestRowEdit::insertLine_data()
{
  // lno is the cursor row before the command, at is the row where the empty row is expected, and
  // snapshot says whether an undo snapshot must exist afterward.
  QTest::addColumn<InsertLineSender>("sender");
  QTest::addColumn<int>("lno");
  QTest::addColumn<int>("at");
  QTest::addColumn<bool>("snapshot");

  // The menu command keeps an undo snapshot and the pop-up command does not; both insert at the
  // cursor row.
  QTest::newRow("menu, row 3") << InsertLineSender::InsertLine << 3 << 3 << true;
  QTest::newRow("pop-up, row 3") << InsertLineSender::InsertLinePopup << 3 << 3 << false;
  // Row 7 is the grand total row of the seven-row sheet: the empty row goes above it and the total
  // moves to row 8.
  QTest::newRow("menu, grand total row") << InsertLineSender::InsertLine << 7 << 7 << true;
  QTest::newRow("menu, row 1") << InsertLineSender::InsertLine << 1 << 1 << true;
  // With the cursor on header row 0, the empty row still lands at row 1.
  QTest::newRow("cursor on the header row") << InsertLineSender::InsertLinePopup << 0 << 1 << false;
}

void TestRowEdit::insertLine()
{
  QFETCH(InsertLineSender, sender);
  QFETCH(int, lno);
  QFETCH(int, at);
  QFETCH(bool, snapshot);

  Desk d;
  d.open(AprilMayWestern());
  // Descriptions from row 1 onward, kept so that the expected list can be built by inserting one
  // empty entry.
  QStringList texts = ColumnTexts(d.lg, colTekiyou);
  // The balance of the row that will be pushed down. It must reappear one row lower unchanged.
  const QString balanceBelow = d.lg.cell(colBalance, at);
  d.lg.lno = lno;

  QVERIFY(InsertLineClick(d.lg, d.app, sender));

  // ColumnTexts starts at row 1, so row `at` is list index at − 1.
  texts.insert(at - 1, QString());
  QCOMPARE(ColumnTexts(d.lg, colTekiyou), texts);
  QCOMPARE(d.lg.maxl, 8);
  // The new row holds only its number and a single space in the fourteenth field, the same blank
  // mark that AddLine gives a new row.
  QCOMPARE(d.lg.sheet.rowList(at),
           QStringList({QString::number(at), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral(" "), {}}));
  // Comparing the moved row's balance with its old value shows the insert shifts rows rather than
  // recomputing them.
  QCOMPARE(d.lg.cell(colBalance, at + 1), balanceBelow); // no recomputation, rows moved whole
  QCOMPARE(HasUndo(d.lg), snapshot);
  // The snapshot starts at the inserted row, so stUndoRow equals `at`.
  if (snapshot) QCOMPARE(d.lg.stUndoRow, at);
  QCOMPARE(ShapeFaults(d.lg), QStringList());
  QVERIFY(d.lg.SaveOn);
  // No message is shown for a successful insert.
  QCOMPARE(d.host.shown.size(), 0);
}

void TestRowEdit::addLineMovesTheGrandTotalDown()
{
  Desk d;
  d.open(AprilMayWestern());
  const LedgerRow total = d.lg.sheet.row(7);
  d.lg.lno = 3;

  // The cursor is on row 3, yet AddLine puts the empty row just above the grand total row, not at
  // the cursor.
  QVERIFY(AddLineClick(d.lg, d.app));

  QCOMPARE(d.lg.maxl, 8);
  QCOMPARE(d.lg.cell(colTekiyou, 7), QString());
  QCOMPARE(d.lg.cell(colMark, 7), QStringLiteral(" "));
  // The old row 7 moves whole to row 8, so its income and balance match the copy taken before.
  QCOMPARE(d.lg.cell(colIncome, 8), total[colIncome]);
  QCOMPARE(d.lg.cell(colBalance, 8), total[colBalance]);
  QCOMPARE(ShapeFaults(d.lg), QStringList());
  QVERIFY(!HasUndo(d.lg));
}

void TestRowEdit::addLineWithoutSheetDoesNothing()
{
  Desk d;
  // With no sheet opened, maxl is 0 and there are no rows. AddLineClick must report false and
  // create none.
  QVERIFY(!AddLineClick(d.lg, d.app));
  QCOMPARE(d.lg.maxl, 0);
  QCOMPARE(d.lg.sheet.rowCount(), 0);
}

void TestRowEdit::rowLimit_data()
{
  QTest::addColumn<LedgerCommand>("command");
  QTest::addColumn<int>("maxl");
  QTest::addColumn<bool>("refused");

  // Each of these commands adds rows. Each one is tried on a sheet already at 9999 rows and must
  // be refused.
  const QList<LedgerCommand> adding = {LedgerCommand::InsertLine, LedgerCommand::InsertLinePopup,
                                       LedgerCommand::AddLine,    LedgerCommand::Shyoukei,
                                       LedgerCommand::PasteRows,  LedgerCommand::PrevMonth,
                                       LedgerCommand::MonthTotals, LedgerCommand::NewPage};
  for (LedgerCommand c : adding)
    QTest::newRow(qPrintable(CommandName(c) + QStringLiteral(" at 9999"))) << c << 9999 << true;
  // Two rows are needed: both or none.
  QTest::newRow("MonthTotals at 9998") << LedgerCommand::MonthTotals << 9998 << true;
  // One free row is enough for a single inserted row, so this insert goes through and maxl becomes
  // 9999.
  QTest::newRow("InsertLine at 9998") << LedgerCommand::InsertLine << 9998 << false;
  // maxl 9999 − 32 = 9967 leaves 32 rows of room, and the new page command is still expected to be
  // refused.
  QTest::newRow("NewPage with 30 rows short") << LedgerCommand::NewPage << 9999 - 32 << true;
}

void TestRowEdit::rowLimit()
{
  QFETCH(LedgerCommand, command);
  QFETCH(int, maxl);
  QFETCH(bool, refused);

  Desk d;
  // The first three rows are used. Blank rows are added so that 3 entries + (maxl − 1 − 3) blanks
  // + the grand total row come to exactly maxl. For 9999 that is 3 + 9995 + 1.
  QList<RowSpec> rows = AprilMayWestern().mid(0, 3);
  d.open(WithBlankRows(rows, maxl - 1 - int(rows.size())));
  QCOMPARE(d.lg.maxl, maxl);
  // Rows 4 onward are blank, so row 5 gives the commands an empty cursor row.
  d.click(colDate, 5); // a blank row
  // Row 2 from date to sign is selected as a whole row, so the copy and paste commands have a full
  // row to work on.
  d.select(colDate, 2, colSign, 2);
  const QStringList before = AllCells(d.lg);

  RunLedgerCommand(command, d.lg, d.app);

  if (refused) {
    // A refusal shows only the row limit message and leaves every cell as it was.
    QCOMPARE(d.host.texts(), QStringList({CommonMsg::MaxRowReached}));
    QCOMPARE(AllCells(d.lg), before);
  } else {
    QCOMPARE(d.host.texts(), QStringList());
    QCOMPARE(d.lg.maxl, maxl + 1);
  }
  // Whichever branch ran, maxl must never pass the limit.
  QVERIFY(d.lg.maxl <= kMaxLedgerRows);
}

void TestRowEdit::refusals_data()
{
  QTest::addColumn<LedgerCommand>("command");
  // closing '0', '1' and '2' pair with the yearly, monthly and daily carry marks NKR, TKR and HKR.
  // The undo test makes the same pairing when it sets row 1.
  QTest::addColumn<QChar>("closing");
  QTest::addColumn<int>("lno");
  QTest::addColumn<QList<int>>("selection");
  QTest::addColumn<QString>("row1Mark");
  QTest::addColumn<QString>("message");

  QTest::newRow("行の削除 of the carry row") << LedgerCommand::DeleteLine << QChar(u'1') << 1 << Sel(1, 1, 1, 1)
                                            << Mark::TKR << RowEditMsg::CarryRowUndeletable;
  QTest::newRow("切り取り of the yearly carry row") << LedgerCommand::CutRows << QChar(u'0') << 1 << Sel(1, 1, 14, 2)
                                                  << Mark::NKR << RowEditMsg::CarryRowUndeletable;
  QTest::newRow("切り取り of cells of the daily carry row") << LedgerCommand::CutCells << QChar(u'2') << 1
                                                          << Sel(7, 1, 12, 1) << Mark::HKR << RowEditMsg::CarryRowUndeletable;
  // Dragging whole rows upward leaves the cursor below the carry row.
  QTest::newRow("rows dragged up onto the carry row") << LedgerCommand::CutRows << QChar(u'1') << 3 << Sel(1, 1, 14, 3)
                                                      << Mark::TKR << RowEditMsg::CarryRowUndeletable;
  // Month and day totals need a row where they may go; row 3 holds an entry, so the period message
  // is expected instead.
  QTest::newRow("月の合計・累計 on a dated row") << LedgerCommand::MonthTotals << QChar(u'1') << 3 << Sel(1, 3, 1, 3)
                                               << Mark::TKR << PeriodsMsg::NotOnThisRow;
  QTest::newRow("日の合計・累計 on a dated row") << LedgerCommand::DayTotals << QChar(u'2') << 2 << Sel(1, 2, 1, 2)
                                               << Mark::HKR << PeriodsMsg::NotOnThisRow;
  QTest::newRow("次月の新ページを作成 in a yearly book") << LedgerCommand::NewPage << QChar(u'0') << 7
                                                       << Sel(1, 7, 1, 7) << Mark::NKR << PeriodsMsg::NotWithYearlyClosing;
}

void TestRowEdit::refusals()
{
  QFETCH(LedgerCommand, command);
  QFETCH(QChar, closing);
  QFETCH(int, lno);
  QFETCH(QList<int>, selection);
  QFETCH(QString, row1Mark);
  QFETCH(QString, message);

  // First argument false gives a Western-year sheet; closing picks the kind of book.
  Desk d(false, closing);
  QList<RowSpec> rows = AprilMayWestern();
  // Row 1 is given the carry mark that the row's case needs, so the refusal meets the carry row it
  // guards.
  rows[0].mark = row1Mark;
  d.open(rows);
  d.lg.lno = lno;
  d.select(selection[0], selection[1], selection[2], selection[3]);
  // A known clipboard text shows whether a refused command still wrote to the clipboard.
  d.host.clipboard = QStringLiteral("kept");
  const QStringList before = AllCells(d.lg);

  RunLedgerCommand(command, d.lg, d.app);

  QCOMPARE(d.host.texts(), QStringList({message}));
  QCOMPARE(AllCells(d.lg), before);
  // A refused command takes no undo snapshot and leaves SaveOn unset.
  QVERIFY(!HasUndo(d.lg));
  QVERIFY(!d.lg.SaveOn);
  // For PasteRows this clipboard comparison is left out.
  if (command != LedgerCommand::PasteRows) QCOMPARE(d.host.clipboard, QStringLiteral("kept"));
}

void TestRowEdit::pasteWholeRowsOutsideDateColumnIsRefused()
{
  Desk d;
  d.open(AprilMayWestern());
  d.select(colDate, 2, colSign, 3);
  // Copying from the button still marks the clipboard as whole rows, because the selection runs
  // from the date column to the sign column.
  EditCopy1Execute(d.lg, d.app, EditCopySender::CopyButton);
  QVERIFY(d.lg.line1);
  // Whole rows are pasted only with the cursor in the date column. A description cell must bring
  // the PasteNeedsDateColumn message and no change.
  d.click(colTekiyou, 5);
  const QStringList before = AllCells(d.lg);

  EditPaste1Execute(d.lg, d.app);

  QCOMPARE(d.host.texts(), QStringList({RowEditMsg::PasteNeedsDateColumn}));
  QCOMPARE(AllCells(d.lg), before);
}

void TestRowEdit::deleteRows_data()
{
  QTest::addColumn<EditCut1Sender>("sender");
  QTest::addColumn<int>("lno");
  QTest::addColumn<QList<int>>("selection");
  QTest::addColumn<QString>("row1Mark");
  QTest::addColumn<QStringList>("texts");
  // The start of the clipboard after the cut: the first removed row's date, six tabs for the empty
  // columns up to the description, then the description.
  QTest::addColumn<QString>("clipboardFirstCells");

  const QString carry = FixedText::PrevMonth;
  const QString total = FixedText::GrandTotal;
  QTest::newRow("行の削除 of row 3") << EditCut1Sender::DeleteLine << 3 << Sel(7, 3, 7, 3) << Mark::TKR
                                    << QStringList{carry, QStringLiteral("文具"), QStringLiteral("交通費"), QStringLiteral("電気"),
                                                   QStringLiteral("会費"), total}
                                    << QStringLiteral("2022.04.10\t\t\t\t\t\t売上");
  // Row 1 without a carry mark is an ordinary row and may be deleted. Its own date and description
  // then head the clipboard.
  QTest::newRow("行の削除 of row 1 without a carry mark") << EditCut1Sender::DeleteLine << 1 << Sel(1, 1, 1, 1) << QStringLiteral(" ")
                                                        << QStringList{QStringLiteral("文具"), QStringLiteral("売上"), QStringLiteral("交通費"),
                                                                       QStringLiteral("電気"), QStringLiteral("会費"), total}
                                                        << QStringLiteral("2022.04.01\t\t\t\t\t\t前月繰越");
  // The block reaches the grand total row, but only rows 4 to 6 go. The total row stays last.
  QTest::newRow("切り取り of rows 4 to the grand total row")
      << EditCut1Sender::EditCut1 << 4 << Sel(1, 4, 14, 7) << Mark::TKR
      << QStringList{carry, QStringLiteral("文具"), QStringLiteral("売上"), total} << QStringLiteral("2022.04.20\t\t\t\t\t\t交通費");
  QTest::newRow("切り取り of rows 2 and 3") << EditCut1Sender::EditCut1 << 2 << Sel(1, 2, 14, 3) << Mark::TKR
                                          << QStringList{carry, QStringLiteral("交通費"), QStringLiteral("電気"), QStringLiteral("会費"), total}
                                          << QStringLiteral("2022.04.05\t\t\t\t\t\t文具");
  // Cutting just the grand total row removes no row, and the clipboard starts with two tabs.
  QTest::newRow("切り取り of the grand total row alone")
      << EditCut1Sender::EditCut1 << 7 << Sel(1, 7, 14, 7) << Mark::TKR
      << QStringList{carry, QStringLiteral("文具"), QStringLiteral("売上"), QStringLiteral("交通費"), QStringLiteral("電気"),
                     QStringLiteral("会費"), total}
      << QStringLiteral("\t\t");
}

void TestRowEdit::deleteRows()
{
  QFETCH(EditCut1Sender, sender);
  QFETCH(int, lno);
  QFETCH(QList<int>, selection);
  QFETCH(QString, row1Mark);
  QFETCH(QStringList, texts);
  QFETCH(QString, clipboardFirstCells);

  Desk d;
  QList<RowSpec> rows = AprilMayWestern();
  rows[0].mark = row1Mark;
  d.open(rows);
  d.lg.lno = lno;
  d.select(selection[0], selection[1], selection[2], selection[3]);

  EditCut1Execute(d.lg, d.app, sender);

  QCOMPARE(d.host.texts(), QStringList());
  QCOMPARE(ColumnTexts(d.lg, colTekiyou), texts);
  QCOMPARE(ShapeFaults(d.lg), QStringList());
  // line1 is set because whole rows were cut.
  QVERIFY(d.lg.line1);
  QVERIFY(d.host.clipboard.endsWith(kCrLf));
  QVERIFY2(d.host.clipboard.startsWith(clipboardFirstCells), qPrintable(d.host.clipboard));
  // The cursor ends above the grand total row whatever was removed.
  QVERIFY(d.lg.lno < d.lg.maxl);
  QVERIFY(HasUndo(d.lg));
  QVERIFY(d.lg.SaveOn);
  // The grand total follows the rows that are left.
  Amount income, expense;
  // The grand total is recomputed from what is left: income and expense of rows 1 to maxl − 1
  // added together must equal the total row's amounts.
  for (int r = 1; r < d.lg.maxl; ++r) {
    income.add(d.lg.amountAt(colIncome, r));
    expense.add(d.lg.amountAt(colExpense, r));
  }
  QCOMPARE(d.lg.amountAt(colIncome, d.lg.maxl), income);
  QCOMPARE(d.lg.amountAt(colExpense, d.lg.maxl), expense);
}

void TestRowEdit::cutCellsKeepsTheGrandTotalRow()
{
  Desk d;
  d.open(AprilMayWestern());
  d.lg.lno = 5;
  d.select(colTekiyou, 5, colSign, 7);

  EditCut1Execute(d.lg, d.app, EditCut1Sender::EditCut1);

  // A block from the description to the sign column is not a whole row, so line1 stays false and
  // no row is removed; maxl stays 7.
  QVERIFY(!d.lg.line1);
  QCOMPARE(d.lg.maxl, 7);
  for (int r = 5; r <= 6; ++r)
    for (int c = colTekiyou; c <= colSign; ++c) QCOMPARE(d.lg.cell(c, r), QString());
  // The grand total row inside the block keeps its description and mark, and its amounts are
  // rewritten from the rows left.
  QCOMPARE(d.lg.cell(colTekiyou, 7), FixedText::GrandTotal);
  QCOMPARE(d.lg.cell(colMark, 7), Mark::NGK);
  QCOMPARE(d.lg.cell(colIncome, 7), QStringLiteral("5,000"));
  QCOMPARE(d.lg.cell(colExpense, 7), QStringLiteral("2,000"));
  QCOMPARE(ShapeFaults(d.lg), QStringList());
  // Three CR LF pairs: rows 5, 6 and 7 were all copied, the total row included, although only rows
  // 5 and 6 were emptied.
  QCOMPARE(d.host.clipboard.count(kCrLf), 3);
}

void TestRowEdit::copyGivesTabsAndCrLf_data()
{
  QTest::addColumn<QList<int>>("selection");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("wholeRows");

  // A single cell still ends with CR LF.
  QTest::newRow("one cell") << Sel(7, 2, 7, 2) << QStringLiteral("文具\r\n") << false;
  // Columns 7 to 11 of rows 2 and 3, joined by tabs. Each row gives five fields, four tabs and one
  // CR LF.
  QTest::newRow("block of two rows") << Sel(7, 2, 11, 3)
                                     << QStringLiteral("文具\t\t\t\t1,200\r\n売上\t\t\t5,000\t\r\n") << false;
  // The corners are put in order before copying, so (11,3)–(10,2) copies columns 10 and 11 of rows
  // 2 and 3. Row 2 gives "" and 1,200; row 3 gives 5,000 and "".
  QTest::newRow("block given bottom-up") << Sel(11, 3, 10, 2) << QStringLiteral("\t1,200\r\n5,000\t\r\n") << false;
  // Columns 1 to 14 are a whole row, so line1 is set; the row number in column 0 is not copied.
  QTest::newRow("whole row") << Sel(1, 2, 14, 2)
                             << QStringLiteral("2022.04.05\t\t\t\t\t\t文具\t\t\t\t1,200\t8,800\t \t20220405\r\n") << true;
}

void TestRowEdit::copyGivesTabsAndCrLf()
{
  QFETCH(QList<int>, selection);
  QFETCH(QString, text);
  QFETCH(bool, wholeRows);

  Desk d;
  d.open(AprilMayWestern());
  d.select(selection[0], selection[1], selection[2], selection[3]);
  const QStringList before = AllCells(d.lg);

  EditCopy1Execute(d.lg, d.app, EditCopySender::EditCopy1);

  QCOMPARE(d.host.clipboard, text);
  QCOMPARE(d.lg.line1, wholeRows);
  QCOMPARE(AllCells(d.lg), before);
  // The snapshot covers the whole sheet from row 1, so stUndoRow is 1.
  QVERIFY(HasUndo(d.lg)); // menu copy keeps a snapshot for the paste to come
  QCOMPARE(d.lg.stUndoRow, 1);
}

void TestRowEdit::paste_data()
{
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<bool>("wholeRows");
  QTest::addColumn<int>("lno");
  QTest::addColumn<QList<int>>("selection");
  QTest::addColumn<QStringList>("texts");  // column 7 from row 1
  QTest::addColumn<QStringList>("incomes"); // column 10 from row 1 (grand total row left out)

  const QString c = FixedText::PrevMonth;
  const QString e;
  // The descriptions of rows 1 to 12: six entries and then the six blank rows. The grand total row
  // 13 is compared apart.
  const QStringList base = {c, QStringLiteral("文具"), QStringLiteral("売上"), QStringLiteral("交通費"), QStringLiteral("電気"), QStringLiteral("会費"),
                            e, e, e, e, e, e};
  // Replaces the entries at 1-based row numbers in a copy of `base`, or of `l` when one is given,
  // and returns it. The lambda takes `l` by value.
  auto with = [&](QList<QPair<int, QString>> changes, QStringList l = {}) {
    if (l.isEmpty()) l = base;
    for (const auto& ch : changes) l[ch.first - 1] = ch.second;
    return l;
  };
  // Incomes of rows 1 to 12 as opened: 5,000 on row 3 and 2,000 on row 6.
  const QStringList noIncome = {e, e, QStringLiteral("5,000"), e, e, QStringLiteral("2,000"), e, e, e, e, e, e};

  // One line is repeated on every selected row. Its fields fill consecutive columns from the
  // selection's left column: X to column 7, two empty fields to 8 and 9, and 7 to column 10 of
  // rows 8 to 12.
  QTest::newRow("one line onto five rows")
      << QStringLiteral("X\t\t\t7\r\n") << false << 8 << Sel(7, 8, 10, 12)
      << with({{8, QStringLiteral("X")}, {9, QStringLiteral("X")}, {10, QStringLiteral("X")}, {11, QStringLiteral("X")}, {12, QStringLiteral("X")}})
      << QStringList{e, e, QStringLiteral("5,000"), e, e, QStringLiteral("2,000"), e, QStringLiteral("7"), QStringLiteral("7"),
                     QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("7")};
  QTest::newRow("two lines onto one cell")
      << QStringLiteral("A\r\nB\r\n") << false << 8 << Sel(7, 8, 7, 8) << with({{8, QStringLiteral("A")}, {9, QStringLiteral("B")}}) << noIncome;
  // The lines are laid down in turns: A fills all three selected rows 8 to 10, and B goes once to
  // the next row, 11.
  QTest::newRow("two lines onto three rows: the first repeated, the second once below")
      << QStringLiteral("A\r\nB\r\n") << false << 8 << Sel(7, 8, 7, 10)
      << with({{8, QStringLiteral("A")}, {9, QStringLiteral("A")}, {10, QStringLiteral("A")}, {11, QStringLiteral("B")}}) << noIncome;
  // A lone LF also ends a line, and a last line without a line end is still pasted.
  QTest::newRow("text from elsewhere without a final line end")
      << QStringLiteral("A\nB") << false << 8 << Sel(7, 8, 7, 8) << with({{8, QStringLiteral("A")}, {9, QStringLiteral("B")}}) << noIncome;
  QTest::newRow("an empty line empties its cell")
      << QStringLiteral("\r\nB\r\n") << false << 2 << Sel(7, 2, 7, 2) << with({{2, e}, {3, QStringLiteral("B")}}) << noIncome;
  // Lines that would reach the grand total row are dropped: A goes to row 11, B to row 12, and C
  // and D are not pasted. No row is added.
  QTest::newRow("lines stop before the grand total row")
      << QStringLiteral("A\r\nB\r\nC\r\nD\r\n") << false << 11 << Sel(7, 11, 7, 11) << with({{11, QStringLiteral("A")}, {12, QStringLiteral("B")}})
      << noIncome;

  const QString row2 = QStringLiteral("2022.04.05\t\t\t\t\t\t文具\t\t\t\t1,200\t\t \t20220405\r\n");
  const QString row3 = QStringLiteral("2022.04.10\t\t\t\t\t\t売上\t\t\t5,000\t\t\t \t20220410\r\n");
  // Whole rows are inserted at the cursor rather than written over: two rows enter at rows 10 and
  // 11, and the list grows from 12 to 14 entries.
  QTest::newRow("two whole rows at row 10")
      << row2 + row3 << true << 10 << Sel(1, 10, 1, 10)
      << QStringList{c, QStringLiteral("文具"), QStringLiteral("売上"), QStringLiteral("交通費"), QStringLiteral("電気"), QStringLiteral("会費"), e, e, e,
                     QStringLiteral("文具"), QStringLiteral("売上"), e, e, e}
      << QStringList{e, e, QStringLiteral("5,000"), e, e, QStringLiteral("2,000"), e, e, e, e, QStringLiteral("5,000"), e, e, e};
  // One copied row pasted over a three-row selection is inserted three times at rows 2 to 4. The
  // old row 2 moves to row 5.
  QTest::newRow("one whole row onto three selected rows")
      << row3 << true << 2 << Sel(1, 2, 14, 4)
      << QStringList{c, QStringLiteral("売上"), QStringLiteral("売上"), QStringLiteral("売上"), QStringLiteral("文具"), QStringLiteral("売上"),
                     QStringLiteral("交通費"), QStringLiteral("電気"), QStringLiteral("会費"), e, e, e, e, e, e}
      << QStringList{e, QStringLiteral("5,000"), QStringLiteral("5,000"), QStringLiteral("5,000"), e, QStringLiteral("5,000"), e, e,
                     QStringLiteral("2,000"), e, e, e, e, e, e};
  // Pasting on the grand total row inserts above it, and the total moves to row 14.
  QTest::newRow("whole rows onto the grand total row")
      << row3 << true << 13 << Sel(1, 13, 1, 13) << QStringList(base) + QStringList{QStringLiteral("売上")}
      << QStringList(noIncome) + QStringList{QStringLiteral("5,000")};
  // The second clipboard row carries the NGK mark and is skipped. Only one row, 売上, is inserted at
  // row 8, and the list has 13 entries.
  QTest::newRow("a copied grand total row is not pasted")
      << row3 + QStringLiteral("\t\t\t\t\t\t") + FixedText::GrandTotal + QStringLiteral("\t\t\t5,000\t\t\tNGK\t\r\n") << true << 8
      << Sel(1, 8, 1, 8) << with({{8, QStringLiteral("売上")}}, QStringList(base) + QStringList{e})
      << with({{8, QStringLiteral("5,000")}}, QStringList(noIncome) + QStringList{e});
}

void TestRowEdit::paste()
{
  QFETCH(QString, clipboard);
  QFETCH(bool, wholeRows);
  QFETCH(int, lno);
  QFETCH(QList<int>, selection);
  QFETCH(QStringList, texts);
  QFETCH(QStringList, incomes);

  Desk d;
  // Six blank rows give room for line pastes that must not add rows.
  d.open(WithBlankRows(AprilMayWestern(), 6)); // rows 7 to 12 blank, grand total row 13
  d.host.clipboard = clipboard;
  // line1 is set by hand to say whether the clipboard holds whole rows, as a copy would have set
  // it.
  d.lg.line1 = wholeRows;
  d.lg.lno = lno;
  d.select(selection[0], selection[1], selection[2], selection[3]);

  EditPaste1Execute(d.lg, d.app);

  QCOMPARE(d.host.texts(), QStringList());
  QStringList gotTexts = ColumnTexts(d.lg, colTekiyou);
  // The grand total row must still be last after any paste before the rest is compared.
  QCOMPARE(gotTexts.takeLast(), FixedText::GrandTotal);
  QCOMPARE(gotTexts, texts);
  QStringList gotIncomes = ColumnTexts(d.lg, colIncome);
  gotIncomes.removeLast();
  QCOMPARE(gotIncomes, incomes);
  QCOMPARE(ShapeFaults(d.lg), QStringList());
  QVERIFY(d.lg.SaveOn);
  // The paste keeps no snapshot of its own.
  QVERIFY(!HasUndo(d.lg)); // paste keeps no snapshot of its own
}

void TestRowEdit::pasteDropsFieldsPastTheLastColumn()
{
  Desk d;
  d.open(WithBlankRows(AprilMayWestern(), 2));
  d.host.clipboard = QStringLiteral("a\t20220415\tc\r\n");
  // With two blank rows, row 8 is the last entry row and the grand total is row 9.
  d.click(colMark, 8);

  EditPaste1Execute(d.lg, d.app);

  // The fields fill the mark column and then the sign column. The third field, c, has no column
  // left and is dropped, and no row is added.
  QCOMPARE(d.lg.cell(colMark, 8), QStringLiteral("a"));
  QCOMPARE(d.lg.cell(colSign, 8), QStringLiteral("20220415"));
  QCOMPARE(d.lg.maxl, 9);
  QCOMPARE(ShapeFaults(d.lg), QStringList());
}

void TestRowEdit::pasteFollowsTheTypingRules_data()
{
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<int>("col");       // pasted at row 7, a blank row
  QTest::addColumn<QString>("cell");  // row 7's cell afterwards
  QTest::addColumn<QString>("sign");  // row 7's sign afterwards
  QTest::addColumn<QString>("totals"); // grand total income|expense|balance
  QTest::addColumn<QString>("message"); // a refusal: nothing changes

  // Grand total income|expense|balance before any paste. The balance, 12,000, is the carry of
  // 10,000 plus 7,000 minus 5,000.
  const QString before = QStringLiteral("7,000|5,000|12,000");
  const int in = colIncome, out = colExpense;
  // Full-width digits and separator become 3,000 in the expense column. Expense goes 5,000 + 3,000
  // = 8,000 and the balance 12,000 − 3,000 = 9,000.
  QTest::newRow("full-width expense with a full-width separator")
      << "３，０００" << out << "3,000" << "" << "7,000|8,000|9,000" << "";
  // Blanks around the value are dropped and the full-width minus is read: income 7,000 − 1,234 =
  // 5,766, and balance 10,766.
  QTest::newRow("full-width minus, blanks around") << " －１２３４　" << in << "-1,234" << "" << "5,766|5,000|10,766" << "";
  QTest::newRow("zero leaves the amount empty") << "0" << in << "" << "" << before << "";
  // Zero decimals are accepted in a whole-yen column: income 8,234 and balance 13,234.
  QTest::newRow("zero decimals of a whole-yen column") << "1234.00" << in << "1,234" << "" << "8,234|5,000|13,234" << "";
  // The sheet holds amounts to four decimals: the display form of a quantity has four.
  QTest::newRow("quantity with decimals") << "１．５" << int(colQty) << "1.50000" << "" << before << "";
  // Each refusal names the row and column in its message, and the totals stay at `before`.
  QTest::newRow("letters") << "ｘｙｚ" << in << "" << "" << before << "7行目の「収入金額」に数字以外は貼り付けできません。";
  QTest::newRow("a minus inside") << "1-2" << out << "" << "" << before << "7行目の「支出金額」に数字以外は貼り付けできません。";
  QTest::newRow("a fraction of a yen") << "12.5" << in << "" << "" << before << "7行目の「収入金額」に小数は貼り付けできません。";
  // 100 on row 7 is valid, but row 8 fails. The totals stay at `before` and every cell is
  // unchanged, so nothing of the paste is applied.
  QTest::newRow("the second line is no number")
      << "100\r\nabc\r\n" << in << "" << "" << before << "8行目の「収入金額」に数字以外は貼り付けできません。";
  QTest::newRow("a date in the sheet's form, full-width") << "２０２２．０４．１５" << int(colDate) << "2022.04.15"
                                                          << "20220415" << before << "";
  // A month and day is kept as typed, and the sign takes its year from yearBox.
  QTest::newRow("month and day") << "04.15" << int(colDate) << "04.15" << "20220415" << before << "";
  // Bare digits are written out as a full date in the sheet's form.
  QTest::newRow("digits as typed") << "0415" << int(colDate) << "2022.04.15" << "20220415" << before << "";
  QTest::newRow("digits of a wrong length") << "12345" << int(colDate) << "" << "" << before << DateMsg::BadLength;
  QTest::newRow("no such day") << "2022.02.30" << int(colDate) << "" << "" << before << DateMsg::BadDate;
  QTest::newRow("a sign, full-width") << "２０２２０４１５" << int(colSign) << "20220415" << "20220415" << before << "";
  // The sign column takes only eight digits that form a real date. A non-date and a 31st of
  // February both get the same message.
  QTest::newRow("a sign that is no date") << "ab" << int(colSign) << "" << "" << before
                                          << "7行目の「西暦符号」には年月日を表す８桁の数字（例：20260401）しか貼り付けできません。";
  QTest::newRow("a sign of no real day") << "20220231" << int(colSign) << "" << "" << before
                                         << "7行目の「西暦符号」には年月日を表す８桁の数字（例：20260401）しか貼り付けできません。";
  QTest::newRow("a two-digit year on a Western sheet") << "22.04.15" << int(colDate) << "" << "" << before
                                                       << DateMsg::NoDots;
}

void TestRowEdit::pasteFollowsTheTypingRules()
{
  QFETCH(QString, clipboard);
  QFETCH(int, col);
  QFETCH(QString, cell);
  QFETCH(QString, sign);
  QFETCH(QString, totals);
  QFETCH(QString, message);
  Desk d;
  d.open(WithBlankRows(AprilMayWestern(), 3));
  // The year used when the pasted date has no year of its own.
  d.lg.yearBox = QStringLiteral("2022");
  const QStringList before = AllCells(d.lg);
  d.host.clipboard = clipboard;
  // Row 7 is the first of three blank rows; the grand total is row 10.
  d.click(col, 7);

  EditPaste1Execute(d.lg, d.app);

  const int g = d.lg.maxl;
  // The totals are checked before the refusal branch, so refusals must also leave the grand total
  // row as it was.
  QCOMPARE(QStringList({d.lg.cell(colIncome, g), d.lg.cell(colExpense, g), d.lg.cell(colBalance, g)}).join(u'|'), totals);
  if (!message.isEmpty()) {
    QCOMPARE(d.host.texts(), QStringList{message});
    QCOMPARE(AllCells(d.lg), before);
    QVERIFY(!d.lg.SaveOn);
    return;
  }
  QCOMPARE(d.host.texts(), QStringList());
  QCOMPARE(d.lg.cell(col, 7), cell);
  QCOMPARE(d.lg.cell(colSign, 7), sign);
  // The stored totals must agree with the text written in the grand total row.
  QCOMPARE(d.lg.totals.income + u'|' + d.lg.totals.expense + u'|' + d.lg.totals.balance, totals);
}

void TestRowEdit::subtotalRow()
{
  Desk d;
  d.open(AprilMayWestern());
  d.lg.lno = 5;

  // A subtotal row is inserted at the cursor row 5, and the old row 5 moves to row 6.
  ShyoukeiClick(d.lg, d.app);

  QCOMPARE(d.lg.maxl, 8);
  QCOMPARE(d.lg.cell(colTekiyou, 5), FixedText::Subtotal);
  QCOMPARE(d.lg.cell(colMark, 5), Mark::SK);
  QCOMPARE(d.lg.cell(colTekiyou, 6), QStringLiteral("電気"));
  // Rows 1 to 4 are summed: the carry row's balance counts as its income.
  QCOMPARE(d.lg.cell(colExpense, 5), QStringLiteral("2,000"));
  // The subtotal's balance repeats the balance of the row just above it.
  QCOMPARE(d.lg.cell(colBalance, 5), d.lg.cell(colBalance, 4));
  // The snapshot taken by the subtotal starts at the inserted row.
  QCOMPARE(d.lg.stUndoRow, 5);
  QCOMPARE(ShapeFaults(d.lg), QStringList());
}

void TestRowEdit::undoRestoresEveryCell_data()
{
  QTest::addColumn<LedgerCommand>("command");
  QTest::addColumn<QChar>("closing");
  QTest::addColumn<bool>("era");
  QTest::addColumn<int>("lno");
  QTest::addColumn<QList<int>>("selection");

  // Every command but Undo is run on a Western and on an era sheet. Closing and cursor row are
  // chosen so that each one can act instead of being refused.
  for (LedgerCommand c : AllLedgerCommands()) {
    if (c == LedgerCommand::Undo) continue;
    QChar closing = u'1';
    int lno = 3;
    // Commands for yearly or daily books get the matching closing, and the period totals get blank
    // row 8.
    if (c == LedgerCommand::PrevYear) closing = u'0';
    if (c == LedgerCommand::PrevDay || c == LedgerCommand::DayTotals) closing = u'2';
    if (c == LedgerCommand::MonthTotals || c == LedgerCommand::DayTotals) lno = 8; // a blank row
    for (bool era : {false, true})
      QTest::newRow(qPrintable(CommandName(c) + (era ? QStringLiteral(", era") : QStringLiteral(", Western"))))
          << c << closing << era << lno << Sel(1, lno, 14, lno + 1);
  }
  // Blocks that reach the grand total row, where a cut changes the total row as well.
  QTest::newRow("CutCells of a block to the grand total row") << LedgerCommand::CutCells << QChar(u'1') << false << 4
                                                              << Sel(7, 4, 12, 13);
  QTest::newRow("CutRows to the grand total row") << LedgerCommand::CutRows << QChar(u'1') << false << 4 << Sel(1, 4, 14, 13);
}

void TestRowEdit::undoRestoresEveryCell()
{
  QFETCH(LedgerCommand, command);
  QFETCH(QChar, closing);
  QFETCH(bool, era);
  QFETCH(int, lno);
  QFETCH(QList<int>, selection);

  Desk d(era, closing);
  // Six blank rows after the entries put the grand total at row 13.
  QList<RowSpec> rows = WithBlankRows(era ? AprilMayEra() : AprilMayWestern(), 6);
  // Row 1's carry mark is made to match the closing: '0' NKR, '2' HKR, and otherwise TKR.
  rows[0].mark = closing == u'0' ? Mark::NKR : closing == u'2' ? Mark::HKR : Mark::TKR;
  d.open(rows);
  // A fixed calendar day, so commands that read today's date see the same day on every run.
  d.lg.calendarDate = QDate(2022, 5, 20);
  d.lg.lno = lno;
  d.lg.kno = colIncome;
  d.select(selection[0], selection[1], selection[2], selection[3]);
  // An earlier command's snapshot of the same sheet, for the commands that keep none.
  SaveUndo(d.lg, d.app, 1);
  const QStringList before = AllCells(d.lg);
  const int maxlBefore = d.lg.maxl;

  RunLedgerCommand(command, d.lg, d.app);
  // The cursor is put back on the starting row before undo, whatever row the command left it on.
  d.lg.lno = lno;
  EditUndo1Execute(d.lg, d.app);

  QCOMPARE(AllCells(d.lg), before);
  QCOMPARE(d.lg.maxl, maxlBefore);
  // Undo uses up the snapshot and leaves the Undo3 and Undo4 flags set.
  QVERIFY(!HasUndo(d.lg));
  QVERIFY(d.lg.menus.Undo3);
  QVERIFY(d.lg.menus.Undo4);
}

void TestRowEdit::undoWithoutSnapshotDoesNothing()
{
  Desk d;
  d.open(AprilMayWestern());
  const QStringList before = AllCells(d.lg);
  EditUndo1Execute(d.lg, d.app);
  QCOMPARE(AllCells(d.lg), before);
  // With no snapshot, undo changes nothing and does not set SaveOn.
  QVERIFY(!d.lg.SaveOn);
}

void TestRowEdit::undoKeepsAwkwardCells()
{
  Desk d;
  d.open(AprilMayWestern());
  // Leading blanks, full-width spaces, quotes, commas and a tab must all come back from the
  // snapshot unchanged.
  d.lg.cell(colKamoku, 2) = QStringLiteral(" 先頭に空白");
  d.lg.cell(colMemo, 2) = QStringLiteral("　全角空白　");
  d.lg.cell(colTekiyou, 3) = QStringLiteral("\"引用\", a,b");
  d.lg.cell(colTcode, 3) = QStringLiteral("\"");
  d.lg.cell(colBcode, 4) = QStringLiteral("tab\there");
  d.lg.cell(colKcode, 5) = QStringLiteral(",");
  const QStringList before = AllCells(d.lg);
  d.lg.lno = 2;

  // Deleting row 2 from the menu keeps a snapshot, which the undo then restores.
  EditCut1Execute(d.lg, d.app, EditCut1Sender::DeleteLine);
  EditUndo1Execute(d.lg, d.app);

  QCOMPARE(AllCells(d.lg), before);
}

void TestRowEdit::undoAfterRowsPastedAboveTheSnapshot()
{
  // 行の挿入 at row 5 keeps rows 5.. in the snapshot; a whole row pasted at row 2 afterwards (no
  // snapshot of its own) pushes them down. Undo must not write them over rows that moved.
  Desk d;
  d.open(AprilMayWestern());
  d.lg.lno = 5;
  InsertLineClick(d.lg, d.app, InsertLineSender::InsertLine);
  d.host.clipboard = QStringLiteral("2022.04.03\t\t\t\t\t\t貼付\t\t\t\t100\t\t \t20220403\r\n");
  d.lg.line1 = true;
  d.click(colDate, 2);
  EditPaste1Execute(d.lg, d.app);

  EditUndo1Execute(d.lg, d.app);

  // The pasted row stays at row 2, and the empty row inserted earlier is gone. That is seven rows
  // plus the paste, with the grand total last.
  QCOMPARE(ColumnTexts(d.lg, colTekiyou),
           QStringList({FixedText::PrevMonth, QStringLiteral("貼付"), QStringLiteral("文具"), QStringLiteral("売上"), QStringLiteral("交通費"),
                        QStringLiteral("電気"), QStringLiteral("会費"), FixedText::GrandTotal}));
  QCOMPARE(ShapeFaults(d.lg), QStringList());
}

void TestRowEdit::undoBringsBackPathAndLedgerView()
{
  Desk d;
  d.open(AprilMayWestern());
  d.lg.lno = 3;
  InsertLineClick(d.lg, d.app, InsertLineSender::InsertLine);
  // A sort was shown meanwhile and another book's path remembered.
  d.app.com.PathName = QStringLiteral("/elsewhere/other.csv");
  d.lg.menus.KamokuSort = true;
  d.lg.menus.Undo3 = false;
  d.lg.menus.kamokuAll = true;

  EditUndo1Execute(d.lg, d.app);

  // Undo brings back the path the book was opened from and shows it at the end of the caption.
  QCOMPARE(d.app.com.PathName, QStringLiteral("/data/ViraDad/2022.csv"));
  QVERIFY(d.lg.caption.endsWith(QStringLiteral("（/data/ViraDad/2022.csv）")));
  // The sort and all-subjects views switched on meanwhile are cleared.
  QVERIFY(!d.lg.menus.KamokuSort);
  QVERIFY(!d.lg.menus.kamokuAll);
  QVERIFY(d.lg.menus.Undo3);
  QVERIFY(d.lg.menus.Undo4);
}

void TestRowEdit::snapshotIsNotTakenOnAnAggregationTable()
{
  Desk d;
  d.open(AprilMayWestern());
  // A snapshot from row 1 is taken before the aggregation-table flags are set.
  SaveUndo(d.lg, d.app, 1);
  const std::vector<LedgerRow> snapshot = d.lg.undoRows;
  // Undo4 off together with KamokuSerch on stands for an aggregation table on screen.
  d.lg.menus.Undo4 = false;
  d.lg.menus.KamokuSerch = true;
  d.lg.lno = 2;

  ShyoukeiClick(d.lg, d.app);

  // The subtotal leaves the earlier snapshot and its start row untouched.
  QVERIFY(d.lg.undoRows == snapshot);
  QCOMPARE(d.lg.stUndoRow, 1);
}

void TestRowEdit::showStartAfterEdits_data()
{
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("restored");

  // The answer handed to the save question; restored says whether the sheet returns to the opened
  // state.
  QTest::newRow("いいえ: the changes are dropped") << int(mrNo) << true;
  QTest::newRow("はい, save dialog cancelled: nothing happens") << int(mrYes) << false;
}

void TestRowEdit::showStartAfterEdits()
{
  QFETCH(int, answer);
  QFETCH(bool, restored);

  Desk d;
  d.open(AprilMayWestern());
  const QStringList start = AllCells(d.lg);
  d.lg.lno = 3;
  InsertLineClick(d.lg, d.app, InsertLineSender::InsertLine);
  // Three edits in turn: an insert with a snapshot, a paste without one, and a delete with one.
  d.click(colTekiyou, 2);
  d.host.clipboard = QStringLiteral("変更\r\n");
  EditPaste1Execute(d.lg, d.app);
  d.lg.lno = 5;
  EditCut1Execute(d.lg, d.app, EditCut1Sender::DeleteLine);
  d.lg.menus.Undo4 = false; // an aggregation table on screen
  d.lg.menus.TekiyouSerch = true;
  const QStringList editedTexts = ColumnTexts(d.lg, colTekiyou);
  // Earlier messages are cleared, so the save question is the first text shown.
  d.host.shown.clear();
  d.host.answers.enqueue(answer);

  ShowStartClick(d.lg, d.app);

  QCOMPARE(d.host.texts().value(0), CommonMsg::AskSaveChanges);
  if (!restored) {
    // The save attempt recomputes the table it shows; the rows stay those of the edits.
    QCOMPARE(ColumnTexts(d.lg, colTekiyou), editedTexts);
    QVERIFY(d.lg.menus.TekiyouSerch);
    return;
  }
  // Answering no drops all three edits, not just the last snapshot, and gives back the cells as
  // opened.
  QCOMPARE(AllCells(d.lg), start);
  {
    QCOMPARE(d.lg.maxl, 7);
    // The aggregation view is gone and Undo4 is set again.
    QVERIFY(d.lg.menus.Undo4);
    QVERIFY(!d.lg.menus.TekiyouSerch);
    QCOMPARE(ShapeFaults(d.lg), QStringList());
  }
}

void TestRowEdit::showStartReturnsToTheOpenedFile()
{
  // The temporary directory is removed when `dir` goes out of scope at the end of the test.
  QTemporaryDir dir;
  Desk d;
  d.app.dataFolder = dir.path();
  d.app.notes = DefaultNoteTable(dir.path());
  QDir(dir.path()).mkpath(QStringLiteral("ViraDad"));
  d.app.com.DataDir = dir.path() + QStringLiteral("/ViraDad");
  d.app.com.PathName = d.app.com.DataDir + QStringLiteral("/book.csv");
  // A small book: header, carry row, two entries and a grand total row. Quoted fields containing a
  // comma or a space must be read as one cell each.
  QVERIFY(WriteTextLines(d.app.com.PathName,
                         {QStringLiteral("0,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,"),
                          QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,10000,NKR,20260401,"),
                          QStringLiteral("2,2026.04.05,,会費,,,,\"４月分,会費\",,,5000,,15000, ,20260405,"),
                          QStringLiteral("3,2026.04.10,,\"消耗品 費\",,,,文具,,,,2000,13000, ,20260410,"),
                          QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,5000,2000,13000,NGK,,")})
              .ok);
  // Opened as from the main form, giving rows 1 to 4 with the grand total at row 4.
  FileOpen1Execute(d.lg, d.app, FileOpen1Sender::Form1);
  QCOMPARE(d.lg.maxl, 4);
  const QStringList opened = AllCells(d.lg);
  d.lg.lno = 2;
  // A delete with a snapshot, then a paste that keeps none.
  EditCut1Execute(d.lg, d.app, EditCut1Sender::DeleteLine);
  d.click(colTekiyou, 2);
  d.host.clipboard = QStringLiteral("上書き\r\n");
  EditPaste1Execute(d.lg, d.app);
  d.host.shown.clear();

  // With no answer queued, the sheet must end as read from the file.
  ShowStartClick(d.lg, d.app);

  QCOMPARE(d.host.texts(), QStringList({CommonMsg::AskSaveChanges}));
  QCOMPARE(AllCells(d.lg), opened);
}

void TestRowEdit::deleteColumnText_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QString>("question");
  QTest::addColumn<bool>("erased");

  // The question names the column by its header text in 「」 brackets.
  QTest::newRow("income, OK") << int(colIncome) << int(mrOk) << QStringLiteral("「収入金額」の内容を空白にします。") << true;
  QTest::newRow("description, キャンセル") << int(colTekiyou) << int(mrCancel) << QStringLiteral("「摘  要」の内容を空白にします。") << false;
  QTest::newRow("marks, OK") << int(colMark) << int(mrOk) << QStringLiteral("「ﾏｰｸ」の内容を空白にします。") << true;
  QTest::newRow("description, OK") << int(colTekiyou) << int(mrOk) << QStringLiteral("「摘  要」の内容を空白にします。") << true;
}

void TestRowEdit::deleteColumnText()
{
  QFETCH(int, col);
  QFETCH(int, answer);
  QFETCH(QString, question);
  QFETCH(bool, erased);

  Desk d;
  d.open(AprilMayWestern());
  // The header cell is padded with blanks on both sides. The question still shows the trimmed
  // header, e.g. 「収入金額」 rather than 「  収入金額 」.
  d.lg.sheet.row(0)[static_cast<size_t>(col)] = QStringLiteral("  ") + d.lg.cell(col, 0) + QStringLiteral(" ");
  d.click(col, 3);
  const QStringList before = AllCells(d.lg);
  d.host.answers.enqueue(answer);

  DeleteColStringClick(d.lg, d.app);

  QCOMPARE(d.host.texts(), QStringList({question}));
  if (!erased) {
    QCOMPARE(AllCells(d.lg), before);
    return;
  }
  // Every entry row of the column is emptied.
  for (int r = 1; r < d.lg.maxl; ++r) QCOMPARE(d.lg.cell(col, r), QString());
  // The grand total row is erased too, except what makes it the grand total row.
  QCOMPARE(d.lg.cell(col, d.lg.maxl), col == colMark ? Mark::NGK : QString());
  QCOMPARE(ShapeFaults(d.lg), QStringList());
  // The next recomputation writes the row again and finds it the grand total row.
  const int maxl = d.lg.maxl;
  d.click(colIncome, 3);
  // A recomputation after the erase must keep the row count and rewrite the grand total row's
  // mark, description and income.
  QVERIFY(!ReCalc(d.lg, d.app));
  QCOMPARE(d.lg.maxl, maxl);
  QCOMPARE(d.lg.cell(colMark, maxl), Mark::NGK);
  QCOMPARE(d.lg.totals.income, d.lg.cell(colIncome, maxl));
  QCOMPARE(d.lg.cell(colTekiyou, maxl), FixedText::GrandTotal);

  // The erase kept a snapshot: undo brings back every cell, the padded header included.
  EditUndo1Execute(d.lg, d.app);
  QCOMPARE(AllCells(d.lg), before);
}

void TestRowEdit::columnCopyToggles()
{
  Desk d;
  d.open(AprilMayWestern());
  d.click(colKamoku, 2);
  d.lg.cell(colKamoku, 2) = QStringLiteral("消耗品費");

  // The first click takes the cursor cell's text and turns ColCopy on.
  ColCopyClick(d.lg);
  QVERIFY(d.lg.ColCopy);
  QCOMPARE(d.lg.ColText, QStringLiteral("消耗品費"));

  d.click(colKamoku, 4);
  // A second click turns ColCopy off and empties ColText, even from another row.
  ColCopyClick(d.lg);
  QVERIFY(!d.lg.ColCopy);
  QCOMPARE(d.lg.ColText, QString());
}

void TestRowEdit::everyCommandKeepsTheGrandTotalRowLast_data()
{
  QTest::addColumn<QList<RowSpec>>("rows");
  QTest::addColumn<bool>("era");
  QTest::addColumn<QChar>("closing");
  QTest::addColumn<int>("lno");
  QTest::addColumn<QList<int>>("selection");

  // Two blank rows give entries on rows 1 to 6, blanks on 7 and 8, and the grand total at row 9.
  const QList<RowSpec> months = WithBlankRows(AprilMayWestern(), 2);
  // Only the carry row, with the grand total at row 2.
  const QList<RowSpec> carryOnly = AprilMayWestern().mid(0, 1);
  QList<RowSpec> daily = AprilMayEra();
  daily[0].mark = Mark::HKR;
  // Each layout is run with all three closings, so that mismatched books also meet the commands'
  // refusals.
  for (QChar closing : {QChar(u'0'), QChar(u'1'), QChar(u'2')}) {
    const QString tag = QStringLiteral(" closing ") + closing;
    QTest::newRow(qPrintable(QStringLiteral("months, cursor on row 1") + tag)) << months << false << closing << 1 << Sel(1, 1, 14, 1);
    QTest::newRow(qPrintable(QStringLiteral("months, block to the total") + tag)) << months << false << closing << 4 << Sel(1, 4, 14, 9);
    QTest::newRow(qPrintable(QStringLiteral("months, cursor on the total") + tag)) << months << false << closing << 9 << Sel(7, 9, 12, 9);
    QTest::newRow(qPrintable(QStringLiteral("carry row only, on the total") + tag)) << carryOnly << false << closing << 2 << Sel(1, 1, 14, 2);
    QTest::newRow(qPrintable(QStringLiteral("era days, last entry") + tag)) << daily << true << closing << 6 << Sel(3, 2, 13, 7);
    // An empty row list gives a sheet with only the grand total row at row 1.
    QTest::newRow(qPrintable(QStringLiteral("grand total row alone") + tag)) << QList<RowSpec>() << false << closing << 1 << Sel(1, 1, 14, 1);
  }
}

void TestRowEdit::everyCommandKeepsTheGrandTotalRowLast()
{
  QFETCH(QList<RowSpec>, rows);
  QFETCH(bool, era);
  QFETCH(QChar, closing);
  QFETCH(int, lno);
  QFETCH(QList<int>, selection);

  QStringList faults;
  // Each command is followed by each of four commands. Every pair gets a fresh sheet, and faults
  // are labelled with the command names so that one comparison lists them all.
  for (LedgerCommand first : AllLedgerCommands()) {
    // Each command, then each command again after it, so that undo and paste meet edited sheets.
    for (LedgerCommand second : {LedgerCommand::Undo, LedgerCommand::PasteRows, LedgerCommand::CutRows, LedgerCommand::ShowStart}) {
      Desk d(era, closing);
      d.open(rows);
      d.lg.calendarDate = QDate(2022, 5, 20);
      d.lg.lno = lno;
      d.lg.kno = colTekiyou;
      d.select(selection[0], selection[1], selection[2], selection[3]);
      RunLedgerCommand(first, d.lg, d.app);
      // The shape is checked after the first command as well, so a fault is put down to the
      // command that made it.
      for (const QString& f : ShapeFaults(d.lg)) faults << CommandName(first) + QStringLiteral(": ") + f;
      RunLedgerCommand(second, d.lg, d.app);
      for (const QString& f : ShapeFaults(d.lg))
        faults << CommandName(first) + QStringLiteral(" then ") + CommandName(second) + QStringLiteral(": ") + f;
    }
  }
  QCOMPARE(faults, QStringList());
}

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestRowEdit)
#include "tst_rowedit.moc"
