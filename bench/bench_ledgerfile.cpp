// Open, recompute and save of a full 9 999-row ledger, beside a plain copy of the same file.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/codec.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/recalc.h"
#include "big_ledger.h"
#include "scripted_host.h"
#include "settings/ledgertypes.h"

namespace {

struct Bench {
  QTemporaryDir dir;
  ScriptedHost host;
  App app{host};
  QString path;

  Bench()
  {
    app.dataFolder = dir.path();
    app.notes = DefaultNoteTable(dir.path());
    app.com.DataDir = dir.path();
    path = dir.filePath(QStringLiteral("big.csv"));
    app.com.PathName = path;
    Com::setFlagAt(app.com.ComList, Com::kSaveBackup, u'0');
    WriteTextLines(path, BigLedger());
  }
};

void BM_CopyFile(benchmark::State& state)
{
  Bench b;
  const QString copy = b.dir.filePath(QStringLiteral("copy.csv"));
  for (auto _ : state) {
    QFile::remove(copy);
    benchmark::DoNotOptimize(QFile::copy(b.path, copy));
  }
}

void BM_Open(benchmark::State& state)
{
  Bench b;
  for (auto _ : state) {
    Ledger lg;
    FileOpen1Execute(lg, b.app, FileOpen1Sender::Form1);
    benchmark::DoNotOptimize(lg.maxl);
  }
}

void BM_RecalcAndSave(benchmark::State& state)
{
  Bench b;
  Com::setFlagAt(b.app.com.ComList, Com::kSaveBackup, state.range(0) ? u'1' : u'0');
  Ledger lg;
  FileOpen1Execute(lg, b.app, FileOpen1Sender::Form1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FileSave1Execute(lg, b.app, FileSave1Sender::Form1));
  }
}

void BM_OpenRecalcSave(benchmark::State& state)
{
  Bench b;
  for (auto _ : state) {
    Ledger lg;
    FileOpen1Execute(lg, b.app, FileOpen1Sender::Form1);
    benchmark::DoNotOptimize(FileSave1Execute(lg, b.app, FileSave1Sender::Form1));
  }
}

} // namespace

BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRecalcSave)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
