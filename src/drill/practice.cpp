#include "drill/practice.h"

#include "common/mdlMain.h"
#include "drill/scoring.h"
#include "quest/question.h"

namespace practice {

namespace {

// the caller has emptied the answer: Syutudai_Q leaves the rows its entry does not use
void pose(mdlMain &m, RandomSource &rnd, QuestView &view)
{
    Syutudai_Q(m, rnd, view);
    m.CurRow = 0;
    m.AnsState = AnswerState::Answering;
}

} // namespace

void clearAnswer(mdlMain &m)
{
    m.InKint.fill(0);
    m.AnsKstr.fill(QString());
    m.AnsKint.fill(0);
}

void start(mdlMain &m, RandomSource &rnd, QuestView &view)
{
    resetPracticeCounters(m);
    // the last practice's player may be deleted on the selection screen before the
    // choice is made; until then no row is the practice's
    m.CurPlayer = 0;
    clearAnswer(m);
    m.ReviewMode = ReviewState::Off;
    Syutudai_Q(m, rnd, view);
}

void choosePlayer(mdlMain &m, int row)
{
    m.CurPlayer = quint8(qBound(0, row, int(m.PCount)));
    m.AnsState = AnswerState::Answering;
    m.ReviewMode = ReviewState::Off;
    // the seed's choice clears flags 0 to 99 as it always did; the current edition's all
    const size_t count = m.CurEdition == Edition::Current ? m.MissFlag.size() : size_t(100);
    for (size_t q = 0; q < count; ++q)
        m.MissFlag[q] = 0;
}

Judgement check(mdlMain &m, const std::array<QString, 8> &typedKstr)
{
    m.AnsState = AnswerState::Judged;
    Judgement j = judgeAnswer(typedKstr, m.InKint, m.AnsKstr, m.AnsKint, m.AnsAlt);
    scoreAnswer(m, j.correct);
    return j;
}

Offer reveal(mdlMain &m)
{
    m.AnsState = AnswerState::Revealed;
    if (m.ReviewMode == ReviewState::Off)
        return Offer::NextQuestion;
    return reviewHasMore(m) ? Offer::NextReview : Offer::ReviewDone;
}

void next(mdlMain &m, RandomSource &rnd, QuestView &view)
{
    clearAnswer(m);
    pose(m, rnd, view);
}

bool offersReview(const mdlMain &m)
{
    return m.ReviewMode == ReviewState::Off && reviewHasMore(m);
}

void startReview(mdlMain &m, RandomSource &rnd, QuestView &view)
{
    m.ReviewMode = ReviewState::On;
    clearAnswer(m);
    pose(m, rnd, view);
}

Ending end(mdlMain &m, const QString &lastDay)
{
    Ending e;
    const size_t p = m.CurPlayer;
    if (p == 0)
        return e;
    if (!m.PInfo[p].LastDay.isEmpty()) {
        e.showResult = true;
        e.name = m.PInfo[p].Name;
        e.lines = resultLines(m);
    }
    recordUpdate(m, lastDay);
    return e;
}

} // namespace practice
