#pragma once
// Where the cells of a grid stand: column widths (from the formats), row heights, fixed rows and
// columns, the scroll position, and which cells the viewport shows. Widget-free.
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "grid/columnformat.h"

class GridLayout {
public:
  explicit GridLayout(const ColumnFormats& fmt) : fmt_(&fmt) {}
  void setFormats(const ColumnFormats& fmt) { fmt_ = &fmt; }

  void setCounts(int cols, int rows);
  int colCount() const { return cols_; }
  int rowCount() const { return rows_; }
  void setFixed(int fixedCols, int fixedRows);
  int fixedCols() const { return fixedCols_; }
  int fixedRows() const { return fixedRows_; }

  // A hidden column (width -1) takes no room and no grid line.
  int colWidth(int c) const;
  int rowHeight(int r) const;
  int defaultRowHeight() const { return defaultRowHeight_; }
  void setDefaultRowHeight(int h) { defaultRowHeight_ = h > 0 ? h : 1; }
  void setRowHeight(int r, int h); // -1 returns the row to the default
  static constexpr int kGridLine = 1;

  void setViewport(QSize s) { viewport_ = s; }
  QSize viewport() const { return viewport_; }

  // First scrolling row and column shown.
  int topRow() const { return topRow_; }
  int leftCol() const { return leftCol_; }
  void setTopRow(int r);
  void setLeftCol(int c);
  int maxTopRow() const;
  int maxLeftCol() const;
  // Rows below the fixed ones that fit the viewport completely (at least 1).
  int visibleRowCount() const;
  // Makes (c, r) visible by scrolling as little as possible; true when the position changed.
  bool scrollToShow(int c, int r);

  // Cell rectangle in viewport coordinates (without the grid line); empty when not shown.
  QRect cellRect(int c, int r) const;
  // Visible scrolling rows and columns: [first, last], last < first when none.
  int lastVisibleRow() const;
  int lastVisibleCol() const;
  // The cell under a viewport point, or (-1, -1).
  QPoint cellAt(QPoint p) const;
  // The column whose right border lies within `slack` pixels of x, or -1.
  int columnBorderAt(int x, int slack = 3) const;
  // Left edge of column c in viewport coordinates (also for columns scrolled out: -1).
  int colLeft(int c) const;
  int rowTop(int r) const;

private:
  const ColumnFormats* fmt_;
  int cols_ = 0;
  int rows_ = 0;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultRowHeight_ = 24;
  QHash<int, int> rowHeights_;
  QSize viewport_{300, 120};
  int topRow_ = 1;
  int leftCol_ = 1;
};
