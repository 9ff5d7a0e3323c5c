/*
 * Tests the ledger's recalculation: full runs through ReCalc, single-cell edits through
 * AmountEnter, price and quantity rows through CalcPriceQty, sum rows through CalcSumRow,
 * carry-mark detection and the sheet's amount display. Each test builds a RecalcSheet from
 * pipe-separated row texts, sets Com flags before filling the rows, runs the code under test and
 * compares the rows read back, the messages the ScriptedHost collected and the totals strip.
 * Several tests copy a Ledger into a second fixture and run a full recalculation there, so an
 * incremental result must equal the full one.
 */
#include <QtTest>

#include "app/app.h"
#include "ledger/ledgerfile.h"
#include "ledger/recalc.h"
#include "ledger/recalc_messages.h"
#include "ledger/rowedit.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"
#include "scripted_host.h"

namespace {

// An open ledger built from compact row texts "mark|income|expense|balance|subject".
struct RecalcSheet {
  // Collects the texts the code under test shows and hands out queued answers. It is declared
  // before app because app is built from it, and members are initialised in declaration order.
  ScriptedHost host;
  App app{host};
  Ledger lg;

  // Decimals come from the flags as they stand at construction, so a test that changes kUseDecimal
  // calls SetDecimals again before setRows.
  RecalcSheet() { SetDecimals(lg.fmt, app.com); }

  void setRows(const QStringList& rows)
  {
    // Data rows are numbered from 1, so the sheet needs one row more than the texts; an empty list
    // gives maxl 0.
    lg.sheet.setRowCount(int(rows.size()) + 1);
    lg.maxl = int(rows.size());
    // Reset here and turned on below as soon as any row carries the TGK mark.
    lg.useGoukei = false;
    for (int r = 1; r <= lg.maxl; ++r) {
      // Starts each row from a cleared line so no cell keeps a value from an earlier fill.
      ClearLine(lg, r);
      // QStringList::value returns an empty string past the end, so short texts such as "|||" or
      // rows without a subject field fill the missing cells with nothing.
      const QStringList f = rows.at(r - 1).split(u'|');
      lg.cell(colMark, r) = f.value(0);
      // Numbers in display form, as the file reader leaves them; anything else as it stands.
      for (int c : {colIncome, colExpense, colBalance}) {
        // The field index assumes colExpense and colBalance follow colIncome in order, mapping
        // them to fields 1, 2 and 3.
        const QString t = f.value(c - colIncome + 1);
        const auto a = Amount::tryParse(t);
        // The isEmpty check keeps an empty field an empty cell instead of a formatted amount; text
        // that does not parse, such as "abc", is stored as typed.
        if (a && !t.isEmpty()) lg.setAmountAt(c, r, *a);
        else lg.cell(c, r) = t;
      }
      lg.cell(colKamoku, r) = f.value(4);
      if (f.value(0) == Mark::TGK) lg.useGoukei = true;
    }
    // The cursor on row 1 lets a following ReCalc cover the whole sheet; tests that want a later
    // start set lno themselves.
    lg.lno = 1;
  }

  // Rows 1 to maxl as "mark|income|expense|balance".
  QStringList rows() const
  {
    // The subject column is left out, so comparisons see only mark and the three amount columns.
    QStringList out;
    for (int r = 1; r <= lg.maxl; ++r)
      out << QStringList{lg.cell(colMark, r), lg.cell(colIncome, r), lg.cell(colExpense, r), lg.cell(colBalance, r)}
                 .join(u'|');
    return out;
  }

  // ComList and ShowList are separate flag strings; each test must use the one the flag constant
  // belongs to.
  void setFlag(int pos, char c) { Com::setFlagAt(app.com.ComList, pos, QChar::fromLatin1(c)); }
  void setShowFlag(int pos, char c) { Com::setFlagAt(app.com.ShowList, pos, QChar::fromLatin1(c)); }

  // The result is true only when a row fault stops the run; warnings and reports still return
  // false.
  bool recalc(bool subjectSubtotal = false) { return ReCalc(lg, app, subjectSubtotal); }

  // A person types `text` into (col, row) and commits it.
  bool enterAmount(int row, int col, const QString& text)
  {
    // Sets the cursor and column the way a person entering the cell would, so AmountEnter sees
    // which cell changed.
    lg.lno = row;
    lg.kno = col;
    (col == colIncome ? lg.ffNyukin : lg.ffSyukin) = lg.amountAt(col, row); // cell entered
    lg.cell(col, row) = text;
    return AmountEnter(lg, app);
  }
};

// A two-month ledger with carry, period total and cumulative rows, as monthly closing builds it.
const QStringList kMonthly = {
    QStringLiteral("TKR|10000||10000"), QStringLiteral("|5000||"), QStringLiteral("||2000|"),
    QStringLiteral("TGK|||"),           QStringLiteral("TRK|||"),  QStringLiteral("TKR|||"),
    QStringLiteral("|1000||"),          QStringLiteral("||300|"),  QStringLiteral("|||"),
    QStringLiteral("TGK|||"),           QStringLiteral("TRK|||"),  QStringLiteral("NGK|||"),
};

} // namespace

// Each slot ending in _data supplies rows that QFETCH reads in the slot of the same name.
class TestRecalc : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void carryMarks_data();
  void carryMarks();
  void fullRun_data();
  void fullRun();
  void appendedGrandTotalRow();
  void carryBalanceKeepsFraction();
  void missingPeriodTotalIsReported();
  void overLimit_data();
  void overLimit();
  void rowFault_data();
  void rowFault();
  void nothingToDo_data();
  void nothingToDo();
  void aggregatedDisplay_data();
  void aggregatedDisplay();
  void subjectSubtotals();
  void depositBook();
  void incrementalMatchesFull_data();
  void incrementalMatchesFull();
  void amountEditCountsTheWholeSheet_data();
  void amountEditCountsTheWholeSheet();
  void row1ExpenseTypedCountsOnce();
  void amountEnterDisplayForm();
  void openingIncomeSetsRow1Balance();
  void priceQty_data();
  void priceQty();
  void priceQtyFaultsChangeNothing_data();
  void priceQtyFaultsChangeNothing();
  void cumulativeRowAloneWritesLaterOnes();
  void amountDisplayMatchesShowNumGrid_data();
  void amountDisplayMatchesShowNumGrid();
};

// A carry-forward mark has "KR" at its second character: the three carries and their X forms, and
// nothing that merely holds "KR" elsewhere.
void TestRecalc::carryMarks_data()
{
  QTest::addColumn<QString>("mark");
  QTest::addColumn<bool>("carry");
  for (const QString& m : {Mark::NKR, Mark::TKR, Mark::HKR, Mark::NKRX, Mark::TKRX, Mark::HKRX})
    QTest::newRow(qPrintable(m)) << m << true;
  for (const QString& m : {Mark::SK, Mark::KSK, Mark::TGK, Mark::TRK, Mark::NGK, Mark::Blank, Mark::Yozumi})
    QTest::newRow(qPrintable(m)) << m << false;
  // "KRKR" has "RK" at its second and third characters, and "NK R" has "K ", so neither counts;
  // only the exact pair at that place does.
  QTest::newRow("empty") << QString() << false;
  QTest::newRow("KR first") << QStringLiteral("KR") << false;
  QTest::newRow("KR first and at the second") << QStringLiteral("KRKR") << false;
  QTest::newRow("K and R apart") << QStringLiteral("NK R") << false;
  // The test is case-sensitive: lower-case letters never match.
  QTest::newRow("lower case") << QStringLiteral("nkr") << false;
}

void TestRecalc::carryMarks()
{
  QFETCH(QString, mark);
  QFETCH(bool, carry);
  QCOMPARE(IsCarryMark(mark), carry);
}

void TestRecalc::fullRun_data()
{
  QTest::addColumn<QStringList>("rows");
  // Both flags are single characters, '0' or '1', as stored in the flag strings.
  QTest::addColumn<char>("prevCarryMode");
  QTest::addColumn<char>("noFirstRowInMonth");
  QTest::addColumn<QStringList>("expected");

  // Row 1's balance 10,000 is the start: 10,000 + 5,000 = 15,000, minus 2,000 = 13,000; the grand
  // total's income is 5,000 because row 1 has no income cell.
  QTest::newRow("opening balance only in the balance cell")
      << QStringList{"NKR|||10000", "|5000||", "||2000|", "NGK|||"} << '0' << '0'
      << QStringList{"NKR|||10,000", "|5,000||15,000", "||2,000|13,000", "NGK|5,000|2,000|13,000"};
  // Row 2 has a mark but no amounts, so its stale 999 is cleared; the HKR row keeps 700 and row 3
  // gives 700 + 1,000 = 1,700.
  QTest::newRow("entry without amounts has no balance, carry row keeps its own")
      << QStringList{"HKR|||700", " |||999", " |1000||", "NGK|||"} << '0' << '0'
      << QStringList{"HKR|||700", " |||", " |1,000||1,700", "NGK|1,000||1,700"};
  // Row 2 keeps "abc" as text and takes the balance 100 unchanged, since the text adds nothing.
  QTest::newRow("letters in an amount cell count as 0")
      << QStringList{"NKR|||100", "|abc||", "|50||", "NGK|||"} << '0' << '0'
      << QStringList{"NKR|||100", "|abc||100", "|50||150", "NGK|50||150"};
  // The old 9s on the grand total row are overwritten: its balance is -500 + 200 = -300, not 200 -
  // 0.
  QTest::newRow("grand total balance is the running balance, not income minus expense")
      << QStringList{"NKR|||-500", "|200||", "NGK|9|9|9"} << '0' << '0'
      << QStringList{"NKR|||-500", "|200||-300", "NGK|200||-300"};
  // First TGK sums rows 1 to 3 (10,000 + 5,000 = 15,000); the second TKR carries the cumulative
  // figures; the second TGK sums only rows 7 to 9 (1,000 and 300); the last TRK adds them: 15,000
  // + 1,000 = 16,000 and 2,000 + 300 = 2,300.
  QTest::newRow("monthly carry, period total and cumulative rows")
      << kMonthly << '0' << '0'
      << QStringList{"TKR|10,000||10,000", "|5,000||15,000", "||2,000|13,000", "TGK|15,000|2,000|13,000",
                     "TRK|15,000|2,000|13,000", "TKR|15,000|2,000|13,000", "|1,000||14,000", "||300|13,700",
                     "|||", "TGK|1,000|300|13,700", "TRK|16,000|2,300|13,700", "NGK|16,000|2,300|13,700"};
  // With the show flag set the first period total is 5,000 instead of 15,000, yet the cumulative
  // row still reaches 15,000, so row 1's income is counted exactly once.
  QTest::newRow("noFirstRowInMonth: first period total leaves row 1 out, cumulative adds it once")
      << kMonthly << '0' << '1'
      << QStringList{"TKR|10,000||10,000", "|5,000||15,000", "||2,000|13,000", "TGK|5,000|2,000|13,000",
                     "TRK|15,000|2,000|13,000", "TKR|15,000|2,000|13,000", "|1,000||14,000", "||300|13,700",
                     "|||", "TGK|1,000|300|13,700", "TRK|16,000|2,300|13,700", "NGK|16,000|2,300|13,700"};
  // The second TKR row shows no sums and balance 0, yet the running balance goes on from 13,000 to
  // 14,000 on row 7; the cumulative row adds 5,000 + 1,000 = 6,000.
  QTest::newRow("prevCarryMode 1: carry amounts are not carried")
      << QStringList{"TKR|||10000", "|5000||", "||2000|", "TGK|||", "TRK|||", "TKR|||", "|1000||", "TGK|||",
                     "TRK|||", "NGK|||"}
      << '1' << '0'
      << QStringList{"TKR|||10,000", "|5,000||15,000", "||2,000|13,000", "TGK|5,000|2,000|13,000",
                     "TRK|5,000|2,000|13,000", "TKR|||0", "|1,000||14,000", "TGK|1,000||14,000",
                     "TRK|6,000|2,000|14,000", "NGK|6,000|2,000|14,000"};
  // Row 1 keeps its 10,000 on display, but row 2's balance is 0 + 5,000 = 5,000 because neither
  // row 1's income nor its balance is counted.
  QTest::newRow("prevCarryMode 1: row 1 income is not counted")
      << QStringList{"TKR|10000||10000", "|5000||", "NGK|||"} << '1' << '0'
      << QStringList{"TKR|10,000||10,000", "|5,000||5,000", "NGK|5,000||5,000"};
  // Row 3's balance 1 is replaced by 15,000, the sum of rows 1 and 2; row 6 adds rows 4 and 5 to
  // row 3: 15,000 + 1,000 = 16,000, expense 200.
  QTest::newRow("carry rows without period totals sum from the previous carry row")
      << QStringList{"TKR|10000||10000", "|5000||", "TKR|||1", "|1000||", "||200|", "TKR|||", "NGK|||"} << '0'
      << '0'
      << QStringList{"TKR|10,000||10,000", "|5,000||15,000", "TKR|15,000||15,000", "|1,000||16,000",
                     "||200|15,800", "TKR|16,000|200|15,800", "NGK|16,000|200|15,800"};
  // The SK row sums rows 5 and 6 only (200 and 50); the grand total takes 100 + 200 = 300 without
  // the SK or TRK rows.
  QTest::newRow("subtotal after a period total sums only the rows after it")
      << QStringList{"NKR|||1000", "|100||", "TGK|||", "TRK|||", "|200||", "||50|", "SK|||", "NGK|||"} << '0' << '0'
      << QStringList{"NKR|||1,000", "|100||1,100", "TGK|100||1,100", "TRK|100||1,100", "|200||1,300",
                     "||50|1,250", "SK|200|50|1,250", "NGK|300|50|1,250"};
  // The first SK sums rows 1 and 2 (400 + 100 = 500); the second starts after the first and holds
  // only 30.
  QTest::newRow("subtotal without period totals sums from row 1, a second one from the first")
      << QStringList{"NKR|400||400", "|100||", "SK|||", "||30|", "SK|||", "NGK|||"} << '0' << '0'
      << QStringList{"NKR|400||400", "|100||500", "SK|500||500", "||30|470", "SK||30|470", "NGK|500|30|470"};
  // The TGK row gives 100 + 20 = 120, so the SK row's 100 is not added a second time.
  QTest::newRow("period totals skip subtotal rows")
      << QStringList{"NKR|||0", "|100||", "SK|||", "|20||", "TGK|||", "TRK|||", "NGK|||"} << '0' << '0'
      << QStringList{"NKR|||0", "|100||100", "SK|100||100", "|20||120", "TGK|120||120", "TRK|120||120",
                     "NGK|120||120"};
  // Row 1's balance is the balance after row 1 (a recomputation writes it so): read back with an
  // expense on row 1, it is not taken as the balance before it, which took the expense off again at
  // every recomputation.
  QTest::newRow("row 1 with an expense keeps the balance it was read with")
      << QStringList{"NKR||741|3000000", "|1000||", "NGK|||"} << '0' << '0'
      << QStringList{"NKR||741|3,000,000", "|1,000||3,001,000", "NGK|1,000|741|3,001,000"};
  // With a blank mark row 1 is an entry: -741 is the balance after its expense, and row 2 gives
  // -741 + 1,000 = 259.
  QTest::newRow("an entry on row 1 with an expense")
      << QStringList{" ||741|-741", "|1000||", "NGK|||"} << '0' << '0'
      << QStringList{" ||741|-741", "|1,000||259", "NGK|1,000|741|259"};
  // The second TKRX row's 5 is replaced by the running balance 400 but it gets no sums, and the
  // grand total's income is only row 2's 100.
  QTest::newRow("TKRX is a carry mark but no carry row")
      << QStringList{"TKRX|||300", "|100||", "TKRX|||5", "NGK|||"} << '0' << '0'
      << QStringList{"TKRX|||300", "|100||400", "TKRX|||400", "NGK|100||400"};
}

void TestRecalc::fullRun()
{
  QFETCH(QStringList, rows);
  QFETCH(char, prevCarryMode);
  QFETCH(char, noFirstRowInMonth);
  QFETCH(QStringList, expected);
  RecalcSheet b;
  b.setFlag(Com::kPrevCarryMode, prevCarryMode);
  b.setShowFlag(Com::kNoFirstRowInMonth, noFirstRowInMonth);
  b.setRows(rows);
  // False with an empty message list means the run finished without a fault or warning.
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.rows(), expected);
  QCOMPARE(b.host.texts(), QStringList());
  // The totals strip shows the grand total row.
  QCOMPARE(b.lg.totals.income, b.lg.cell(colIncome, b.lg.maxl));
  QCOMPARE(b.lg.totals.expense, b.lg.cell(colExpense, b.lg.maxl));
  QCOMPARE(b.lg.totals.balance, b.lg.cell(colBalance, b.lg.maxl));
  // A second run finds nothing to change.
  const Sheet once = b.lg.sheet;
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.rows(), expected);
  QCOMPARE(b.lg.sheet == once, true);
}

// Without a grand total row the run appends one, so maxl grows from 2 to 3 and the sheet to 4
// rows.
void TestRecalc::appendedGrandTotalRow()
{
  RecalcSheet b;
  b.setRows({"NKR|||100", "|50||"});
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.lg.maxl, 3);
  QCOMPARE(b.lg.sheet.rowCount(), 4);
  // The appended row carries its number, the grand total text and mark, income 50 and balance 100
  // + 50 = 150 in the full column list.
  QCOMPARE(b.lg.sheet.rowList(3), QStringList({"3", "", "", "", "", "", "", FixedText::GrandTotal, "", "", "50", "",
                                               "150", Mark::NGK, ""}));
}

void TestRecalc::carryBalanceKeepsFraction()
{
  // A carry row's balance with a fraction must survive the run, not read as 0.
  RecalcSheet b;
  // The constructor already set the decimals with the flag off, so they are set again after
  // turning it on.
  b.setFlag(Com::kUseDecimal, '1');
  SetDecimals(b.lg.fmt, b.app.com);
  b.setRows({"TKR|1000.25||1000.25", "|500.25||", "TKR|||", "NGK|||"});
  QCOMPARE(b.recalc(), false);
  // 1,000.25 + 500.25 = 1,500.50, written with two decimals by the carry row as well.
  QCOMPARE(b.rows(), QStringList({"TKR|1,000.25||1,000.25", "|500.25||1,500.50", "TKR|1,500.50||1,500.50",
                                  "NGK|1,500.50||1,500.50"}));
}

void TestRecalc::missingPeriodTotalIsReported()
{
  RecalcSheet b;
  // A TGK row exists, so useGoukei is on and the run expects period totals before each later carry
  // row.
  b.setRows({"TKR|100||100", "|50||", " |||", "TKR|||", "TGK|||", "NGK|||"});
  QCOMPARE(b.lg.useGoukei, true);
  QCOMPARE(b.recalc(), false);
  // The missing total is reported as a message while the run still returns false.
  QCOMPARE(b.host.texts(), QStringList{RecalcMsg::NoPeriodTotal.arg(2)});
}

void TestRecalc::overLimit_data()
{
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<bool>("warned");
  // The limit is inclusive: 2,000,000,000 passes and one more warns.
  QTest::newRow("income exactly 2,000,000,000") << QStringList{"NKR|||0", "|2000000000||", "NGK|||"} << false;
  QTest::newRow("income 2,000,000,001") << QStringList{"NKR|||0", "|2000000001||", "NGK|||"} << true;
  QTest::newRow("expense 2,000,000,001") << QStringList{"NKR|||0", "||2000000001|", "NGK|||"} << true;
  // The check applies to the final balance too: 2,000,000,000 + 1 crosses it.
  QTest::newRow("final balance 2,000,000,001") << QStringList{"NKR|||2000000000", "|1||", "NGK|||"} << true;
  // Only values above the limit are checked, so a large negative balance gives no warning.
  QTest::newRow("negative balance is not checked") << QStringList{"NKR|||-3000000000", "|1||", "NGK|||"} << false;
}

void TestRecalc::overLimit()
{
  QFETCH(QStringList, rows);
  QFETCH(bool, warned);
  RecalcSheet b;
  b.setRows(rows);
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.host.texts(), warned ? QStringList{RecalcMsg::OverLimit} : QStringList());
  // A warning only: the run is complete.
  QCOMPARE(b.lg.cell(colMark, b.lg.maxl), Mark::NGK);
  // A balance written on row 2 shows the warning came after the rows were computed, not instead of
  // them.
  QCOMPARE(b.lg.cell(colBalance, 2).isEmpty(), false);
}

void TestRecalc::rowFault_data()
{
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<int>("faultRow");
  QTest::addColumn<QStringList>("expected");
  // Row 2 reaches 900,000,000,000,000 and is written; row 3 would double it, so the fault names
  // row 3 and rows from there are left as read.
  QTest::newRow("running balance beyond the amount range")
      << QStringList{"NKR|||0", "|900000000000000||", "|900000000000000||", "|1||", "NGK|||"} << 3
      << QStringList{"NKR|||0", "|900,000,000,000,000||900,000,000,000,000", "|900,000,000,000,000||", "|1||",
                     "NGK|||"};
  // The cell itself cannot be read as an amount, so row 2 is computed and row 3 faults with its
  // text unchanged.
  QTest::newRow("cell beyond the amount range")
      << QStringList{"NKR|||0", "|1||", "||99999999999999999999|", "NGK|||"} << 3
      << QStringList{"NKR|||0", "|1||1", "||99999999999999999999|", "NGK|||"};
  // Rows up to 5 are written, including the second TGK; the fault is on the TRK row 6, whose
  // cumulative figures are left empty like the grand total.
  QTest::newRow("cumulative balance beyond the amount range")
      << QStringList{"NKR|||0", "|600000000000000||", "TGK|||", "||1|", "TGK|||", "TRK|||", "NGK|||"} << 6
      << QStringList{"NKR|||0", "|600,000,000,000,000||600,000,000,000,000", "TGK|600,000,000,000,000||600,000,000,000,000",
                     "||1|599,999,999,999,999", "TGK||1|599,999,999,999,999", "TRK|||", "NGK|||"};
}

void TestRecalc::rowFault()
{
  QFETCH(QStringList, rows);
  QFETCH(int, faultRow);
  QFETCH(QStringList, expected);
  RecalcSheet b;
  b.setRows(rows);
  // True with exactly one message naming the row is how a row fault is reported.
  QCOMPARE(b.recalc(), true);
  QCOMPARE(b.host.texts(), QStringList{RecalcMsg::RowFault.arg(faultRow)});
  QCOMPARE(b.rows(), expected);
}

void TestRecalc::nothingToDo_data()
{
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<int>("lno");
  // An empty list gives maxl 0, so there is no row to work on.
  QTest::newRow("no sheet") << QStringList{} << 1;
  QTest::newRow("cursor on the grand total row") << QStringList{"NKR|||100", "|50||", "NGK|||"} << 3;
  // Even without a grand total row nothing is appended when the cursor is on the last row: maxl is
  // checked unchanged.
  QTest::newRow("cursor on the last row of a sheet without grand total") << QStringList{"NKR|||100", "|50||"} << 2;
}

void TestRecalc::nothingToDo()
{
  QFETCH(QStringList, rows);
  QFETCH(int, lno);
  RecalcSheet b;
  b.setRows(rows);
  b.lg.lno = lno;
  const Sheet before = b.lg.sheet;
  const int maxl = b.lg.maxl;
  QCOMPARE(b.recalc(), false);
  // AmountEnter is tried in the same state, so both entry points must leave the sheet untouched.
  b.lg.kno = colIncome;
  QCOMPARE(AmountEnter(b.lg, b.app), false);
  QCOMPARE(b.lg.sheet == before, true);
  QCOMPARE(b.lg.maxl, maxl);
}

void TestRecalc::aggregatedDisplay_data()
{
  QTest::addColumn<QString>("checked");
  QTest::addColumn<QString>("settings");
  QTest::addColumn<QStringList>("balances");
  // The ledger view writes running balances: 1,000, then 1,000 + 100 = 1,100, and the grand total
  // 1,100.
  QTest::newRow("ledger itself") << "" << "" << QStringList{"1,000", "1,100", "1,100"};
  QTest::newRow("subject sort") << "KamokuSort" << "" << QStringList{"", "", ""};
  QTest::newRow("all-subject table") << "kamokuAll" << "" << QStringList{"", "", ""};
  QTest::newRow("all-subject table with zanInAll") << "kamokuAll" << "zanInAll" << QStringList{"1,000", "1,100", "1,100"};
  // The show flag keeps only the carry row's and the grand total's balances; row 2's stays empty.
  QTest::newRow("all-subject table with kuriInAll") << "kamokuAll" << "kuriInAll" << QStringList{"1,000", "", "1,100"};
  QTest::newRow("subject search") << "KamokuSerch" << "" << QStringList{"", "", ""};
  // Under the balance flag a subject search counts from 0, so row 2 shows 0 + 100 = 100 and the
  // carry row 0.
  QTest::newRow("subject search with zanInKamoku, from nothing")
      << "KamokuSerch" << "zanInKamoku" << QStringList{"0", "100", "100"};
  QTest::newRow("description search") << "TekiyouSerch" << "zanInKamoku" << QStringList{"", "", ""};
  // A date search writes balances from 0 without any flag.
  QTest::newRow("date search shows balances from nothing") << "ymdSerch" << "" << QStringList{"0", "100", "100"};
}

void TestRecalc::aggregatedDisplay()
{
  QFETCH(QString, checked);
  QFETCH(QString, settings);
  QFETCH(QStringList, balances);
  RecalcSheet b;
  LedgerMenus& m = b.lg.menus;
  m.KamokuSort = checked == "KamokuSort";
  m.kamokuAll = checked == "kamokuAll";
  m.KamokuSerch = checked == "KamokuSerch";
  m.TekiyouSerch = checked == "TekiyouSerch";
  m.ymdSerch = checked == "ymdSerch";
  // kZanInAll sits in ComList while the two others sit in ShowList.
  if (settings == "zanInAll") b.setFlag(Com::kZanInAll, '1');
  if (settings == "kuriInAll") b.setShowFlag(Com::kKuriInAll, '1');
  if (settings == "zanInKamoku") b.setShowFlag(Com::kZanInKamoku, '1');
  b.setRows({"NKR|||1000", "|100||", "NGK|||"});
  QCOMPARE(b.recalc(), false);
  QCOMPARE(QStringList({b.lg.cell(colBalance, 1), b.lg.cell(colBalance, 2), b.lg.cell(colBalance, 3)}), balances);
  // Whatever the view, the grand total still sums the income.
  QCOMPARE(b.lg.cell(colIncome, 3), QStringLiteral("100"));
}

void TestRecalc::subjectSubtotals()
{
  RecalcSheet b;
  b.lg.menus.KamokuSort = true;
  b.setRows({"NKR|||1000|", " |100|||旅費", " |200|||旅費", " ||50||通信費", "NGK|||"});
  // Passing true asks ReCalc to add subtotal rows after each subject group in a sorted view.
  QCOMPARE(b.recalc(true), false);
  // The carry row alone is no group to subtotal.
  QCOMPARE(b.rows(), QStringList({"NKR|||", " |100||", " |200||", "KSK|300||", " ||50|", "KSK||50|", "NGK|300|50|"}));
  // Two inserted rows take maxl from 5 to 7 and the sheet from 6 to 8 rows.
  QCOMPARE(b.lg.maxl, 7);
  QCOMPARE(b.lg.sheet.rowCount(), 8);
  // Inserting rows renumbers the number column so each row's number matches its position.
  for (int r = 1; r <= b.lg.maxl; ++r) QCOMPARE(b.lg.cell(colNo, r), QString::number(r));
  QCOMPARE(b.lg.cell(colTekiyou, 4), FixedText::Subtotal);
  QCOMPARE(b.lg.cell(colKamoku, 5), QStringLiteral("通信費"));
}

void TestRecalc::depositBook()
{
  RecalcSheet b;
  b.lg.deposit = true;
  b.lg.curItemIndex = 3;
  // The grand total's stale 1000000 is replaced by the run.
  b.setRows({"NKR|||1000000", "|234567||", "NGK|||1000000"});
  QCOMPARE(b.recalc(), false);
  // The changed account balance is marked for saving and kept as plain digits: 1,000,000 + 234,567
  // = 1234567.
  QCOMPARE(b.lg.depoSave, true);
  QCOMPARE(b.lg.depoKouzaZan, QStringLiteral("1234567"));
  // The run changes nothing outside the book: the caller that holds the account list stores the
  // balance it left there.
  QCOMPARE(b.app.kouza[3].yKouzaZan, QString());
  StoreAccountBalance(b.app, b.lg);
  // Only the entry at curItemIndex 3 receives the balance; entry 2 stays empty.
  QCOMPARE(b.app.kouza[3].yKouzaZan, QStringLiteral("1234567"));
  QCOMPARE(b.app.kouza[2].yKouzaZan, QString());
  // A second run finds the same balance, so the save mark is cleared while the stored balance
  // stays.
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.lg.depoSave, false);
  QCOMPARE(b.lg.depoKouzaZan, QStringLiteral("1234567"));
}

void TestRecalc::incrementalMatchesFull_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("text");
  QTest::newRow("income in the first month") << 2 << int(colIncome) << "8000";
  QTest::newRow("expense in the first month") << 3 << int(colExpense) << "2500";
  // Text with a thousands comma is accepted as typed input.
  QTest::newRow("expense in the second month") << 8 << int(colExpense) << "1,300";
  QTest::newRow("amount on a row that had none") << 9 << int(colIncome) << "444";
  // Empty text removes row 7's income of 1,000.
  QTest::newRow("amount removed") << 7 << int(colIncome) << "";
  QTest::newRow("opening income on row 1") << 1 << int(colIncome) << "12000";
}

void TestRecalc::incrementalMatchesFull()
{
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(QString, text);
  RecalcSheet inc;
  inc.setRows(kMonthly);
  // Both fixtures start from the same fully computed sheet, since the copy is taken after this
  // run.
  QCOMPARE(inc.recalc(), false);
  RecalcSheet full;
  full.lg = inc.lg;

  QCOMPARE(inc.enterAmount(row, col, text), false);

  full.lg.cell(col, row) = text;
  if (row == 1 && col == colIncome) full.lg.cell(colBalance, 1) = text; // as AmountEnter does
  // The cursor on the edited row makes ReCalc start there, as the incremental path does.
  full.lg.lno = row;
  QCOMPARE(full.recalc(), false);
  QCOMPARE(inc.rows(), full.rows());
  QCOMPARE(inc.lg.totals.income, full.lg.totals.income);
  QCOMPARE(inc.host.texts(), QStringList());
}

void TestRecalc::amountEditCountsTheWholeSheet_data()
{
  QTest::addColumn<QStringList>("rows");
  // A non-empty value names a change made to the sheet before the edit: either a cell written
  // without a recalculation or the erase command.
  QTest::addColumn<QString>("before"); // what happens between the last full run and the edit
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected"); // empty: the figures of the full run before the edit

  QTest::newRow("an amount above the edit changed without a run")
      << QStringList{"NKR|||1000", "|4000||", "|6000||", "||500|", " |||", "NGK|||"} << "stale row 2" << 5
      << int(colIncome) << "3000"
      << QStringList{"NKR|||1,000", "|999999||1,000,999", "|6,000||1,006,999", "||500|1,006,499",
                     " |3000||1,009,499", "NGK|1,008,999|500|1,009,499"};
  QTest::newRow("the income column erased, then an income typed below")
      << QStringList{"NKR|||10000", "|5000||", " |||", "NGK|||"} << "erase income" << 3 << int(colIncome)
      << "1,000" << QStringList{"NKR|||10,000", "|||", " |1,000||11,000", "NGK|1,000||11,000"};
  // An amount typed over a period total is overwritten, so the sheet returns to the figures of the
  // run before the edit.
  QTest::newRow("a period total typed over") << kMonthly << "" << 4 << int(colIncome) << "99,999" << QStringList{};
  QTest::newRow("a cumulative total typed over") << kMonthly << "" << 11 << int(colExpense) << "5" << QStringList{};
}

void TestRecalc::amountEditCountsTheWholeSheet()
{
  QFETCH(QStringList, rows);
  QFETCH(QString, before);
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  RecalcSheet b;
  b.setRows(rows);
  QCOMPARE(b.recalc(), false);
  // An empty expected list means the edit must leave the sheet as the full run wrote it.
  if (expected.isEmpty()) expected = b.rows();
  if (before == "stale row 2") {
    b.lg.cell(colIncome, 2) = QStringLiteral("999999");
  } else if (before == "erase income") {
    b.lg.kno = colIncome;
    // The queued answer confirms the prompt the erase command asks before it clears the column.
    b.host.answers.enqueue(mrOk);
    DeleteColStringClick(b.lg, b.app);
    // Clearing the shown list keeps what the erase put there out of the texts checked at the end.
    b.host.shown.clear();
  }
  QCOMPARE(b.enterAmount(row, col, text), false);
  QCOMPARE(b.rows(), expected);
  QCOMPARE(b.lg.totals.income, b.lg.cell(colIncome, b.lg.maxl));
  QCOMPARE(b.lg.totals.balance, b.lg.cell(colBalance, b.lg.maxl));
  QCOMPARE(b.host.texts(), QStringList());
}

// Expenses typed into row 1 of a new book, then changed: the balance follows each change once, and
// recomputing again (a save, an open) leaves it.
void TestRecalc::row1ExpenseTypedCountsOnce()
{
  RecalcSheet b;
  // Two rows with blank marks make row 1 an entry, not a carry row.
  b.setRows({" |||", " |||", "NGK|||"});
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.enterAmount(1, colExpense, "741"), false);
  QCOMPARE(b.enterAmount(2, colIncome, "1000"), false);
  // Typed cells keep their typed form, such as "1000", while computed cells get commas; 1,000 -
  // 741 = 259.
  const QStringList typed{" ||741|-741", " |1000||259", "NGK|1,000|741|259"};
  QCOMPARE(b.rows(), typed);
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.rows(), typed);
  QCOMPARE(b.enterAmount(1, colExpense, "500"), false);
  // Changing 741 to 500 moves the balance by the difference once: -500, then -500 + 1,000 = 500.
  QCOMPARE(b.rows(), (QStringList{" ||500|-500", " |1000||500", "NGK|1,000|500|500"}));
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.rows(), (QStringList{" ||500|-500", " |1000||500", "NGK|1,000|500|500"}));
  // The opening typed into row 1's balance is the balance after it.
  b.lg.lno = 1;
  b.lg.kno = colBalance;
  b.lg.cell(colBalance, 1) = QStringLiteral("10,000");
  QCOMPARE(b.recalc(), false);
  // A typed 10,000 in row 1's balance becomes the balance after its expense, so row 2 gives 10,000
  // + 1,000 = 11,000.
  QCOMPARE(b.rows(), (QStringList{" ||500|10,000", " |1000||11,000", "NGK|1,000|500|11,000"}));
  QCOMPARE(b.host.texts(), QStringList());
}

void TestRecalc::amountEnterDisplayForm()
{
  RecalcSheet b;
  // With this input flag set, AmountEnter writes the amount in display form with commas.
  b.setFlag(Com::kInputMode, '1');
  b.setRows({"NKR|||0", " |||", "NGK|||"});
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.enterAmount(2, colExpense, "12345"), false);
  QCOMPARE(b.lg.cell(colExpense, 2), QStringLiteral("12,345"));
  // After the edit the field holds the new amount, 12,345, ready as the previous value of the next
  // edit.
  QCOMPARE(b.lg.ffSyukin, Amount::fromYen(12345));
  QCOMPARE(b.rows().last(), QStringLiteral("NGK||12,345|-12,345"));
}

void TestRecalc::openingIncomeSetsRow1Balance()
{
  // A carry row keeps the balance it stands at, so the typed opening amount must become it.
  RecalcSheet b;
  // In this mode row 1's income is not counted, so the carry row's balance is the only way the
  // opening amount takes effect.
  b.setFlag(Com::kPrevCarryMode, '1');
  b.setRows({"TKR|10000||10000", "NGK|||"});
  QCOMPARE(b.recalc(), false);
  QCOMPARE(b.enterAmount(1, colIncome, "12000"), false);
  QCOMPARE(b.lg.cell(colBalance, 1), QStringLiteral("12,000"));
  // The change is the difference between the old and new opening: 12,000 - 10,000 = 2,000.
  QCOMPARE(b.lg.nyukin, Amount::fromYen(2000));
}

void TestRecalc::priceQty_data()
{
  QTest::addColumn<int>("multiMark");
  QTest::addColumn<int>("calcOutput");
  QTest::addColumn<QString>("price");
  QTest::addColumn<QString>("qty");
  QTest::addColumn<QStringList>("expected");
  // multiMark 0 multiplies: 1,200 × 3 = 3,600 into expense, so 10,000 - 3,600 = 6,400.
  QTest::newRow("times into expense") << 0 << 0 << "1,200" << "3" << QStringList{" ||3,600|6,400", "NGK||3,600|6,400"};
  // calcOutput 1 writes to income: 1,200 × 2.5 = 3,000, so 10,000 + 3,000 = 13,000.
  QTest::newRow("times into income") << 0 << 1 << "1200" << "2.5" << QStringList{" |3,000||13,000", "NGK|3,000||13,000"};
  // multiMark 1 divides: 1,000 / 3 gives 333 with no decimals in the column.
  QTest::newRow("divide, rounded to the column") << 1 << 1 << "1000" << "3" << QStringList{" |333||10,333", "NGK|333||10,333"};
  QTest::newRow("plus") << 2 << 0 << "700" << "300" << QStringList{" ||1,000|9,000", "NGK||1,000|9,000"};
  // multiMark 3 subtracts: 300 - 700 = -400 as expense, which raises the balance to 10,400.
  QTest::newRow("minus, negative") << 3 << 0 << "300" << "700" << QStringList{" ||-400|10,400", "NGK||-400|10,400"};
  // Without a price nothing is written to row 2, and the grand total shows only the carry balance
  // 10,000.
  QTest::newRow("price missing") << 0 << 0 << "" << "3" << QStringList{" |||", "NGK|||10,000"};
}

void TestRecalc::priceQty()
{
  QFETCH(int, multiMark);
  QFETCH(int, calcOutput);
  QFETCH(QString, price);
  QFETCH(QString, qty);
  QFETCH(QStringList, expected);
  RecalcSheet b;
  b.app.com.multiMark = std::uint8_t(multiMark);
  b.app.com.calcOutput = std::uint8_t(calcOutput);
  b.setRows({"NKR|||10000", " |||", "NGK|||"});
  QCOMPARE(b.recalc(), false);
  b.lg.cell(colPrice, 2) = price;
  b.lg.cell(colQty, 2) = qty;
  b.lg.lno = 2;
  QCOMPARE(CalcPriceQty(b.lg, b.app), false);
  QCOMPARE(b.rows().mid(1), expected);
  // The incremental result is what a full run gives.
  RecalcSheet full;
  full.lg = b.lg;
  // The copy runs from row 1 so every row is recomputed before comparing.
  full.lg.lno = 1;
  QCOMPARE(full.recalc(), false);
  QCOMPARE(full.rows(), b.rows());
}

void TestRecalc::priceQtyFaultsChangeNothing_data()
{
  QTest::addColumn<int>("multiMark");
  QTest::addColumn<QString>("price");
  QTest::addColumn<QString>("qty");
  QTest::addColumn<QStringList>("messages");
  // A quantity of 0 and one that reads as 0 both refuse the division without a message and return
  // false.
  QTest::newRow("divide by a quantity of 0") << 1 << "1000" << "0" << QStringList{};
  QTest::newRow("divide by a quantity that reads as 0") << 1 << "1000" << "x" << QStringList{};
  // 900,000,000,000,000 × 900,000 is beyond the amount range, so row 2 faults and the call returns
  // true.
  QTest::newRow("product beyond the amount range")
      << 0 << "900000000000000" << "900000" << QStringList{RecalcMsg::RowFault.arg(2)};
}

void TestRecalc::priceQtyFaultsChangeNothing()
{
  QFETCH(int, multiMark);
  QFETCH(QString, price);
  QFETCH(QString, qty);
  QFETCH(QStringList, messages);
  RecalcSheet b;
  b.app.com.multiMark = std::uint8_t(multiMark);
  b.app.com.calcOutput = 1;
  b.setRows({"NKR|||10000", " |77||", "NGK|||"});
  QCOMPARE(b.recalc(), false);
  b.lg.cell(colPrice, 2) = price;
  b.lg.cell(colQty, 2) = qty;
  b.lg.lno = 2;
  // A marker value in the field shows that a refused calculation leaves it untouched.
  b.lg.ffNyukin = Amount::fromYen(5);
  const Sheet before = b.lg.sheet;
  QCOMPARE(CalcPriceQty(b.lg, b.app), !messages.isEmpty());
  QCOMPARE(b.lg.sheet == before, true);
  QCOMPARE(b.lg.ffNyukin, Amount::fromYen(5));
  QCOMPARE(b.host.texts(), messages);
}

void TestRecalc::cumulativeRowAloneWritesLaterOnes()
{
  RecalcSheet b;
  b.setRows({"NKR|||0", "|100||", "TGK|100||100", "TRK|||", "|50||", "TGK|50||150", "TRK|||", "NGK|||"});
  // Computing row 4 alone also writes row 7, with cumulative income 100 + 50 = 150 but a balance
  // of 250.
  QCOMPARE(CalcSumRow(b.lg, b.app, 4, SumKind::Cumulative), false);
  // Row 7 holds the sums up to its own period; its balance is only right after its own turn.
  QCOMPARE(b.rows().at(3), QStringLiteral("TRK|100||100"));
  QCOMPARE(b.rows().at(6), QStringLiteral("TRK|150||250"));
  QCOMPARE(CalcSumRow(b.lg, b.app, 7, SumKind::Cumulative), false);
  QCOMPARE(b.rows().at(6), QStringLiteral("TRK|150||150"));
}

void TestRecalc::amountDisplayMatchesShowNumGrid_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<bool>("useDecimal");
  QTest::addColumn<qint64>("raw");
  const int cols[] = {colPrice, colQty, colIncome, colBalance, colMark};
  // Raw values include zero, negatives and values close to the qint64 limits, giving 5 × 2 × 8 =
  // 80 rows.
  const qint64 raws[] = {0, 1, -4000, 150000000, -12345678912, 5000, 9000000000000000000LL, -9000000000000000000LL};
  for (int c : cols)
    for (bool dec : {false, true})
      for (qint64 r : raws)
        QTest::addRow("col %d, decimals %d, raw %lld", c, int(dec), r) << c << dec << r;
}

void TestRecalc::amountDisplayMatchesShowNumGrid()
{
  // The sheet's amount writer skips the text round trip; it must say what ShowNumGrid says.
  QFETCH(int, col);
  QFETCH(bool, useDecimal);
  QFETCH(qint64, raw);
  RecalcSheet b;
  b.setFlag(Com::kUseDecimal, useDecimal ? '1' : '0');
  SetDecimals(b.lg.fmt, b.app.com);
  b.setRows({" |||"});
  const Amount a = Amount::fromRaw(raw);
  // colMark is among the columns, so the agreement is also checked for a column that is not an
  // amount column.
  b.lg.setAmountAt(col, 1, a);
  bool err = false;
  // ShowNumGrid gets the amount's plain text and the column's comma setting, and must report no
  // error.
  QCOMPARE(b.lg.cell(col, 1), b.lg.fmt.ShowNumGrid(col, a.toPlainText(), b.lg.fmt.col(col).comma, &err));
  QCOMPARE(err, false);
}

// Runs the tests without a GUI application; the moc include is needed because TestRecalc is
// declared with Q_OBJECT in this file.
QTEST_GUILESS_MAIN(TestRecalc)
#include "tst_recalc.moc"
