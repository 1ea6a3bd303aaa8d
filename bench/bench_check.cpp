#include "benchPrompt.h"
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "common/services.h"
#include "drill/frmMain.h"
#include "drill/practiceFlow.h"
#include "offscreenMain.h"
#include "quest/randomSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The answer in the grid before the check: the expected entry (argument 0) or nothing.
void typeAnswer(frmMain &w, mdlMain &m, bool right)
{
    for (size_t i = 0; i < 8; ++i) {
        if (right && !m.AnsKstr[i].isEmpty()) {
            w.txtKstr[i]->setText(m.AnsKstr[i]);
            w.txtKint[i]->setText(numfmt::grid(m.AnsKint[i]));
            m.InKint[i] = m.AnsKint[i];
        }
    }
    w.txtKstr[0]->setFocus(Qt::OtherFocusReason);
}

} // namespace

// The check as the user feels it: from the click on "正誤確認" to the end of the repaint
// of the whole drill screen, with whatever the click left posted. The reveal, the next
// question and the typing of the answer happen between the timed clicks.
static void BM_checkToRepaint(benchmark::State &state)
{
    const bool right = state.range(0) == 0;
    mdlMain m;
    m.PCount = 1;
    m.CurPlayer = 1;
    m.PInfo[1].Name = QStringLiteral("山田太郎");
    Mt19937Random rnd(20261220);
    BenchPrompt prompt;
    Services s{&rnd, &prompt, [] { return QDate(2026, 12, 20); }};
    frmMain w(m, s);
    w.startPractice();
    w.beginDrill(0);
    if (!QTest::qWaitForWindowExposed(&w)) {
        state.SkipWithError("the drill screen was not shown");
        return;
    }
    QCoreApplication::processEvents();

    for (auto _ : state) {
        typeAnswer(w, m, right);
        QCoreApplication::processEvents();
        w.repaint();

        const auto t0 = std::chrono::steady_clock::now();
        QTest::mouseClick(w.cmdMain, Qt::LeftButton);
        w.repaint();
        QCoreApplication::processEvents();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());

        if (m.AnsState != AnswerState::Judged) {
            state.SkipWithError("the click did not check the answer");
            break;
        }
        w.timSlag_Tick();
        w.cmdMain_Click();
        resetPracticeCounters(m);
    }
    w.TimCount->stop();
}
BENCHMARK(BM_checkToRepaint)
    ->ArgName("wrong")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

TOMERIL_OFFSCREEN_BENCHMARK_MAIN()
