// Painting the ledger grid and typing into it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include "widget_bench_main.h"
#include "grid/qt/extgrid.h"
#include "ledger/ledger.h"
#include "ledger/sheetcells.h"

namespace {

// A full sheet: 9 999 rows of dated entries with amounts and balances.
struct FullSheet {
  Ledger lg;
  SheetCells cells{lg.sheet};
  TExtGrid grid;
  QImage image;

  FullSheet()
  {
    lg.sheet.setRowCount(kMaxLedgerRows + 1);
    for (int r = 1; r <= kMaxLedgerRows; ++r) {
      lg.cell(colNo, r) = QString::number(r);
      lg.cell(colDate, r) = QStringLiteral("08.%1.%2").arg(1 + r % 12, 2, 10, QChar(u'0')).arg(1 + r % 28, 2, 10, QChar(u'0'));
      lg.cell(colKamoku, r) = QStringLiteral("消耗品費");
      lg.cell(colTekiyou, r) = QStringLiteral("事務用品 %1").arg(r);
      lg.cell(r % 3 ? colExpense : colIncome, r) = QStringLiteral("1,%1").arg(r % 1000, 3, 10, QChar(u'0'));
      lg.cell(colBalance, r) = QStringLiteral("12,345,%1").arg(r % 1000, 3, 10, QChar(u'0'));
      lg.cell(colMark, r) = QStringLiteral(" ");
      lg.cell(colSign, r) = QStringLiteral("2026%1%2").arg(1 + r % 12, 2, 10, QChar(u'0')).arg(1 + r % 28, 2, 10, QChar(u'0'));
    }
    grid.setFormats(&lg.fmt);
    SetupLedgerGridFormats(lg.fmt);
    grid.setSource(&cells);
    grid.resize(1600, 800);
    grid.show();
    grid.setFocus();
    QApplication::processEvents();
    image = QImage(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  }
  void paint()
  {
    QPainter p(&image);
    grid.paintTo(p, image.rect());
  }
};

void BM_PaintSheetAtRow5000(benchmark::State& state)
{
  FullSheet s;
  s.grid.setTopRow(5000);
  for (auto _ : state) {
    s.paint();
    benchmark::DoNotOptimize(s.image.constBits());
  }
  state.counters["rows"] = s.grid.visibleRowCount();
}
BENCHMARK(BM_PaintSheetAtRow5000)->Unit(benchmark::kMillisecond);

void BM_TypeDigitInAmountAndRepaint(benchmark::State& state)
{
  FullSheet s;
  s.grid.setCurrentCell(colExpense, 5003);
  for (auto _ : state) {
    state.PauseTiming();
    s.grid.UpdateCell(); // the entered value is selected: the digit replaces it
    state.ResumeTiming();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(&s.grid, &key);
    s.paint();
    benchmark::DoNotOptimize(s.image.constBits());
  }
}
BENCHMARK(BM_TypeDigitInAmountAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

PENMOOR_WIDGET_BENCHMARK_MAIN()
