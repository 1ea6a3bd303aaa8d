#pragma once

#include "common/edition.h"
#include "quest/kinds.h"
#include "record/historyStore.h"

#include <QDate>

#include <functional>
#include <vector>

// What the weak-points screen shows of a player's answers in one edition, from the
// record's sums per kind and per day.
namespace ranking {

inline constexpr int kRecentDays = 30;

// The first day of the recent ones that end today.
inline QDate recentFrom(const QDate &today)
{
    return today.addDays(-(kRecentDays - 1));
}

struct TopicStat
{
    Topic topic = Topic::CashAndDeposits;
    int recentRight = 0;
    int recentTotal = 0; // answers in the last kRecentDays days, today included
    int right = 0;
    int total = 0;
    QDate lastSeen; // null when never answered
};

// The correct rate in percent, or -1 when there is no answer to rate.
double rate(int right, int total);

// The topic of a kind; the catalogue's side data by default.
using TopicOf = std::function<Topic(Edition, qint16)>;
Topic catalogueTopic(Edition e, qint16 kind);

// The topics answered, weakest first: by the rate of the last 30 days where there is one,
// else the overall rate; at equal rates the one answered more often first. Topics never
// answered are not listed.
std::vector<TopicStat> rankTopics(const std::vector<HistoryStore::KindTally> &kinds, Edition e,
                                  const TopicOf &topicOf = catalogueTopic);

struct WrongKind
{
    qint16 kind = 0;
    QDate lastSeen;
    QString question; // as it was last posed
};
// The kinds whose latest answer was wrong, the most recent first.
std::vector<WrongKind> stillWrong(const std::vector<HistoryStore::KindTally> &kinds);

struct Day
{
    QDate day;
    int right = 0;
    int wrong = 0;
};
// The answers of each of the last 30 days, oldest first, today last.
std::vector<Day> answersPerDay(const std::vector<HistoryStore::DayCount> &counts,
                               const QDate &today);

} // namespace ranking
