#pragma once
#include "grid/cellsource.h"

class Sheet;

// The ledger sheet as the grid's table (15 columns).
class SheetCells : public CellSource {
public:
  explicit SheetCells(Sheet& sheet) : sheet_(sheet) {}
  int rowCount() const override;
  int colCount() const override;
  QString text(int col, int row) const override;
  void setText(int col, int row, const QString& s) override;

private:
  Sheet& sheet_;
};
