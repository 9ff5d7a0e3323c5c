// The subject pick list shown in its real window: a 2 000-entry list in frequency order read,
// ordered, handed to the window, shown and painted, then left with Esc.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include "widget_bench_main.h"
#include "common/codec.h"
#include "lists/picklist.h"
#include "lists/qt/picklistform.h"
#include "settings/com.h"
#include "scripted_host.h"

namespace {

// Shows every pick list in the real window until it is painted, then leaves it with Esc.
class WindowHost : public ScriptedHost {
public:
  PickListWindows windows;
  PickListAnswer showPickList(const PickListRequest& r) override
  {
    TPickListForm* f = windows.form(r.kind);
    f->prepare(r, QApplication::font(), 0);
    f->show();
    QApplication::sendPostedEvents(); // laid out
    const QPixmap painted = f->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    f->hide();
    return f->answer();
  }
};

void BM_PickKamokuWindowPainted(benchmark::State& state)
{
  QTemporaryDir dir;
  QStringList lines;
  for (int i = 1; i <= 2000; ++i) {
    lines << QStringLiteral("%1,%2,科目その%1,%3,%4").arg(i).arg(1000 + i).arg(i % 10 ? 1 : 0).arg((i * 7919) % 97);
  }
  const QString path = dir.filePath(QStringLiteral("Kamoku3.kmd"));
  WriteTextLines(path, lines);
  WindowHost host;
  Com com;
  Com::setFlagAt(com.ComList, Com::kKmkByUse, u'1');
  LoadedList kamoku;
  for (auto _ : state) benchmark::DoNotOptimize(PickKamoku(kamoku, com, path, host));
  state.counters["rows"] = static_cast<double>(kamoku.rows.size());
}
BENCHMARK(BM_PickKamokuWindowPainted)->Unit(benchmark::kMillisecond);

} // namespace

PENMOOR_WIDGET_BENCHMARK_MAIN()
