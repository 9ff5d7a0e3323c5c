/*
 * Enabling rules read from the ledger's flags: a shown view blocks book switches and transfers,
 * and cash or deposit commands follow isDeposit().
 */
#include "ledger/menus.h"

#include "ledger/rowedit.h"

bool UndoOffered(const Ledger& lg) { return HasUndo(lg); }

bool CellCommandsOffered(const Ledger& lg) { return lg.SelectCellOk; }

// Either a subject sort or a cleared Undo4 counts as a view.
bool ShowsView(const Ledger& lg) { return lg.menus.KamokuSort || !lg.menus.Undo4; }

bool CashSwitchOffered(const Ledger& lg) { return lg.isDeposit() && !ShowsView(lg); }

bool DepositSwitchOffered(const Ledger& lg) { return !lg.isDeposit() && !ShowsView(lg); }

bool CashBookShown(const Ledger& lg) { return !lg.isDeposit(); }

bool TransfersOffered(const Ledger& lg) { return CashBookShown(lg) && !ShowsView(lg); }

bool DepositBookShown(const Ledger& lg) { return lg.isDeposit(); }
