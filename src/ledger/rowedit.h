#pragma once
// Row commands of the 編集 menu and the grid's pop-up: insert, add, delete, subtotal row, cut,
// copy, paste, column copy and erase, one level of undo and the return to the sheet as loaded.
#include <QString>
#include <QStringList>

#include "common/host.h"
#include "settings/systemfiles.h"
#include "ledger/ledger.h"

enum class InsertLineSender {
  InsertLine,      // 編集 "行の挿入": takes an undo snapshot first
  InsertLinePopup, // pop-up "行の挿入"
  Program,         // other commands that insert and take their own snapshot (or none)
};

enum class EditCopySender {
  EditCopy1,  // 編集 "コピー" (takes an undo snapshot first)
  CopyPopup,  // pop-up "コピー" (takes one too)
  CopyButton, // tool button
};

enum class EditCut1Sender {
  EditCut1,   // 切り取り
  DeleteLine, // 行の削除
};

// True when a row was inserted at lno.
bool InsertLineClick(Ledger& lg, SystemFiles& sys, InsertLineSender sender);
// True when a row was added before the grand total row.
bool AddLineClick(Ledger& lg, SystemFiles& sys);
void ShyoukeiClick(Ledger& lg, SystemFiles& sys);
void EditCopy1Execute(Ledger& lg, SystemFiles& sys, EditCopySender sender);
void EditCut1Execute(Ledger& lg, SystemFiles& sys, EditCut1Sender sender);
void EditPaste1Execute(Ledger& lg, SystemFiles& sys);
void EditUndo1Execute(Ledger& lg, SystemFiles& sys);
void ColCopyClick(Ledger& lg);
// Esc in the grid: column copy ends, and the current cell's text is what the next one copies.
void ColCopyEscape(Ledger& lg);
void DeleteColStringClick(Ledger& lg, SystemFiles& sys);
// The two radio groups of the データ menu back on the ledger itself: no sort or table is shown.
void ShowLedgerItself(Ledger& lg);

// Takes the undo snapshot of rows `startRow` to maxl, replacing the previous one. Does nothing
// while an aggregation table is shown (Undo4 unchecked).
void SaveUndo(Ledger& lg, const SystemFiles& sys, int startRow);
bool HasUndo(const Ledger& lg);
// Forgets the snapshot (a new book on the screen).
void DropUndo(Ledger& lg);
// Keeps rows 1 to maxl as loaded, for 初期画面に戻る. Open calls it after reading a file.
void KeepStartState(Ledger& lg);

// The selection clamped to the sheet: columns 1 to 14, rows 1 to maxl, corners in order.
GridSelection ClampedSelection(const Ledger& lg);
// Cells of a block as clipboard text: tab between cells, CR LF after every row.
QString BlockText(const Ledger& lg, const GridSelection& block);
// Inserts a blank row at `at` (1..maxl) without any check; the rows below are renumbered.
void InsertBlankRow(Ledger& lg, int at);
// Refuses with the row-limit message when `rowsToAdd` more rows would pass the largest maxl.
bool RowLimitRefuses(const Ledger& lg, Host& host, int rowsToAdd = 1);
// Whether any row carries `mark`.
bool SheetHasMark(const Ledger& lg, const QString& mark);
