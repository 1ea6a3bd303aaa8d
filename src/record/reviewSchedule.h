#pragma once

#include <QDate>

#include <array>
#include <optional>

// 今日の復習: when a kind comes up again. A kind answered wrong is due the next day; a
// right answer on or after its due day moves it to the next, longer interval; a wrong one
// puts it back at the first. After the longest interval answered right it leaves the
// schedule.
namespace reviewSchedule {

inline constexpr std::array<int, 5> kIntervals = {1, 3, 7, 14, 30};

struct Entry
{
    int stage = 0; // index into kIntervals: the interval that set `due`
    QDate due;
};

// The kind's entry after an answer given on `day`; none when it is not (or no longer) in
// the schedule. `before` is none for a kind not in the schedule.
std::optional<Entry> afterAnswer(const std::optional<Entry> &before, bool correct,
                                 const QDate &day);

// The entry as seen on `day`: a due date further than its own interval from `day` was set
// while the clock ran ahead, and is taken as that interval from `day`, so that a clock come
// back hides no review.
Entry bounded(const Entry &e, const QDate &day);

// Whether an entry is due on `day`.
inline bool isDue(const Entry &e, const QDate &day)
{
    return e.due <= day;
}

} // namespace reviewSchedule
