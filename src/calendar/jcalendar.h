#pragma once
// Calendar arithmetic on day numbers (chronological Julian day numbers, 2000-01-01 = 2451545):
// dates across the Julian/Gregorian switch of 1582, weekdays, leap years, month lengths, the
// equinox days, the old lunisolar month of a day and its rokuyo.
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

struct JDate {
  qint32 year = 0; // astronomical: year 0 exists
  int month = 0;
  int day = 0;
  friend bool operator==(const JDate&, const JDate&) = default;
};

// The first day of the Gregorian calendar (1582-10-15).
inline constexpr qint32 kGregorianStart = 2299161;

// Date to day number. Fails for 1582-10-05 … 1582-10-14 (CalendarMsg::NoSuchDate) and for a date
// whose number does not fit 32 bits; `error` then takes the message. Months and days out of their
// range are counted on as the formula does (month 13 is next January); IsValidDate tells.
std::optional<qint32> DateToJulius(qint32 y, int m, int d, QString* error = nullptr);
JDate JuliusToDate(qint32 n);
// Day number of a date of the system (proleptic Gregorian, as QDate counts).
qint32 JuliusOf(const QDate& date);

// 1 = Sunday … 7 = Saturday.
int DayOfWeek(qint32 n);
bool IsLeapYear(qint32 y);
int DaysInMonth(qint32 y, int m); // 28..31; 0 for a month outside 1..12
// The date converts to a day number and back to itself.
bool IsValidDate(qint32 y, int m, int d);

// Day numbers of the spring and autumn equinox of year y (Japan time).
qint32 SpringEquinoxDay(qint32 y);
qint32 AutumnEquinoxDay(qint32 y);
bool IsSpringEquinox(qint32 y, int m, int d);
bool IsAutumnEquinox(qint32 y, int m, int d);

// Old-calendar month (1..12, 100 + n for the leap month after n) and day of day number n; both 0
// outside the table (1989-12-28 up to, not including, 2010-12-06).
struct OldMonthDay {
  int month = 0;
  int day = 0;
};
OldMonthDay OldMonthAndDay(qint32 n);
// 0 (none) or 1..6: 先勝, 友引, 先負, 仏滅, 大安, 赤口.
int Rokuyo(qint32 n);
QString RokuyoName(int rokuyo); // empty for 0
