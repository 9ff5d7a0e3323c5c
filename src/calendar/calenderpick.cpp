/*
 * Turns a calendar day into the year label and the two date strings the ledger reads, in Western
 * years or in the Japanese era depending on the settings' useWareki flag. Era years come from
 * eraYear, which compares the date, as yyyymmdd, with com.jpToday.
 */
#include "calendar/calenderpick.h"

#include "calendar/calendar_messages.h"
#include "settings/com.h"

namespace {

const QString kHeisei = QStringLiteral("平成");
const QString kReiwa = QStringLiteral("令和");

struct EraYear {
  QString era;
  qint32 year;
};

EraYear eraYear(const Com& com, const JDate& d)
{
  const qint64 ymd = qint64(d.year) * 10000 + d.month * 100 + d.day;
  // Days before jpToday count as Heisei, whose year 1 is 1989: 2019-04-30 gives 31.
  if (ymd < com.jpToday) return {kHeisei, d.year - 1988};
  // From jpToday on, a setting still naming Heisei shows Reiwa. The era's year 1 is jpToday's
  // year, so with jpToday 20190501 the day 2025-01-01 gives 7.
  const QString era = com.jpNengou == kHeisei ? kReiwa : com.jpNengou;
  return {era, d.year - (com.jpToday / 10000 - 1)};
}

QString pad(qint32 v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

} // namespace

QString CalendarYearLabel(const Com& com, const JDate& d)
{
  if (com.useWareki() != u'1') return QString::number(d.year) + CalendarMsg::YearSuffix;
  const EraYear e = eraYear(com, d);
  return e.era + QString::number(e.year) + CalendarMsg::YearSuffix;
}

QString CalendarFreshYearLabel(const Com& com, const JDate& today)
{
  if (com.useWareki() != u'1') return QString::number(today.year) + CalendarMsg::YearSuffix;
  const EraYear e = eraYear(com, today);
  return e.era + pad(e.year, 2) + CalendarMsg::YearSuffix;
}

CalendarPick CalendarPickStrings(const Com& com, const JDate& d)
{
  const QString md = pad(d.month, 2) + pad(d.day, 2);
  CalendarPick p;
  // Western years keep four digits, so a year below 1000 is not read as yymmdd.
  p.Calymd = (com.useWareki() == u'1' ? pad(eraYear(com, d).year, 2) : pad(d.year, 4)) + md;
  p.CalSeireki = pad(d.year, 4) + md;
  return p;
}
