#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The few file operations the player file needs, each failure told as a Japanese reason.
// One implementation per platform (dataFileIo_posix.cpp, dataFileIo_windows.cpp).

// Ten players take about 1.5 KB; anything much larger is not a player file, and reading
// it whole (a link to /dev/zero, say) would never end.
constexpr qint64 kMaxPlayerFileSize = 64 * 1024;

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
    QByteArray bytes; // Ok only
    QString reason;   // NotRegular, Failed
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
};

// Replaces the file at path (symbolic links followed) with bytes: a temporary file
// beside it is written, synced and renamed over it, so the old file stays whole until
// the new one is complete. Only a regular file or nothing is replaced.
FileWrite replaceFile(const QString &path, const QByteArray &bytes);

// Rewrites an existing regular file in place, for a folder that cannot be written:
// truncated, written, flushed and synced, then read back and compared.
FileWrite rewriteInPlace(const QString &path, const QByteArray &bytes);

// Moves a file to a name that does not exist yet; "" when done, else the reason.
QString moveFile(const QString &from, const QString &to);

// A system error code (errno, or GetLastError on Windows) as a Japanese reason.
QString fileErrorReason(int code);

// The reason for a path that is not a regular file.
QString notRegularReason(const QString &path);
