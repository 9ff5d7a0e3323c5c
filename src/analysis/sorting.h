#pragma once
// 科目別並べ替え, 連結・科目別並べ替え and 年月日順並べ替え: the rows of the sheet reordered in place.
#include <QString>
#include <QStringList>
#include <optional>

#include "analysis/analysisdialogs.h"
#include "common/host.h"

struct SystemFiles;
struct Ledger;

// ---- Rules on the sheet alone ----------------------------------------------------------------

// Rows `first` to `last` on the texts of column `col`, compared by character codes (an empty text
// first); rows move whole, and rows with equal keys keep their order.
void SortRows(Ledger& lg, int first, int last, int col);

// Rows 1 to maxl - 1 by subject code, each run of one code by Western-year sign, rows with equal
// code and sign in ledger order; renumbered.
void SortBySubject(Ledger& lg);
// Rows at the top without a subject code (after SortBySubject: every such row).
int UncodedHeadRows(const Ledger& lg);
// After the subtotal run: when `uncodedRows` (counted before it) is two or more, the rows above
// the first row with a code go, their subtotal with them. Returns the number of rows removed.
int DropUncodedHead(Ledger& lg, int uncodedRows);

// The rows 年月日順並べ替え would sort, with the question it asks first; std::nullopt and the
// refusal when it would not run.
struct DateSortRange {
  int top = 0;
  int bottom = 0;
  QString question;
};
std::optional<DateSortRange> DateSortRangeFor(const Ledger& lg, QString* refusal);
// Rows `top` to `bottom` into date order: rows without a sign sort behind the latest date above
// them, equal dates keep their order, a carry-forward row of row 1's date returns to row 1; rows
// renumbered.
void SortByDate(Ledger& lg, int top, int bottom);
// Row 1 after a date sort is no carry-forward row: its description lacks "繰越" yet it has a mark.
bool Row1LooksMisplaced(const Ledger& lg);

// ---- Commands --------------------------------------------------------------------------------

// 科目別並べ替え.
void KamokuSortClick(Ledger& lg, SystemFiles& sys);
// 連結・科目別並べ替え: the file selection dialog, then the joined subject view.
void KamokuSortGYClick(Ledger& lg, SystemFiles& sys);
// 年月日順並べ替え. True when the rows were sorted and the recomputation it ran is the last change
// to the sheet (row 1's mark already followed the closing mode): a save need not compute again.
bool ymdSortClick(Ledger& lg, SystemFiles& sys);

// The chosen deposit books' rows after the cash book's (or, with `banksOnly`, instead of them),
// read as Open's joining mode reads them. A book that is missing or cannot be read whole is
// reported and ends the join: false, and the sheet is back as it was. The unsaved-changes flag,
// the start state and the read flags of the open book are kept.
bool JoinDepositBooks(Ledger& lg, SystemFiles& sys, const QStringList& names, bool banksOnly);
// The subject view of the sheet as it stands (steps after the snapshot): sort, subtotals, rows
// without a code at the top removed. No question, no snapshot. True when the recomputation
// stopped (the view is then not to be shown).
bool SubjectView(Ledger& lg, SystemFiles& sys);
// The joined subject view, with the choice of the file selection dialog. False when nothing was
// joined or the view's computation stopped (the sheet is then the ledger again).
bool SubjectViewJoined(Ledger& lg, SystemFiles& sys, const FileSelection& choice);
