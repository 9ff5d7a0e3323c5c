/*
 * Converts between dates and day numbers with truncating formulas, using Julian rules up to
 * 1582-10-04 and Gregorian rules from 1582-10-15. Weekday, leap year, month length and validity
 * are derived from these conversions. The equinox functions compute a day number from a sine
 * series in the year offset from 2000. The old-calendar functions read a resource table of month
 * starts once and answer by lookup, and Rokuyo builds on that lookup.
 */
#include "calendar/jcalendar.h"

#include <QFile>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "calendar/calendar_messages.h"

// Q_INIT_RESOURCE may not be used inside a namespace.
static void initCalendarResource() { Q_INIT_RESOURCE(calendar); }

namespace {

constexpr std::array<int, 13> kMonthDays{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// T(x): truncation toward zero, as every formula of the calendar counts. Day numbers fit a double
// exactly; only the equinox series need extended precision.
qint64 T(double x) { return static_cast<qint64>(x); }
qint64 T(long double x) { return static_cast<qint64>(std::trunc(x)); }

// Gives a remainder in 0..b-1 for b > 0 even when a is negative. For example, floorMod(-3, 7) = 4,
// where % alone gives -3.
qint64 floorMod(qint64 a, qint64 b)
{
  const qint64 r = a % b;
  return r < 0 ? r + b : r;
}

bool fits32(long double v)
{
  return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

long double rad(long double deg) { return deg * 3.14159265358979323846264338327950288L / 180.0L; }

qint32 clamp32(long double v)
{
  if (!(v >= std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
  if (v > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
  return static_cast<qint32>(T(v));
}

struct OldMonthEntry {
  qint32 JD;
  int OldMonth;
};

// The old-calendar table, read once from the program's resource.
const std::vector<OldMonthEntry>& oldCalendar()
{
  // Each line holds a day number and a month code. Lines without exactly two integer fields are
  // skipped. If the resource cannot be opened the table stays empty, so every lookup finds
  // nothing. The lookup below takes the entries to be in ascending day-number order.
  static const std::vector<OldMonthEntry> table = [] {
    initCalendarResource();
    std::vector<OldMonthEntry> t;
    QFile f(QStringLiteral(":/calendar/JDOLDCAL"));
    if (!f.open(QIODevice::ReadOnly)) return t;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& raw : lines) {
      const QList<QByteArray> fields = raw.trimmed().split(',');
      if (fields.size() != 2) continue;
      bool ok1 = false, ok2 = false;
      const qint32 jd = fields[0].toInt(&ok1);
      const int month = fields[1].toInt(&ok2);
      if (ok1 && ok2) t.push_back({jd, month});
    }
    return t;
  }();
  return table;
}

} // namespace

std::optional<qint32> DateToJulius(qint32 y, int m, int d, QString* error)
{
  if (y == 1582 && m == 10 && d >= 5 && d <= 14) {
    if (error) *error = CalendarMsg::NoSuchDate;
    return std::nullopt;
  }
  const bool julian = y < 1582 || (y == 1582 && (m <= 9 || (m == 10 && d <= 4)));
  // January and February count as months 13 and 14 of the year before, so the leap day falls at
  // the end of the counted year.
  const qint64 mp = m < 3 ? qint64(m) + 12 : m;
  const qint64 yp = m < 3 ? qint64(y) - 1 : y;
  // For y ≤ 0 the product can be negative, and truncation toward zero would round it up, so 0.75
  // is taken off first. For example, yp = -1 gives T(-366) = -366 rather than -365.
  const qint64 Y = y > 0 ? T(365.25 * double(yp)) : T(365.25 * double(yp) - 0.75);
  qint64 n = T(30.6001 * double(mp + 1)) + 1720995 + Y + d;
  // Traced for 2000-01-01: mp = 13, yp = 1999, Y = 730134, so n = 428 + 1720995 + 730134 + 1 =
  // 2451558. Then A = 19 adds 2 - 19 + 4 = -13, giving 2451545.
  if (!julian) {
    const qint64 A = yp / 100; // C++ division truncates toward zero, as T does
    n += 2 - A + A / 4;
  }
  if (!fits32(static_cast<long double>(n))) {
    if (error) *error = CalendarMsg::OutOfRange.arg(QString::number(y), QString::number(m), QString::number(d));
    return std::nullopt;
  }
  return static_cast<qint32>(n);
}

JDate JuliusToDate(qint32 n)
{
  qint64 a;
  // Traced for 2451545: alpha = 15, a = 2453082, e = 6715, f = 2452653 and g = 14, giving day 1,
  // month 1 and year 2000.
  if (n < kGregorianStart) {
    a = qint64(n) + 1524;
  } else {
    const qint64 alpha = T((n - 1867216.25) / 36524.25);
    a = n + alpha - alpha / 4 + 1525;
  }
  const qint64 e = T((double(a) - 122.1) / 365.25);
  const qint64 f = T(365.25 * double(e));
  const qint64 g = T(double(a - f) / 30.6001);
  JDate r;
  r.day = static_cast<int>(a - f - T(30.6001 * double(g)));
  r.month = static_cast<int>(g < 14 ? g - 1 : g - 13);
  r.year = static_cast<qint32>(r.month <= 2 ? e - 4715 : e - 4716);
  return r;
}

qint32 JuliusOf(const QDate& date) { return static_cast<qint32>(date.toJulianDay()); }

// The +1 shift makes 2451545 give (2451546 mod 7) + 1 = 7, which is Saturday. floorMod keeps
// negative day numbers in 1..7 as well.
int DayOfWeek(qint32 n) { return static_cast<int>(floorMod(qint64(n) + 1, 7)) + 1; }

bool IsLeapYear(qint32 y)
{
  // Before 1582 the Julian rule applies. Since 4712 is a multiple of 4, years 0 and -4 are leap
  // and -1 is not. From 1582 on, the Gregorian rules apply, and multiples of 4000 are also made
  // common years.
  if (y < 1582) return floorMod(qint64(y) + 4712, 4) == 0;
  bool leap = y % 4 == 0;
  if (y % 100 == 0) leap = false;
  if (y % 400 == 0) leap = true;
  if (y % 4000 == 0) leap = false;
  return leap;
}

int DaysInMonth(qint32 y, int m)
{
  if (m < 1 || m > 12) return 0;
  return kMonthDays[static_cast<size_t>(m)] + (m == 2 && IsLeapYear(y) ? 1 : 0);
}

bool IsValidDate(qint32 y, int m, int d)
{
  // The round trip catches days past the month end. For example, 2001-02-30 counts on to
  // 2001-03-02, which differs from the input.
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  const std::optional<qint32> n = DateToJulius(y, m, d);
  return n && JuliusToDate(*n) == JDate{y, m, d};
}

qint32 SpringEquinoxDay(qint32 y)
{
  const long double b = static_cast<long double>(y) - 2000;
  const long double S = std::sin(rad(321 - 30.37L * b)) + std::sin(rad(249 + 0.19L * b)) +
                        std::sin(rad(202 - 132.57L * b)) + std::sin(rad(84 - 90.37L * b));
  const double U = static_cast<double>(0.002L * S - 0.00004871850323926L * b + 0.001L * std::sin(rad(132 - 134.81L * b)) +
                                       0.005L * std::sin(rad(239 - 19.34L * b)));
  const double V = static_cast<double>(0.0000001L * b * b - U);
  // The sum is truncated, not rounded, to a day number. clamp32 bounds any value outside 32 bits,
  // and a NaN gives the minimum.
  return clamp32(365.24229L * b + 2451624.683L + V);
}

qint32 AutumnEquinoxDay(qint32 y)
{
  const long double b = static_cast<long double>(y) - 2000;
  const long double S = std::sin(rad(485 - 30.37L * b)) + std::sin(rad(249 + 0.19L * b)) +
                        std::sin(rad(268.2L - 132.57L * b)) + std::sin(rad(309.2L - 90.37L * b));
  const double U = static_cast<double>(0.002L * S + 0.00004871850323926L * b + 0.001L * std::sin(rad(244.6L - 134.81L * b)) +
                                       0.005L * std::sin(rad(248.6L - 19.34L * b)));
  const double V = static_cast<double>(0.0000001L * b * b - U);
  return clamp32(365.24206L * b + 2451811.096L + V);
}

bool IsSpringEquinox(qint32 y, int m, int d)
{
  const JDate e = JuliusToDate(SpringEquinoxDay(y));
  return e.month == m && e.day == d;
}

bool IsAutumnEquinox(qint32 y, int m, int d)
{
  const JDate e = JuliusToDate(AutumnEquinoxDay(y));
  return e.month == m && e.day == d;
}

OldMonthDay OldMonthAndDay(qint32 n)
{
  const std::vector<OldMonthEntry>& t = oldCalendar();
  // The last entry only closes the table. A number equal to its day number passes this test, but
  // finds no later entry in the loop and gets the zero result.
  if (t.empty() || n < t.front().JD || n > t.back().JD) return {};
  for (size_t i = 1; i < t.size(); ++i) {
    // The first entry that starts after n marks the entry before it as n's month. That month's
    // start is day 1, so start + 4 is day 5.
    if (t[i].JD > n) return {t[i - 1].OldMonth, static_cast<int>(n - t[i - 1].JD + 1)};
  }
  return {};
}

int Rokuyo(qint32 n)
{
  const OldMonthDay od = OldMonthAndDay(n);
  if (od.month == 0) return 0;
  // A leap month's code 100 + n counts as month n. Month 1 day 1 gives (1 + 1 - 2) % 6 + 1 = 1,
  // which is 先勝, and each later day of the month steps on by one, wrapping after 6.
  const int month = od.month > 100 ? od.month - 100 : od.month;
  return (month + od.day - 2) % 6 + 1;
}

QString RokuyoName(int rokuyo)
{
  static const std::array<QString, 7> names{QString(), QStringLiteral("先勝"), QStringLiteral("友引"),
                                            QStringLiteral("先負"), QStringLiteral("仏滅"), QStringLiteral("大安"),
                                            QStringLiteral("赤口")};
  return rokuyo >= 1 && rokuyo <= 6 ? names[static_cast<size_t>(rokuyo)] : QString();
}
