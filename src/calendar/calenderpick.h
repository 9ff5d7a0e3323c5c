#pragma once
// The calendar dialog's rules for the ledger: the year label, the two date strings a pick leaves
// for the ledger's date entry.
#include <QDate>
#include <QString>

#include "calendar/jcalendar.h"

struct Com;

// "2024年" (Western years), or the era and its year: "平成31年", "令和1年". The label after a move.
QString CalendarYearLabel(const Com& com, const JDate& d);
// The label when the dialog starts afresh on today: "2025年", or the era with its year in two
// digits, "令和07年".
QString CalendarFreshYearLabel(const Com& com, const JDate& today);

struct CalendarPick {
  QString Calymd;     // era year (two digits) or Western year (four), then month and day
  QString CalSeireki; // yyyymmdd
};
CalendarPick CalendarPickStrings(const Com& com, const JDate& d);

