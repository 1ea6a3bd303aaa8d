/*
 * Folds a player's answers, passed in whole by the caller, into the figures of the weak-points
 * screen. Each list function skips the other editions' answers, then groups the rest by topic,
 * kind or day. They keep no state and take today as an argument where it matters. Only stillWrong
 * relies on the order of the answers.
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

std::vector<TopicStat> rankTopics(const std::vector<HistoryStore::Answer> &answers, Edition e,
                                  const QDate &today, const TopicOf &topicOf)
{
    std::map<Topic, TopicStat> by;
    // Both ends count: with today 30 June the window starts on 1 June, which makes 30 days.
    const QDate from = today.addDays(-(kRecentDays - 1));
    for (const HistoryStore::Answer &a : answers) {
        if (a.edition != e)
            continue;
        const Topic t = topicOf(e, a.kind);
        // The entry is made by its first answer, so a listed topic has a total of at least 1 and
        // the key below never becomes -1.
        TopicStat &s = by[t];
        s.topic = t;
        ++s.total;
        s.right += a.correct ? 1 : 0;
        const QDate d = a.at.date();
        if (d >= from && d <= today) {
            ++s.recentTotal;
            s.recentRight += a.correct ? 1 : 0;
        }
        if (!s.lastSeen.isValid() || d > s.lastSeen)
            s.lastSeen = d;
    }
    std::vector<TopicStat> out;
    out.reserve(by.size());
    for (const auto &[t, s] : by)
        out.push_back(s);
    const auto key = [](const TopicStat &s) {
        return s.recentTotal > 0 ? rate(s.recentRight, s.recentTotal) : rate(s.right, s.total);
    };
    // A topic with 1 of 2 right lately (50) comes before one without recent answers at 60 overall.
    // What is still equal keeps the map's topic order.
    std::stable_sort(out.begin(), out.end(), [&](const TopicStat &a, const TopicStat &b) {
        const double ka = key(a);
        const double kb = key(b);
        if (ka != kb)
            return ka < kb;
        return a.total > b.total;
    });
    return out;
}

std::vector<WrongKind> stillWrong(const std::vector<HistoryStore::Answer> &answers, Edition e)
{
    // the latest answer of each kind (answers come oldest first)
    std::map<qint16, const HistoryStore::Answer *> latest;
    for (const HistoryStore::Answer &a : answers) {
        if (a.edition == e)
            latest[a.kind] = &a;
    }
    std::vector<std::pair<const HistoryStore::Answer *, qint16>> wrong;
    for (const auto &[k, a] : latest) {
        if (!a->correct)
            wrong.emplace_back(a, k);
    }
    std::stable_sort(wrong.begin(), wrong.end(),
                     [](const auto &x, const auto &y) { return x.first->at > y.first->at; });
    std::vector<WrongKind> out;
    out.reserve(wrong.size());
    for (const auto &[a, k] : wrong)
        out.push_back({k, a->at.date(), a->question});
    return out;
}

std::vector<Day> answersPerDay(const std::vector<HistoryStore::Answer> &answers, Edition e,
                               const QDate &today)
{
    std::vector<Day> days;
    for (int i = kRecentDays - 1; i >= 0; --i)
        days.push_back({today.addDays(-i), 0, 0});
    for (const HistoryStore::Answer &a : answers) {
        if (a.edition != e)
            continue;
        // Today gives 0 and lands in the last slot, 29; 29 days back lands in slot 0.
        const qint64 back = a.at.date().daysTo(today);
        if (back < 0 || back >= kRecentDays)
            continue;
        Day &d = days[size_t(kRecentDays - 1 - back)];
        (a.correct ? d.right : d.wrong) += 1;
    }
    return days;
}

} // namespace ranking
