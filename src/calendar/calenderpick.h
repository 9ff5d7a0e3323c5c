#pragma once
// The calendar dialog's rules for the ledger: the year label, the two date strings a pick leaves
// for the ledger's date entry, and the day the dialog opens on.
#include <QDate>
#include <QString>

#include "calendar/jcalendar.h"

struct Com;

// "2024年" (Western years), or the era and its year: "平成31年", "令和1年".
QString CalendarYearLabel(const Com& com, const JDate& d);

struct CalendarPick {
  QString Calymd;     // era year (two digits) or Western year (four), then month and day
  QString CalSeireki; // yyyymmdd
};
CalendarPick CalendarPickStrings(const Com& com, const JDate& d);

// The row's Western-year sign when it is a date of years 1..9999, else today.
QDate CalendarStartDate(const QString& sign, const QDate& today);
