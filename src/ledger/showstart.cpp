#include "ledger/showstart.h"

#include <algorithm>

#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/recalc.h"
#include "ledger/rowedit.h"
#include "ledger/rowmark.h"

void ShowStartClick(Ledger& lg, SystemFiles& sys)
{
  if (lg.startSheet.rowCount() < 2) return;
  if (AskSave(lg, sys)) return;
  // 元に戻す then brings the edits back, instead of mixing an older snapshot into the loaded rows.
  SaveUndo(lg, sys, 1);
  lg.sheet.setRowCount(lg.startRowCount);
  for (int r = 1; r < lg.startSheet.rowCount() && r < lg.sheet.rowCount(); ++r) lg.sheet.row(r) = lg.startSheet.row(r);
  lg.maxl = lg.startMaxl;
  // The rows are the ledger as loaded, no longer a sorted or aggregated view of it.
  ShowLedgerItself(lg);
  lg.useGoukei = SheetHasMark(lg, Mark::TGK);
  lg.lno = std::clamp(lg.lno, 1, std::max(1, lg.maxl));
  ReCalc(lg, sys);
  lg.SaveOn = true;
}
