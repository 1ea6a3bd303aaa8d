#include "app/platformPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace platformPaths {

// Windows names files in UTF-16, so the folder's name is always whole.
QString programDir(QString *shownName, QString *why)
{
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
    if (info.exists())
        return info.canonicalFilePath().toLower().toUtf8();
    QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (dir.isEmpty())
        dir = info.absolutePath();
    return (dir + QLatin1Char('/') + info.fileName()).toLower().toUtf8();
}

Presence presence(const QString &path, QString *why)
{
    const DWORD attrs = GetFileAttributesW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()));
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

} // namespace platformPaths
