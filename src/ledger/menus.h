#pragma once
// The rules the ledger screen's commands are enabled by that come from the open ledger's state.
// Each feature's rows name the rule they follow (CommandRow::enabled); what the kind of book shown
// and a shown view allow is the ledger's to say, so the rules of switching books and transfers are
// here for the commands that will follow them.
#include "ledger/ledger.h"

// 元に戻す (menu item and tool button): a snapshot is kept.
bool UndoOffered(const Ledger& lg);
// 切り取り, コピー: a cell is selected.
bool CellCommandsOffered(const Ledger& lg);
// A sorted or aggregated view is shown: it is no book.
bool ShowsView(const Ledger& lg);
// Switching to the cash book, to a deposit book: not to the book shown, not from a view.
bool CashSwitchOffered(const Ledger& lg);
bool DepositSwitchOffered(const Ledger& lg);
// The cash book's own commands (削除, ファイル履歴のクリア, バックアップの読込, 現金出納帳タイプの設定).
bool CashBookShown(const Ledger& lg);
// Transfers between the cash book and the deposit books (SelLineAdd, makeOutLine, makeInLine):
// from the cash book itself only.
bool TransfersOffered(const Ledger& lg);
// 預金出納帳の更新: a deposit book is shown.
bool DepositBookShown(const Ledger& lg);
