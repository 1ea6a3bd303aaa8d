#pragma once

#include "common/fonts.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// main() of a benchmark that needs widgets: offscreen, with the program's fonts.
#define TOMERIL_OFFSCREEN_BENCHMARK_MAIN()                                                         \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QApplication app(argc, argv);                                                              \
        installFontSubstitutions();                                                                \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
