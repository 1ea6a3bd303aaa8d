/*
 * Answers for Windows where the program lives, which key a data file gets and whether a file or
 * process is there, and implements FileLock as a byte-range lock. Paths for the Win32 calls are
 * turned to backslashes and passed as UTF-16. FileLock::lock stores the handle only once the byte
 * is locked, and release closes it, which ends the lock.
 */
#include "app/platformPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace platformPaths {

// Windows names files in UTF-16, so the folder's name is always whole.
QString programDir(QString *shownName, QString *why)
{
    // Needs the application object to exist: without one Qt returns an empty path, and *why is
    // set.
    const QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        *why = QStringLiteral("プログラムのパスが読めません");
    *shownName = QDir::toNativeSeparators(dir);
    return dir;
}

QString folderFromArgument(const QString &decoded, const QByteArray &)
{
    return decoded;
}

// %TEMP% is the user's own folder on Windows.
QString lockFolder()
{
    return QDir::tempPath();
}

QByteArray canonicalKey(const QString &path)
{
    const QFileInfo info(path);
    // An existing file is keyed by its target, so a link and the file it names share one key.
    // Lower case makes spellings that differ only in case meet.
    if (info.exists())
        return info.canonicalFilePath().toLower().toUtf8();
    // Before the first save only the folder can be resolved: New.dat in C:\Data gives
    // c:/data/new.dat, the key a plain file there keeps once it exists.
    QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (dir.isEmpty())
        dir = info.absolutePath();
    return (dir + QLatin1Char('/') + info.fileName()).toLower().toUtf8();
}

Presence presence(const QString &path, QString *why)
{
    const DWORD attrs = GetFileAttributesW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()));
    // These are the link's own attributes, so a dangling link still counts as present.
    if (attrs != INVALID_FILE_ATTRIBUTES)
        return Presence::Present;
    const DWORD err = GetLastError();
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND)
        return Presence::Missing;
    *why = err == ERROR_ACCESS_DENIED ? QStringLiteral("アクセスが許可されていません")
                                      : QStringLiteral("エラー（%1）").arg(err);
    return Presence::Unknown;
}

bool processAlive(qint64 pid)
{
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    // A process that exists but may not be opened is alive too.
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool alive = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return alive;
}

// The lock folder is the user's own; a lock in a shared folder may be anyone's.
bool ownedByCurrentUser(const QString &)
{
    return true;
}

bool canWriteFile(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // The open can also succeed on a device such as NUL, which does not count as a writable file.
    const bool disk = GetFileType(h) == FILE_TYPE_DISK;
    CloseHandle(h);
    return disk;
}

bool lockedFileCanBeReplaced()
{
    // Makes SingleInstance::acquire try the lock beside the data file first, and
    // followReplacedFile leave the locks alone.
    return false;
}

FileLock::~FileLock()
{
    release(false);
}

FileLock::Try FileLock::lock(const QString &path, bool create, bool followLink, QString *why)
{
    // One object holds at most one lock, and after a failure below handle_ stays -1.
    release(false);
    const QString native = QDir::toNativeSeparators(path);
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           create ? OPEN_ALWAYS : OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        // With create a missing file is made, so Missing then means that its folder is not there.
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND)
            return Try::Missing;
        *why = err == ERROR_ACCESS_DENIED || err == ERROR_SHARING_VIOLATION
                   ? QStringLiteral("アクセスが許可されていません")
                   : QStringLiteral("エラー（%1）").arg(err);
        return Try::Failed;
    }
    BY_HANDLE_FILE_INFORMATION info;
    // Without followLink the open stops at a link itself, whose reparse attribute is refused here.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(h);
        *why = QStringLiteral("通常のファイルではありません");
        return Try::Failed;
    }
    // one byte far past the end: the file's own bytes stay readable through other handles
    OVERLAPPED at{};
    // Copies must agree on this byte, 0x7FFFFFFFFFFFFFF0 from the two halves, or their locks would
    // not collide.
    at.Offset = 0xFFFFFFF0u;
    at.OffsetHigh = 0x7FFFFFFFu;
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD err = GetLastError();
        CloseHandle(h);
        if (err == ERROR_LOCK_VIOLATION || err == ERROR_IO_PENDING)
            return Try::Busy;
        *why = QStringLiteral("エラー（%1）").arg(err);
        return Try::Failed;
    }
    handle_ = reinterpret_cast<qintptr>(h);
    path_ = path;
    return Try::Held;
}

void FileLock::release(bool removeFile)
{
    if (handle_ == -1)
        return;
    // Can be deleted while still open because lock() shared the handle for deletion.
    if (removeFile)
        DeleteFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path_).utf16()));
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
}

} // namespace platformPaths
