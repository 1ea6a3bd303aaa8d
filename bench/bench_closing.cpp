#include "closing/closingForms.h"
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

// A form read off a drawn problem's ledger, its blanks and points chosen.
static void BM_makeForm(benchmark::State &state)
{
    Mt19937Random rnd(20270104);
    const closing::Problem p = closing::generate(rnd);
    const auto kind = closing::FormKind(state.range(0));
    for (auto _ : state) {
        closing::Form f = closing::makeForm(p, kind);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_makeForm)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
