#include "record/reviewSchedule.h"

namespace reviewSchedule {

std::optional<Entry> afterAnswer(const std::optional<Entry> &before, bool correct, const QDate &day)
{
    if (!correct)
        return Entry{0, day.addDays(kIntervals[0])};
    if (!before)
        return std::nullopt;
    // a right answer before the kind is due changes nothing: the interval is not over yet
    if (!isDue(*before, day))
        return before;
    const int next = before->stage + 1;
    if (next >= int(kIntervals.size()))
        return std::nullopt;
    return Entry{next, day.addDays(kIntervals[size_t(next)])};
}

Entry bounded(const Entry &e, const QDate &day)
{
    const int stage = qBound(0, e.stage, int(kIntervals.size()) - 1);
    const QDate latest = day.addDays(kIntervals[size_t(stage)]);
    if (!e.due.isValid() || e.due > latest)
        return Entry{stage, latest};
    return e;
}

} // namespace reviewSchedule
