#pragma once
// The national holidays as day rules, as the law has them today and had them in each year since
// it came into force (1948-07-20). The equinox days, substitute holidays and the days between two
// holidays are not listed: the day rules make them (DayRuleSet).
#include <QList>
#include <QStringList>

#include "calendar/dayrules.h"
#include "calendar/jcalendar.h"

const QStringList& HolidayLawList();
// HolidayLawList built, with the equinox and substitute rules on.
const DayRuleSet& HolidayLawRules();

struct Holiday {
  JDate date;
  QString name; // the day text
};
// Every day of year y with the holiday or substitute flag, in date order.
QList<Holiday> HolidaysOfYear(qint32 y, const DayRuleSet& rules);
