// The ledger screen on its real widgets: start-up to the first painted ledger of a full 9 999-row
// file, and one digit typed into an amount through to the repainted totals strip. Two parts of the
// start-up run beside them for comparison.
//
// These paint off screen, into images: no window is mapped, nothing goes to the display, and no
// event loop runs between the steps. They compare versions of the program's own work; they are not
// what a person waits for. The real window's figures come from scripts/bench-start.sh (start-up)
// and scripts/bench-keys.sh (what a key costs).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

#include "common/codec.h"
#include "common/qt/fonttextmetrics.h"
#include "grid/qt/extgrid.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/qt/mainwindow.h"
#include "ledger/screen.h"
#include "app/startup.h"
#include "big_ledger.h"
#include "widget_bench_main.h"
#include "scripted_host.h"
#include "settings/comfile.h"

namespace {

// One program start on the data folder, as main() does it, up to the first activation.
struct Started {
  ScriptedHost host;
  App app{host};
  Ledger lg;
  TForm1 w{app, lg, nullptr};
  bool ok = false;

  Started(const QString& dataFolder, const QString& ledger)
  {
    app.dataFolder = dataFolder;
    ok = w.start({ledger}, [] {});
    w.show();
    QApplication::processEvents(); // the first activation runs from the event loop
  }
};

// A data folder that has been started once (so no start is a first run) holding the big ledger.
struct DataFolder {
  QTemporaryDir dir;
  QString folder;
  QString ledger;
  QString fault;

  DataFolder()
  {
    folder = dir.path() + QStringLiteral("/zozuZU");
    QDir().mkpath(folder + QStringLiteral("/ViraDad"));
    ledger = folder + QStringLiteral("/ViraDad/big.csv");
    // Income on rows 3, 8, 13 …: row 5 000 is an expense for the typing case.
    if (!WriteTextLines(ledger, BigLedger(3)).ok) {
      fault = QStringLiteral("writing the ledger failed");
      return;
    }
    Started first(folder, ledger);
    if (!first.ok) fault = QStringLiteral("first start stopped");
    else if (!QFile::exists(ComFilePath(first.app))) fault = QStringLiteral("no settings file after the first start");
    else if (first.lg.maxl != kMaxLedgerRows) fault = QStringLiteral("ledger not opened whole");
  }
};

DataFolder& Data()
{
  static DataFolder d;
  return d;
}

// Off screen: the window rendered into an image once it is built. A real start under Xvfb, from exec
// to the settled first screen, takes several times as long (scripts/bench-start.sh).
void BM_StartToFirstPaint(benchmark::State& state)
{
  DataFolder& d = Data();
  if (!d.fault.isEmpty()) {
    state.SkipWithError(qPrintable(d.fault));
    return;
  }
  int messages = 0, rows = 0, width = 0, height = 0;
  for (auto _ : state) {
    auto s = std::make_unique<Started>(d.folder, d.ledger);
    QImage image(s->w.size(), QImage::Format_ARGB32_Premultiplied);
    s->w.render(&image);
    benchmark::DoNotOptimize(image.constBits());
    state.PauseTiming();
    if (!s->ok || s->lg.maxl != kMaxLedgerRows) {
      state.SkipWithError("start-up did not open the ledger");
      break;
    }
    messages = int(s->host.shown.size());
    rows = s->w.ExtGrid1->visibleRowCount();
    width = s->w.width();
    height = s->w.height();
    s.reset();
    state.ResumeTiming();
  }
  state.counters["messages"] = messages; // message boxes a start showed (answered by default)
  state.counters["rows"] = rows;
  state.counters["width"] = width;
  state.counters["height"] = height;
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

// The screen of the big ledger, started once, with both grids painted into images.
struct Screen : Started {
  QImage sheet;
  QImage strip;

  Screen() : Started(Data().folder, Data().ledger)
  {
    w.ExtGrid1->setFocus();
    sheet = QImage(w.ExtGrid1->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    strip = QImage(w.ExtGrid2->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  }
  void toRow5000()
  {
    w.ExtGrid1->setCurrentCell(colExpense, 5000);
    w.ExtGrid1->UpdateCell(); // the amount is selected: the digit replaces it
  }
  void type7AndEnter()
  {
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(w.ExtGrid1, &digit);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w.ExtGrid1, &enter);
  }
  void paint()
  {
    {
      QPainter p(&sheet);
      w.ExtGrid1->paintTo(p, sheet.rect());
    }
    QPainter p(&strip);
    w.ExtGrid2->paintTo(p, strip.rect());
  }
};

// Off screen: the key events are sent straight to the grid and both grids painted whole into images,
// with no window system in between: not the program time of a digit and Enter in the real window,
// which repaints only what they changed but also lays out, flushes and handles the window
// system's events (scripts/bench-keys.sh measures that).
void BM_TypeDigitInAmountToStrip(benchmark::State& state)
{
  if (!Data().fault.isEmpty()) {
    state.SkipWithError(qPrintable(Data().fault));
    return;
  }
  Screen s;
  // Once untimed: the digit must land in row 5 000 and move the grand total shown in the strip.
  const QString totalBefore = s.lg.totals.expense;
  s.toRow5000();
  s.type7AndEnter();
  if (s.lg.amountAt(colExpense, 5000) != Amount::fromYen(7) || s.lg.totals.expense == totalBefore ||
      s.w.ExtGrid2->source()->text(11, 1) != s.lg.totals.expense) {
    state.SkipWithError("the typed amount did not reach the totals strip");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    s.toRow5000();
    state.ResumeTiming();
    s.type7AndEnter();
    s.paint();
    benchmark::DoNotOptimize(s.sheet.constBits());
    benchmark::DoNotOptimize(s.strip.constBits());
  }
  state.counters["rows"] = s.w.ExtGrid1->visibleRowCount();
}
BENCHMARK(BM_TypeDigitInAmountToStrip)->Unit(benchmark::kMicrosecond);

// Parts of the start-up, for comparison in the same run: the core's start without any widget
// (settings, opening and recomputing the ledger) ...
void BM_CoreStartOnly(benchmark::State& state)
{
  DataFolder& d = Data();
  if (!d.fault.isEmpty()) {
    state.SkipWithError(qPrintable(d.fault));
    return;
  }
  const QFont f = QApplication::font();
  for (auto _ : state) {
    ScriptedHost host;
    App app(host);
    Ledger lg;
    app.dataFolder = d.folder;
    FormCreate(lg, app, {d.ledger}, f.family(), f.pointSize());
    FormShow(lg, app, [] {});
    benchmark::DoNotOptimize(lg.maxl);
  }
}
BENCHMARK(BM_CoreStartOnly)->Unit(benchmark::kMillisecond);

// ... and measuring the widest text of every shown column in the grid's font, which the window
// does at each start to fit the columns.
void BM_WidestTextOfShownColumns(benchmark::State& state)
{
  if (!Data().fault.isEmpty()) {
    state.SkipWithError(qPrintable(Data().fault));
    return;
  }
  Screen s;
  const FontTextMetrics m(s.w.ExtGrid1->font());
  for (auto _ : state) {
    benchmark::DoNotOptimize(WidestTextWidths(s.lg, m));
  }
}
BENCHMARK(BM_WidestTextOfShownColumns)->Unit(benchmark::kMillisecond);

} // namespace

PENMOOR_WIDGET_BENCHMARK_MAIN()
