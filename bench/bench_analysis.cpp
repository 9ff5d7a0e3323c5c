// The analysis commands over a full sheet: 科目別並べ替え, 年月日順並べ替え, 全科目集計表 and
// 摘要検索集計 of a 9 999-row cash book, and 連結・科目集計表 of a cash book joined with three
// 3 000-row deposit books read from their files. Each run starts from the ledger as opened.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "analysis/sorting.h"
#include "analysis/tables.h"
#include "app/app.h"
#include "big_ledger.h"
#include "common/codec.h"
#include "ledger/ledgerfile.h"
#include "ledger/recalc.h"
#include "ledger/screen.h"
#include "scripted_host.h"

namespace {

constexpr int kSubjects = 24;

QString SubjectName(int i) { return QStringLiteral("科目%1").arg(i); }

QList<ListEntry> SubjectList()
{
  QList<ListEntry> l;
  for (int i = 0; i < kSubjects; ++i) {
    ListEntry e;
    e[lfNo] = QString::number(i + 1);
    e[lfCode] = QString::number(100 + i * 7);
    e[lfName] = SubjectName(i);
    e[lfShow] = QStringLiteral("1");
    l.append(e);
  }
  return l;
}

// BigLedger's rows (the first `rows` entries) spread over the subjects of SubjectList.
QStringList Book(int rows, int seed)
{
  QStringList l = BigLedger();
  QStringList out{l.at(0), l.at(1)};
  for (int i = 2; i < l.size() - 1 && i - 1 <= rows; ++i) {
    QStringList f = l.at(i).split(u',');
    const int s = (i * 5 + seed) % kSubjects;
    f[2] = QString::number(100 + s * 7);
    f[3] = SubjectName(s);
    out.append(f.join(u','));
  }
  out.append(l.last());
  return out;
}

struct Opened {
  QTemporaryDir dir;
  ScriptedHost host;
  App app{host};
  Ledger pristine;

  explicit Opened(int rows)
  {
    app.dataFolder = dir.path();
    app.com.BankDir = dir.filePath(QStringLiteral("BankBox"));
    QDir().mkpath(app.com.BankDir);
    app.notes[0].TitleName = QStringLiteral("現金出納帳");
    const QString book = dir.filePath(QStringLiteral("book.csv"));
    WriteTextLines(book, Book(rows, 0));
    app.com.PathName = book;
    app.com.DataDir = dir.path();
    pristine.keepStartRows = false;
    FileOpen1Execute(pristine, app, FileOpen1Sender::Form1);
    host.answers.clear();
  }
};

// Argument 1: a third of the rows have no code, and the sort removes them all from the top.
void BM_KamokuSort(benchmark::State& state)
{
  Opened o(9997);
  if (state.range(0) == 1)
    for (int r = 2; r < o.pristine.maxl; r += 3) o.pristine.cell(colKcode, r).clear();
  for (auto _ : state) {
    state.PauseTiming();
    Ledger lg = o.pristine;
    state.ResumeTiming();
    KamokuSortClick(lg, o.app);
    benchmark::DoNotOptimize(lg.maxl);
  }
  state.counters["rows"] = o.pristine.maxl;
}
BENCHMARK(BM_KamokuSort)->ArgName("uncoded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ymdSort(benchmark::State& state)
{
  Opened o(9997);
  // Dates in reverse order: every row moves.
  for (int r = 2; r < o.pristine.maxl; ++r)
    o.pristine.cell(colSign, r) = QString::number(20270000 - r);
  for (auto _ : state) {
    state.PauseTiming();
    Ledger lg = o.pristine;
    lg.lno = 1;
    state.ResumeTiming();
    ymdSortClick(lg, o.app);
    benchmark::DoNotOptimize(lg.maxl);
  }
}
BENCHMARK(BM_ymdSort)->Unit(benchmark::kMillisecond);

void BM_kamokuAll(benchmark::State& state)
{
  Opened o(9997);
  const QList<ListEntry> subjects = SubjectList();
  for (auto _ : state) {
    state.PauseTiming();
    Ledger lg = o.pristine;
    state.ResumeTiming();
    benchmark::DoNotOptimize(kamokuAllTable(lg, o.app, subjects));
  }
}
BENCHMARK(BM_kamokuAll)->Unit(benchmark::kMillisecond);

void BM_TSerch(benchmark::State& state)
{
  Opened o(9997);
  for (auto _ : state) {
    state.PauseTiming();
    Ledger lg = o.pristine;
    state.ResumeTiming();
    benchmark::DoNotOptimize(TSerchTable(lg, o.app, QStringLiteral("月会費")));
  }
}
BENCHMARK(BM_TSerch)->Unit(benchmark::kMillisecond);

void BM_KamokuAllGY(benchmark::State& state)
{
  Opened o(880);
  QStringList names;
  for (int i = 0; i < 3; ++i) {
    const QString name = QStringLiteral("口座%1").arg(i);
    o.app.kouza[static_cast<size_t>(i)].yKouzaName = name;
    names << name;
    WriteTextLines(o.app.com.BankDir + u'/' + name + QStringLiteral(".csv"), Book(3000, i + 1));
  }
  const QList<ListEntry> subjects = SubjectList();
  for (auto _ : state) {
    state.PauseTiming();
    Ledger lg = o.pristine;
    state.ResumeTiming();
    benchmark::DoNotOptimize(KamokuAllGYTable(lg, o.app, subjects, FileSelection{names, false}));
  }
}
BENCHMARK(BM_KamokuAllGY)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
