#pragma once

#include <QString>

struct PlayerTable;

// The player chosen last time, kept in a small file of its own beside the player file:
// the player file keeps its format, and losing this file costs nothing but the choice.
struct LastPlayer
{
    int row = 0; // 0: the practice was not recorded
    QString name;

    bool operator==(const LastPlayer &) const = default;
};

// The file's bytes (UTF-8: the row, a line end, the name) and back; a text that is not
// such a pair reads as no choice.
QByteArray encodeLastPlayer(const LastPlayer &p);
LastPlayer decodeLastPlayer(const QByteArray &bytes);

// The file beside a player file: pdata-current.yen keeps its choice in
// pdata-current.player.
QString lastPlayerFile(const QString &playerFile);

// What the file holds; no choice when it is missing or cannot be read.
LastPlayer readLastPlayer(const QString &path);
// Replaces the file once the new one is complete; false when it could not be written.
bool writeLastPlayer(const QString &path, const LastPlayer &p);

// The row of the table that is the player chosen last time: the same row while it holds
// the same name, else the first row of that name (rows move up when a player is
// deleted), else 0.
int rememberedRow(const PlayerTable &t, const LastPlayer &p);
