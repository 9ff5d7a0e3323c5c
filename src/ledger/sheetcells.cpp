/*
 * Lets the grid read and write the ledger sheet through CellSource. A cell outside the 15 columns
 * or the sheet's rows reads empty and ignores writes.
 */
#include "ledger/sheetcells.h"

#include "ledger/ledger.h"

int SheetCells::rowCount() const { return sheet_.rowCount(); }
int SheetCells::colCount() const { return kLedgerCols; }

QString SheetCells::text(int col, int row) const
{
  if (col < 0 || col >= kLedgerCols || row < 0 || row >= sheet_.rowCount()) return QString();
  return sheet_.cell(col, row);
}

void SheetCells::setText(int col, int row, const QString& s)
{
  if (col < 0 || col >= kLedgerCols || row < 0 || row >= sheet_.rowCount()) return;
  sheet_.cell(col, row) = s;
}
