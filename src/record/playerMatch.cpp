/*
 * Pairs the rows of the player file with stored players by exact comparison, using up each stored
 * player at the first row that equals it.
 */
#include "record/playerMatch.h"

#include <algorithm>

std::array<qint64, 11> matchPlayerRows(const PlayerTable &table,
                                       const std::vector<HistoryStore::Player> &stored)
{
    // Index 0 stays unused, so ids is indexed by row number like PInfo and PData.
    std::array<qint64, 11> ids{};
    std::vector<const HistoryStore::Player *> open;
    for (const HistoryStore::Player &p : stored) {
        if (p.saved && p.row > 0)
            open.push_back(&p);
    }
    // the order the rows had when they were written
    std::stable_sort(open.begin(), open.end(),
                     [](const auto *a, const auto *b) { return a->row < b->row; });
    for (int r = 1; r <= int(table.PCount) && r <= 10; ++r) {
        const auto same = [&](const HistoryStore::Player *p) {
            if (p->name != table.PInfo[size_t(r)].Name ||
                p->lastDay != table.PInfo[size_t(r)].LastDay)
                return false;
            for (size_t c = 0; c < 12; ++c) {
                if (p->counters[c] != table.PData[r][c])
                    return false;
            }
            return true;
        };
        // the first one alike in the written order; rows only ever move up
        auto it = std::find_if(open.begin(), open.end(), same);
        if (it == open.end())
            continue;
        ids[size_t(r)] = (*it)->id;
        // Removing the match keeps one id from going to two rows. If identical players were stored
        // in rows 1 and 2, row 1 takes the first and row 2 the second.
        open.erase(it);
    }
    return ids;
}
