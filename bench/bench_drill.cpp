/*
 * Times the judging of a typed entry and the commit of an amount box's text, both called directly
 * without a widget or a QApplication. Inputs are built before the timed loop, so that only the
 * call itself is measured. The benchmark argument picks the input case.
 */
#include "drill/amountCommit.h"
#include "drill/answerCheck.h"

#include <benchmark/benchmark.h>

namespace {

// Debit 仕入 100,000; credit 現金 and 買掛金 50,000 each.
struct Entry
{
    // Debit rows start at index 0 and credit rows at index 4; an unused row keeps an empty name
    // and 0.
    std::array<QString, 8> kstr{};
    std::array<qint32, 8> kint{};
};

Entry expected()
{
    Entry e;
    e.kstr[0] = QStringLiteral("仕入");
    e.kint[0] = 100000;
    e.kstr[4] = QStringLiteral("現金");
    e.kint[4] = 50000;
    e.kstr[5] = QStringLiteral("買掛金");
    e.kint[5] = 50000;
    return e;
}

// The typed answers: 0 right, 1 the credit rows swapped and one amount wrong, 2 nothing
// typed, 3 every row filled with a wrong account.
Entry typed(int which)
{
    Entry t = expected();
    switch (which) {
    case 1:
        // Both credit amounts are 50,000, so swapping the names alone swaps the rows; the second,
        // now 現金, then drops to 5,000.
        std::swap(t.kstr[4], t.kstr[5]);
        t.kint[5] = 5000;
        break;
    case 2:
        t = Entry{};
        break;
    case 3:
        for (size_t i = 0; i < 8; ++i) {
            t.kstr[i] = QStringLiteral("売掛金");
            t.kint[i] = 1000 * qint32(i + 1);
        }
        break;
    default:
        break;
    }
    return t;
}

} // namespace

static void BM_judgeAnswer(benchmark::State &state)
{
    const Entry ans = expected();
    const Entry in = typed(int(state.range(0)));
    for (auto _ : state) {
        Judgement j = judgeAnswer(in.kstr, in.kint, ans.kstr, ans.kint);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_judgeAnswer)->ArgName("answer")->DenseRange(0, 3)->MinTime(0.1);

static void BM_commitAmount(benchmark::State &state)
{
    static const QString texts[] = {
        QStringLiteral("50000"),   QStringLiteral("５００００"), QStringLiteral("999999999.6"),
        QStringLiteral(" 2 0 0 "), QStringLiteral("1e400"),      QStringLiteral("300円"),
        QStringLiteral("0"),       QStringLiteral("abc"),
    };
    // The index is unchecked, so DenseRange(0, 7) below must keep matching the eight texts.
    const QString &text = texts[state.range(0)];
    state.SetLabel(text.toStdString());
    for (auto _ : state) {
        // 7000 is the box's earlier amount, which a refused text brings back.
        AmountCommit c = commitAmount(text, 7000);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_commitAmount)->ArgName("text")->DenseRange(0, 7)->MinTime(0.1);

BENCHMARK_MAIN();
