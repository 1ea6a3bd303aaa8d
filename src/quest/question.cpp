/*
 * Chooses the next question to pose and puts it on the screen. Syutudai_Q drives it:
 * pickQuestionNumber decides the kind from the review flags, the waiting list or a draw, and
 * makeQuestion runs that kind's entry for the edition in use. The expected rows, note and
 * difficulty go into mdlMain for the later marking, the text and paper to the view. The draws come
 * from the one RandomSource passed down, so the order of calls decides what a scripted source
 * yields.
 */
#include "quest/question.h"

#include "common/mdlMain.h"
#include "quest/catalogue.h"
#include "quest/kindTable.h"
#include "quest/randomSource.h"

#include <algorithm>

int questionCount(Edition edition)
{
    return edition == Edition::Current ? int(kindtable::currentKinds().size()) : kQuestionCount;
}

Question makeQuestion(qint16 n, RandomSource &rnd)
{
    Q_ASSERT(n >= 0 && n < kQuestionCount);
    // Entries 0 to 22 come from entryA and 23 to 45 from entryB.
    catalogue::Entry e = n <= 22 ? catalogue::entryA(n) : catalogue::entryB(n);
    return e(rnd);
}

Question makeQuestion(Edition edition, qint16 n, RandomSource &rnd)
{
    if (edition != Edition::Current)
        return makeQuestion(n, rnd);
    const auto &kinds = kindtable::currentKinds();
    Q_ASSERT(n >= 0 && size_t(n) < kinds.size());
    return kindtable::poseKind(*kinds[size_t(n)], n, rnd);
}

size_t reviewFlagCount(Edition edition)
{
    const size_t count = edition == Edition::Current ? size_t(questionCount(edition)) : 101;
    Q_ASSERT(count <= kMissFlagCount);
    // Q_ASSERT is gone from a release build, so the minimum still keeps the caller's loop inside
    // MissFlag.
    return std::min(count, kMissFlagCount);
}

qint16 pickQuestionNumber(const mdlMain &m, RandomSource &rnd)
{
    if (m.ReviewMode != ReviewState::Off) {
        const size_t count = reviewFlagCount(m.CurEdition);
        for (size_t i = 0; i < count; ++i) {
            if (m.MissFlag[i] == 1)
                return qint16(i);
        }
    }
    if (!m.PoseFirst.empty())
        return m.PoseFirst.front();
    // the current edition never poses the kind just answered again at once: one draw
    // among the others, so that a practice takes as many draws as before
    const bool posedBefore =
        m.CurEdition == Edition::Current && m.SessCount[0] + m.SessCount[1] > 0;
    // Draws from one number fewer and steps over the previous one. With count 5 and previous 2, r
    // is 0 to 3: 0 and 1 stay, 2 becomes 3 and 3 becomes 4.
    const auto drawOthers = [&](qint32 count, qint32 previous) {
        if (!posedBefore || previous < 0 || count < 2)
            return rndInt(rnd, count);
        const qint32 r = rndInt(rnd, count - 1);
        return r >= previous ? r + 1 : r;
    };
    if (!m.PoseOnly.empty()) {
        const auto at = std::find(m.PoseOnly.begin(), m.PoseOnly.end(), m.QuestNo);
        // A last question outside PoseOnly gives -1, and the draw then leaves nothing out.
        const qint32 previous = at == m.PoseOnly.end() ? -1 : qint32(at - m.PoseOnly.begin());
        return m.PoseOnly[size_t(drawOthers(qint32(m.PoseOnly.size()), previous))];
    }
    return qint16(drawOthers(questionCount(m.CurEdition), m.QuestNo));
}

QString diffMark(quint8 diff)
{
    switch (diff) {
    case 1:
        return QStringLiteral("難：△△▲");
    case 2:
        return QStringLiteral("難：△▲▲");
    default:
        return QStringLiteral("難：▲▲▲");
    }
}

void Syutudai_Q(mdlMain &m, RandomSource &rnd, QuestView &view)
{
    // Must come before the erase below, as it only reads the front of PoseFirst.
    const qint16 n = pickQuestionNumber(m, rnd);
    QString before;
    if (m.ReviewMode == ReviewState::Off && !m.PoseFirst.empty()) {
        m.PoseFirst.erase(m.PoseFirst.begin());
        if (!m.PoseFirstBefore.empty()) {
            before = m.PoseFirstBefore.front();
            m.PoseFirstBefore.erase(m.PoseFirstBefore.begin());
        }
    }
    m.QuestNo = n;
    Question q = makeQuestion(m.CurEdition, n, rnd);
    // a kind due for review comes with other amounts than last time (the text as posed,
    // with any paper's lines after it); a kind with few draws may not manage it at once
    const auto same = [&before](const QString &text) {
        // The line end keeps a text that is merely the beginning of a longer one from counting as
        // the same.
        return !before.isEmpty() && (before == text || before.startsWith(text + QLatin1Char('\n')));
    };
    for (int tries = 0; tries < 8 && same(q.text); ++tries)
        q = makeQuestion(m.CurEdition, n, rnd);
    view.setQuestText(q.text);
    // The pointer leads into the local q and is good only until this function returns.
    view.setQuestDocument(q.document ? &*q.document : nullptr);
    for (size_t i = 0; i < 8; ++i) {
        if (!q.kstr[i].isEmpty()) {
            m.AnsKstr[i] = q.kstr[i];
            m.AnsKint[i] = q.kint[i];
        }
    }
    m.AnsAlt = q.alt;
    m.AnsNote = q.note;
    m.QuestDiff = q.diff;
    view.setDiffMark(diffMark(m.QuestDiff));
}
