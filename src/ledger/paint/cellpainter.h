#pragma once
// The ledger's own painting over the grid's cells, on any paint device: the alternate-row tint, the
// grey number of a printed page's last row, the find that search and replace asks about, and the
// totals strip. The ledger and the settings give
// what is drawn; the colours of the platform come in. Painting changes nothing.
#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

#include "ledger/ledger.h"
#include "settings/com.h"

// One cell of the ledger sheet, over the grid's own painting of it. `selectedOrCurrent`: the cell
// is highlighted or is the current cell (it keeps the grid's colours); `text`: the colour of a
// tinted cell's text.
void PaintLedgerCell(QPainter& p, const Ledger& lg, const Com& com, int col, int row, const QRect& rect,
                     bool selectedOrCurrent, const QColor& text);

// The colours of the totals strip.
struct StripColors {
  QColor back;
  QColor text;
};

// One cell of the totals strip showing `text`: the caption in column 7, the totals after it.
void PaintStripCell(QPainter& p, int col, int row, const QRect& rect, const QString& text, const StripColors& colors);
