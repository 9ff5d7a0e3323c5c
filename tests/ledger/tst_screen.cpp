/*
 * Qt Test cases for the ledger screen's helpers: cursor moves between columns, page-end rows,
 * clean-up of edited cells, column widths and fitting them to content, the row-1 closing mark,
 * hiding the mark column, and column titles. Most cases are data-driven: a _data slot builds a
 * table of Com settings, inputs and expected results, and its namesake fetches one row and
 * compares the helper's answer. comWith builds each Com from flag positions, so a row names only
 * the flags it changes. Cases that need an App give it a ScriptedHost, which records the messages
 * the code shows so they can be checked.
 */
#include <QtTest>

#include "app/app.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"
#include "scripted_host.h"

namespace {

// Writes each (position, character) pair into ComList or ShowList through Com::setFlagAt, then
// sets the paper name; unlisted flags keep Com's defaults. The wide-paper rows pass "A4YC" in
// place of the default "A4".
Com comWith(const QList<QPair<int, QChar>>& comFlags, const QList<QPair<int, QChar>>& showFlags = {},
            const QString& paper = QStringLiteral("A4"))
{
  Com c;
  for (const auto& f : comFlags) Com::setFlagAt(c.ComList, f.first, f.second);
  for (const auto& f : showFlags) Com::setFlagAt(c.ShowList, f.first, f.second);
  c.PaperName = paper;
  return c;
}

} // namespace

// Needed so QTest::addColumn<Com> and QFETCH can carry a whole Com as test data.
Q_DECLARE_METATYPE(Com)

class TestScreen : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Qt Test runs each _data slot first and then its namesake once per newRow.
  void widestText_data();
  void widestText();
  void widestNumberKeptAsTheRowsChange_data();
  void widestNumberKeptAsTheRowsChange();
  void forwardMove_data();
  void forwardMove();
  void backwardMove_data();
  void backwardMove();
  void pageEndRows();
  void editedCell_data();
  void editedCell();
  void columnWidths();
  void numberColumnsFitTheirNumbers();
  void row1Mark_data();
  void row1Mark();
  void hideMarkWarnsAndStoresWidth();
  void columnTitles_data();
  void columnTitles();
};

// Columns hold the settings, the start cell, whether Tab caused the move, and the expected cell
// and whether a row must be added before moving.
void TestScreen::forwardMove_data()
{
  QTest::addColumn<Com>("com");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("row");
  QTest::addColumn<bool>("tab");
  QTest::addColumn<int>("toCol");
  QTest::addColumn<int>("toRow");
  QTest::addColumn<bool>("addRow");
  // Default settings: subject codes on, description codes off, no price/quantity.
  const Com def = comWith({});
  // Kcode-off set to '1' drops the subject-code column, so the date moves straight to subject (1
  // to 3).
  const Com noK = comWith({{Com::kKcodeOff, u'1'}});
  QTest::newRow("date to subject code") << def << 1 << 5 << false << 2 << 5 << false;
  QTest::newRow("date to subject without codes") << noK << 1 << 5 << false << 3 << 5 << false;
  QTest::newRow("subject to description (tcode off)") << def << 3 << 5 << false << 7 << 5 << false;
  // Tcode-off set to '0' turns the tcode column on, so subject goes to 6 rather than 7.
  QTest::newRow("subject to tcode (tcode on)") << comWith({{Com::kTcodeOff, u'0'}}) << 3 << 5 << false << 6 << 5 << false;
  QTest::newRow("subject to memo") << comWith({{Com::kUseMemo, u'1'}}) << 3 << 5 << false << 4 << 5 << false;
  QTest::newRow("subject to department") << comWith({}, {{Com::kUseSect, u'1'}}) << 3 << 5 << false << 5 << 5 << false;
  QTest::newRow("description to income") << def << 7 << 5 << false << 10 << 5 << false;
  QTest::newRow("description to price with calc") << comWith({{Com::kUseCalc, u'1'}}) << 7 << 5 << false << 8 << 5 << false;
  QTest::newRow("income to expense") << def << 10 << 5 << false << 11 << 5 << false;
  // On row 1 expense moves on to balance (11 to 12), while on row 5 expense wraps to the next
  // row's date.
  QTest::newRow("row 1 expense to balance") << def << 11 << 1 << false << 12 << 1 << false;
  QTest::newRow("balance of row 5 to date of row 6") << def << 12 << 5 << false << 1 << 6 << false;
  QTest::newRow("expense of row 5 to date of row 6") << def << 11 << 5 << false << 1 << 6 << false;
  // From expense with Tab the expected column is 0, not 1, while the row still advances to 6.
  QTest::newRow("tab: grid already stepped") << def << 11 << 5 << true << 0 << 6 << false;
  QTest::newRow("tab from description") << def << 7 << 5 << true << 9 << 5 << false;
  QTest::newRow("second-to-last grid row adds a row and moves onto it") << def << 11 << 9 << false << 1 << 10 << true;
  // Paper "A4YC" alone, with the memo flag unset, still sends subject to memo (3 to 4).
  QTest::newRow("wide paper: subject to memo") << comWith({}, {}, QStringLiteral("A4YC")) << 3 << 5 << false << 4 << 5 << false;
  QTest::newRow("memo to description") << comWith({{Com::kUseMemo, u'1'}}) << 4 << 5 << false << 7 << 5 << false;
  QTest::newRow("memo to tcode") << comWith({{Com::kUseMemo, u'1'}, {Com::kTcodeOff, u'0'}}) << 4 << 5 << false << 6 << 5 << false;
  QTest::newRow("memo then department") << comWith({{Com::kUseMemo, u'1'}}, {{Com::kUseSect, u'1'}}) << 4 << 5 << false << 5 << 5 << false;
  QTest::newRow("department to description") << comWith({}, {{Com::kUseSect, u'1'}}) << 5 << 5 << false << 7 << 5 << false;
}

void TestScreen::forwardMove()
{
  QFETCH(Com, com);
  QFETCH(int, col);
  QFETCH(int, row);
  QFETCH(bool, tab);
  QFETCH(int, toCol);
  QFETCH(int, toRow);
  QFETCH(bool, addRow);
  // maxl 10, grid rows 0..10: row 9 is the second-to-last grid row and maxl - 1.
  const CursorMove m = ForwardMove(com, col, row, 10, 10, tab);
  QCOMPARE(m.col, toCol);
  QCOMPARE(m.row, toRow);
  QCOMPARE(m.addRowFirst, addRow);
}

// BackwardMoveColumn takes no row, so only the column is checked.
void TestScreen::backwardMove_data()
{
  QTest::addColumn<Com>("com");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("toCol");
  const Com def = comWith({});
  QTest::newRow("date stays") << def << 1 << 1;
  QTest::newRow("income back to description") << def << 10 << 7;
  QTest::newRow("income back to quantity with calc") << comWith({{Com::kUseCalc, u'1'}}) << 10 << 9;
  QTest::newRow("description back to subject") << def << 7 << 3;
  QTest::newRow("description back to memo") << comWith({{Com::kUseMemo, u'1'}}) << 7 << 4;
  // With the department shown on A4 the description steps back to 4, while the wide-paper row
  // below expects 5.
  QTest::newRow("description back to department") << comWith({}, {{Com::kUseSect, u'1'}}) << 7 << 4;
  QTest::newRow("tcode back to subject") << comWith({{Com::kTcodeOff, u'0'}}) << 6 << 3;
  QTest::newRow("subject back to date without codes") << comWith({{Com::kKcodeOff, u'1'}}) << 3 << 1;
  QTest::newRow("wide paper: description back to department") << comWith({}, {}, QStringLiteral("A4YC")) << 7 << 5;
}

void TestScreen::backwardMove()
{
  QFETCH(Com, com);
  QFETCH(int, col);
  QFETCH(int, toCol);
  QCOMPARE(BackwardMoveColumn(com, col), toCol);
}

void TestScreen::pageEndRows()
{
  // Grey numbers every PGLINE - 1 rows starting at row PGLINE.
  QList<int> ends;
  // With PGLINE 30 the first end is row 30, then every 29 rows: 59 and 88, while 117 is past the
  // loop's 100.
  for (int r = 1; r <= 100; ++r)
    if (IsPageEndRow(r, 30)) ends.append(r);
  QCOMPARE(ends, QList<int>({30, 59, 88}));
  // Row 30 closes page 1, so row 31 is the first row of page 2.
  QCOMPARE(PageOfRow(1, 30), 1);
  QCOMPARE(PageOfRow(30, 30), 1);
  QCOMPARE(PageOfRow(31, 30), 2);
}

void TestScreen::editedCell_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  // Amount columns empty a value that reads as zero or is not a number, but keep "0.5"; the date
  // keeps "00" yet empties "0000"; the description is never changed, even "0".
  QTest::newRow("zero income empties") << int(colIncome) << QStringLiteral("0") << QString();
  QTest::newRow("zero with decimals empties") << int(colExpense) << QStringLiteral("0.00") << QString();
  QTest::newRow("amount stays") << int(colIncome) << QStringLiteral("1,200") << QStringLiteral("1,200");
  QTest::newRow("decimal amount stays") << int(colIncome) << QStringLiteral("0.5") << QStringLiteral("0.5");
  QTest::newRow("letters in amount empty") << int(colIncome) << QStringLiteral("abc") << QString();
  QTest::newRow("date with point stays") << int(colDate) << QStringLiteral("04.01") << QStringLiteral("04.01");
  QTest::newRow("date 00 stays") << int(colDate) << QStringLiteral("00") << QStringLiteral("00");
  QTest::newRow("date 0000 empties") << int(colDate) << QStringLiteral("0000") << QString();
  QTest::newRow("description untouched") << int(colTekiyou) << QStringLiteral("0") << QStringLiteral("0");
}

void TestScreen::editedCell()
{
  QFETCH(int, col);
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  QCOMPARE(NormaliseEditedCell(col, typed), kept);
}

void TestScreen::columnWidths()
{
  // With calc and hide-mark on, the number column takes the 40 passed in, price takes teikaWd
  // (70), hidden columns and the mark get -1, and the sign column gets 90.
  Com c = comWith({{Com::kUseCalc, u'1'}, {Com::kHideMark, u'1'}});
  c.teikaWd = 70;
  c.sryouWd = 50;
  auto w = MakeColum(c, 40);
  QCOMPARE(w[colNo], 40);
  QCOMPARE(w[colMemo], -1);
  QCOMPARE(w[colBcode], -1);
  QCOMPARE(w[colTcode], -1);
  QCOMPARE(w[colPrice], 70);
  QCOMPARE(w[colMark], -1);
  QCOMPARE(w[colSign], 90);
  // On "JDL465" paper the memo column gets hcodeWd instead of -1, while the department column
  // stays hidden.
  c.PaperName = QStringLiteral("JDL465");
  w = MakeColum(c, 40);
  QCOMPARE(w[colMemo], c.hcodeWd);
  QCOMPARE(w[colBcode], -1);
}

void TestScreen::row1Mark_data()
{
  QTest::addColumn<QChar>("closing");
  QTest::addColumn<bool>("sorted");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::addColumn<int>("maxl");
  // The closing-mode flag is '0', '1' or '2'; a yearly book with a blank mark gets NKR, and a
  // sorted monthly book turns NKR into TKRX.
  QTest::newRow("yearly") << QChar(u'0') << false << QStringLiteral(" ") << Mark::NKR << 2;
  QTest::newRow("monthly sorted") << QChar(u'1') << true << Mark::NKR << Mark::TKRX << 2;
  QTest::newRow("daily keeps HKRX") << QChar(u'2') << false << Mark::HKRX << Mark::HKRX << 2;
  QTest::newRow("monthly keeps TKR") << QChar(u'1') << true << Mark::TKR << Mark::TKR << 2;
  // With maxl 1, row 1 is also the grand-total row, and its NGK mark is left as it is.
  QTest::newRow("row 1 is the grand total row") << QChar(u'0') << false << Mark::NGK << Mark::NGK << 1;
}

void TestScreen::row1Mark()
{
  QFETCH(QChar, closing);
  QFETCH(bool, sorted);
  QFETCH(QString, before);
  QFETCH(QString, after);
  QFETCH(int, maxl);
  Ledger lg;
  // maxl + 1 rows so that row maxl exists; row 1 carries the previous-month text before
  // EnforceRow1Mark picks its mark.
  lg.sheet.setRowCount(maxl + 1);
  lg.maxl = maxl;
  lg.cell(colTekiyou, 1) = FixedText::PrevMonth;
  lg.cell(colMark, 1) = before;
  lg.sortData = sorted;
  const Com c = comWith({{Com::kClosingMode, closing}});
  EnforceRow1Mark(lg, c);
  QCOMPARE(lg.cell(colMark, 1), after);
}

void TestScreen::hideMarkWarnsAndStoresWidth()
{
  ScriptedHost host;
  App app(host);
  Ledger lg;
  auto w = MakeColum(app.com, 40);
  // Hiding the mark shows one warning, sets the width to -1, sets the hideMark flag to '1' and
  // marks the ledger for saving.
  markShowClick(lg, app, false, w);
  QCOMPARE(host.texts(), QStringList{QStringLiteral("初心者の方はマークを表示してご利用下さい。トラブルを防ぐことができます。")});
  QCOMPARE(w[colMark], -1);
  QCOMPARE(app.com.hideMark(), QChar(u'1'));
  QVERIFY(lg.SaveOn);
  // Showing the mark again sets 60 in both the width array and com.markWd, and shows no second
  // message.
  markShowClick(lg, app, true, w);
  QCOMPARE(w[colMark], 60);
  QCOMPARE(app.com.markWd, 60);
  QCOMPARE(host.shown.size(), 1);
}

void TestScreen::widestText_data()
{
  QTest::addColumn<QStringList>("cells"); // rows 1.. of column 7
  QTest::addColumn<int>("width");         // half-width 8 pixels, full-width 16
  // At 8 pixels per half-width character: "   abc" drops its leading blanks (3 x 8 = 24); a
  // leading full-width blank is dropped too ("ab" = 16); an inner one counts as two blanks (4 x 8
  // = 32).
  QTest::newRow("leading blanks ignored") << QStringList{QStringLiteral("   abc")} << 24;
  QTest::newRow("leading full-width blank ignored") << QStringList{QStringLiteral("\u3000ab")} << 16;
  QTest::newRow("inner full-width blank is two blanks") << QStringList{QStringLiteral("a\u3000b")} << 32;
  // The widest row wins: four full-width characters are 4 x 16 = 64, against 40 for "abcde";
  // blanks and a null text give 0.
  QTest::newRow("widest of the rows") << QStringList{QStringLiteral("ab"), QStringLiteral("会費収入"), QStringLiteral("abcde")} << 64;
  QTest::newRow("only blanks") << QStringList{QStringLiteral("  "), QString()} << 0;
}

void TestScreen::widestText()
{
  QFETCH(QStringList, cells);
  QFETCH(int, width);
  Ledger lg;
  lg.sheet.setRowCount(static_cast<int>(cells.size()) + 1);
  for (int r = 1; r <= cells.size(); ++r) {
    lg.cell(colTekiyou, r) = cells.at(r - 1);
    lg.cell(colMemo, r) = QStringLiteral("x"); // a narrower neighbour, measured in the same pass
  }
  // The one-column and all-columns measures must agree; memo "x" is 8 and the empty subject column
  // 0.
  QCOMPARE(WidestTextWidth(lg, colTekiyou, FixedMetrics(8, 16)), width);
  const std::array<int, kLedgerCols> all = WidestTextWidths(lg, FixedMetrics(8, 16));
  QCOMPARE(all[colTekiyou], width);
  QCOMPARE(all[colMemo], 8);
  QCOMPARE(all[colKamoku], 0);
}

void TestScreen::widestNumberKeptAsTheRowsChange_data()
{
  QTest::addColumn<QString>("change");
  QTest::newRow("nothing changed") << "none";
  QTest::newRow("a row made wider") << "wider";
  QTest::newRow("the widest row made narrower") << "narrower";
  QTest::newRow("a text changed in place") << "append";
  QTest::newRow("the widest row removed") << "removed";
  QTest::newRow("wider rows added") << "added";
  QTest::newRow("every row rewritten, as a recomputation does") << "rewritten";
}

void TestScreen::widestNumberKeptAsTheRowsChange()
{
  QFETCH(QString, change);
  const FixedMetrics m(8, 16);
  Ledger lg;
  lg.sheet.setRowCount(6);
  const QStringList start = {QStringLiteral("1,000"), QStringLiteral("12,345,678"), QStringLiteral("300"),
                             QStringLiteral("4"), QStringLiteral("50,000")};
  for (int r = 1; r <= 5; ++r) lg.cell(colExpense, r) = start.at(r - 1);
  // The same WidestNumbers object is asked before and after each change, and each time must match
  // a fresh NumberColumnWidth.
  WidestNumbers kept;
  QCOMPARE(kept.columnWidth(lg, colExpense, m), NumberColumnWidth(lg, colExpense, m));
  // Asked for a text column, the kept widths give 0.
  QCOMPARE(kept.columnWidth(lg, colTekiyou, m), 0); // a text column needs none
  if (change == QStringLiteral("wider")) {
    lg.cell(colExpense, 4) = QStringLiteral("-123,456,789,012");
  } else if (change == QStringLiteral("narrower")) {
    lg.cell(colExpense, 2) = QStringLiteral("8");
  } else if (change == QStringLiteral("append")) {
    // Append changes the cell's text in place instead of assigning a new string.
    lg.cell(colExpense, 3).append(QStringLiteral(",000,000,000"));
  } else if (change == QStringLiteral("removed")) {
    lg.sheet.removeRow(2);
  } else if (change == QStringLiteral("added")) {
    lg.sheet.setRowCount(9);
    lg.cell(colExpense, 8) = QStringLiteral("999,999,999,999");
  } else if (change == QStringLiteral("rewritten")) {
    // Reverse-order copies give every cell a new string while the set of widths stays the same.
    for (int r = 1; r <= 5; ++r) lg.cell(colExpense, r) = QString(start.at(5 - r)); // a copy of each text
  }
  QCOMPARE(kept.columnWidth(lg, colExpense, m), NumberColumnWidth(lg, colExpense, m));
}

void TestScreen::numberColumnsFitTheirNumbers()
{
  // Half-width characters 8 pixels wide: "12,345,678" and "abcdefghij" are 80 pixels.
  const FixedMetrics m(8, 16);
  Ledger lg;
  lg.sheet.setRowCount(3);
  lg.cell(colExpense, 1) = QStringLiteral("12,345,678");
  lg.cell(colTekiyou, 1) = QStringLiteral("abcdefghij");
  Com com = comWith({});
  com.outkinWd = 82; // wider than the number, but not by a digit: its right indent would cut it
  com.tekiyouWd = 82;
  com.inkinWd = 100;
  const std::array<int, kLedgerCols> w = FitColumnWidths(lg, com, m, 20);
  // 82 is wider than the 80-pixel number by less than one 8-pixel digit, so expense grows to 80 +
  // 8 = 88; the text column's 82 already fits its 80 pixels, and the empty income column keeps
  // 100.
  QCOMPARE(w[colExpense], 88);
  QCOMPARE(w[colTekiyou], 82);
  QCOMPARE(w[colIncome], 100);
  QCOMPARE(NumberColumnWidth(lg, colExpense, m), 88);
  QCOMPARE(FitColumnWidth(lg, colExpense, 82, m), 88);
  // A width of 96 is at least the needed 88, so it stays; a text column is not widened, so 40
  // stays 40 though its text is 80.
  QCOMPARE(FitColumnWidth(lg, colExpense, 96, m), 96);
  QCOMPARE(FitColumnWidth(lg, colTekiyou, 40, m), 40);
}

void TestScreen::columnTitles_data()
{
  QTest::addColumn<bool>("deposit");
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("title");
  QTest::newRow("cash: kept title") << false << int(colIncome) << QStringLiteral("収入金額");
  QTest::newRow("cash: empty price") << false << int(colPrice) << QStringLiteral("定価");
  QTest::newRow("deposit: income from its titles") << true << int(colIncome) << QStringLiteral("預入金額");
  QTest::newRow("deposit: expense from its titles") << true << int(colExpense) << QStringLiteral("払戻金額");
  QTest::newRow("deposit: description from its titles") << true << int(colTekiyou) << QStringLiteral("お取引内容");
  QTest::newRow("deposit: mark fixed") << true << int(colMark) << QStringLiteral("ﾏｰｸ");
  QTest::newRow("deposit: sign fixed") << true << int(colSign) << QStringLiteral("西暦符号");
}

void TestScreen::columnTitles()
{
  QFETCH(bool, deposit);
  QFETCH(int, col);
  ScriptedHost host;
  App app(host);
  // Set so the deposit description title can be seen to come from bTekiyouTxt.
  app.brec.bTekiyouTxt = QStringLiteral("お取引内容");
  Ledger lg;
  lg.deposit = deposit;
  // Titles kept from a file whose header is a cash book's.
  lg.curTitles = QStringList{QStringLiteral("No"), QStringLiteral("年月日"), QString(), QStringLiteral("科目"), QString(),
                             QString(), QString(), QStringLiteral("摘  要"), QString(), QString(),
                             QStringLiteral("収入金額"), QStringLiteral("支出金額"), QStringLiteral("差引残高"), QString(), QString()};
  // A cash book takes titles from curTitles, falling back to "定価" for the empty price slot; a
  // deposit book uses its own income, expense and description titles; the mark and sign titles are
  // fixed.
  QTEST(LedgerColumnTitle(lg, app, col), "title");
}

// Runs the cases under a console-only application, so no window is needed.
QTEST_GUILESS_MAIN(TestScreen)
#include "tst_screen.moc"
