#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What differs between Linux and Windows in finding the program's folder, the
// per-user lock folder and the state of a file; one file per platform.
namespace platformPaths {

// The folder that holds the running program, as a path every file call can use, also
// when its name is not valid text or too long for a path (Linux then hands out a
// /proc/self/fd path to the open folder). "" when it cannot be determined; *why says so.
QString programDir(QString *shownName, QString *why);

// The folder a command-line argument names: raw is the argument as the system passed it
// (argv), decoded the same as text. Linux hands out a /proc/self/fd path to the open folder
// when its name is not valid text or too long for a path, as for programDir; Windows takes
// decoded as it is. Any failure leaves decoded, whose checks then tell the user.
QString folderFromArgument(const QString &decoded, const QByteArray &raw);

// Where this user's lock files go: a folder only this user can write.
QString lockFolder();

// The bytes that name path's real place (symlinks, "..", case resolved), for keying a lock.
// The folder must exist; the last part of path need not.
QByteArray canonicalKey(const QString &path);

enum class Presence { Missing, Present, Unknown };
// Whether path names something (a symlink counts, dangling or not). Unknown when the
// check itself failed (permission on a parent folder, a name too long, an I/O error);
// *why then says so in Japanese.
Presence presence(const QString &path, QString *why);

// Whether a process with this id runs on this machine.
bool processAlive(qint64 pid);

// Whether the file belongs to the user running the program.
bool ownedByCurrentUser(const QString &path);

} // namespace platformPaths
