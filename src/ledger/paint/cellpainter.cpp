#include "ledger/paint/cellpainter.h"

#include <QFontMetrics>

#include "grid/columnformat.h"
#include "ledger/screen.h"

namespace {

constexpr int kFindIndent = 2; // where the grid starts a cell's text

// A number placed as the grid places it, ending inside the cell's right edge; whole, or the
// overflow mark when the cell is too narrow for it.
void drawNumber(QPainter& p, const QRect& rect, Qt::Alignment vertical, const QString& number)
{
  const QFontMetrics fm = p.fontMetrics();
  const int room = NumberRoom(rect.width(), kGridNumberRightIndent);
  const QString shown = NumberOrOverflowMark(number, fm.horizontalAdvance(number), room);
  const QRect box(rect.left(), rect.top(), rect.width() - kGridNumberRightIndent, rect.height());
  p.drawText(box, Qt::AlignRight | vertical | Qt::TextSingleLine | Qt::TextDontClip, shown);
}

// The alternate-row tint of the settings (a BGR value).
QColor RowTintColor(const Com& com)
{
  return QColor(com.sRowColor & 0xFF, (com.sRowColor >> 8) & 0xFF, (com.sRowColor >> 16) & 0xFF);
}

} // namespace

void PaintLedgerCell(QPainter& p, const Ledger& lg, const Com& com, int col, int row, const QRect& rect,
                     bool selectedOrCurrent, const QColor& text)
{
  if (row < 1 || row >= lg.sheet.rowCount()) return;
  if (AlternateRowTinted(lg, com, col, row, selectedOrCurrent)) {
    p.fillRect(rect.adjusted(1, 1, -1, -1), RowTintColor(com));
    const bool numeric = lg.fmt.col(col).numeric;
    const QString shown = numeric ? lg.fmt.ShowNumGrid(col, lg.cell(col, row), lg.fmt.col(col).comma, nullptr)
                                  : lg.cell(col, row);
    p.setPen(text);
    if (numeric) drawNumber(p, rect.adjusted(0, 2, 0, 0), Qt::AlignTop, shown);
    else p.drawText(rect.adjusted(2, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop, shown);
  }
  if (col == lg.shCol && row == lg.shRow && !lg.shSelectStr.isEmpty()) {
    // The find that search and replace asks about: its text on cyan over its place in the cell,
    // after the width of the text before it (a full-width character is as wide as two of "B" in
    // the usual Japanese fonts, so a count of characters would place it short).
    // A number stands at the cell's right edge, as the grid draws it; one the cell is too narrow
    // for shows as the overflow mark, and nothing of it is highlighted.
    const QString& cellText = lg.cell(col, row);
    const qsizetype at = cellText.indexOf(lg.shSelectStr);
    const QFontMetrics fm = p.fontMetrics();
    const bool numeric = lg.fmt.col(col).numeric;
    const int textWidth = numeric ? fm.horizontalAdvance(cellText) : 0;
    const bool whole =
        !numeric || NumberOrOverflowMark(cellText, textWidth, NumberRoom(rect.width(), kGridNumberRightIndent)) == cellText;
    if (at >= 0 && whole) {
      const int start =
          numeric ? rect.left() + rect.width() - kGridNumberRightIndent - textWidth : rect.left() + kFindIndent;
      const int x = start + fm.horizontalAdvance(cellText.left(at));
      const QRect found(x, rect.top() + 1, fm.horizontalAdvance(lg.shSelectStr), rect.height() - 2);
      p.save();
      p.setClipRect(rect);
      p.fillRect(found, Qt::cyan);
      p.setPen(Qt::black);
      p.drawText(found, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lg.shSelectStr);
      p.restore();
    }
  }
  if (col == colNo && IsPageEndRow(row, lg.PGLINE)) {
    p.fillRect(rect.adjusted(1, 1, -1, -1), QColor(128, 128, 128));
    p.setPen(Qt::white);
    p.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, lg.cell(colNo, row));
  }
}

void PaintStripCell(QPainter& p, int col, int row, const QRect& rect, const QString& text, const StripColors& colors)
{
  if (row != 1 || col < 7 || col > 12) return;
  p.fillRect(rect.adjusted(1, 1, -1, -1), colors.back);
  p.setPen(colors.text);
  // The totals stand where the grid's column shows its numbers, so the column's width fits them.
  if (col == 7) p.drawText(rect.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  else drawNumber(p, rect, Qt::AlignVCenter, text);
}
