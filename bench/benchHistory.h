#pragma once

#include "common/mdlMain.h"

#include <QString>

// The one player of the benchmarks' histories, as the player file beside them holds it.
inline PlayerTable benchPlayers()
{
    PlayerTable t;
    t.PCount = 1;
    t.PInfo[1].Name = QStringLiteral("山田");
    t.PInfo[1].LastDay = QStringLiteral("2027/01/04");
    for (int c = 0; c < 12; ++c)
        t.PData[1][c] = 10 + c;
    return t;
}
