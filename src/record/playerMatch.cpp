#include "record/playerMatch.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

using Contents = std::tuple<QString, QString, std::array<qint32, 12>>;

Contents rowContents(const PlayerTable &t, int r)
{
    std::array<qint32, 12> c{};
    for (size_t i = 0; i < 12; ++i)
        c[i] = t.PData[r][i];
    return {t.PInfo[size_t(r)].Name, t.PInfo[size_t(r)].LastDay, c};
}

// columns 0 and 1 are the last practice's, 2 to 11 only ever grow; LastDay is not asked
// to grow, as the clock may have been set back since
bool grownFrom(const HistoryStore::Player &p, const PlayerTable &t, int r)
{
    if (p.name != t.PInfo[size_t(r)].Name)
        return false;
    for (size_t c = 2; c < 12; ++c) {
        if (t.PData[r][c] < p.counters[c])
            return false;
    }
    return true;
}

} // namespace

PlayerMatch matchPlayers(const PlayerTable &table, const std::vector<HistoryStore::Player> &stored)
{
    PlayerMatch out;
    const int rows = std::min(int(table.PCount), 10);
    // the players the file held when it was last saved, and those whose deletion waits
    std::vector<const HistoryStore::Player *> open;
    for (const HistoryStore::Player &p : stored) {
        if ((p.saved && p.row > 0) || p.leaving != 0)
            open.push_back(&p);
    }
    std::set<int> rowTaken;
    std::set<qint64> idDone; // matched, or left apart as ambiguous

    // 1. alike in everything
    std::map<Contents, std::pair<std::vector<int>, std::vector<const HistoryStore::Player *>>>
        groups;
    for (int r = 1; r <= rows; ++r)
        groups[rowContents(table, r)].first.push_back(r);
    for (const HistoryStore::Player *p : open) {
        auto g = groups.find(Contents{p->name, p->lastDay, p->counters});
        if (g != groups.end())
            g->second.second.push_back(p);
    }
    for (auto &[contents, g] : groups) {
        auto &[rs, ps] = g;
        if (ps.empty())
            continue;
        std::vector<int> storedRows;
        for (const auto *p : ps)
            storedRows.push_back(p->row);
        std::sort(storedRows.begin(), storedRows.end());
        // alike ones told apart by the rows they were stored at, every one still held
        const bool atTheirRows =
            std::adjacent_find(storedRows.begin(), storedRows.end()) == storedRows.end() &&
            std::all_of(storedRows.begin(), storedRows.end(), [&rs = rs](int r) {
                return std::find(rs.begin(), rs.end(), r) != rs.end();
            });
        if ((rs.size() == 1 && ps.size() == 1) || (ps.size() <= rs.size() && atTheirRows)) {
            for (const auto *p : ps) {
                const int r = rs.size() == 1 ? rs[0] : p->row;
                out.ids[size_t(r)] = p->id;
                rowTaken.insert(r);
                idDone.insert(p->id);
            }
            continue;
        }
        for (const auto *p : ps) {
            out.ambiguous.push_back(p->id);
            idDone.insert(p->id);
        }
        rowTaken.insert(rs.begin(), rs.end());
    }

    // 2. grown since: only a pair that could be nothing else
    std::map<int, std::vector<qint64>> byRow;
    std::map<qint64, std::vector<int>> byId;
    for (const HistoryStore::Player *p : open) {
        if (idDone.count(p->id))
            continue;
        for (int r = 1; r <= rows; ++r) {
            if (!rowTaken.count(r) && grownFrom(*p, table, r)) {
                byRow[r].push_back(p->id);
                byId[p->id].push_back(r);
            }
        }
    }
    // a stored player no row can be (changed or deleted outside the program) may be any
    // row of their name: such a row is taken by nobody on its growth alone
    std::set<QString> unaccounted;
    for (const HistoryStore::Player *p : open) {
        if (idDone.count(p->id) || byId.count(p->id))
            continue;
        out.absent.push_back(p->id);
        if (p->leaving == 0)
            unaccounted.insert(p->name);
    }
    for (const HistoryStore::Player *p : open) {
        const auto it = byId.find(p->id);
        if (idDone.count(p->id) || it == byId.end())
            continue;
        const std::vector<int> &rs = it->second;
        if (rs.size() == 1 && byRow[rs[0]].size() == 1 && !unaccounted.count(p->name))
            out.ids[size_t(rs[0])] = p->id;
        else
            out.ambiguous.push_back(p->id);
    }
    return out;
}
