#pragma once
// Day rules: holiday and special-day lists written as short comma-separated texts, their matching,
// and the day type and day text of a date. On top of the listed days the law's own days are made:
// the equinox days, the substitute holiday (振替休日) and the day between two holidays (国民の休日).
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <limits>

inline constexpr qint32 kYearUnset = std::numeric_limits<qint32>::min();

struct TBinaryDayListItem {
  qint32 Year1 = kYearUnset;
  qint32 Year2 = kYearUnset;
  int Month = 0; // 0: not set
  int Day = 0;
  int DayOfWeek = 0;      // 1 = Sunday … 7 = Saturday
  int DayOfWeekOrder = 0; // the n-th such weekday of the month
  QString Text;
};
using DayRules = QList<TBinaryDayListItem>;

// Texts of 3 fields (month, day, name), 4 (month, ordinal, weekday, name), 5 (year, year mode,
// month, day, name), 6 (year, year mode, month, ordinal, weekday, name) or 7 (first year, last year,
// month, day, weekday, ordinal, name; empty fields unset). Other counts are ignored. A numeric field
// that is no whole number stops the building: the rules before it stay and `error` says which.
DayRules BuildDayRules(const QStringList& texts, QString* error = nullptr);
bool RuleMatches(const TBinaryDayListItem& rule, qint32 y, int m, int d);

enum DayTypeFlag {
  dtSunday = 1,
  dtSaturday = 2,
  dtHoliday = 4,
  dtFurikae = 8, // substitute holiday
  dtSpecial = 0x10,
};

struct DayRuleSet {
  DayRules holidays;
  DayRules specials;
  // The equinox days are holidays (spring from 1949, autumn from 1948, as the law has them).
  bool autoEquinox = true;
  // The law's days made from the holidays: a Sunday holiday moves to the next day (from
  // 1973-04-12; before 2007 only to the Monday, since then to the next day that is no holiday),
  // and a day between two holidays is a holiday (from 1985-12-27; before 2007 not on a Sunday).
  bool autoFurikae = true;
};

// Flags of DayTypeFlag; 0 for a date that does not exist.
int DayType(qint32 y, int m, int d, const DayRuleSet& rules);
// The names of the day: special days, holidays, equinox, 国民の休日, 振替休日, as comma text.
QString DayText(qint32 y, int m, int d, const DayRuleSet& rules);
