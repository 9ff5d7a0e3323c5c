// Recomputation of a full sheet: 9 999 rows of one year with monthly carry, total and cumulative
// rows, and an amount edit (AmountEnter), which runs the same whole recomputation.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "ledger/recalc.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"
#include "scripted_host.h"

namespace {

struct Sheet9999 {
  ScriptedHost host;
  App app{host};
  Ledger lg;

  // `periods` months (or days) fill rows 1 to 9998; row 9999 is the grand total row.
  explicit Sheet9999(int periods)
  {
    SetDecimals(lg.fmt, app.com);
    lg.maxl = kMaxLedgerRows;
    lg.sheet.setRowCount(lg.maxl + 1);
    const int derived = 1 + periods * 2 + (periods - 1); // carry rows, totals, cumulatives
    const int perPeriod = (lg.maxl - 1 - derived) / periods;
    int r = 1;
    auto next = [&](const QString& mark) {
      ClearLine(lg, r);
      lg.cell(colMark, r) = mark;
      return r++;
    };
    const int first = next(Mark::TKR);
    lg.setAmountAt(colIncome, first, Amount::fromYen(1000000));
    lg.setAmountAt(colBalance, first, Amount::fromYen(1000000));
    for (int p = 0; p < periods; ++p) {
      if (p > 0) next(Mark::TKR);
      for (int e = 0; e < perPeriod; ++e) {
        const int row = next(Mark::Blank);
        lg.setAmountAt(e % 3 ? colExpense : colIncome, row, Amount::fromYen(e % 3 ? 987 : 2345));
      }
      next(Mark::TGK);
      next(Mark::TRK);
    }
    while (r < lg.maxl) next(Mark::Blank);
    ClearLine(lg, lg.maxl);
    lg.cell(colTekiyou, lg.maxl) = FixedText::GrandTotal;
    lg.cell(colMark, lg.maxl) = Mark::NGK;
    lg.useGoukei = true;
    lg.lno = 1;
    ReCalc(lg, app);
  }
};

void BM_ReCalcFull(benchmark::State& state)
{
  Sheet9999 s(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReCalc(s.lg, s.app));
  state.counters["rows"] = s.lg.maxl;
}
BENCHMARK(BM_ReCalcFull)->ArgName("periods")->Arg(12)->Arg(365)->Unit(benchmark::kMicrosecond);

// An amount typed into the income cell of row `range(0)` and committed: AmountEnter and its run.
void BM_AmountEnter(benchmark::State& state)
{
  Sheet9999 s(12);
  const int row = static_cast<int>(state.range(0));
  s.lg.lno = row;
  s.lg.kno = colIncome;
  const QString texts[2] = {QStringLiteral("5,000"), QStringLiteral("6,000")};
  int k = 0;
  for (auto _ : state) {
    s.lg.ffNyukin = s.lg.amountAt(colIncome, row);
    s.lg.cell(colIncome, row) = texts[k ^= 1];
    benchmark::DoNotOptimize(AmountEnter(s.lg, s.app));
  }
  state.counters["rowsBelow"] = s.lg.maxl - row + 1;
}
BENCHMARK(BM_AmountEnter)->ArgName("row")->Arg(5000)->Arg(100)->Arg(9900)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
