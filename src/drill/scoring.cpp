#include "drill/scoring.h"

#include "common/correctRate.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "quest/question.h"

#include <limits>

namespace {

// a counter read from the player file may already stand at the top
void increment(qint32 &counter)
{
    if (counter < std::numeric_limits<qint32>::max())
        ++counter;
}

} // namespace

void scoreAnswer(mdlMain &m, bool correct)
{
    const auto q = size_t(m.QuestNo);
    if (m.ReviewMode != ReviewState::Off) {
        if (q < m.MissFlag.size())
            m.MissFlag[q] = 0;
        return;
    }
    // the difficulty columns are 5-7 (correct) and 8-10 (wrong); an unposed
    // question (difficulty 0) would land in the minutes column
    const bool diffOk = m.QuestDiff >= 1 && m.QuestDiff <= 3 && m.CurPlayer <= 10;
    if (correct) {
        increment(m.SessCount[0]);
        if (diffOk)
            increment(m.PData[m.CurPlayer][m.QuestDiff + 4]);
    } else {
        if (q < m.MissFlag.size())
            m.MissFlag[q] = 1;
        increment(m.SessCount[1]);
        if (diffOk)
            increment(m.PData[m.CurPlayer][m.QuestDiff + 7]);
    }
    m.SessRate = correctRate(m.SessCount[0], m.SessCount[1]);
}

QString screenCount(qint32 count)
{
    return numfmt::fullWidth(count).left(4);
}

CounterCaptions counterCaptions(const mdlMain &m)
{
    CounterCaptions c;
    if (m.SessCount[0] > 0)
        c.correct = QStringLiteral("正解数：") + screenCount(m.SessCount[0]) + QStringLiteral("問");
    if (m.SessCount[1] > 0)
        c.wrong = QStringLiteral("誤答数：") + screenCount(m.SessCount[1]) + QStringLiteral("問");
    c.rate = QStringLiteral("正解率：") + numfmt::rate(m.SessRate) + QStringLiteral("%");
    return c;
}

bool reviewHasMore(const mdlMain &m)
{
    // the seed's check stops one short of its search (flag 100 never counts as more)
    const size_t count =
        m.CurEdition == Edition::Current ? reviewFlagCount(m.CurEdition) : size_t(100);
    for (size_t i = 0; i < count; ++i) {
        if (m.MissFlag[i] == 1)
            return true;
    }
    return false;
}
