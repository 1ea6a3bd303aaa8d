#pragma once

#include "common/mdlMain.h"

#include <QByteArray>
#include <QString>

// pdata.yen: Shift_JIS (code page 932), CR LF after every line. Line 1 is PCount,
// then per player row 1..PCount: Name, LastDay and PData columns 0..10, one a line.
// Numbers are " 3 " and "-5 ". Row 0 and column 11 are not stored.

// Whether every character of a text can be stored in the file and read back as it is.
bool isShiftJisText(const QString &text);

// Code page 932 bytes of a text. A character the code page lacks becomes '?', so
// that the file stays readable.
QByteArray toShiftJis(const QString &text);

// The file's bytes for a player table.
QByteArray encodePlayers(const PlayerTable &t);

struct DecodedPlayers
{
    bool ok = false;
    // the table read; empty on failure
    PlayerTable table;
    // why reading stopped, in Japanese, and the 1-based line where it did
    QString error;
    int line = 0;
    // when read: the first line after the last player that holds anything, 0 for none
    int extraLine = 0;
};

// Reads a whole file; lone LF line ends are read like CR LF. Names follow the rule of
// registration (1 to 8 characters); counters are read as they are, negative ones too.
// Lines after the last player are not read (extraLine tells where they begin).
DecodedPlayers decodePlayers(const QByteArray &bytes);
