#include "closing/closingProblem.h"
#include "quest/randomSource.h"

#include <benchmark/benchmark.h>

// One whole closing problem drawn and posted, with the program's own random source.
static void BM_generate(benchmark::State &state)
{
    Mt19937Random rnd(20270104);
    for (auto _ : state) {
        closing::Problem p = closing::generate(rnd);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_generate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
