/*
 * Stores a grid's texts as one string list per row. resize pads or trims every row to the column
 * count, and negative sizes count as 0. Reads outside the table give an empty string, and writes
 * outside it are dropped.
 */
#include "grid/cellsource.h"

void TableCells::resize(int cols, int rows)
{
  cols_ = cols < 0 ? 0 : cols;
  rows_.resize(static_cast<size_t>(rows < 0 ? 0 : rows));
  for (QStringList& r : rows_) {
    while (r.size() < cols_) r.append(QString());
    while (r.size() > cols_) r.removeLast();
  }
}

QString TableCells::text(int col, int row) const
{
  if (col < 0 || col >= cols_ || row < 0 || row >= rowCount()) return QString();
  return rows_[static_cast<size_t>(row)].at(col);
}

void TableCells::setText(int col, int row, const QString& s)
{
  if (col < 0 || col >= cols_ || row < 0 || row >= rowCount()) return;
  rows_[static_cast<size_t>(row)][col] = s;
}
