#pragma once

#include "common/mdlMain.h"
#include "record/historyStore.h"

#include <array>
#include <vector>

// Which stored player each row of the player file is. The file has no identities: its rows
// move up when one is deleted, two players may share a name, and a run may have saved the
// file without the record following (the record could not be written, the program was
// killed between the two files). The rule is written down with its limits in
// docs/study-record.md; in short, a stored player is a row
//  1. whose name, LastDay and twelve counters are what was stored for them, when no other
//     row and no other stored player is alike in all of that (players alike in everything
//     are told apart only by the rows they were stored at, each still holding them alike);
//  2. otherwise, whose name is the same and whose running totals (columns 2 to 11) have
//     only grown since, when that row could be no other stored player, that player no
//     other row, and no stored player of the name is unaccounted for (found in no row:
//     the row may be theirs, changed outside the program).
// Anything else is left apart: a history is never handed to a row on a guess, nor a tie
// decided by the order of the rows.
struct PlayerMatch
{
    std::array<qint64, 11> ids{}; // per row 1..PCount; 0 = nobody stored yet
    // stored players some row could be, but not only that one (offered to be attached)
    std::vector<qint64> ambiguous;
    // stored players in the file when last saved (or waiting to leave it) that no row could be
    std::vector<qint64> absent;
};

// `table` as the player file held it at start-up, `stored` the edition's players.
PlayerMatch matchPlayers(const PlayerTable &table, const std::vector<HistoryStore::Player> &stored);
