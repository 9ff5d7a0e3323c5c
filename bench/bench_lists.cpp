// The subject pick list with a 2 000-entry list in frequency order (read, ordered and handed to
// the window; the window's drawing is not part of it), and subject code auto-fill over 9 999 rows.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "common/codec.h"
#include "ledger/listcommands.h"
#include "ledger/ledger.h"
#include "lists/picklist.h"
#include "settings/com.h"
#include "scripted_host.h"

namespace {

// Answers every question with OK and leaves every pick list with Esc, keeping nothing.
class QuietHost : public ScriptedHost {
public:
  int ShowMsg(const QString&, int, int, int) override { return mrOk; }
  PickListAnswer showPickList(const PickListRequest& r) override
  {
    benchmark::DoNotOptimize(r.rows.size());
    return cancelPick();
  }
};

// 2 000 subjects, one in ten hidden, counts spread with many ties.
QString WriteSubjects(const QTemporaryDir& dir, int codeBase)
{
  QStringList lines;
  for (int i = 1; i <= 2000; ++i) {
    lines << QStringLiteral("%1,%2,科目その%1,%3,%4").arg(i).arg(codeBase + i).arg(i % 10 ? 1 : 0).arg((i * 7919) % 97);
  }
  const QString path = dir.filePath(QStringLiteral("k%1.kmd").arg(codeBase));
  WriteTextLines(path, lines);
  return path;
}

void BM_PickKamokuShow(benchmark::State& state)
{
  QTemporaryDir dir;
  const QString path = WriteSubjects(dir, 1000);
  QuietHost host;
  Com com;
  Com::setFlagAt(com.ComList, Com::kKmkByUse, u'1');
  LoadedList kamoku;
  for (auto _ : state) benchmark::DoNotOptimize(PickKamoku(kamoku, com, path, host));
  state.counters["rows"] = static_cast<double>(kamoku.rows.size());
}
BENCHMARK(BM_PickKamokuShow)->Unit(benchmark::kMillisecond);

void BM_LoadAndOrderKamoku(benchmark::State& state)
{
  QTemporaryDir dir;
  const QString path = WriteSubjects(dir, 1000);
  QuietHost host;
  LoadedList kamoku;
  for (auto _ : state) benchmark::DoNotOptimize(LoadPickList(kamoku, ListKind::Kamoku, path, true, host));
}
BENCHMARK(BM_LoadAndOrderKamoku)->Unit(benchmark::kMillisecond);

// 9 999 rows whose subjects are 60 of the list's names; two lists with other codes taken in turn,
// so every run rewrites every code.
void BM_KamokuAuto(benchmark::State& state)
{
  QTemporaryDir dir;
  QuietHost host;
  LoadedList lists[2];
  LoadPickList(lists[0], ListKind::Kamoku, WriteSubjects(dir, 1000), false, host);
  LoadPickList(lists[1], ListKind::Kamoku, WriteSubjects(dir, 5000), false, host);
  Ledger lg;
  lg.maxl = kMaxLedgerRows;
  lg.sheet.setRowCount(lg.maxl + 1);
  for (int r = 1; r <= lg.maxl; ++r) {
    ClearLine(lg, r);
    lg.cell(colKamoku, r) = QStringLiteral("科目その%1").arg(1 + (r * 31) % 60);
  }
  int turn = 0;
  for (auto _ : state) {
    KamokuAuto(lg, lists[turn], host);
    turn ^= 1;
  }
  state.counters["rows"] = lg.maxl;
}
BENCHMARK(BM_KamokuAuto)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
