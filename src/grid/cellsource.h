#pragma once
// What a grid shows: a table of texts it reads and writes in place, without a copy.
#include <QString>
#include <QStringList>
#include <vector>

class CellSource {
public:
  virtual ~CellSource() = default;
  virtual int rowCount() const = 0;
  virtual int colCount() const = 0;
  virtual QString text(int col, int row) const = 0;
  virtual void setText(int col, int row, const QString& s) = 0;
};

// A table owned by the grid's owner, for the small grids of the dialogs.
class TableCells : public CellSource {
public:
  TableCells(int cols = 5, int rows = 5) { resize(cols, rows); }
  void resize(int cols, int rows);
  int rowCount() const override { return static_cast<int>(rows_.size()); }
  int colCount() const override { return cols_; }
  QString text(int col, int row) const override;
  void setText(int col, int row, const QString& s) override;

private:
  int cols_ = 0;
  std::vector<QStringList> rows_;
};
