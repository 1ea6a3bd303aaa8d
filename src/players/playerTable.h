#pragma once

#include <QString>
#include <QtGlobal>

struct PlayerTable;
struct mdlMain;

constexpr int kMaxPlayers = 10;
constexpr int kMaxNameLength = 8;

// Puts a new player into row PCount + 1, which is always empty. The caller keeps
// PCount below kMaxPlayers.
void registerPlayer(PlayerTable &t, const QString &name);

// Removes row `row` (1..PCount): the rows below move up with all their fields and the
// former last row is left empty.
void deletePlayer(PlayerTable &t, int row);

// "新規" for no minutes, "m分" below an hour, "h時間m分" from an hour on.
QString practiceTime(qint32 minutes);

// The nine lines of a player's record on the selection screen, joined by CR LF.
QString recordText(const PlayerTable &t, int row);

// The selection list's entry for a row: "1.ABC".
QString listEntry(const PlayerTable &t, int row);

// The drill screen's caption for the current player.
QString drillCaption(const mdlMain &m);

enum class NameCheck {
    Ok,
    Empty,
    TooLong,
    // a CR or LF would split the name over two lines of the file
    LineEnd,
    // the file is Shift_JIS; such a character could not be stored
    NotStorable,
};

// Whether a typed name can be registered. Length counts characters, not bytes.
// readFromFile: the name was just read from the player file, whose every character code
// page 932 can store again, so that test (the one that needs the converter) is skipped.
NameCheck checkName(const QString &name, bool readFromFile = false);
