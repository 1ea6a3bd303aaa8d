#include "benchPrompt.h"
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/services.h"
#include "drill/frmMain.h"
#include "exam/examDraw.h"
#include "offscreenMain.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

// One posing of catalogue entry n, with the program's own random source.
static void BM_makeQuestion(benchmark::State &state)
{
    const auto n = qint16(state.range(0));
    Mt19937Random rnd(20261220);
    for (auto _ : state) {
        Question q = makeQuestion(n, rnd);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_makeQuestion)
    ->DenseRange(0, kQuestionCount - 1)
    ->MinTime(0.1)
    ->Unit(benchmark::kMicrosecond);

// The current edition's posing, every kind in turn (an iteration poses them all).
static void BM_makeQuestionCurrent(benchmark::State &state)
{
    Mt19937Random rnd(20261220);
    const int kinds = questionCount(Edition::Current);
    for (auto _ : state) {
        for (int n = 0; n < kinds; ++n) {
            Question q = makeQuestion(Edition::Current, qint16(n), rnd);
            benchmark::DoNotOptimize(q);
        }
    }
    // items per second: kinds posed
    state.SetItemsProcessed(state.iterations() * kinds);
}
BENCHMARK(BM_makeQuestionCurrent)->Unit(benchmark::kMicrosecond);

// The draw of an exam set of the current edition from its kinds.
static void BM_drawExamSet(benchmark::State &state)
{
    Mt19937Random rnd(20261220);
    const std::vector<KindInfo> kinds = editionKinds(Edition::Current);
    for (auto _ : state) {
        std::vector<qint16> set = drawExamSet(kinds, rnd);
        benchmark::DoNotOptimize(set);
    }
}
BENCHMARK(BM_drawExamSet)->Unit(benchmark::kMicrosecond);

// What the next question costs on the drill screen: the number drawn, the entry run, the
// text and the mark set into the (hidden) screen. The clearing before it is not timed.
static void BM_Syutudai_Q(benchmark::State &state)
{
    mdlMain m;
    Mt19937Random rnd(20261220);
    BenchPrompt prompt;
    Services s{&rnd, &prompt, [] { return QDate(2026, 12, 20); }};
    frmMain w(m, s);
    for (auto _ : state) {
        w.Syokika_Q();
        const auto t0 = std::chrono::steady_clock::now();
        Syutudai_Q(m, rnd, w);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_Syutudai_Q)->UseManualTime()->Unit(benchmark::kMicrosecond);

TOMERIL_OFFSCREEN_BENCHMARK_MAIN()
