#pragma once
// TCustomCalendarEx, the calendar base: the current day with its moves, the holiday and
// special-day lists and the seven fonts; TMonthlyCalendar shows one month of it as a table of
// seven columns (painted by PaintMonth) and takes the mouse and the cursor keys.
#include <QStringList>
#include <functional>
#include <QWidget>

#include "calendar/calendarview.h"
#include "calendar/dayrules.h"
#include "calendar/paint/monthpaint.h"

class TCustomCalendarEx : public QWidget {
  Q_OBJECT
public:
  explicit TCustomCalendarEx(QWidget* parent = nullptr);

  qint32 JuliusDay() const { return day_.JuliusDay(); }
  JDate date() const { return day_.date(); }
  bool setJuliusDay(qint32 n) { return move([&] { return day_.setJuliusDay(n); }); }
  bool setYear(qint32 y) { return move([&] { return day_.setYear(y); }); }
  bool setMonth(int m) { return move([&] { return day_.setMonth(m); }); }
  bool setDay(int d) { return move([&] { return day_.setDay(d); }); }
  bool jumpTo(qint32 y, int m, int d) { return move([&] { return day_.jumpTo(y, m, d); }); }
  void jumpToday(const QDate& today) { move([&] { day_.jumpToday(today); return true; }); }
  bool nextDay() { return move([&] { return day_.nextDay(); }); }
  bool prevDay() { return move([&] { return day_.prevDay(); }); }
  bool nextWeek() { return move([&] { return day_.nextWeek(); }); }
  bool prevWeek() { return move([&] { return day_.prevWeek(); }); }
  bool nextMonth() { return move([&] { return day_.nextMonth(); }); }
  bool prevMonth() { return move([&] { return day_.prevMonth(); }); }
  bool nextYear() { return move([&] { return day_.nextYear(); }); }
  bool prevYear() { return move([&] { return day_.prevYear(); }); }
  int rokuyo() const { return day_.rokuyo(); }

  QColor Color() const { return look_.Color; }
  void setColor(const QColor& c);
  bool AutoEquinox() const { return rules_.autoEquinox; }
  void setAutoEquinox(bool on);
  bool AutoFurikae() const { return rules_.autoFurikae; }
  void setAutoFurikae(bool on);
  // Rule texts; setting one rebuilds its rules. A text whose numbers are no integers ends the
  // list there; the message is kept in ruleError().
  const QStringList& HolidayList() const { return holidayList_; }
  void setHolidayList(const QStringList& texts);
  const QStringList& SpecialDayList() const { return specialDayList_; }
  void setSpecialDayList(const QStringList& texts);
  const QString& ruleError() const { return ruleError_; }
  const DayRuleSet& rules() const { return rules_; }

  const TCalExFonts& Fonts() const { return fonts_; }
  void setFont(int index, const CalExFont& f);
  void setSynchronize(bool on) { fonts_.Synchronize = on; }
  void setFontsFamilyAndPixelSize(const QString& family, int pixelSize);

Q_SIGNALS:
  void dayChange(int year, int month, int day); // OnDayChange

protected:
  bool move(const std::function<bool()>& step);
  CalendarDay day_;
  DayRuleSet rules_;
  TCalExFonts fonts_;
  MonthLook look_;

private:
  QStringList holidayList_;
  QStringList specialDayList_;
  QString ruleError_;
};

class TMonthlyCalendar : public TCustomCalendarEx {
  Q_OBJECT
public:
  explicit TMonthlyCalendar(QWidget* parent = nullptr);

  MonthLayout& layout() { return layout_; }
  void setFirstDayOfWeek(int d);
  void setNeighborColor(const QColor& c);
  void setDayOfWeekBkColor(const QColor& c);
  void setShowNeighbor(bool on);
  void setShowRokuyo(bool on);
  bool NeighborJump = false;
  const MonthLook& look() const { return look_; }

  // Paints the month as the widget shows it, onto any device of this size.
  void paintTo(QPainter& p, QSize size) const;
  // The centre of the cell that shows day number n; (-1, -1) when the month does not show it.
  QPoint dayCenter(qint32 n) const;

Q_SIGNALS:
  // A day was clicked and is now the current day.
  void dayClicked(int year, int month, int day);

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  MonthLayout layout_;
};
