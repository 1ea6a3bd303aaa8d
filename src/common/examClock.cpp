/*
 * Counts elapsed seconds and derives the remaining time, the text shown and the moments to
 * announce from that single count.
 */
#include "common/examClock.h"

#include <algorithm>

QString durationText(int seconds)
{
    seconds = std::max(seconds, 0);
    if (seconds < 60)
        return QStringLiteral("%1秒").arg(seconds);
    return QStringLiteral("%1分%2秒").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString limitCaption(int seconds)
{
    // Part minutes are dropped: 90 gives 1分.
    return seconds == 0 ? QStringLiteral("制限なし") : QStringLiteral("%1分").arg(seconds / 60);
}

int ExamClock::remaining() const
{
    return limited() ? std::max(limit_ - elapsed_, 0) : 0;
}

void ExamClock::tick()
{
    // Without a limit expired() stays false, so counting goes on.
    if (!expired())
        ++elapsed_;
}

QString ExamClock::text() const
{
    if (!limited())
        return QStringLiteral("経過時間 ") + durationText(elapsed_);
    return QStringLiteral("残り時間 ") + durationText(remaining());
}

bool ExamClock::announces() const
{
    // An expired clock has 0 left, which would pass the whole-minute test below.
    if (!limited() || expired())
        return false;
    const int left = remaining();
    return left % 60 == 0 || (left < 60 && left % 10 == 0);
}
