/*
 * Holds the selected day together with the rule, font and look settings of a month calendar
 * widget. Every setter stores its value and repaints. TMonthlyCalendar paints through PaintMonth
 * and maps clicks and keys to days. Changes made through move emit dayChange only when the day
 * number actually changes, while a successful click emits dayClicked.
 */
#include "calendar/qt/monthlycalendar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TCustomCalendarEx::TCustomCalendarEx(QWidget* parent) : QWidget(parent)
{
  look_.Color = palette().color(QPalette::Base);
  setFocusPolicy(Qt::StrongFocus);
}

// A step that reports failure makes move return false with no signal. A step that succeeds without
// changing the day returns true, also with no signal.
bool TCustomCalendarEx::move(const std::function<bool()>& step)
{
  const qint32 before = day_.JuliusDay();
  if (!step()) return false;
  if (day_.JuliusDay() != before) {
    const JDate d = day_.date();
    update();
    Q_EMIT dayChange(d.year, d.month, d.day);
  }
  return true;
}

void TCustomCalendarEx::setColor(const QColor& c)
{
  look_.Color = c;
  update();
}

void TCustomCalendarEx::setAutoEquinox(bool on)
{
  rules_.autoEquinox = on;
  update();
}

void TCustomCalendarEx::setAutoFurikae(bool on)
{
  rules_.autoFurikae = on;
  update();
}

void TCustomCalendarEx::setHolidayList(const QStringList& texts)
{
  holidayList_ = texts;
  // Both list setters share ruleError_, so it holds only the error of the latest build.
  ruleError_.clear();
  rules_.holidays = BuildDayRules(texts, &ruleError_);
  update();
}

void TCustomCalendarEx::setSpecialDayList(const QStringList& texts)
{
  specialDayList_ = texts;
  ruleError_.clear();
  rules_.specials = BuildDayRules(texts, &ruleError_);
  update();
}

void TCustomCalendarEx::setFont(int index, const CalExFont& f)
{
  fonts_.assign(index, f);
  update();
}

void TCustomCalendarEx::setFontsFamilyAndPixelSize(const QString& family, int pixelSize)
{
  fonts_.setFamilyAndPixelSize(family, pixelSize);
  update();
}

TMonthlyCalendar::TMonthlyCalendar(QWidget* parent) : TCustomCalendarEx(parent) {}

void TMonthlyCalendar::setFirstDayOfWeek(int d)
{
  // Brings any int into 0..6. For example, -1 gives ((-1 % 7) + 7) % 7 = 6.
  layout_.FirstDayOfWeek = ((d % 7) + 7) % 7;
  update();
}

void TMonthlyCalendar::setNeighborColor(const QColor& c)
{
  look_.NeighborColor = c;
  update();
}

void TMonthlyCalendar::setDayOfWeekBkColor(const QColor& c)
{
  look_.DayOfWeekBkColor = c;
  update();
}

void TMonthlyCalendar::setShowNeighbor(bool on)
{
  look_.ShowNeighbor = on;
  update();
}

void TMonthlyCalendar::setShowRokuyo(bool on)
{
  look_.ShowRokuyo = on;
  update();
}

void TMonthlyCalendar::paintTo(QPainter& p, QSize size) const
{
  PaintMonth(p, size, day_.JuliusDay(), layout_, rules_, fonts_, look_);
}

QPoint TMonthlyCalendar::dayCenter(qint32 n) const
{
  const qint32 julius = day_.JuliusDay();
  const int rows = layout_.rowCount(julius);
  const qint32 k = n - layout_.firstDisplayed(julius);
  // k counts cells from the first day row, and anything outside the day rows gives (-1, -1). For
  // example, k = 9 lands in row 2, counting the header as row 0, and column 2.
  if (k < 0 || k >= qint32(rows - 1) * 7) return {-1, -1};
  return MonthLayout::cellRect(int(k / 7) + 1, int(k % 7), rows, width(), height()).center();
}

void TMonthlyCalendar::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paintTo(p, size());
}

void TMonthlyCalendar::mousePressEvent(QMouseEvent* e)
{
  if (e->button() != Qt::LeftButton) return;
  const qint32 julius = day_.JuliusDay();
  const int rows = layout_.rowCount(julius);
  const QPoint cell = MonthLayout::cellAt(e->position().toPoint().x(), e->position().toPoint().y(), rows, width(), height());
  if (cell.y() < 1) return; // outside, or the weekday header
  const qint32 n = layout_.dayAt(julius, cell.y(), cell.x());
  const JDate d = JuliusToDate(n), current = day_.date();
  // Days of the neighbouring months are ignored unless NeighborJump is set.
  if (!NeighborJump && (d.month != current.month || d.year != current.year)) return;
  // dayClicked is emitted even when the clicked day is already the current one, as long as
  // setJuliusDay succeeds.
  if (!setJuliusDay(n)) return;
  Q_EMIT dayClicked(d.year, d.month, d.day);
}

void TMonthlyCalendar::keyPressEvent(QKeyEvent* e)
{
  switch (e->key()) {
  case Qt::Key_Right: nextDay(); break;
  case Qt::Key_Left: prevDay(); break;
  case Qt::Key_Up: prevWeek(); break;
  case Qt::Key_Down: nextWeek(); break;
  case Qt::Key_PageUp: prevMonth(); break;
  case Qt::Key_PageDown: nextMonth(); break;
  // Other keys go to QWidget, which lets unhandled ones propagate.
  default: QWidget::keyPressEvent(e); return;
  }
}
