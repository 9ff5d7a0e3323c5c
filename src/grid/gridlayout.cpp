/*
 * Maps a grid's rows and columns to pixel positions in a viewport, with the fixed rows and columns
 * at the top and left and the scrolling part starting at topRow_ and leftCol_. Column widths come
 * from ColumnFormats, and row heights come from a per-row map with a default. Each row or column
 * of positive size takes its size plus kGridLine, and a size of zero or less takes no space.
 * setCounts and setFixed re-clamp the scroll position, and the position queries, hit tests and
 * scrollToShow walk the same sizes outward from the fixed part.
 */
#include "grid/gridlayout.h"

#include <algorithm>

void GridLayout::setCounts(int cols, int rows)
{
  cols_ = std::max(0, cols);
  rows_ = std::max(0, rows);
  // Re-clamping keeps the scroll position valid after rows or columns went away.
  setTopRow(topRow_);
  setLeftCol(leftCol_);
}

void GridLayout::setFixed(int fixedCols, int fixedRows)
{
  fixedCols_ = std::max(0, fixedCols);
  fixedRows_ = std::max(0, fixedRows);
  setTopRow(topRow_);
  setLeftCol(leftCol_);
}

// Negative format widths count as 0 here; columnBorderAt still looks at the raw width.
int GridLayout::colWidth(int c) const { return std::max(0, fmt_->colWidth(c)); }

int GridLayout::rowHeight(int r) const { return rowHeights_.value(r, defaultRowHeight_); }

void GridLayout::setRowHeight(int r, int h)
{
  // A negative height drops the explicit height, returning the row to the default.
  if (h < 0) rowHeights_.remove(r);
  else rowHeights_.insert(r, h);
}

// The space a row or column takes: its size plus the grid line, or nothing when hidden.
static int Extent(int size) { return size > 0 ? size + GridLayout::kGridLine : 0; }

void GridLayout::setTopRow(int r) { topRow_ = std::clamp(r, fixedRows_, std::max(fixedRows_, maxTopRow())); }
void GridLayout::setLeftCol(int c) { leftCol_ = std::clamp(c, fixedCols_, std::max(fixedCols_, maxLeftCol())); }

int GridLayout::maxTopRow() const
{
  int room = viewport_.height();
  for (int r = 0; r < fixedRows_ && r < rows_; ++r) room -= Extent(rowHeight(r));
  // Walking up from the last row, the first row that no longer fits returns the row below it as
  // the largest top row; when all rows fit, the first non-fixed row.
  int r = rows_ - 1;
  for (; r >= fixedRows_; --r) {
    room -= Extent(rowHeight(r));
    if (room < 0) return std::min(rows_ - 1, r + 1);
  }
  return fixedRows_;
}

int GridLayout::maxLeftCol() const
{
  int room = viewport_.width();
  for (int c = 0; c < fixedCols_ && c < cols_; ++c) room -= Extent(colWidth(c));
  for (int c = cols_ - 1; c >= fixedCols_; --c) {
    room -= Extent(colWidth(c));
    if (room < 0) return std::min(cols_ - 1, c + 1);
  }
  return fixedCols_;
}

int GridLayout::rowTop(int r) const
{
  // -1 for rows out of range, scrolled above the top, or starting past the viewport's bottom;
  // fixed rows always get their offset.
  if (r < 0 || r >= rows_) return -1;
  int y = 0;
  if (r < fixedRows_) {
    for (int k = 0; k < r; ++k) y += Extent(rowHeight(k));
    return y;
  }
  if (r < topRow_) return -1;
  for (int k = 0; k < fixedRows_ && k < rows_; ++k) y += Extent(rowHeight(k));
  for (int k = topRow_; k < r; ++k) {
    y += Extent(rowHeight(k));
    if (y > viewport_.height()) return -1;
  }
  return y;
}

int GridLayout::colLeft(int c) const
{
  // Same rules as rowTop, for columns.
  if (c < 0 || c >= cols_) return -1;
  int x = 0;
  if (c < fixedCols_) {
    for (int k = 0; k < c; ++k) x += Extent(colWidth(k));
    return x;
  }
  if (c < leftCol_) return -1;
  for (int k = 0; k < fixedCols_ && k < cols_; ++k) x += Extent(colWidth(k));
  for (int k = leftCol_; k < c; ++k) {
    x += Extent(colWidth(k));
    if (x > viewport_.width()) return -1;
  }
  return x;
}

QRect GridLayout::cellRect(int c, int r) const
{
  const int x = colLeft(c);
  const int y = rowTop(r);
  if (x < 0 || y < 0 || x > viewport_.width() || y > viewport_.height()) return {};
  const int w = colWidth(c);
  const int h = rowHeight(r);
  // The rectangle is not cut at the viewport edge.
  if (w <= 0 || h <= 0) return {};
  return QRect(x, y, w, h);
}

int GridLayout::lastVisibleRow() const
{
  int y = 0;
  for (int k = 0; k < fixedRows_ && k < rows_; ++k) y += Extent(rowHeight(k));
  int r = topRow_;
  for (; r < rows_; ++r) {
    if (y >= viewport_.height()) break;
    y += Extent(rowHeight(r));
  }
  // Rows whose top lies above the bottom count, so a partly shown last row is included; topRow_ -
  // 1 when the fixed rows fill the viewport.
  return r - 1;
}

int GridLayout::lastVisibleCol() const
{
  int x = 0;
  for (int k = 0; k < fixedCols_ && k < cols_; ++k) x += Extent(colWidth(k));
  int c = leftCol_;
  for (; c < cols_; ++c) {
    if (x >= viewport_.width()) break;
    x += Extent(colWidth(c));
  }
  return c - 1;
}

int GridLayout::visibleRowCount() const
{
  int room = viewport_.height();
  for (int k = 0; k < fixedRows_ && k < rows_; ++k) room -= Extent(rowHeight(k));
  int n = 0;
  for (int r = topRow_; r < rows_; ++r) {
    room -= Extent(rowHeight(r));
    if (room < 0) break;
    ++n;
  }
  // Only rows that fit whole count, with a minimum of 1.
  return std::max(1, n);
}

bool GridLayout::scrollToShow(int c, int r)
{
  const int oldTop = topRow_;
  const int oldLeft = leftCol_;
  if (r >= fixedRows_ && r < rows_) {
    // A row above the top becomes the top row; a row below scrolls one row at a time until it ends
    // inside the viewport or maxTopRow is reached.
    if (r < topRow_) setTopRow(r);
    else {
      while (topRow_ < r && topRow_ < maxTopRow()) {
        // r must end within the viewport
        const int y = rowTop(r);
        if (y >= 0 && y + rowHeight(r) <= viewport_.height()) break;
        ++topRow_;
      }
    }
  }
  if (c >= fixedCols_ && c < cols_) {
    if (c < leftCol_) setLeftCol(c);
    else {
      while (leftCol_ < c && leftCol_ < maxLeftCol()) {
        const int x = colLeft(c);
        if (x >= 0 && x + colWidth(c) <= viewport_.width()) break;
        ++leftCol_;
      }
    }
  }
  return oldTop != topRow_ || oldLeft != leftCol_;
}

QPoint GridLayout::cellAt(QPoint p) const
{
  if (!QRect(QPoint(0, 0), viewport_).contains(p)) return {-1, -1};
  int col = -1;
  int row = -1;
  int x = 0;
  for (int c = 0; c < cols_ && x <= p.x(); ++c) {
    // After the fixed columns the walk jumps to leftCol_; hidden columns match no point, and a
    // point on a grid line belongs to the cell before it.
    if (c == fixedCols_) c = std::max(c, leftCol_);
    if (c >= cols_) break;
    const int w = colWidth(c);
    if (w > 0 && p.x() >= x && p.x() < x + Extent(w)) { col = c; break; }
    x += Extent(w);
  }
  int y = 0;
  for (int r = 0; r < rows_ && y <= p.y(); ++r) {
    if (r == fixedRows_) r = std::max(r, topRow_);
    if (r >= rows_) break;
    const int h = rowHeight(r);
    if (h > 0 && p.y() >= y && p.y() < y + Extent(h)) { row = r; break; }
    y += Extent(h);
  }
  if (col < 0 || row < 0) return {-1, -1};
  return {col, row};
}

int GridLayout::columnBorderAt(int x, int slack) const
{
  int edge = 0;
  for (int c = 0; c < cols_; ++c) {
    if (c == fixedCols_) c = std::max(c, leftCol_);
    if (c >= cols_) break;
    const int w = colWidth(c);
    // A column of width exactly 0 takes no space but is still tested, so it can be returned at the
    // border of the column before it.
    if (w <= 0 && fmt_->colWidth(c) < 0) continue;
    edge += Extent(w);
    // The border is the last pixel before the grid line, and any x within slack of it matches.
    if (std::abs(x - (edge - kGridLine)) <= slack) return c;
    // Stops once the borders pass x plus slack; -1 when none matched.
    if (edge > x + slack) break;
  }
  return -1;
}
