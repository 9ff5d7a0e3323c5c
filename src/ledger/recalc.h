#pragma once
// Recomputation of running balances, derived rows and the grand total row.
#include "ledger/app.h"
#include "ledger/ledger.h"

// The derived rows CalcSumRow computes, by mark: SK, TKR, TGK, TRK.
enum class SumKind { Subtotal, Carry, PeriodTotal, Cumulative };

// Walks the sheet and rewrites balances, derived rows and the grand total row. `subjectSubtotal`
// inserts a KSK row before every change of subject (subject sort); `incremental` starts just above
// the current row and moves the grand total by `nyukin`/`syukin`. True when the run stopped on a
// faulty row (the caller must not save).
bool ReCalc(Ledger& lg, App& app, bool subjectSubtotal = false, bool incremental = false);

// Computes derived row `row` of the given kind. True on an amount beyond the amount range.
bool CalcSumRow(Ledger& lg, App& app, int row, SumKind kind);

// Commit of the income or expense cell at (kno, lno): records the change and recomputes
// incrementally. True when the recomputation stopped on an error.
bool AmountEnter(Ledger& lg, App& app);

// Price/quantity formula of the current row into its income or expense cell, then incremental
// recomputation. A division by a quantity of 0 writes nothing. True on error.
bool CalcPriceQty(Ledger& lg, App& app);
