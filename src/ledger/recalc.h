#pragma once
// Recomputation of running balances, derived rows and the grand total row.
#include "settings/systemfiles.h"
#include "ledger/book.h"

struct Ledger;

// The derived rows CalcSumRow computes, by mark: SK, TKR, TGK, TRK.
enum class SumKind { Subtotal, Carry, PeriodTotal, Cumulative };

// The sort or table the rows of a sheet are instead of a book's own (the screen's menu checks of
// the same names); a book read from its file is none of them.
struct RecalcView {
  bool KamokuSort = false;
  bool KamokuSerch = false;
  bool TekiyouSerch = false;
  bool ymdSerch = false;
  bool kamokuAll = false;
  bool TSerch = false;
};

// Walks the whole book and rewrites balances, derived rows and the grand total row (appended when
// missing). Aggregated rows (`view`) show no balances. `subjectSubtotal` inserts a KSK row
// before every change of subject (subject sort). True when the run stopped on a faulty row (the
// caller must not save). It changes nothing outside `book`: a deposit book's closing balance is
// left in book.depoKouzaZan for the caller that holds the bank account list.
// Amount edits run it whole as well: a run over 9 999 rows takes about a millisecond, and a run
// that trusted the balances above the edit and the old grand total showed wrong figures whenever
// those were stale (a column just erased, a derived row typed over, a carry row with no balance).
bool RecalcBook(Book& book, const SystemFiles& sys, const RecalcView& view = {}, bool subjectSubtotal = false);

// The recomputation of the open screen: RecalcBook over the rows it shows, nothing while the
// cursor is on the grand total row of a sheet of two rows or more, then the totals strip.
bool ReCalc(Ledger& lg, const SystemFiles& sys, bool subjectSubtotal = false);

// Computes derived row `row` of the given kind. True on an amount beyond the amount range.
bool CalcSumRow(Book& book, const SystemFiles& sys, int row, SumKind kind);

// Commit of the income or expense cell at (kno, lno): records the change (nyukin/syukin) and
// recomputes. True when the recomputation stopped on an error.
bool AmountEnter(Ledger& lg, const SystemFiles& sys);

// Price/quantity formula of the current row into its income or expense cell, then the
// recomputation. A division by a quantity of 0 writes nothing. True on error.
bool CalcPriceQty(Ledger& lg, const SystemFiles& sys);
