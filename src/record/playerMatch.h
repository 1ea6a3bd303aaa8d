#pragma once

#include "common/mdlMain.h"
#include "record/historyStore.h"

#include <array>
#include <vector>

// Which stored player each row of the player file is. The file has no identities: its rows
// move up when one is deleted, and two players may share a name. At every closing write
// the database keeps each known player's row as written (name, LastDay and the twelve
// counters); a row is that player only when it holds exactly that again, which no other
// program run can have changed without the record seeing it. Rows that agree equally
// (two players alike in everything) are taken in their order, which a deletion keeps.
// A row that matches nobody (a new player, a file edited or replaced outside the
// program) is a player of its own: no history is ever handed to a row on a guess.
//
// Returns the id for rows 1..PCount, 0 for a row that is nobody yet.
std::array<qint64, 11> matchPlayerRows(const PlayerTable &table,
                                       const std::vector<HistoryStore::Player> &stored);
