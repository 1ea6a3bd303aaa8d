/*
 * Reduces the record's sums to what a screen can list, with no state kept between calls. Kinds are
 * folded into topics and ordered by rate, or filtered down to those last answered wrong; day
 * counts are laid onto a fixed run of days.
 */
#include "record/ranking.h"

#include <algorithm>
#include <map>

namespace ranking {

double rate(int right, int total)
{
    return total > 0 ? 100.0 * right / total : -1.0;
}

Topic catalogueTopic(Edition e, qint16 kind)
{
    return kindInfo(e, kind).topic;
}

std::vector<TopicStat> rankTopics(const std::vector<HistoryStore::KindTally> &kinds, Edition e,
                                  const TopicOf &topicOf)
{
    std::map<Topic, TopicStat> by;
    for (const HistoryStore::KindTally &k : kinds) {
        const Topic t = topicOf(e, k.kind);
        // The first kind of a topic creates its entry with all counts at zero; later kinds add to
        // it.
        TopicStat &s = by[t];
        s.topic = t;
        s.total += k.total;
        s.right += k.right;
        s.recentTotal += k.recentTotal;
        s.recentRight += k.recentRight;
        if (!s.lastSeen.isValid() || k.lastSeen > s.lastSeen)
            s.lastSeen = k.lastSeen;
    }
    std::vector<TopicStat> out;
    out.reserve(by.size());
    for (const auto &[t, s] : by)
        out.push_back(s);
    // A topic with 2 of 4 right lately and 90 of 100 overall ranks at 50, not 90.
    const auto key = [](const TopicStat &s) {
        return s.recentTotal > 0 ? rate(s.recentRight, s.recentTotal) : rate(s.right, s.total);
    };
    // Topics equal in both rate and total keep the map's order, so the list comes out the same
    // each time.
    std::stable_sort(out.begin(), out.end(), [&](const TopicStat &a, const TopicStat &b) {
        const double ka = key(a);
        const double kb = key(b);
        if (ka != kb)
            return ka < kb;
        return a.total > b.total;
    });
    return out;
}

std::vector<WrongKind> stillWrong(const std::vector<HistoryStore::KindTally> &kinds)
{
    // Pointers into the caller's vector, so that sorting moves no texts; they are used only within
    // this call.
    std::vector<const HistoryStore::KindTally *> wrong;
    for (const HistoryStore::KindTally &k : kinds) {
        if (!k.lastCorrect)
            wrong.push_back(&k);
    }
    // the stored times are ISO texts of one form, which sort as the times do
    std::stable_sort(wrong.begin(), wrong.end(),
                     [](const auto *x, const auto *y) { return x->lastAt > y->lastAt; });
    std::vector<WrongKind> out;
    out.reserve(wrong.size());
    for (const HistoryStore::KindTally *k : wrong)
        out.push_back({k->kind, k->lastSeen, k->lastQuestion});
    return out;
}

std::vector<Day> answersPerDay(const std::vector<HistoryStore::DayCount> &counts,
                               const QDate &today)
{
    std::vector<Day> days;
    for (int i = kRecentDays - 1; i >= 0; --i)
        days.push_back({today.addDays(-i), 0, 0});
    for (const HistoryStore::DayCount &c : counts) {
        // Days ahead of today, as a clock set back leaves them, give a negative number and are
        // dropped. Three days back lands at index 26, today at 29.
        const qint64 back = c.day.daysTo(today);
        if (back < 0 || back >= kRecentDays)
            continue;
        Day &d = days[size_t(kRecentDays - 1 - back)];
        d.right += c.right;
        d.wrong += c.total - c.right;
    }
    return days;
}

} // namespace ranking
