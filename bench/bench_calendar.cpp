// The calendar: painting one month as the dialog shows it, and the holidays of 153 years.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "widget_bench_main.h"
#include "calendar/holidaylaw.h"
#include "calendar/paint/monthpaint.h"

namespace {

// May 2019: six holidays in a row, the busiest month of the law.
void PaintOneMonth(benchmark::State& state)
{
  DayRuleSet rules = HolidayLawRules();
  TCalExFonts fonts;
  for (CalExFont& f : fonts.items) f.font.setPixelSize(16);
  MonthLook look;
  look.ShowRokuyo = state.range(0) != 0;
  const qint32 day = JuliusOf(QDate(2019, 5, 20));
  QImage image(7 * 48, 7 * 36, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&image);
    PaintMonth(p, image.size(), day, MonthLayout(), rules, fonts, look);
  }
}
BENCHMARK(PaintOneMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void HolidaysOf153Years(benchmark::State& state)
{
  const DayRuleSet& rules = HolidayLawRules();
  for (auto _ : state) {
    qsizetype n = 0;
    for (int y = 1948; y <= 2100; ++y) n += HolidaysOfYear(y, rules).size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(HolidaysOf153Years)->Unit(benchmark::kMillisecond);

} // namespace

PENMOOR_WIDGET_BENCHMARK_MAIN()
