#include "ledger/recalc.h"

#include "ledger/ledger.h"

#include "common/host.h"
#include "common/messages.h"
#include "ledger/recalc_messages.h"
#include "ledger/rowmark.h"

namespace {

// 2,000,000,000 yen as an amount value: above it the user is warned.
constexpr std::int64_t kWarnLimitRaw = 20000000000000;

// A cell's amount value; false when the number does not fit the amount range.
bool readCell(const Book& lg, int col, int row, Amount& out)
{
  const QString& t = lg.cell(col, row);
  if (t.isEmpty()) {
    out = Amount();
    return true;
  }
  bool overflow = false;
  out = Amount::parse(t, nullptr, &overflow);
  return !overflow;
}

struct Pair {
  Amount inc, exp;
  bool add(const Pair& o) { return inc.add(o.inc) && exp.add(o.exp); }
};

bool readPair(const Book& lg, int row, Pair& p)
{
  return readCell(lg, colIncome, row, p.inc) && readCell(lg, colExpense, row, p.exp);
}

// Adds the row's income and expense to `sum`; false on overflow.
bool addRow(const Book& lg, int row, Pair& sum)
{
  Pair p;
  return readPair(lg, row, p) && sum.add(p);
}

void writePair(Book& lg, int row, const Pair& p)
{
  lg.setAmountAt(colIncome, row, p.inc);
  lg.setAmountAt(colExpense, row, p.exp);
}

// Book::setAmountAt, leaving alone a cell that already shows the amount as it would write it: a
// recomputation rewrites every balance, and on a sheet just read or saved hardly any changes.
void putAmount(Book& lg, int col, int row, Amount a)
{
  const ColumnFormats::Col fc = lg.fmt.col(col);
  if (fc.comma && !(a.isZero() && !fc.showZero)) {
    Amount::TextBuffer buf;
    if (lg.cell(col, row) == a.groupedText(fc.decimals, buf)) return;
  }
  lg.setAmountAt(col, row, a);
}

void showRowFault(const SystemFiles& sys, int row)
{
  sys.host.ShowMsg(RecalcMsg::RowFault.arg(row), mkError, mbOK, mdOk);
}

// The subject subtotals insert rows as the row-insert command does, without an undo snapshot.
// Row numbers are rewritten once at the end of the run.
bool insertBlankRow(Book& lg, int at)
{
  if (lg.maxl >= kMaxLedgerRows) return false;
  lg.sheet.insertRow(at);
  ++lg.maxl;
  ClearLine(lg, at);
  return true;
}

bool sumSubtotalOrPeriod(Book& lg, const SystemFiles& sys, int R, bool subtotal)
{
  const bool noFirst = sys.com.noFirstRowInMonth() == u'1';
  int S = R - 1;
  for (; S >= 1; --S) {
    const QString& m = lg.cell(colMark, S);
    if (m == Mark::TRK || m == Mark::TGK || (subtotal && m == Mark::SK)) break;
  }
  Pair sum;
  QString lastBalance;
  for (int r = S + 1; r < lg.maxl; ++r) {
    const QString& m = lg.cell(colMark, r);
    if (m == (subtotal ? Mark::SK : Mark::TGK)) break;
    if (!subtotal && m == Mark::SK) continue;
    // Row 1 always counts, except that a period total may leave the opening row out.
    const bool counts = r == 1 ? (subtotal || !noFirst) : (m != Mark::TKR && m != Mark::TRK && m != Mark::TGK);
    if (counts && !addRow(lg, r, sum)) return true;
    if (!lg.cell(colBalance, r).isEmpty()) lastBalance = lg.cell(colBalance, r);
  }
  writePair(lg, R, sum);
  lg.cell(colBalance, R) = lastBalance;
  return false;
}

// `ownRowOnly`: stop after row R. The full walk also writes every later cumulative row, which a
// recomputation rewrites anyway when it gets there; on a daily ledger that would make it quadratic.
bool sumCumulative(Book& lg, const SystemFiles& sys, int R, bool ownRowOnly)
{
  const bool noFirst = sys.com.noFirstRowInMonth() == u'1';
  int S = R - 1;
  while (S >= 1 && lg.cell(colMark, S) != Mark::TRK) --S;
  Pair cum, opening;
  Amount cumBalance;
  if (S >= 1 && !readPair(lg, S, cum)) return true;
  for (int r = S + 1; r < lg.maxl; ++r) {
    const QString& m = lg.cell(colMark, r);
    if (m == Mark::SK) continue;
    if (r == 1 && noFirst && !readPair(lg, 1, opening)) return true;
    if (m == Mark::TGK) {
      Amount b;
      if (!addRow(lg, r, cum) || !readCell(lg, colBalance, r, b) || !cumBalance.add(b)) return true;
    } else if (m == Mark::TRK) {
      Pair out = cum;
      if (!out.add(opening)) return true;
      writePair(lg, r, out);
      lg.setAmountAt(colBalance, r, cumBalance);
      if (ownRowOnly && r >= R) break;
    }
  }
  return false;
}

bool sumCarry(Book& lg, const SystemFiles& sys, int R)
{
  const bool goukei = lg.useGoukei;
  int S = 0;
  if (goukei) {
    for (int s = R - 1; s >= 1; --s) {
      const QString& m = lg.cell(colMark, s);
      if (m == Mark::TGK) {
        S = s;
        break;
      }
      if (!lg.cell(colBalance, s).isEmpty() && m.size() < 3) {
        sys.host.ShowMsg(RecalcMsg::NoPeriodTotal.arg(s), mkInfo, mbOK, mdOk);
        S = s;
        break;
      }
    }
  } else {
    // The previous carry row is part of the walk: its sums carry on.
    for (int s = R - 1; s >= 1; --s) {
      if (lg.cell(colMark, s) == Mark::TKR) {
        S = s - 1;
        break;
      }
    }
  }
  const bool autoCarry = sys.com.prevCarryMode() == u'0';
  Pair carry;
  bool summed = false;
  QString lastBalance;
  int r = S + 1;
  for (; r < lg.maxl; ++r) {
    const QString& m = lg.cell(colMark, r);
    if (goukei ? m == Mark::TKR : r == R) break;
    if (m == Mark::SK || m == Mark::TGK) continue;
    if (!lg.cell(colBalance, r).isEmpty()) lastBalance = lg.cell(colBalance, r);
    if (autoCarry && r < R && (m == Mark::TRK || !goukei)) {
      if (!addRow(lg, r, carry)) return true;
      summed = true;
    }
  }
  if (summed) {
    writePair(lg, R, carry);
    lg.cell(colBalance, R) = lastBalance;
  }
  if (!goukei) {
    // The carry row keeps the balance it stands at, fractions included.
    Amount candidate;
    if (!readCell(lg, colBalance, r, candidate)) return true;
    lg.setAmountAt(colBalance, R, candidate);
  } else {
    Pair own;
    if (!readPair(lg, R, own) || !own.inc.sub(own.exp)) return true;
    if (!(R == 1 && own.inc.isZero())) lg.setAmountAt(colBalance, R, own.inc);
  }
  return false;
}

} // namespace

bool CalcSumRow(Book& lg, const SystemFiles& sys, int row, SumKind kind)
{
  if (row < 1 || row > lg.maxl || row >= lg.sheet.rowCount()) return false;
  switch (kind) {
  case SumKind::Subtotal: return sumSubtotalOrPeriod(lg, sys, row, true);
  case SumKind::PeriodTotal: return sumSubtotalOrPeriod(lg, sys, row, false);
  case SumKind::Cumulative: return sumCumulative(lg, sys, row, false);
  case SumKind::Carry: return sumCarry(lg, sys, row);
  }
  return false;
}

bool RecalcBook(Book& lg, const SystemFiles& sys, const RecalcView& mn, bool subjectSubtotal)
{
  if (lg.maxl == 0) return false;
  if (lg.maxl < 0 || lg.sheet.rowCount() < lg.maxl + 1) {
    lg.recalcFault = true;
    showRowFault(sys, lg.maxl);
    return true;
  }

  const Com& com = sys.com;
  bool aggregated = mn.KamokuSort || mn.KamokuSerch || mn.TekiyouSerch || mn.kamokuAll;
  if ((mn.kamokuAll && com.zanInAll() == u'1') || (mn.KamokuSerch && com.zanInKamoku() == u'1')) aggregated = false;
  const bool keepCarryShown = mn.kamokuAll && com.kuriInAll() == u'1';
  const bool autoCarry = com.prevCarryMode() == u'0';

  lg.depoSave = false;
  Pair group, total;
  bool ngkSeen = false;
  Amount r;
  QString prevSubject = lg.cell(colKamoku, 1);
  bool anyEntry = false;
  int firstInserted = -1;

  auto fail = [&](int row) {
    lg.recalcFault = true;
    if (firstInserted >= 0) lg.renumberFrom(firstInserted);
    showRowFault(sys, row);
    return true;
  };

  Amount oldFinal;
  if (lg.isDeposit() && !readCell(lg, colBalance, lg.maxl, oldFinal)) return fail(lg.maxl);

  for (int row = 1; row <= lg.maxl; ++row) {
    // A copy when subject subtotals move rows; otherwise nothing here writes a mark before the next row.
    QString markCopy;
    const QString& mark = subjectSubtotal ? (markCopy = lg.cell(colMark, row)) : lg.cell(colMark, row);
    if (mark == Mark::NGK) {
      ngkSeen = true;
      if (!subjectSubtotal) break;
    } else if (mark == Mark::SK) {
      if (CalcSumRow(lg, sys, row, SumKind::Subtotal)) return fail(row);
      continue;
    } else if (mark == Mark::TKR) {
      if (CalcSumRow(lg, sys, row, SumKind::Carry)) return fail(row);
    } else if (mark == Mark::TGK) {
      if (CalcSumRow(lg, sys, row, SumKind::PeriodTotal)) return fail(row);
      continue;
    } else if (mark == Mark::TRK) {
      if (sumCumulative(lg, sys, row, true)) return fail(row);
      continue;
    }
    bool openingInCell = false;
    if (row == 1 && lg.cell(colIncome, 1).isEmpty()) {
      // The opening balance stands in the balance cell; search results start from nothing (their
      // first row is an entry whose balance cell each run rewrites).
      if (mn.KamokuSerch || mn.TekiyouSerch || mn.ymdSerch || mn.TSerch) r = Amount();
      else if (!readCell(lg, colBalance, 1, r)) return fail(row);
      else openingInCell = true;
    }
    if (subjectSubtotal && lg.cell(colKamoku, row) != prevSubject && row == 2 && IsCarryMark(lg.cell(colMark, 1))) {
      // A group that is only the carry row has nothing to subtotal.
      group = Pair();
      prevSubject = lg.cell(colKamoku, row);
    } else if (subjectSubtotal && lg.cell(colKamoku, row) != prevSubject) {
      if (!insertBlankRow(lg, row)) {
        // The subtotal rows do not fit in the sheet: no row is at fault.
        sys.host.ShowMsg(CommonMsg::MaxRowReached, mkInfo, mbOK, mdOk);
        lg.recalcFault = true;
        if (firstInserted >= 0) lg.renumberFrom(firstInserted);
        return true;
      }
      if (firstInserted < 0 || row < firstInserted) firstInserted = row;
      lg.cell(colTekiyou, row) = FixedText::Subtotal;
      lg.cell(colMark, row) = Mark::KSK;
      writePair(lg, row, group);
      group = Pair();
      ++row;
      prevSubject = lg.cell(colKamoku, row);
    }
    if (ngkSeen) continue;
    if (mark == Mark::KSK) continue;

    Pair p;
    if (!readPair(lg, row, p)) return fail(row);
    if (mark == Mark::TKR && !(row == 1 && autoCarry)) p = Pair();
    // The balance cell: emptied for subject subtotals, for rows without amounts and in aggregated
    // views; a carry row (TKR) keeps what its own computation wrote.
    const bool noAmounts =
        !IsCarryMark(mark) && lg.cell(colIncome, row).isEmpty() && lg.cell(colExpense, row).isEmpty();
    const bool hidden = aggregated && !(row == 1 && keepCarryShown);
    const bool writesBalance = !(subjectSubtotal || noAmounts || hidden) && mark != Mark::TKR;
    // Row 1's balance, written below, is the balance after its expense: the opening lies before it.
    const bool row1Written = openingInCell && writesBalance;
    if (row1Written) {
      const QString& cell = lg.cell(colBalance, 1);
      if (cell.constData() == lg.row1BalanceWritten.constData() && cell.size() == lg.row1BalanceWritten.size())
        r = lg.row1Opening;
      else if (!r.add(p.exp)) return fail(row);
    }
    const Amount opening = r;
    if (!r.add(p.inc) || !r.sub(p.exp)) return fail(row);
    lg.gZandaka = r;
    anyEntry = true;
    if (!writesBalance) {
      if (subjectSubtotal || noAmounts || hidden) lg.cell(colBalance, row).clear();
    } else {
      putAmount(lg, colBalance, row, r);
    }
    if (row1Written) {
      lg.row1BalanceWritten = lg.cell(colBalance, 1);
      lg.row1Opening = opening;
    }
    if (!group.add(p) || !total.add(p)) return fail(row);
  }

  if (!subjectSubtotal && !ngkSeen) {
    if (lg.maxl >= kMaxLedgerRows) return fail(lg.maxl);
    ++lg.maxl;
    lg.sheet.insertRow(lg.maxl);
    ClearLine(lg, lg.maxl);
    lg.cell(colTekiyou, lg.maxl) = FixedText::GrandTotal;
    lg.cell(colMark, lg.maxl) = Mark::NGK;
  }
  if (firstInserted >= 0) lg.renumberFrom(firstInserted);

  const int g = lg.maxl;
  const Pair grand = total;
  writePair(lg, g, grand);
  // A grand total row whose label was erased (列の文字消去) gets it back, as a new one would.
  if (lg.cell(colMark, g) == Mark::NGK && lg.cell(colTekiyou, g).isEmpty())
    lg.cell(colTekiyou, g) = FixedText::GrandTotal;
  if (anyEntry) lg.setAmountAt(colBalance, g, r);
  else lg.cell(colBalance, g).clear();

  if (lg.isDeposit()) lg.depoSave = r != oldFinal;
  if ((subjectSubtotal || aggregated) && !keepCarryShown) lg.cell(colBalance, g).clear();

  if (lg.isDeposit()) {
    lg.depoKouzaZan = lg.cell(colBalance, lg.sheet.rowCount() - 1);
    lg.depoKouzaZan.remove(u',');
  }

  const Amount limit = Amount::fromRaw(kWarnLimitRaw);
  if (grand.inc > limit || grand.exp > limit || r > limit)
    sys.host.ShowMsg(RecalcMsg::OverLimit, mkWarning, mbOK, mdOk);
  return false;
}

bool ReCalc(Ledger& lg, const SystemFiles& sys, bool subjectSubtotal)
{
  if (lg.maxl == 0) return false;
  // Nothing with the cursor on the grand total row.
  if (lg.maxl >= 2 && lg.lno == lg.maxl) return false;
  const LedgerMenus& m = lg.menus;
  const RecalcView view{m.KamokuSort, m.KamokuSerch, m.TekiyouSerch, m.ymdSerch, m.kamokuAll, m.TSerch};
  if (RecalcBook(lg, sys, view, subjectSubtotal)) return true;
  const int g = lg.maxl;
  lg.totals.income = lg.cell(colIncome, g);
  lg.totals.expense = lg.cell(colExpense, g);
  lg.totals.balance = lg.cell(colBalance, g);
  return false;
}

bool AmountEnter(Ledger& lg, const SystemFiles& sys)
{
  lg.nyukin = Amount();
  lg.syukin = Amount();
  const int row = lg.lno;
  const int col = lg.kno;
  const bool inSheet = row >= 1 && row <= lg.maxl && row < lg.sheet.rowCount();
  if (inSheet && (col == colIncome || col == colExpense)) {
    Amount value;
    if (!readCell(lg, col, row, value)) {
      showRowFault(sys, row);
      return true;
    }
    Amount& entered = col == colIncome ? lg.ffNyukin : lg.ffSyukin;
    const auto change = checkedSub(value, entered);
    if (!change) {
      showRowFault(sys, row);
      return true;
    }
    (col == colIncome ? lg.nyukin : lg.syukin) = *change;
    entered = value;
    if (col == colIncome && row == 1 && !value.isZero()) lg.setAmountAt(colBalance, 1, value);
  }
  const bool err = ReCalc(lg, sys);
  if (inSheet && sys.com.inputMode() == u'1' && col >= 0 && col < kLedgerCols) {
    bool bad = false;
    QString& t = lg.cell(col, row);
    t = lg.fmt.ShowNumGrid(col, ColumnFormats::CommaCut(t), lg.fmt.col(col).comma, &bad);
  }
  return err;
}

namespace {

// n / d rounded half away from zero; d != 0.
__int128 roundedDiv(__int128 n, __int128 d)
{
  const bool neg = (n < 0) != (d < 0);
  if (n < 0) n = -n;
  if (d < 0) d = -d;
  __int128 q = n / d;
  if ((n % d) * 2 >= d) ++q;
  return neg ? -q : q;
}

} // namespace

bool CalcPriceQty(Ledger& lg, const SystemFiles& sys)
{
  const int row = lg.lno;
  if (row < 1 || row > lg.maxl || row >= lg.sheet.rowCount()) return false;
  if (lg.cell(colPrice, row).isEmpty() || lg.cell(colQty, row).isEmpty()) return false;
  Amount p, q;
  if (!readCell(lg, colPrice, row, p) || !readCell(lg, colQty, row, q)) {
    showRowFault(sys, row);
    return true;
  }
  const __int128 pr = p.raw();
  const __int128 qr = q.raw();
  __int128 res = 0;
  switch (sys.com.multiMark) {
  case 0: res = roundedDiv(pr * qr, Amount::kScale); break;
  case 1:
    if (qr == 0) return false; // nothing to divide by: the row stays as it is
    res = roundedDiv(pr * Amount::kScale, qr);
    break;
  case 2: res = pr + qr; break;
  case 3: res = pr - qr; break;
  default: return false;
  }
  if (res > INT64_MAX || res < INT64_MIN) {
    showRowFault(sys, row);
    return true;
  }
  const bool toIncome = sys.com.calcOutput != 0;
  const int col = toIncome ? colIncome : colExpense;
  Amount old;
  if (!readCell(lg, col, row, old)) {
    showRowFault(sys, row);
    return true;
  }
  lg.setAmountAt(col, row, Amount::fromRaw(static_cast<std::int64_t>(res)));
  // What the cell now reads (after its column's rounding) is what a full run would add.
  Amount now;
  readCell(lg, col, row, now);
  const auto change = checkedSub(now, old);
  if (!change) {
    showRowFault(sys, row);
    return true;
  }
  lg.nyukin = toIncome ? *change : Amount();
  lg.syukin = toIncome ? Amount() : *change;
  (toIncome ? lg.ffNyukin : lg.ffSyukin) = now;
  return ReCalc(lg, sys);
}
