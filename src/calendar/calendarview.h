#pragma once
// What the month calendar shows, without a window: the current day with its moves, the day rules,
// and the month's table (first displayed day, rows, which day a cell holds).
#include <QDate>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include "calendar/dayrules.h"
#include "calendar/jcalendar.h"

// The current day and its moves (the calendar base). Every move keeps the day inside years
// 1..9999 and on a date that exists; a move that would leave them is not made (false).
class CalendarDay {
public:
  explicit CalendarDay(const QDate& today = QDate::currentDate()) : JuliusDay_(JuliusOf(today)) {}

  qint32 JuliusDay() const { return JuliusDay_; }
  JDate date() const { return JuliusToDate(JuliusDay_); }
  bool setJuliusDay(qint32 n);
  bool setYear(qint32 y);
  bool setMonth(int m);
  bool setDay(int d);
  bool jumpTo(qint32 y, int m, int d);
  void jumpToday(const QDate& today);
  bool nextDay() { return setJuliusDay(JuliusDay_ + 1); }
  bool prevDay() { return setJuliusDay(JuliusDay_ - 1); }
  bool nextWeek() { return setJuliusDay(JuliusDay_ + 7); }
  bool prevWeek() { return setJuliusDay(JuliusDay_ - 7); }
  // The day of month is kept, clamped to the target month's length.
  bool nextMonth() { return addMonths(1); }
  bool prevMonth() { return addMonths(-1); }
  bool nextYear() { return addMonths(12); }
  bool prevYear() { return addMonths(-12); }
  int rokuyo() const { return Rokuyo(JuliusDay_); }

  // The day that exists nearest to y-m-d in that month: the day clamped to the month's length,
  // the reform's gap of October 1582 to its 15th. Nothing outside years 1..9999.
  static std::optional<qint32> monthDay(qint32 y, int m, int d);

private:
  bool addMonths(int months);
  qint32 JuliusDay_;
};

// The table of one month (TMonthlyCalendar's arrangement).
struct MonthLayout {
  int FirstDayOfWeek = 0; // 0 Sunday … 6 Saturday
  bool AutoResize = true;
  bool FirstRowFirstDay = false;
  bool LastRowLastDay = false;

  // The day shown in the first column of the first day row.
  qint32 firstDisplayed(qint32 julius) const;
  // Rows including the weekday header row.
  int rowCount(qint32 julius) const;
  // The day in day row r (1..) and column c.
  qint32 dayAt(qint32 julius, int r, int c) const { return firstDisplayed(julius) + r * 7 + c - 7; }
  static QRect cellRect(int r, int c, int rows, int width, int height);
  // Column and row under a point (x: column, y: row), -1 outside the table.
  static QPoint cellAt(int x, int y, int rows, int width, int height);
};
