// Open, recompute and save of a full 9 999-row ledger, beside a plain copy of the same file.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/codec.h"
#include "ledger/app.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/recalc.h"
#include "scripted_host.h"
#include "settings/ledgertypes.h"

namespace {

// A year of a busy cash book: 9 997 entries between the carry row and the grand total row.
QStringList BigLedger()
{
  QStringList l{QStringLiteral("1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,"),
                QStringLiteral("1,08.04.01,,,,,,前年度繰越,,,,,1520380,NKR,20260401,")};
  long balance = 1520380;
  for (int r = 2; r <= 9998; ++r) {
    const int month = 4 + (r * 12 / 9999);
    const QString date = QStringLiteral("%1.%2.%3")
                             .arg(month > 12 ? 9 : 8, 2, 10, QLatin1Char('0'))
                             .arg(month > 12 ? month - 12 : month, 2, 10, QLatin1Char('0'))
                             .arg(1 + r % 28, 2, 10, QLatin1Char('0'));
    const QString sign = QStringLiteral("%1%2%3")
                             .arg(month > 12 ? 2027 : 2026)
                             .arg(month > 12 ? month - 12 : month, 2, 10, QLatin1Char('0'))
                             .arg(1 + r % 28, 2, 10, QLatin1Char('0'));
    const bool in = r % 5 == 0;
    const int amount = in ? 20000 : 100 + (r * 37) % 4000;
    balance += in ? amount : -amount;
    l.append(QStringLiteral("%1,%2,%3,%4,,,,%5,,,%6,%7,%8, ,%9,")
                 .arg(r)
                 .arg(date, in ? QStringLiteral("301") : QStringLiteral("405"),
                      in ? QStringLiteral("会費収入") : QStringLiteral("消耗品費"),
                      in ? QStringLiteral("月会費") : QStringLiteral("文具・消耗品"),
                      in ? QString::number(amount) : QString(), in ? QString() : QString::number(amount),
                      QString::number(balance), sign));
  }
  l.append(QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,,NGK,,"));
  return l;
}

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
    FileSave1Execute(lg, b.app, FileSave1Sender::Form1);
    benchmark::DoNotOptimize(lg.SaveError);
  }
}

void BM_OpenRecalcSave(benchmark::State& state)
{
  Bench b;
  for (auto _ : state) {
    Ledger lg;
    FileOpen1Execute(lg, b.app, FileOpen1Sender::Form1);
    FileSave1Execute(lg, b.app, FileSave1Sender::Form1);
    benchmark::DoNotOptimize(lg.SaveError);
  }
}

} // namespace

BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRecalcSave)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
