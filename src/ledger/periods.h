#pragma once
// The 更新 menu: carry-forward rows, period total and cumulative rows, next month's page.
#include "settings/systemfiles.h"
#include "ledger/ledger.h"

enum class nKurikosiSender {
  nKurikosi, // 前年度繰越
  mTransfer, // 前月繰越
  dTransfer, // 前日繰越
};

enum class tukiGoukeiSender {
  tukiGoukei, // 月の合計・累計
  hiGoukei,   // 日の合計・累計
};

// Inserts a carry-forward row at the current row.
void nKurikosiClick(Ledger& lg, SystemFiles& sys, nKurikosiSender sender);
// Inserts a period total row and a cumulative row at the current (undated) row.
void tukiGoukeiClick(Ledger& lg, SystemFiles& sys, tukiGoukeiSender sender);
// Blank rows for next month, its totals and the carry-forward row at the top of the next page.
void MakeNewpageClick(Ledger& lg, SystemFiles& sys);

// The first page-end row (IsPageEndRow: PGLINE, 2·PGLINE − 1, …) after `row`; 0 when there is
// none up to the row limit.
int PageEndRowAfter(int row, int PGLINE);
