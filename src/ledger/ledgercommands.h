#pragma once
// The ledger's own rows of the command table: the file commands, the row editing, the views of the
// sheet and the Enter moves, the carry and period commands.
#include "ledger/commandrow.h"

// ファイル: new, open, the backup, save, save as; their tool buttons.
CommandRows LedgerFileCommands();
// 表示: back to the loaded sheet, the jumps, marks and signs, cell widths; 設定: how Enter moves
// (its buttons are the menu items themselves); their tool buttons.
CommandRows LedgerViewCommands();
// 更新: the carry rows and the period totals.
CommandRows PeriodCommands();
// 編集 and the grid's pop-up menu: undo, cut, copy, paste, the rows; their tool buttons.
CommandRows LedgerEditCommands();
