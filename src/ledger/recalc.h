#pragma once
// Recomputation of running balances, derived rows and the grand total row.
#include "settings/systemfiles.h"
#include "ledger/ledger.h"

// The derived rows CalcSumRow computes, by mark: SK, TKR, TGK, TRK.
enum class SumKind { Subtotal, Carry, PeriodTotal, Cumulative };

// Walks the whole sheet and rewrites balances, derived rows and the grand total row (appended when
// missing). `subjectSubtotal` inserts a KSK row before every change of subject (subject sort).
// True when the run stopped on a faulty row (the caller must not save).
// Amount edits run it whole as well: a run over 9 999 rows takes about a millisecond, and a run
// that trusted the balances above the edit and the old grand total showed wrong figures whenever
// those were stale (a column just erased, a derived row typed over, a carry row with no balance).
bool ReCalc(Ledger& lg, SystemFiles& sys, bool subjectSubtotal = false);

// Computes derived row `row` of the given kind. True on an amount beyond the amount range.
bool CalcSumRow(Ledger& lg, SystemFiles& sys, int row, SumKind kind);

// Commit of the income or expense cell at (kno, lno): records the change (nyukin/syukin) and
// recomputes. True when the recomputation stopped on an error.
bool AmountEnter(Ledger& lg, SystemFiles& sys);

// Price/quantity formula of the current row into its income or expense cell, then the
// recomputation. A division by a quantity of 0 writes nothing. True on error.
bool CalcPriceQty(Ledger& lg, SystemFiles& sys);
