#pragma once
// The calendar dialog (TCalenderDlg) as a date cell asks the platform for it: a port the ledger
// screen hands to the pick (a window of its own that it keeps for the run) and every Host provides.
#include <QDate>
#include <optional>

#include "calendar/jcalendar.h"

// How the calendar was left: the day it showed last, and the day clicked when one was.
struct CalendarAnswer {
  QDate shown;
  std::optional<JDate> picked;
};

class CalendarDialogs {
public:
  virtual ~CalendarDialogs() = default;
  // Shows the calendar modally: afresh on `freshStart` when it is valid (today, at its first
  // opening), otherwise on the month it was left on.
  virtual CalendarAnswer showCalendar(const QDate& freshStart) = 0;
};
