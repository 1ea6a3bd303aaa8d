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

// Whether the existing file can be opened for writing, found by trying: on Windows the
// read-only attribute does not say (the folder's permissions may refuse all the same).
// Nothing is written, and a FIFO or a device is not waited on.
bool canWriteFile(const QString &path);

// Whether a file this program holds locked can still be replaced by renaming another
// over it: on Windows it cannot, so there the lock file beside it is what is locked
// wherever the folder can be written.
bool lockedFileCanBeReplaced();

// An advisory lock on an open descriptor (a handle on Windows) of a file: every process
// that locks the same file is kept out, whoever runs it and whatever its folders, and the
// lock goes with the process that held it, also when it crashed. Nothing is ever read
// from the file, and it is opened without following a link and without waiting: a FIFO,
// a device or a link there is refused.
class FileLock
{
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    enum class Try {
        Held,
        Busy,    // another process holds it
        Missing, // no such file (and create was not asked)
        Failed,  // *why says why
    };
    // The file at path (its last link followed only when followLink), made empty when
    // create and it does not exist yet.
    Try lock(const QString &path, bool create, bool followLink, QString *why);
    bool held() const { return handle_ != -1; }
    // Lets go; removeFile: also removes the file (a lock file of its own).
    void release(bool removeFile);

private:
    qintptr handle_ = -1;
    QString path_;
};

} // namespace platformPaths
