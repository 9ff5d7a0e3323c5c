/*
 * Checks the calendar model with no GUI: MonthLayout's table geometry (first shown day, row count,
 * cell rectangles and hit testing), CalendarDay's steps with clamping at month ends, the reform
 * gap and the year range limits, and the year label and pick strings in Western or era form.
 * Data-driven slots pair a _data table with a body that fetches each column by name. era() is the
 * only shared helper; it changes just the era flag in default settings, which is all the label and
 * pick functions read in these checks.
 */
#include <QtTest>

#include "calendar/calendarview.h"
#include "calendar/calenderpick.h"
#include "settings/com.h"

namespace {

// Default settings with only the era flag set.
Com era(bool wareki)
{
  Com com;
  Com::setFlagAt(com.ComList, Com::kUseWareki, wareki ? u'1' : u'0');
  return com;
}

} // namespace

class TstCalendarView : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void monthTable_data();
  void monthTable();
  void moves();
  void limits();
  void cells();
  void yearLabelAndPick_data();
  void yearLabelAndPick();
  void freshYearLabel_data();
  void freshYearLabel();
};

void TstCalendarView::monthTable_data()
{
  QTest::addColumn<QDate>("day");
  QTest::addColumn<int>("firstDayOfWeek");
  QTest::addColumn<bool>("firstRowFirstDay");
  QTest::addColumn<bool>("lastRowLastDay");
  QTest::addColumn<QDate>("first");
  QTest::addColumn<int>("rows");
  // Rows count the header row: February 2024 begins on a Thursday, so the table starts on Sunday
  // 28 January and needs the header plus five weeks.
  QTest::newRow("February 2024 starts on Thursday") << QDate(2024, 2, 10) << 0 << false << false << QDate(2024, 1, 28) << 6;
  // When the 1st falls in the first column, a whole week of the month before is shown ahead of it,
  // making seven rows.
  QTest::newRow("September 2024 starts on Sunday: a week before") << QDate(2024, 9, 1) << 0 << false << false << QDate(2024, 8, 25) << 7;
  QTest::newRow("… unless the first row holds the first day") << QDate(2024, 9, 1) << 0 << true << false << QDate(2024, 9, 1) << 6;
  // With Monday as the first column, the table starts on Monday 29 January.
  QTest::newRow("Monday first") << QDate(2024, 2, 10) << 1 << false << false << QDate(2024, 1, 29) << 6;
  // February 2015: Sunday 1st to Saturday 28th, shown from 2015-01-25; it ends on the last column.
  QTest::newRow("a month ending on the last column gets a row more") << QDate(2015, 2, 1) << 0 << false << false << QDate(2015, 1, 25) << 7;
  QTest::newRow("… unless the last row holds the last day") << QDate(2015, 2, 1) << 0 << false << true << QDate(2015, 1, 25) << 6;
  // The days are given as Julian day numbers; the reform month, shortened by its gap, fits in the
  // header plus four weeks.
  QTest::newRow("October 1582 with its gap") << QDate::fromJulianDay(2299161) << 0 << false << false
                                             << QDate::fromJulianDay(2299157 - 1) << 5;
}

void TstCalendarView::monthTable()
{
  QFETCH(QDate, day);
  QFETCH(int, firstDayOfWeek);
  QFETCH(bool, firstRowFirstDay);
  QFETCH(bool, lastRowLastDay);
  QFETCH(QDate, first);
  QFETCH(int, rows);
  MonthLayout l;
  l.FirstDayOfWeek = firstDayOfWeek;
  l.FirstRowFirstDay = firstRowFirstDay;
  l.LastRowLastDay = lastRowLastDay;
  const qint32 n = JuliusOf(day);
  QCOMPARE(l.firstDisplayed(n), JuliusOf(first));
  QCOMPARE(l.rowCount(n), rows);
  // Row 1, column 0 is the first cell after the header, so it must hold the first shown day.
  QCOMPARE(l.dayAt(n, 1, 0), JuliusOf(first));
  // With AutoResize off the table always has seven rows, whatever the month.
  l.AutoResize = false;
  QCOMPARE(l.rowCount(n), 7);
}

void TstCalendarView::moves()
{
  CalendarDay c(QDate(2024, 1, 31));
  QVERIFY(c.nextMonth());
  // A month move clamps the day: 31 January becomes 29 February in a leap year and 28 February in
  // 2023.
  QCOMPARE(c.date(), (JDate{2024, 2, 29}));
  QVERIFY(c.jumpTo(2023, 1, 31));
  QVERIFY(c.nextMonth());
  QCOMPARE(c.date(), (JDate{2023, 2, 28}));
  QVERIFY(c.jumpTo(2023, 12, 31));
  QVERIFY(c.nextMonth());
  // Moving past December rolls into January of the next year.
  QCOMPARE(c.date(), (JDate{2024, 1, 31}));
  QVERIFY(c.prevMonth());
  QCOMPARE(c.date(), (JDate{2023, 12, 31}));
  QVERIFY(c.jumpTo(2024, 2, 29));
  QVERIFY(c.nextYear());
  // A year move from 29 February 2024 clamps to 28 February 2025, and a week move then adds seven
  // days to reach 7 March.
  QCOMPARE(c.date(), (JDate{2025, 2, 28}));
  QVERIFY(c.nextWeek());
  QCOMPARE(c.date(), (JDate{2025, 3, 7}));
  QVERIFY(c.prevDay());
  QCOMPARE(c.date(), (JDate{2025, 3, 6}));
  // Setters apply only to dates that exist.
  QVERIFY(!c.setDay(32));
  QVERIFY(!c.setMonth(13));
  QVERIFY(c.jumpTo(2024, 3, 31));
  QVERIFY(!c.setMonth(4));
  QCOMPARE(c.date(), (JDate{2024, 3, 31}));
  // Across the reform: a month move into the gap lands on its first Gregorian day.
  QVERIFY(c.jumpTo(1582, 9, 10));
  // 10 September plus a month would be 10 October, which lies in the gap, so the move lands on 15
  // October.
  QVERIFY(c.nextMonth());
  QCOMPARE(c.date(), (JDate{1582, 10, 15}));
  QVERIFY(c.jumpTo(1582, 10, 4));
  QVERIFY(c.nextDay());
  QCOMPARE(c.date(), (JDate{1582, 10, 15}));
  // Jumping straight into the gap is refused.
  QVERIFY(!c.jumpTo(1582, 10, 10));
}

void TstCalendarView::limits()
{
  // 9999-12-31 is the upper end: every forward move fails and the date stays put.
  CalendarDay c(QDate(9999, 12, 31));
  QVERIFY(!c.nextDay());
  QVERIFY(!c.nextMonth());
  QVERIFY(!c.nextYear());
  QCOMPARE(c.date(), (JDate{9999, 12, 31}));
  QVERIFY(!c.jumpTo(10000, 1, 1));
  // Year 1, 1 January is the lower end, where backward moves fail.
  QVERIFY(c.jumpTo(1, 1, 1));
  QVERIFY(!c.prevDay());
  QVERIFY(!c.prevMonth());
  QCOMPARE(c.date(), (JDate{1, 1, 1}));
  // A Julian day far beyond the range is refused.
  QVERIFY(!c.setJuliusDay(2147483647));
}

void TstCalendarView::cells()
{
  // 7 columns of 100 pixels, 6 rows of 50.
  QCOMPARE(MonthLayout::cellRect(0, 0, 6, 700, 300), QRect(0, 0, 100, 50));
  QCOMPARE(MonthLayout::cellRect(5, 6, 6, 700, 300), QRect(600, 250, 100, 50));
  // cellAt returns (column, row): x 650 falls in column 6 and y 260 in row 5.
  QCOMPARE(MonthLayout::cellAt(650, 260, 6, 700, 300), QPoint(6, 5));
  QCOMPARE(MonthLayout::cellAt(0, 0, 6, 700, 300), QPoint(0, 0));
  // Points outside the area, and any point when the area has zero size, give (-1, -1).
  QCOMPARE(MonthLayout::cellAt(-1, 10, 6, 700, 300), QPoint(-1, -1));
  QCOMPARE(MonthLayout::cellAt(10, 301, 6, 700, 300), QPoint(-1, -1));
  QCOMPARE(MonthLayout::cellAt(10, 10, 6, 0, 0), QPoint(-1, -1));
}

void TstCalendarView::yearLabelAndPick_data()
{
  QTest::addColumn<bool>("wareki");
  QTest::addColumn<QDate>("day");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("calymd");
  QTest::addColumn<QString>("seireki");
  QTest::newRow("Western") << false << QDate(2024, 2, 5) << QStringLiteral("2024年") << QStringLiteral("20240205") << QStringLiteral("20240205");
  // The last day of 平成 and the first of 令和 show how the era year restarts at 1; Calymd is then a
  // six-digit era year, month and day.
  QTest::newRow("last day of 平成") << true << QDate(2019, 4, 30) << QStringLiteral("平成31年") << QStringLiteral("310430") << QStringLiteral("20190430");
  QTest::newRow("first day of 令和") << true << QDate(2019, 5, 1) << QStringLiteral("令和1年") << QStringLiteral("010501") << QStringLiteral("20190501");
  QTest::newRow("令和6") << true << QDate(2024, 12, 31) << QStringLiteral("令和6年") << QStringLiteral("061231") << QStringLiteral("20241231");
  QTest::newRow("平成1") << true << QDate(1989, 1, 8) << QStringLiteral("平成1年") << QStringLiteral("010108") << QStringLiteral("19890108");
  // The year 999 is zero-padded to four digits in both pick strings, but the label shows it
  // unpadded.
  QTest::newRow("a Western year below 1000 keeps four digits") << false << QDate(999, 3, 1) << QStringLiteral("999年")
                                                               << QStringLiteral("09990301") << QStringLiteral("09990301");
}

void TstCalendarView::yearLabelAndPick()
{
  QFETCH(bool, wareki);
  QFETCH(QDate, day);
  QFETCH(QString, label);
  QFETCH(QString, calymd);
  QFETCH(QString, seireki);
  const Com com = era(wareki);
  const JDate d{day.year(), day.month(), day.day()};
  QCOMPARE(CalendarYearLabel(com, d), label);
  const CalendarPick p = CalendarPickStrings(com, d);
  QCOMPARE(p.Calymd, calymd);
  QCOMPARE(p.CalSeireki, seireki);
}

void TstCalendarView::freshYearLabel_data()
{
  QTest::addColumn<bool>("wareki");
  QTest::addColumn<QDate>("today");
  QTest::addColumn<QString>("label");
  QTest::newRow("Western") << false << QDate(2025, 4, 1) << QStringLiteral("2025年");
  // The fresh label pads the era year to two digits, 令和07 where the moving label shows 令和7; a
  // Western year is the same either way.
  QTest::newRow("令和07") << true << QDate(2025, 4, 1) << QStringLiteral("令和07年");
  QTest::newRow("令和01") << true << QDate(2019, 5, 1) << QStringLiteral("令和01年");
  QTest::newRow("令和12") << true << QDate(2030, 1, 1) << QStringLiteral("令和12年");
  // 30 April 2019 still belongs to 平成, so it shows 平成31.
  QTest::newRow("平成31, before the era's first day") << true << QDate(2019, 4, 30) << QStringLiteral("平成31年");
}

// A fresh start shows the era year in two digits; a move shows it as it is.
void TstCalendarView::freshYearLabel()
{
  QFETCH(bool, wareki);
  QFETCH(QDate, today);
  QFETCH(QString, label);
  const JDate d{today.year(), today.month(), today.day()};
  QCOMPARE(CalendarFreshYearLabel(era(wareki), d), label);
}

QTEST_GUILESS_MAIN(TstCalendarView)
#include "tst_calendarview.moc"
