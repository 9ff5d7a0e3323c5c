/*
 * Picks a font and colour for each day from its day type and draws a month grid. The grid is a
 * weekday header row followed by day rows whose day numbers follow from the layout's first
 * displayed day. TCalExFonts holds the seven fonts in the order of its Index enum, and
 * DayFontIndex chooses which one PaintMonth uses for each day.
 */
#include "calendar/paint/monthpaint.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace {

const std::array<QString, 7> kWeekdayNames{QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
                                           QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"),
                                           QStringLiteral("土")};

// Channels are OR-ed bitwise and alpha is dropped. For example, red (255, 0, 0) with the default
// neighbour gray (192, 192, 192) gives (255, 192, 192).
QColor orColor(const QColor& a, const QColor& b) { return QColor::fromRgb((a.rgb() | b.rgb()) & 0xFFFFFF); }

} // namespace

std::array<CalExFont, TCalExFonts::Count> TCalExFonts::defaults()
{
  QFont rokuyo;
  rokuyo.setPointSize(10);
  // The entries must follow the order of TCalExFonts::Index.
  return {CalExFont{QFont(), QColor(0, 0, 0)},       CalExFont{QFont(), QColor(0, 0, 255)},
          CalExFont{QFont(), QColor(255, 0, 0)},     CalExFont{QFont(), QColor(255, 255, 255)},
          CalExFont{QFont(), QColor(255, 0, 0)},     CalExFont{QFont(), QColor(0, 128, 0)},
          CalExFont{rokuyo, QColor(0, 0, 0)}};
}

void TCalExFonts::assign(int index, const CalExFont& f)
{
  if (index < 0 || index >= Count) return;
  // With Synchronize set, any valid index copies the font into all seven slots.
  if (Synchronize) items.fill(f);
  else items[static_cast<size_t>(index)] = f;
}

void TCalExFonts::setFamilyAndPixelSize(const QString& family, int pixelSize)
{
  // An empty or uninstalled family leaves each font's own family. A pixel size of 0 or less leaves
  // each font's size.
  const bool known = !family.isEmpty() && QFontDatabase::families().contains(family);
  for (CalExFont& f : items) {
    if (known) f.font.setFamily(family);
    if (pixelSize > 0) f.font.setPixelSize(pixelSize);
  }
}

int DayFontIndex(int dayType)
{
  int font = TCalExFonts::Weekday;
  // Later tests win: a special day beats a holiday or substitute, which beats Saturday and Sunday.
  // For example, a Sunday holiday (dtSunday | dtHoliday = 5) takes the Holiday font.
  if (dayType & dtSaturday) font = TCalExFonts::Saturday;
  else if (dayType & dtSunday) font = TCalExFonts::Sunday;
  if (dayType & (dtHoliday | dtFurikae)) font = TCalExFonts::Holiday;
  if (dayType & dtSpecial) font = TCalExFonts::SpecialDay;
  return font;
}

void PaintMonth(QPainter& p, QSize size, qint32 julius, const MonthLayout& layout, const DayRuleSet& rules,
                const TCalExFonts& fonts, const MonthLook& look)
{
  const int w = size.width(), h = size.height();
  p.fillRect(QRect(0, 0, w, h), look.Color);
  const int rows = layout.rowCount(julius);
  const JDate current = JuliusToDate(julius);
  const qint32 first = layout.firstDisplayed(julius);
  const CalExFont& rokuyoFont = fonts[TCalExFonts::Rokuyo];
  const int rokuyoHeight = look.ShowRokuyo ? QFontMetrics(rokuyoFont.font).height() : 0;

  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 7; ++c) {
      const QRect cell = MonthLayout::cellRect(r, c, rows, w, h);
      if (r == 0) {
        p.fillRect(cell, look.DayOfWeekBkColor);
        const CalExFont& f = fonts[TCalExFonts::DayOfWeek];
        p.setFont(f.font);
        p.setPen(f.color);
        p.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine,
                   kWeekdayNames[static_cast<size_t>((layout.FirstDayOfWeek + c) % 7)]);
        continue;
      }
      // Row 0 is the header, so day row r starts at first + (r - 1) * 7.
      const qint32 n = first + r * 7 + c - 7;
      const JDate d = JuliusToDate(n);
      const bool neighbor = d.month != current.month || d.year != current.year;
      if (neighbor && !look.ShowNeighbor) continue;
      const CalExFont& f = fonts[DayFontIndex(DayType(d.year, d.month, d.day, rules))];
      QColor color = neighbor ? orColor(f.color, look.NeighborColor) : f.color;
      // The current day is drawn inverted: its cell is filled in the day's colour and its number
      // is drawn in the background colour.
      if (n == julius) {
        p.fillRect(cell, color);
        color = look.Color;
      }
      const int rokuyo = look.ShowRokuyo ? Rokuyo(n) : 0;
      p.setFont(f.font);
      p.setPen(color);
      const QString text = QString::number(d.day);
      if (rokuyo != 0) {
        // The number is centred in the cell minus the rokuyo height, and the rokuyo name fills the
        // band below it. On the current day the pen stays the background colour, so the name still
        // shows on the fill.
        const QRect dayBand = cell.adjusted(0, 0, 0, -rokuyoHeight);
        p.drawText(dayBand, Qt::AlignCenter | Qt::TextSingleLine, text);
        p.setFont(rokuyoFont.font);
        if (n != julius) p.setPen(rokuyoFont.color);
        p.drawText(QRect(cell.left(), dayBand.bottom() + 1, cell.width(), rokuyoHeight),
                   Qt::AlignCenter | Qt::TextSingleLine, RokuyoName(rokuyo));
      } else {
        p.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
      }
    }
  }
}
