/*
 * Implements the calendar's current day and its month table, both worked on day numbers from
 * DateToJulius. Every CalendarDay setter ends in jumpTo or setJuliusDay, which refuse a day
 * outside 1-01-01..9999-12-31. Month moves go through monthDay, so a day past the target month's
 * end is clamped instead of refused. MonthLayout takes the first shown day from the month's 1st
 * and FirstDayOfWeek, and derives the row count and each cell's day from it.
 */
#include "calendar/calendarview.h"

#include <algorithm>

namespace {

// Bounds of every day the calendar may hold; setJuliusDay rejects anything outside them.
const qint32 kFirstDay = *DateToJulius(1, 1, 1);
const qint32 kLastDay = *DateToJulius(9999, 12, 31);

} // namespace

std::optional<qint32> CalendarDay::monthDay(qint32 y, int m, int d)
{
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return std::nullopt;
  d = std::min(d, DaysInMonth(y, m));
  // October 5..14 of 1582 do not exist, so a day in the gap becomes the 15th: moving one month on
  // from 1582-09-10 lands on 10-15.
  if (y == 1582 && m == 10 && d >= 5 && d <= 14) d = 15;
  return DateToJulius(y, m, d);
}

bool CalendarDay::setJuliusDay(qint32 n)
{
  if (n < kFirstDay || n > kLastDay) return false;
  JuliusDay_ = n;
  return true;
}

bool CalendarDay::setYear(qint32 y)
{
  const JDate d = date();
  return jumpTo(y, d.month, d.day);
}

bool CalendarDay::setMonth(int m)
{
  const JDate d = date();
  return jumpTo(d.year, m, d.day);
}

bool CalendarDay::setDay(int day)
{
  const JDate d = date();
  return jumpTo(d.year, d.month, day);
}

bool CalendarDay::jumpTo(qint32 y, int m, int d)
{
  if (y < 1 || y > 9999 || !IsValidDate(y, m, d)) return false;
  return setJuliusDay(*DateToJulius(y, m, d));
}

void CalendarDay::jumpToday(const QDate& today) { setJuliusDay(JuliusOf(today)); }

bool CalendarDay::addMonths(int months)
{
  const JDate d = date();
  // Months counted from year 0: 2024-11 plus 3 gives 2024*12 + 10 + 3 = 24301, that is year 2025,
  // month 2. From 0001-01, minus one month gives year 0, which monthDay refuses.
  const qint64 index = qint64(d.year) * 12 + (d.month - 1) + months;
  const std::optional<qint32> n = monthDay(static_cast<qint32>(index / 12), static_cast<int>(index % 12) + 1, d.day);
  return n && setJuliusDay(*n);
}

qint32 MonthLayout::firstDisplayed(qint32 julius) const
{
  const JDate d = JuliusToDate(julius);
  const qint32 f = DateToJulius(d.year, d.month, 1).value_or(julius);
  const int w = DayOfWeek(f);
  // Steps back to the week's first day: with FirstDayOfWeek 0 and the 1st on a Wednesday
  // (DayOfWeek 4, Sunday being 1), (4 - 0 + 6) % 7 = 3 days back.
  qint32 first = f - ((w - FirstDayOfWeek + 6) % 7);
  // Without FirstRowFirstDay, a month whose 1st opens a week gets a whole row of the previous
  // month before it.
  if (!FirstRowFirstDay && first == f) first -= 7;
  return first;
}

int MonthLayout::rowCount(qint32 julius) const
{
  if (!AutoResize) return 7;
  const JDate d = JuliusToDate(julius);
  const qint32 first = firstDisplayed(julius);
  // Day 31, clamped by monthDay, is the month's last day.
  const qint32 l = CalendarDay::monthDay(d.year, d.month, 31).value_or(julius);
  const int b = (l - first) / 7;
  if (LastRowLastDay) return b + 2;
  // The +2 counts the header row and the row holding the last day. When the last day ends a row,
  // one more row of the next month follows unless LastRowLastDay.
  return b + 2 + ((l - first + 1) % 7 == 0 ? 1 : 0);
}

QRect MonthLayout::cellRect(int r, int c, int rows, int width, int height)
{
  // Edges come from integer division, so leftover pixels are spread among cells and the cells
  // together span the full width and height.
  const int left = width * c / 7, top = height * r / rows;
  const int right = width * (c + 1) / 7, bottom = height * (r + 1) / rows;
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QPoint MonthLayout::cellAt(int x, int y, int rows, int width, int height)
{
  // Uses whole cell sizes, so the few pixels past 7 * cw on the right give column 7 and count as
  // outside.
  const int cw = width / 7, rh = rows > 0 ? height / rows : 0;
  if (x < 0 || y < 0 || cw <= 0 || rh <= 0) return {-1, -1};
  const int c = x / cw, r = y / rh;
  if (c > 6 || r >= rows) return {-1, -1};
  return {c, r};
}
