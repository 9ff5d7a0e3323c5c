/*
 * Opens the calendar for a ledger date cell and, when a day is picked, stores its strings in the
 * ledger and passes the row to the date entry.
 */
#include "app/calendarpick.h"

#include "app/app.h"
#include "calendar/calendardialogs.h"
#include "calendar/calenderpick.h"
#include "common/host.h"
#include "ledger/dates.h"
#include "ledger/dates_messages.h"
#include "ledger/ledger.h"
#include "ledger/screen.h"

bool CalendarPickClick(Ledger& lg, App& app, int row, CalendarDialogs& calendar)
{
  if (row < 1 || row >= lg.sheet.rowCount() || IsFixedLedgerRow(lg, row)) return false;
  const CalendarAnswer a = calendar.showCalendar(app.start.calenderStart ? app.host.today() : QDate());
  // calenderStart is cleared on every opening, even a cancelled one, so only the very first
  // opening starts on today; the shown month is stored below even when nothing is picked.
  app.start.calenderStart = false;
  lg.calendarDate = a.shown;
  if (!a.picked) return false;
  const CalendarPick p = CalendarPickStrings(app.com, *a.picked);
  lg.Calymd = p.Calymd;
  lg.CalSeireki = p.CalSeireki;
  // The era of the picked day decides how its era year is read.
  if (app.com.useWareki() == u'1')
    lg.gengouBox = p.CalSeireki.toLongLong() < app.com.jpToday ? EraName::Heisei : EraName::Reiwa;
  CalendarPicked(lg, app, row);
  lg.SaveOn = true;
  return true;
}
