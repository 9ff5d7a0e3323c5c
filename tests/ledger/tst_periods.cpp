// Carry-forward rows, period totals and next month's page, as the 更新 menu makes them.
#include <QtTest>

#include "desk.h"
#include "ledger/periods.h"
#include "ledger/periods_messages.h"
#include "ledger/rowedit_messages.h"

// Registers the two sender enums and RowSpec with Qt's meta-type system, so addColumn and QFETCH
// can carry them in data rows.
Q_DECLARE_METATYPE(nKurikosiSender)
Q_DECLARE_METATYPE(tukiGoukeiSender)
Q_DECLARE_METATYPE(RowSpec)

namespace {

// Shown when a command fills row 1's empty income. \r splits each message into two lines, and the
// two messages differ only in their second line.
const QString kAutoIncomeCarry = QStringLiteral("１行目の収入金額 を自動作成しました。\rこれが無いと繰越金額が正しく計算されません。");
const QString kAutoIncomeCumulative = QStringLiteral("１行目の収入金額 を自動作成しました。\rこれが無いと月次累計が正しく計算されません。");

RowSpec Entry(const QString& date, const QString& text, const QString& income, const QString& expense, const QString& sign)
{
  // An ordinary entry with a blank mark and no balance.
  return RowSpec{date, text, income, expense, Mark::Blank, sign, {}};
}

// The carry row and entries of April 2022, a blank row for the month's totals, then May.
QList<RowSpec> AprilThenMay(bool era)
{
  // Era dates use a two-digit era year and the others the Western year; the sign column keeps
  // eight-digit Western dates in both.
  const QString y = era ? QStringLiteral("04") : QStringLiteral("2022");
  // Row 1 holds 10,000 as its balance but has no income. Row 5 is the blank row where the totals
  // tests put April's totals.
  return {
      RowSpec{y + QStringLiteral(".04.01"), FixedText::PrevMonth, {}, {}, Mark::TKR, QStringLiteral("20220401"), QStringLiteral("10,000")},
      Entry(y + QStringLiteral(".04.05"), QStringLiteral("文具"), {}, QStringLiteral("1,200"), QStringLiteral("20220405")),
      Entry(y + QStringLiteral(".04.10"), QStringLiteral("売上"), QStringLiteral("5,000"), {}, QStringLiteral("20220410")),
      Entry(y + QStringLiteral(".04.20"), QStringLiteral("交通費"), {}, QStringLiteral("800"), QStringLiteral("20220420")),
      RowSpec{},
      Entry(y + QStringLiteral(".05.02"), QStringLiteral("電気"), {}, QStringLiteral("3,000"), QStringLiteral("20220502")),
      Entry(y + QStringLiteral(".05.10"), QStringLiteral("会費"), QStringLiteral("2,000"), {}, QStringLiteral("20220510")),
  };
}

// The same rows kept as "mm.dd".
QList<RowSpec> AprilThenMayMonthDay()
{
  QList<RowSpec> rows = AprilThenMay(false);
  // right(5) keeps month and day, for example "04.05"; the blank row's date stays empty.
  for (RowSpec& r : rows) r.date = r.date.right(5).trimmed();
  rows[4].date.clear();
  return rows;
}

} // namespace

class TestPeriods : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void carryRow_data();
  void carryRow();
  void carryRowKeepsRow1IncomeWhenSet();
  void periodTotals_data();
  void periodTotals();
  void periodTotalsWithoutAnySign();
  void newPage_data();
  void newPage();
  void newPageAfterTotalsAddsNoTotals();
  void newPageIsUndoneWhole();
  void pageEndRowAfter_data();
  void pageEndRowAfter();
};

void TestPeriods::carryRow_data()
{
  QTest::addColumn<nKurikosiSender>("sender");
  QTest::addColumn<QChar>("form"); // 'W' Western, 'E' era, 'M' month and day only
  QTest::addColumn<int>("lno");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("mark");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("sign");

  QTest::newRow("前月繰越 above an entry of 2022.05.10")
      << nKurikosiSender::mTransfer << QChar(u'W') << 7 << FixedText::PrevMonth << Mark::TKR << QStringLiteral("2022.05.01")
      << QStringLiteral("20220501");
  QTest::newRow("前月繰越 on a blank row above May") << nKurikosiSender::mTransfer << QChar(u'W') << 5 << FixedText::PrevMonth
                                                   << Mark::TKR << QStringLiteral("2022.05.01") << QStringLiteral("20220501");
  QTest::newRow("前年度繰越, era dates") << nKurikosiSender::nKurikosi << QChar(u'E') << 6 << FixedText::PrevYear << Mark::NKR
                                        << QStringLiteral("04.05.01") << QStringLiteral("20220501");
  QTest::newRow("前日繰越 with no dated row below: today's month")
      << nKurikosiSender::dTransfer << QChar(u'W') << 8 << FixedText::PrevDay << Mark::HKR << QStringLiteral("2026.12.01")
      << QStringLiteral("20261201");
  QTest::newRow("era, no dated row below: today in the current era")
      << nKurikosiSender::mTransfer << QChar(u'E') << 8 << FixedText::PrevMonth << Mark::TKR << QStringLiteral("08.12.01")
      << QStringLiteral("20261201");
  QTest::newRow("month and day only") << nKurikosiSender::mTransfer << QChar(u'M') << 6 << FixedText::PrevMonth << Mark::TKR
                                      << QStringLiteral("05.01") << QStringLiteral("20220501");
}

void TestPeriods::carryRow()
{
  QFETCH(nKurikosiSender, sender);
  QFETCH(QChar, form);
  QFETCH(int, lno);
  QFETCH(QString, text);
  QFETCH(QString, mark);
  QFETCH(QString, date);
  QFETCH(QString, sign);

  // Desk is given whether dates use the era form, plus the closing-mode digit, here monthly.
  Desk d(form == u'E', u'1');
  // Month-and-day dates are a separate settings flag, set before the sheet is opened.
  if (form == u'M') Com::setFlagAt(d.app.com.ComList, Com::kMdOnly, u'1');
  d.open(form == u'M' ? AprilThenMayMonthDay() : AprilThenMay(form == u'E'));
  setYearBox(d.lg, form == u'E' ? QStringLiteral("04") : QStringLiteral("2022"));
  // Texts are taken before the command, so the expected column is this list with the carry text
  // inserted.
  QStringList texts = ColumnTexts(d.lg, colTekiyou);
  d.lg.lno = lno;

  nKurikosiClick(d.lg, d.app, sender);

  // ColumnTexts counts from 0, so row lno is index lno - 1, and every row from lno down moves one
  // place.
  texts.insert(lno - 1, text);
  QCOMPARE(ColumnTexts(d.lg, colTekiyou), texts);
  QCOMPARE(d.lg.cell(colDate, lno), date);
  QCOMPARE(d.lg.cell(colSign, lno), sign);
  QCOMPARE(d.lg.cell(colMark, lno), mark);
  // The 10,000 written first gives way to the balance carried from the rows above.
  int above = lno - 1;
  while (d.lg.cell(colBalance, above).isEmpty()) --above;
  // The loop above skips rows with no balance, such as blank row 5, so the carry row is compared
  // with the nearest balance above it.
  QCOMPARE(d.lg.cell(colBalance, lno), d.lg.cell(colBalance, above));
  QCOMPARE(d.lg.lno, lno);
  QCOMPARE(d.lg.kno, int(colIncome));
  // Row 1 had no income, so the command writes its 10,000 balance there and shows
  // kAutoIncomeCarry.
  QCOMPARE(d.lg.cell(colIncome, 1), QStringLiteral("10,000"));
  QCOMPARE(d.host.texts(), QStringList({kAutoIncomeCarry}));
  // Undo is expected to start at row 1, whose income the same command filled.
  QCOMPARE(d.lg.stUndoRow, 1);
  QVERIFY(d.lg.SaveOn);
}

void TestPeriods::carryRowKeepsRow1IncomeWhenSet()
{
  Desk d;
  QList<RowSpec> rows = AprilThenMay(false);
  // With row 1's income already set, nothing is written to it and no message is shown.
  rows[0].income = QStringLiteral("10,000");
  d.open(rows);
  d.lg.lno = 6;

  nKurikosiClick(d.lg, d.app, nKurikosiSender::mTransfer);

  QCOMPARE(d.host.texts(), QStringList());
  QCOMPARE(d.lg.cell(colMark, 6), Mark::TKR);
}

void TestPeriods::periodTotals_data()
{
  QTest::addColumn<tukiGoukeiSender>("sender");
  QTest::addColumn<QChar>("form");
  QTest::addColumn<QList<RowSpec>>("rows");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("sign");
  QTest::addColumn<QString>("totalText");
  QTest::addColumn<QString>("cumulativeText");

  QTest::newRow("月の合計・累計, Western") << tukiGoukeiSender::tukiGoukei << QChar(u'W') << AprilThenMay(false)
                                         << QStringLiteral("2022.04.30") << QStringLiteral("20220430") << FixedText::MonthTotal
                                         << FixedText::MonthCumulative;
  QTest::newRow("月の合計・累計, era") << tukiGoukeiSender::tukiGoukei << QChar(u'E') << AprilThenMay(true)
                                     << QStringLiteral("04.04.30") << QStringLiteral("20220430") << FixedText::MonthTotal
                                     << FixedText::MonthCumulative;
  QTest::newRow("月の合計・累計, month and day only") << tukiGoukeiSender::tukiGoukei << QChar(u'M') << AprilThenMayMonthDay()
                                                   << QStringLiteral("04.30") << QStringLiteral("20220430") << FixedText::MonthTotal
                                                   << FixedText::MonthCumulative;
  QList<RowSpec> february = AprilThenMay(false);
  february[3] = Entry(QStringLiteral("2024.02.20"), QStringLiteral("交通費"), {}, QStringLiteral("800"), QStringLiteral("20240220"));
  QTest::newRow("月の合計・累計, February of a leap year") << tukiGoukeiSender::tukiGoukei << QChar(u'W') << february
                                                        << QStringLiteral("2024.02.29") << QStringLiteral("20240229")
                                                        << FixedText::MonthTotal << FixedText::MonthCumulative;
  QTest::newRow("日の合計・累計, Western: the calendar's date") << tukiGoukeiSender::hiGoukei << QChar(u'W') << AprilThenMay(false)
                                                          << QStringLiteral("2022.04.21") << QStringLiteral("20220421")
                                                          << FixedText::DayTotal << FixedText::DayCumulative;
  QTest::newRow("日の合計・累計, era") << tukiGoukeiSender::hiGoukei << QChar(u'E') << AprilThenMay(true)
                                     << QStringLiteral("04.04.21") << QStringLiteral("20220421") << FixedText::DayTotal
                                     << FixedText::DayCumulative;
}

void TestPeriods::periodTotals()
{
  QFETCH(tukiGoukeiSender, sender);
  QFETCH(QChar, form);
  QFETCH(QList<RowSpec>, rows);
  QFETCH(QString, date);
  QFETCH(QString, sign);
  QFETCH(QString, totalText);
  QFETCH(QString, cumulativeText);

  // Day totals need closing digit 2 and month totals digit 1.
  Desk d(form == u'E', sender == tukiGoukeiSender::hiGoukei ? u'2' : u'1');
  if (form == u'M') Com::setFlagAt(d.app.com.ComList, Com::kMdOnly, u'1');
  d.open(rows);
  // The day-total rows expect this calendar day, the 21st, as their date. The month-total rows
  // expect the month's last day: 30 for April, and 29 in the leap-year row, whose third entry is
  // moved into February.
  d.lg.calendarDate = QDate(2022, 4, 21);
  setYearBox(d.lg, form == u'E' ? QStringLiteral("04") : QStringLiteral("2022"));
  // The cursor is on the blank row between April and May.
  d.lg.lno = 5;

  tukiGoukeiClick(d.lg, d.app, sender);

  QCOMPARE(d.host.texts(), QStringList({kAutoIncomeCumulative}));
  // Totals are inserted at rows 5 and 6, pushing the blank row to 7 and May to 8 and 9. Seven
  // rows, two totals and the grand total row give maxl 10.
  QCOMPARE(d.lg.maxl, 10);
  QCOMPARE(d.lg.cell(colTekiyou, 5), totalText);
  QCOMPARE(d.lg.cell(colTekiyou, 6), cumulativeText);
  QCOMPARE(d.lg.cell(colMark, 5), Mark::TGK);
  QCOMPARE(d.lg.cell(colMark, 6), Mark::TRK);
  for (int r : {5, 6}) {
    QCOMPARE(d.lg.cell(colDate, r), date);
    QCOMPARE(d.lg.cell(colSign, r), sign);
  }
  QCOMPARE(d.lg.cell(colTekiyou, 7), QString()); // the blank row the cursor stood on
  QCOMPARE(d.lg.cell(colTekiyou, 8), QStringLiteral("電気"));
  QCOMPARE(d.lg.lno, 6);
  QVERIFY(d.lg.useGoukei);
  // April's sums, the opening balance counted once through row 1's income.
  QCOMPARE(d.lg.cell(colIncome, 5), QStringLiteral("15,000"));
  // 2,000 is 1,200 + 800; the 15,000 income above is row 1's auto-filled 10,000 plus the 5,000
  // entry.
  QCOMPARE(d.lg.cell(colExpense, 5), QStringLiteral("2,000"));
  // April is the first month here, so its cumulative equals its total.
  QCOMPARE(d.lg.cell(colIncome, 6), QStringLiteral("15,000"));
  // The cumulative row carries the balance of row 4, the last April entry.
  QCOMPARE(d.lg.cell(colBalance, 6), d.lg.cell(colBalance, 4));
}

void TestPeriods::periodTotalsWithoutAnySign()
{
  Desk d;
  // Neither row has a sign, so the totals get no date, and no message appears even though row 1's
  // income is empty.
  d.open({RowSpec{{}, FixedText::PrevMonth, {}, {}, Mark::TKR, {}, QStringLiteral("10,000")}, RowSpec{}});
  d.lg.lno = 2;

  tukiGoukeiClick(d.lg, d.app, tukiGoukeiSender::tukiGoukei);

  QCOMPARE(d.host.texts(), QStringList());
  QCOMPARE(d.lg.cell(colMark, 2), Mark::TGK);
  QCOMPARE(d.lg.cell(colDate, 2), QString());
  QCOMPARE(d.lg.cell(colSign, 3), QString());
  // Two rows, two inserted totals and the grand total row put NGK on row 5.
  QCOMPARE(d.lg.cell(colMark, 5), Mark::NGK);
}

void TestPeriods::newPage_data()
{
  QTest::addColumn<QChar>("closing");
  QTest::addColumn<QString>("totalText");
  QTest::addColumn<QString>("carryText");
  QTest::addColumn<QString>("carryMark");

  QTest::newRow("monthly") << QChar(u'1') << FixedText::MonthTotal << FixedText::PrevMonth << Mark::TKR;
  QTest::newRow("daily") << QChar(u'2') << FixedText::DayTotal << FixedText::PrevDay << Mark::HKR;
}

void TestPeriods::newPage()
{
  QFETCH(QChar, closing);
  QFETCH(QString, totalText);
  QFETCH(QString, carryText);
  QFETCH(QString, carryMark);

  // Row 12 is the last dated row; 30 ledger rows per page.
  QList<RowSpec> rows = {RowSpec{QStringLiteral("2022.04.01"), FixedText::PrevMonth, QStringLiteral("10,000"), {},
                                 closing == u'2' ? Mark::HKR : Mark::TKR, QStringLiteral("20220401"), QStringLiteral("10,000")}};
  // Eleven entries follow the carry row, filling rows 1 to 12; the carry row's mark matches the
  // closing mode.
  for (int day = 2; day <= 12; ++day) {
    const QString dd = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    rows.append(Entry(QStringLiteral("2022.04.") + dd, QStringLiteral("支払"), {}, QStringLiteral("100"), QStringLiteral("202204") + dd));
  }
  Desk d(false, closing);
  d.open(rows);
  d.lg.calendarDate = QDate(2022, 4, 12);
  // PGLINE is lines per page. With 30, PageEndRowAfter(13, 30) is 30, so blank rows pad the page
  // through row 30.
  d.lg.PGLINE = 30;
  // The cursor row does not decide where the totals go: they follow row 12, the last dated row.
  d.lg.lno = 3;

  MakeNewpageClick(d.lg, d.app);

  QCOMPARE(d.host.texts(), QStringList());
  QCOMPARE(d.lg.cell(colTekiyou, 12), QStringLiteral("支払"));
  QCOMPARE(d.lg.cell(colTekiyou, 13), totalText);
  QCOMPARE(d.lg.cell(colMark, 13), Mark::TGK);
  QCOMPARE(d.lg.cell(colMark, 14), Mark::TRK);
  for (int r = 15; r <= 30; ++r) QCOMPARE(d.lg.cell(colMark, r), QStringLiteral(" "));
  QCOMPARE(d.lg.cell(colTekiyou, 31), carryText);
  QCOMPARE(d.lg.cell(colMark, 31), carryMark);
  for (int r = 32; r < d.lg.maxl; ++r) QCOMPARE(d.lg.cell(colMark, r), QStringLiteral(" "));
  // The two totals take rows 13 and 14, and blanks fill 15 to 30. The carry opens the next page at
  // 31, blanks follow, and the grand total row ends the sheet at 46.
  QCOMPARE(d.lg.maxl, 12 + 30 + 2 + 1 + 1);
  QCOMPARE(d.lg.cell(colMark, d.lg.maxl), Mark::NGK);
  // The cursor lands on the first row after the carry, in the date column.
  QCOMPARE(d.lg.lno, 32);
  QCOMPARE(d.lg.kno, int(colDate));
  // The carry row takes the running balance at the end of the month.
  QCOMPARE(d.lg.cell(colBalance, 31), d.lg.cell(colBalance, 12));
  QVERIFY(d.lg.SaveOn);
}

void TestPeriods::newPageAfterTotalsAddsNoTotals()
{
  Desk d;
  d.open(AprilThenMay(false));
  d.lg.lno = 5;
  // Totals on row 5 insert two rows, moving May's entries to 8 and 9 and the grand total row to
  // 10.
  tukiGoukeiClick(d.lg, d.app, tukiGoukeiSender::tukiGoukei);
  // Rows 8 and 9 are May's entries; May's totals go on the grand total row's place and end the dates.
  d.lg.lno = 10;
  tukiGoukeiClick(d.lg, d.app, tukiGoukeiSender::tukiGoukei);
  QCOMPARE(d.lg.cell(colMark, 11), Mark::TRK);
  const int maxl = d.lg.maxl;
  d.lg.PGLINE = 30;
  d.host.shown.clear();

  MakeNewpageClick(d.lg, d.app);

  // The sheet already ends in totals, so no totals are added. Row 12 stays blank, the carry lands
  // on 31, and 31 rows are added in all.
  QCOMPARE(d.lg.maxl, maxl + 30 + 1);
  QCOMPARE(d.lg.cell(colMark, 12), QStringLiteral(" "));
  QCOMPARE(d.lg.cell(colMark, 31), Mark::TKR);
  QCOMPARE(d.lg.lno, 32);
}

void TestPeriods::newPageIsUndoneWhole()
{
  Desk d;
  d.open(AprilThenMay(false));
  const QStringList before = AllCells(d.lg);
  d.lg.PGLINE = 30;

  MakeNewpageClick(d.lg, d.app);
  QVERIFY(d.lg.maxl > 30);
  d.lg.lno = 2;
  // One undo from row 2 restores every cell, including the rows the new page added.
  EditUndo1Execute(d.lg, d.app);

  QCOMPARE(AllCells(d.lg), before);
}

void TestPeriods::pageEndRowAfter_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("lines");
  QTest::addColumn<int>("expected");

  // With L lines a page, the page ends these rows expect fall at L and then every L - 1 rows. That
  // gives 30, 59, 88 for 30 lines, and 41, 81, 121 for 41.
  QTest::newRow("before the first page end") << 13 << 30 << 30;
  QTest::newRow("from row 0") << 0 << 30 << 30;
  QTest::newRow("on a page end: the next one") << 30 << 30 << 59;
  QTest::newRow("just after a page end") << 31 << 30 << 59;
  QTest::newRow("third page") << 59 << 30 << 88;
  QTest::newRow("A4 at 10 points") << 100 << 41 << 121;
  // Two lines a page gives ends at 2, 3, 4, 5, 6, so the end after row 5 is 6.
  QTest::newRow("two lines a page") << 5 << 2 << 6;
  // 0 means no page end is returned: either past the row limit or with one line a page.
  QTest::newRow("none before the row limit") << 9990 << 30 << 0;
  QTest::newRow("no page size") << 5 << 1 << 0;
}

void TestPeriods::pageEndRowAfter()
{
  QFETCH(int, row);
  QFETCH(int, lines);
  QFETCH(int, expected);

  QCOMPARE(PageEndRowAfter(row, lines), expected);
  // Besides the value, checks that expected is itself a page end and that no row between row and
  // expected is one, so the nearest end is returned rather than a later one.
  if (expected > 0) {
    QVERIFY(IsPageEndRow(expected, lines));
    for (int r = row + 1; r < expected; ++r) QVERIFY2(!IsPageEndRow(r, lines), qPrintable(QString::number(r)));
  }
}

QTEST_GUILESS_MAIN(TestPeriods)
#include "tst_periods.moc"
