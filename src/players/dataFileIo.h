#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The few file operations the player file needs, each failure told as a Japanese reason.
// One implementation per platform (dataFileIo_posix.cpp, dataFileIo_windows.cpp).

// Ten players take about 1.5 KB; anything much larger is not a player file, and reading
// it whole (a link to /dev/zero, say) would never end.
constexpr qint64 kMaxPlayerFileSize = 64 * 1024;

// Which file a path names (device and inode; on Windows the volume's serial number and
// the file's index), to tell whether it is still the one read at start.
struct FileId
{
    bool known = false;
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId &) const = default;
};

// The file a path names now, its links followed; *isLink: whether the name itself is a
// symbolic link. Not known when nothing is there.
FileId fileIdOf(const QString &path, bool *isLink = nullptr);

struct FileRead
{
    enum class Status {
        Ok,
        Missing,    // nothing there (a link to nothing counts as nothing)
        NotRegular, // a folder, a FIFO, a device, a socket: never opened for reading
        TooLarge,   // more than the limit: not read
        Failed,
    };
    Status status = Status::Failed;
    QByteArray bytes;     // Ok only
    QString reason;       // NotRegular, Failed
    FileId id;            // Ok: the file that was read
    bool viaLink = false; // Ok: the name is a symbolic link
};

// Reads a regular file (symbolic links followed) of at most maxBytes. Never waits on a
// FIFO or a device: what the path names is checked before and after opening.
FileRead readRegularFile(const QString &path, qint64 maxBytes = kMaxPlayerFileSize);

struct FileWrite
{
    enum class Status {
        Done,
        // no temporary file can be made beside the file (the folder cannot be written);
        // nothing was changed
        NoRoomBeside,
        Failed,
    };
    Status status = Status::Failed;
    QString reason; // NoRoomBeside, Failed
    // Failed in place: the file holds neither its old bytes nor the new ones
    bool damaged = false;
};

// Replaces the file at path with bytes: a temporary file beside it (path.tmp-*) is
// written, synced and renamed over it, so the old file stays whole until the new one is
// complete. Only a regular file or nothing is replaced. followLinks: a symbolic link at
// path is followed to the file it names; otherwise the link itself is replaced.
FileWrite replaceFile(const QString &path, const QByteArray &bytes, bool followLinks = true);

// Rewrites an existing regular file in place, for a folder that cannot be written:
// truncated, written, flushed and synced, then read back and compared. Only the file
// `expected` names (when known) is rewritten, and a link at path is followed only when
// followLinks. Where the new bytes cannot all be written the old ones are put back;
// where that fails too, damaged says so.
FileWrite rewriteInPlace(const QString &path, const QByteArray &bytes,
                         const FileId &expected = FileId(), bool followLinks = true);

// The program's own temporary files beside path (path.tmp-* as replaceFile names them)
// that are regular files: what a save that was killed leaves.
QStringList leftTemporaries(const QString &path);

// Moves a file to a name that does not exist yet; "" when done, else the reason.
QString moveFile(const QString &from, const QString &to);

// The private temporary folder of this user, where a table goes when neither the data
// folder nor the user's own data folder can hold it: a folder of the user's in the
// system's temporary folder (on Linux $TMPDIR, else /var/tmp, which outlives a restart;
// on Windows %TEMP%). Only named here, not made.
QString privateTempFolder();

// Makes the folder at path, or accepts the one there: only a folder (not a link) of this
// user's that no other user may write or enter. "" when it may be used, else the reason.
QString makePrivateFolder(const QString &path);

// A system error code (errno, or GetLastError on Windows) as a Japanese reason.
QString fileErrorReason(int code);

// The reason for a path that is not a regular file.
QString notRegularReason(const QString &path);
