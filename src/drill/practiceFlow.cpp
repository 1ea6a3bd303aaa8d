/*
 * Keeps the counters of a running practice, turns them into the two result lines and folds them
 * into the player's record. resultLines must run before recordUpdate, which overwrites the
 * previous counts and raises the totals that the lines compare against.
 */
#include "drill/practiceFlow.h"

#include "common/colours.h"
#include "common/correctRate.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "players/pdataCodec.h"
#include "players/playerTable.h"

#include <limits>

namespace {

// Added in 64 bits, so the sum can pass the 32-bit limit before it is clamped: 2147483647 + 1
// gives 2147483647, not a negative count.
qint32 saturatingAdd(qint32 a, qint64 b)
{
    const qint64 sum = qint64(a) + b;
    if (sum > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (sum < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(sum);
}

ResultLine line(const QString &head, double before, double after)
{
    ResultLine l;
    l.text = head + numfmt::rate(before) + QStringLiteral("% → ") + numfmt::rate(after) +
             QStringLiteral("% ");
    // compared unformatted: 66.666 and 66.667 are not equal even if both print 66.67
    if (before > after) {
        l.text += QStringLiteral("▼");
        l.colour = kTextRed;
    } else if (before == after) {
        l.text += QStringLiteral("◇");
        l.colour = kTextBlack;
    } else {
        l.text += QStringLiteral("▲");
        l.colour = kTextBlue;
    }
    return l;
}

} // namespace

void resetPracticeCounters(mdlMain &m)
{
    m.SessCount = {0, 0};
    m.SessRate = 0.0;
    m.SecCount = 0;
    m.MinCount = 0;
    m.CurRow = 0;
}

void practiceClockTick(mdlMain &m)
{
    // SecCount stays within 0 to 59: 125 ticks after a reset leave MinCount at 2 and SecCount at
    // 5.
    ++m.SecCount;
    if (m.SecCount >= 60) {
        m.SecCount = 0;
        m.MinCount = saturatingAdd(m.MinCount, 1);
    }
}

ResultLines resultLines(const mdlMain &m)
{
    const auto &row = m.PData[m.CurPlayer];
    const qint64 c = m.SessCount[0];
    const qint64 w = m.SessCount[1];
    const double previous = correctRate(row[0], row[1]);
    const double current = correctRate(c, w);
    const double totalBefore = correctRate(row[2], row[3]);
    // Widened before adding, since a total may already stand at the 32-bit limit. With 30 right
    // and 10 wrong on record, a practice of 5 and 5 is rated from 35 and 15.
    const double totalAfter = correctRate(qint64(row[2]) + c, qint64(row[3]) + w);
    return {line(QStringLiteral("正　解　率："), previous, current),
            line(QStringLiteral("総計正解率："), totalBefore, totalAfter)};
}

QString lastDayText(const QDate &today, const QString &shortFormat)
{
    QString text = today.toString(shortFormat);
    // An empty text is refused too, because practice::end takes an empty LastDay to mean that the
    // player has no earlier practice.
    if (!text.isEmpty() && isShiftJisText(text) && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    return today.toString(QStringLiteral("yyyy/MM/dd"));
}

void recordUpdate(mdlMain &m, const QString &lastDay)
{
    // practice::end returns before this call when CurPlayer is 0. A second call for the same
    // practice would add its counts and minutes to the totals again.
    const size_t p = m.CurPlayer;
    auto &row = m.PData[p];
    m.PInfo[p].LastDay = lastDay;
    row[0] = m.SessCount[0];
    row[1] = m.SessCount[1];
    row[2] = saturatingAdd(row[2], m.SessCount[0]);
    row[3] = saturatingAdd(row[3], m.SessCount[1]);
    row[4] = saturatingAdd(row[4], m.MinCount);
}
