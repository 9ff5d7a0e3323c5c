#pragma once
// Painting of one month of the month calendar onto any paint device (widget, image, printer).
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QSize>
#include <array>

#include "calendar/calendarview.h"
#include "calendar/dayrules.h"

// A font with its colour, as the calendar's seven fonts carry one.
struct CalExFont {
  QFont font;
  QColor color;
};

// The seven fonts of the calendar (TCalExFonts), by index.
struct TCalExFonts {
  enum Index { Weekday, Saturday, Sunday, DayOfWeek, Holiday, SpecialDay, Rokuyo, Count };
  std::array<CalExFont, Count> items = defaults();
  // Assigning one font assigns it to all seven.
  bool Synchronize = false;

  static std::array<CalExFont, Count> defaults();
  const CalExFont& operator[](int i) const { return items[static_cast<size_t>(i)]; }
  void assign(int index, const CalExFont& f);
  // Family and pixel size for all seven, colours kept; an unknown family keeps the font's own.
  void setFamilyAndPixelSize(const QString& family, int pixelSize);
};

struct MonthLook {
  QColor Color = QColor(255, 255, 255);            // background
  QColor NeighborColor = QColor(192, 192, 192);    // OR-ed into days of other months
  QColor DayOfWeekBkColor = QColor(0, 0, 128);     // the weekday header row
  bool ShowNeighbor = false;
  bool ShowRokuyo = false;
};

// The font a day of this day type is drawn in (TCalExFonts::Index).
int DayFontIndex(int dayType);

// One month around day number `julius` (the current day, highlighted) in a `size` area.
void PaintMonth(QPainter& p, QSize size, qint32 julius, const MonthLayout& layout, const DayRuleSet& rules,
                const TCalExFonts& fonts, const MonthLook& look);
