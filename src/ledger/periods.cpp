/*
 * Inserts the rows the program makes for period closing: a carry row, a pair of period total and
 * cumulative rows, and a whole new page of blank rows with both. Each insertion asks
 * RowLimitRefuses for all its rows before editing the sheet and ends with ReCalc and SaveOn. The
 * click handlers take one undo snapshot each; MakeNewpageClick takes one snapshot and calls the
 * helpers without one.
 */
#include "ledger/periods.h"

#include <algorithm>

#include "common/host.h"
#include "common/textutil.h"
#include "ledger/dates.h"
#include "ledger/periods_messages.h"
#include "ledger/recalc.h"
#include "ledger/rowedit.h"
#include "ledger/rowmark.h"

namespace {

bool IsEra(const SystemFiles& sys) { return sys.com.useWareki() == u'1'; }
bool IsMdOnly(const SystemFiles& sys) { return sys.com.mdOnly() == u'1'; }

// Row 1 needs its opening balance as income too, or the carried and cumulative sums miss it.
void MakeRow1Income(Ledger& lg, SystemFiles& sys, const QString& reason)
{
  // Acts only when rows exist past row 1 and row 1 has a balance but no income; the message names
  // the income column's header.
  if (lg.maxl < 2 || !lg.cell(colIncome, 1).isEmpty() || lg.cell(colBalance, 1).isEmpty()) return;
  lg.cell(colIncome, 1) = lg.cell(colBalance, 1);
  sys.host.ShowMsg(PeriodsMsg::AutoIncomeMade.arg(lg.cell(colIncome, 0), reason), mkInfo, mbOK, mdOk);
}

// The month of any of the three date forms: the first two of its last five characters.
QString MonthOfDate(const QString& date) { return date.trimmed().right(5).left(2); }

bool InsertCarryRow(Ledger& lg, SystemFiles& sys, nKurikosiSender sender, bool snapshot)
{
  if (lg.maxl <= 0 || RowLimitRefuses(lg, sys.host, 1)) return false;
  lg.lno = std::clamp(lg.lno, 1, lg.maxl);
  int next = 0;
  // The first dated row at or below the cursor gives the carry's month; with none, today's date
  // does.
  for (int r = lg.lno; r <= lg.maxl; ++r) {
    if (!lg.cell(colDate, r).isEmpty()) {
      next = r + 1; // it moves down with the insertion
      break;
    }
  }
  if (snapshot) SaveUndo(lg, sys, 1);
  InsertBlankRow(lg, lg.lno);
  const int row = lg.lno;
  const QString nextDate = next > 0 ? lg.cell(colDate, next) : QString();

  QString text = FixedText::PrevYear;
  QString mark = Mark::NKR;
  if (sender == nKurikosiSender::mTransfer) {
    text = FixedText::PrevMonth;
    mark = Mark::TKR;
  } else if (sender == nKurikosiSender::dTransfer) {
    text = FixedText::PrevDay;
    mark = Mark::HKR;
  }
  lg.cell(colTekiyou, row) = text;

  QString yearText = lg.yearBox;
  QString date;
  const bool era = IsEra(sys);
  if (next == 0) {
    const QString today = toDayInit(sys, era, false); // yyyy.mm.dd or yy.mm.dd
    yearText = today.left(era ? 2 : 4);
    // Day 01 of that month: "2024.05.20" gives "2024.05.01", era "06.05.20" gives "06.05.01",
    // month-and-day "05.20" gives "05.01".
    date = IsMdOnly(sys) ? MonthOfDate(today) + QStringLiteral(".01") : today.left(era ? 6 : 8) + QStringLiteral("01");
  } else {
    date = IsMdOnly(sys) ? MonthOfDate(nextDate) + QStringLiteral(".01")
                         : nextDate.left(era ? 6 : 8) + QStringLiteral("01");
  }
  lg.cell(colDate, row) = date;
  MakeSeireki(lg, sys, yearText, row);
  lg.setAmountAt(colBalance, row, Amount::fromYen(10000));
  lg.cell(colMark, row) = mark;

  MakeRow1Income(lg, sys, PeriodsMsg::AutoIncomeForCarry);
  ReCalc(lg, sys);
  lg.kno = colIncome;
  lg.SaveOn = true;
  return true;
}

bool InsertPeriodTotals(Ledger& lg, SystemFiles& sys, bool days, bool snapshot)
{
  if (lg.maxl <= 0) return false;
  lg.lno = std::clamp(lg.lno, 1, lg.maxl);
  if (!lg.cell(colDate, lg.lno).isEmpty()) {
    sys.host.ShowMsg(PeriodsMsg::NotOnThisRow, mkInfo, mbOK, mdOk);
    return false;
  }
  if (RowLimitRefuses(lg, sys.host, 2)) return false;
  if (snapshot) SaveUndo(lg, sys, 1);

  const bool era = IsEra(sys);
  QString date;
  QString yearText;
  int signRow = 0;
  // The nearest signed row at or above the cursor decides the period; with none, both rows get an
  // empty date and year.
  for (int r = lg.lno; r >= 1; --r) {
    if (!lg.cell(colSign, r).isEmpty()) {
      signRow = r;
      break;
    }
  }
  if (signRow > 0) {
    if (days) {
      date = CalendarDate(lg, sys, era, false);
    } else {
      const QString sign = lg.cell(colSign, signRow);
      // The sign's first six characters are read as year and month: "202402…" gives "2024.02.29";
      // an invalid date leaves it empty.
      const QDate first(sign.left(4).toInt(), sign.mid(4, 2).toInt(), 1);
      if (first.isValid()) {
        date = first.toString(QStringLiteral("yyyy.MM.")) +
               QStringLiteral("%1").arg(DaysInMonth(first), 2, 10, QLatin1Char('0'));
        if (era) date = WesternToEra(date, sys.com.jpSeireki, sys.com.jpToday);
      }
    }
    yearText = date.left(era ? 2 : 4);
    if (IsMdOnly(sys)) date = date.right(5);
    MakeRow1Income(lg, sys, PeriodsMsg::AutoIncomeForCumulative);
  }

  // The total row takes the cursor's row and the cumulative row goes just below it; the cursor
  // ends on the cumulative row.
  InsertBlankRow(lg, lg.lno);
  lg.cell(colTekiyou, lg.lno) = days ? FixedText::DayTotal : FixedText::MonthTotal;
  lg.cell(colDate, lg.lno) = date;
  lg.cell(colMark, lg.lno) = Mark::TGK;
  MakeSeireki(lg, sys, yearText, lg.lno);

  ++lg.lno;
  InsertBlankRow(lg, lg.lno);
  lg.cell(colTekiyou, lg.lno) = days ? FixedText::DayCumulative : FixedText::MonthCumulative;
  lg.cell(colDate, lg.lno) = date;
  lg.cell(colMark, lg.lno) = Mark::TRK;
  MakeSeireki(lg, sys, yearText, lg.lno);

  lg.useGoukei = true;
  ReCalc(lg, sys);
  lg.SaveOn = true;
  return true;
}

} // namespace

int PageEndRowAfter(int row, int PGLINE)
{
  if (PGLINE < 2) return 0;
  // With PGLINE 30: row 12 gives 30, rows 30 to 58 give 59, row 59 gives 88.
  const int r = row < PGLINE ? PGLINE : PGLINE + ((row - PGLINE) / (PGLINE - 1) + 1) * (PGLINE - 1);
  return r <= kMaxLedgerRows ? r : 0;
}

void nKurikosiClick(Ledger& lg, SystemFiles& sys, nKurikosiSender sender)
{
  InsertCarryRow(lg, sys, sender, true);
}

void tukiGoukeiClick(Ledger& lg, SystemFiles& sys, tukiGoukeiSender sender)
{
  InsertPeriodTotals(lg, sys, sender == tukiGoukeiSender::hiGoukei, true);
}

void MakeNewpageClick(Ledger& lg, SystemFiles& sys)
{
  if (lg.maxl <= 0) return;
  const QChar closing = sys.com.closingMode();
  if (closing == u'0') {
    sys.host.ShowMsg(PeriodsMsg::NotWithYearlyClosing, mkInfo, mbOK, mdOk);
    return;
  }
  const bool days = closing == u'2';
  const int lines = lg.PGLINE >= 2 ? lg.PGLINE : kDefaultPaperLinesPerPage;

  int start = 1;
  // The search starts at maxl - 1, so row maxl is never checked; with no dated row the page starts
  // at row 1.
  for (int r = lg.maxl - 1; r >= 1; --r) {
    if (!lg.cell(colDate, r).isEmpty()) {
      start = r + 1;
      break;
    }
  }
  const QString& above = lg.cell(colMark, start - 1);
  const bool needTotals = above != Mark::TGK && above != Mark::TRK;
  // All rows are checked for first, so that the page is made whole or not at all.
  if (RowLimitRefuses(lg, sys.host, lines + (needTotals ? 2 : 0) + 1)) return;

  // One snapshot for the whole page, so that 元に戻す takes back all of it.
  SaveUndo(lg, sys, 1);
  lg.lno = start;
  // The blank rows go in first; InsertPeriodTotals then finds start undated and puts its two rows
  // above them.
  for (int i = 0; i < lines; ++i) InsertBlankRow(lg, start);
  if (needTotals && !InsertPeriodTotals(lg, sys, days, false)) return;

  const int pageEnd = PageEndRowAfter(start, lines);
  // Start 12 with 30 lines: the page ends at 30, the carry row goes to 31 and the cursor to 32.
  if (pageEnd > 0 && pageEnd + 1 < lg.maxl) {
    lg.lno = pageEnd + 1;
    InsertCarryRow(lg, sys, days ? nKurikosiSender::dTransfer : nKurikosiSender::mTransfer, false);
    lg.lno = pageEnd + 2;
  }
  lg.kno = colDate;
  lg.SaveOn = true;
}
