/*
 * Supplies main() for benchmarks that drive real widgets: it selects Qt's offscreen platform,
 * builds the QApplication the widgets need, then hands the command line to Google Benchmark and
 * runs the benchmarks it selects.
 */
#pragma once
// main() of a benchmark that drives real widgets, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

// The platform variable is set before QApplication is built, because the platform is chosen when
// the application object is constructed.
#define PENMOOR_WIDGET_BENCHMARK_MAIN()                                                            \
  int main(int argc, char** argv)                                                                  \
  {                                                                                                \
    qputenv("QT_QPA_PLATFORM", "offscreen");                                                       \
    QApplication app(argc, argv);                                                                  \
    benchmark::Initialize(&argc, argv);                                                            \
    benchmark::RunSpecifiedBenchmarks();                                                           \
    benchmark::Shutdown();                                                                         \
    return 0;                                                                                      \
  }
