/*
 * Checks the calendar routines against fixed tables. It covers day numbers and weekdays in both
 * directions, the rejected days of the October 1582 switch from Julian to Gregorian rules, the
 * ends of the int range, leap years and month lengths, the March and September equinox days for
 * 2000 to 2030, and the old-calendar month, day and rokuyo name around the span that calendar
 * covers. Each data function fills columns that its paired slot fetches by name, so a renamed
 * column must change in both. Day numbers tie the checks together: equinox and old-calendar
 * lookups return or take day numbers, which are read back through JuliusToDate or JuliusOf.
 */
#include <QtTest>

#include "calendar/calendar_messages.h"
#include "calendar/jcalendar.h"

class TstJCalendar : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void dayNumbers_data();
  void dayNumbers();
  void reformGap();
  void outOfRange();
  void leapYears_data();
  void leapYears();
  void monthLengthsAndValidity_data();
  void monthLengthsAndValidity();
  void equinoxes_data();
  void equinoxes();
  void oldCalendar_data();
  void oldCalendar();
};

// Weekdays run from 1 on Sunday to 7 on Saturday, and every row fits weekday = (n + 1) mod 7 + 1.
// For example, day 0 gives 2, and 2451545 gives 2451546 mod 7 = 6, plus 1 = 7. Day numbers before
// the switch follow Julian rules, so 1582-10-04 and 1582-10-15 are consecutive days.
void TstJCalendar::dayNumbers_data()
{
  QTest::addColumn<int>("y");
  QTest::addColumn<int>("m");
  QTest::addColumn<int>("d");
  QTest::addColumn<int>("n");
  QTest::addColumn<int>("weekday");
  QTest::newRow("2000-01-01 (the epoch of the standard)") << 2000 << 1 << 1 << 2451545 << 7;
  QTest::newRow("last Julian day 1582-10-04") << 1582 << 10 << 4 << 2299160 << 5;
  QTest::newRow("first Gregorian day 1582-10-15") << 1582 << 10 << 15 << 2299161 << 6;
  QTest::newRow("1582-09-30 Julian") << 1582 << 9 << 30 << 2299156 << 1;
  QTest::newRow("1582-11-01 Gregorian") << 1582 << 11 << 1 << 2299178 << 2;
  QTest::newRow("1970-01-01") << 1970 << 1 << 1 << 2440588 << 5;
  QTest::newRow("1858-11-17 (MJD 0)") << 1858 << 11 << 17 << 2400001 << 4;
  QTest::newRow("year 1 January 1 (Julian)") << 1 << 1 << 1 << 1721424 << 7;
  // Year 0 is the year before year 1, so its last day is one less than 1721424.
  QTest::newRow("year 0 December 31") << 0 << 12 << 31 << 1721423 << 6;
  QTest::newRow("-4712-01-01 is day 0") << -4712 << 1 << 1 << 0 << 2;
  QTest::newRow("2024-02-29") << 2024 << 2 << 29 << 2460370 << 5;
  QTest::newRow("2019-05-01") << 2019 << 5 << 1 << 2458605 << 4;
  QTest::newRow("9999-12-31") << 9999 << 12 << 31 << 5373484 << 6;
}

void TstJCalendar::dayNumbers()
{
  QFETCH(int, y);
  QFETCH(int, m);
  QFETCH(int, d);
  QFETCH(int, n);
  QFETCH(int, weekday);
  // Each row is checked in both directions plus weekday and validity, so a conversion that is
  // right in one direction only cannot pass.
  const std::optional<qint32> got = DateToJulius(y, m, d);
  QVERIFY(got.has_value());
  QCOMPARE(*got, n);
  QCOMPARE(JuliusToDate(n), (JDate{y, m, d}));
  QCOMPARE(DayOfWeek(n), weekday);
  QVERIFY(IsValidDate(y, m, d));
}

void TstJCalendar::reformGap()
{
  // Days 5 to 14 of October 1582 do not exist in this calendar: each must fail with the NoSuchDate
  // text and be invalid, while the days on either side differ by one.
  for (int d = 5; d <= 14; ++d) {
    QString error;
    QVERIFY(!DateToJulius(1582, 10, d, &error).has_value());
    QCOMPARE(error, CalendarMsg::NoSuchDate);
    QVERIFY(!IsValidDate(1582, 10, d));
  }
  QCOMPARE(*DateToJulius(1582, 10, 15) - *DateToJulius(1582, 10, 4), 1);
  // QDate counts the proleptic Gregorian calendar with the same day numbers after the reform.
  QCOMPARE(JuliusOf(QDate(2000, 1, 1)), 2451545);
}

void TstJCalendar::outOfRange()
{
  QString error;
  // A year at INT_MAX cannot become a day number, so the call must fail and fill the error text.
  QVERIFY(!DateToJulius(2147483647, 12, 31, &error).has_value());
  QVERIFY(!error.isEmpty());
  QVERIFY(!IsValidDate(2147483647, 1, 1));
  QVERIFY(!IsValidDate(-2147483647 - 1, 1, 1));
  // The far ends convert without overflow (the sanitizers watch); weekdays stay in 1..7.
  QCOMPARE(DayOfWeek(-2147483647 - 1), 7);
  // Here n + 1 is 2147483648, past the int range; the expected 3 is what that true value gives,
  // since 2147483648 mod 7 is 2.
  QCOMPARE(DayOfWeek(2147483647), 3);
  QVERIFY(JuliusToDate(2147483647).month >= 1);
  // Equinox days at both ends of the four-digit years must still fall in their months.
  QCOMPARE(JuliusToDate(SpringEquinoxDay(9999)).month, 3);
  QCOMPARE(JuliusToDate(AutumnEquinoxDay(1)).month, 9);
}

void TstJCalendar::leapYears_data()
{
  QTest::addColumn<int>("y");
  QTest::addColumn<bool>("leap");
  QTest::newRow("2000") << 2000 << true;
  QTest::newRow("1900") << 1900 << false;
  QTest::newRow("2100") << 2100 << false;
  // The tested rule drops the leap day of years divisible by 4000, so 4000 and 8000 are common
  // years although plain Gregorian rules would make them leap.
  QTest::newRow("4000 (every 4000 years not)") << 4000 << false;
  QTest::newRow("8000") << 8000 << false;
  QTest::newRow("1600") << 1600 << true;
  QTest::newRow("2024") << 2024 << true;
  QTest::newRow("2023") << 2023 << false;
  // Years before the switch use the Julian every-fourth-year rule, which makes 1500 and 1300 leap.
  QTest::newRow("1500 (Julian)") << 1500 << true;
  QTest::newRow("1300 (Julian)") << 1300 << true;
  QTest::newRow("1582") << 1582 << false;
  // Year 0 and -4 are leap because years at and below zero keep the divisible-by-four rule.
  QTest::newRow("year 0") << 0 << true;
  QTest::newRow("-1") << -1 << false;
  QTest::newRow("-4") << -4 << true;
}

void TstJCalendar::leapYears()
{
  QFETCH(int, y);
  QFETCH(bool, leap);
  // February's length must agree with IsLeapYear for every row.
  QCOMPARE(IsLeapYear(y), leap);
  QCOMPARE(DaysInMonth(y, 2), leap ? 29 : 28);
}

void TstJCalendar::monthLengthsAndValidity_data()
{
  QTest::addColumn<int>("y");
  QTest::addColumn<int>("m");
  QTest::addColumn<int>("d");
  QTest::addColumn<int>("days");
  QTest::addColumn<bool>("valid");
  QTest::newRow("April has 30") << 2024 << 4 << 31 << 30 << false;
  QTest::newRow("December 31") << 2024 << 12 << 31 << 31 << true;
  // 1500 lies before the switch, so its February 29 exists although 1500 is not divisible by 400.
  QTest::newRow("1500-02-29 Julian leap day") << 1500 << 2 << 29 << 29 << true;
  QTest::newRow("1900-02-29") << 1900 << 2 << 29 << 28 << false;
  // A month outside 1 to 12 reports 0 days, and the date is invalid whatever the day.
  QTest::newRow("month 13") << 2024 << 13 << 1 << 0 << false;
  QTest::newRow("month 0") << 2024 << 0 << 1 << 0 << false;
  QTest::newRow("day 0") << 2024 << 1 << 0 << 31 << false;
  QTest::newRow("day 32") << 2024 << 1 << 32 << 31 << false;
}

void TstJCalendar::monthLengthsAndValidity()
{
  QFETCH(int, y);
  QFETCH(int, m);
  QFETCH(int, d);
  QFETCH(int, days);
  QFETCH(bool, valid);
  QCOMPARE(DaysInMonth(y, m), days);
  QCOMPARE(IsValidDate(y, m, d), valid);
}

void TstJCalendar::equinoxes_data()
{
  // The days published for Japan.
  QTest::addColumn<int>("y");
  QTest::addColumn<int>("spring");
  QTest::addColumn<int>("autumn");
  // Each row holds the year, the March day and the September day.
  const int table[][3] = {
      {2000, 20, 23}, {2001, 20, 23}, {2002, 21, 23}, {2003, 21, 23}, {2004, 20, 23}, {2005, 20, 23},
      {2006, 21, 23}, {2007, 21, 23}, {2008, 20, 23}, {2009, 20, 23}, {2010, 21, 23}, {2011, 21, 23},
      {2012, 20, 22}, {2013, 20, 23}, {2014, 21, 23}, {2015, 21, 23}, {2016, 20, 22}, {2017, 20, 23},
      {2018, 21, 23}, {2019, 21, 23}, {2020, 20, 22}, {2021, 20, 23}, {2022, 21, 23}, {2023, 21, 23},
      {2024, 20, 22}, {2025, 20, 23}, {2026, 20, 23}, {2027, 21, 23}, {2028, 20, 22}, {2029, 20, 23},
      {2030, 20, 23},
  };
  for (const auto& row : table) QTest::addRow("%d", row[0]) << row[0] << row[1] << row[2];
}

void TstJCalendar::equinoxes()
{
  QFETCH(int, y);
  QFETCH(int, spring);
  QFETCH(int, autumn);
  QCOMPARE(JuliusToDate(SpringEquinoxDay(y)), (JDate{y, 3, spring}));
  QCOMPARE(JuliusToDate(AutumnEquinoxDay(y)), (JDate{y, 9, autumn}));
  // The neighbouring day, after spring and before autumn, must not also count as an equinox.
  QVERIFY(IsSpringEquinox(y, 3, spring));
  QVERIFY(!IsSpringEquinox(y, 3, spring + 1));
  QVERIFY(IsAutumnEquinox(y, 9, autumn));
  QVERIFY(!IsAutumnEquinox(y, 9, autumn - 1));
}

void TstJCalendar::oldCalendar_data()
{
  QTest::addColumn<QDate>("date");
  QTest::addColumn<int>("oldMonth");
  QTest::addColumn<int>("oldDay");
  QTest::addColumn<QString>("rokuyo");
  // The table starts on 1989-12-28, and its last entry, 2010-12-06, only ends it. Outside that
  // span, month and day are 0 and the rokuyo name is empty.
  QTest::newRow("before the table") << QDate(1989, 12, 27) << 0 << 0 << QString();
  QTest::newRow("first entry: twelfth month begins") << QDate(1989, 12, 28) << 12 << 1 << QStringLiteral("赤口");
  // A leap month is reported as 100 plus the month it repeats, so the leap fifth month gives 105.
  QTest::newRow("leap fifth month of 1990 counts as the fifth") << QDate(1990, 6, 23) << 105 << 1 << QStringLiteral("大安");
  QTest::newRow("old new year 1990") << QDate(1990, 1, 27) << 1 << 1 << QStringLiteral("先勝");
  // The rokuyo name moves on by one step each day, so day 2 of the first month differs from day 1.
  QTest::newRow("its next day") << QDate(1990, 1, 28) << 1 << 2 << QStringLiteral("友引");
  QTest::newRow("old new year 1997 (a day after China's)") << QDate(1997, 2, 8) << 1 << 1 << QStringLiteral("先勝");
  QTest::newRow("old new year 2000") << QDate(2000, 2, 5) << 1 << 1 << QStringLiteral("先勝");
  QTest::newRow("leap second month of 2004") << QDate(2004, 3, 21) << 102 << 1 << QStringLiteral("友引");
  QTest::newRow("old new year 2010") << QDate(2010, 2, 14) << 1 << 1 << QStringLiteral("先勝");
  QTest::newRow("last day the table covers") << QDate(2010, 12, 5) << 10 << 30 << QStringLiteral("先負");
  QTest::newRow("the last entry itself") << QDate(2010, 12, 6) << 0 << 0 << QString();
}

void TstJCalendar::oldCalendar()
{
  QFETCH(QDate, date);
  QFETCH(int, oldMonth);
  QFETCH(int, oldDay);
  QFETCH(QString, rokuyo);
  // Both lookups take day numbers, so each QDate goes through JuliusOf first.
  const OldMonthDay od = OldMonthAndDay(JuliusOf(date));
  QCOMPARE(od.month, oldMonth);
  QCOMPARE(od.day, oldDay);
  QCOMPARE(RokuyoName(Rokuyo(JuliusOf(date))), rokuyo);
}

QTEST_GUILESS_MAIN(TstJCalendar)
#include "tst_jcalendar.moc"
