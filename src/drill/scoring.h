#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

struct mdlMain;

// Counts one judged answer into the shared state. In review only the question's review
// flag is cleared; otherwise the practice counters, the player's counter of the
// question's difficulty and, for a wrong answer, the review flag are set. Counters stop
// at the largest 32-bit value instead of wrapping.
void scoreAnswer(mdlMain &m, bool correct);

// The captions of the three counter labels after a counted answer. A caption that is
// not set (no count yet) leaves its label as it is.
struct CounterCaptions
{
    std::optional<QString> correct; // labPData(0)
    std::optional<QString> wrong;   // labPData(1)
    QString rate;                   // labPData(2)
};
CounterCaptions counterCaptions(const mdlMain &m);

// A count as the drill screen shows it: at most its first four digits, full-width.
QString screenCount(qint32 count);

// Whether a review still has a question left: a flag set among numbers 0 to 99 in the
// seed's edition, among all the kinds in the current one.
bool reviewHasMore(const mdlMain &m);
