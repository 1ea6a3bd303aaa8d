/*
 * Reads, replaces, rewrites and moves whole data files, using Qt for the bytes and Win32 calls for
 * file identity, moves and error texts. Replacing goes through a temporary file beside the target;
 * rewriting in place overwrites the file itself, reads it back and tries to restore the old bytes
 * on failure. A caller tries replaceFile first and turns to rewriteInPlace when the answer is
 * NoRoomBeside. Failures become Japanese reasons through fileErrorReason, from a Windows code or
 * from the text Qt reports. No state is shared: each call works from the path it is given.
 */
#include "players/dataFileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <windows.h>

#include <algorithm>

// Windows has no FIFOs or device names among ordinary paths; what differs from the POSIX
// side is the error codes and that Qt's own save file does the rename.

namespace {

// The system allocates the buffer, so it goes back through LocalFree. System messages end in a
// line break, which is trimmed off here and in failedWith so that the two texts can be compared. A
// code without a message comes back as its decimal number.
QString systemText(DWORD code)
{
    wchar_t *buf = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t *>(&buf), 0, nullptr);
    QString text = n ? QString::fromWCharArray(buf, int(n)).trimmed() : QString::number(code);
    if (buf)
        LocalFree(buf);
    return text;
}

// Has to run while the device still holds the error in question, since a later operation on it can
// overwrite the error.
FileWrite failedWith(const QFileDevice &f)
{
    if (f.error() == QFileDevice::PermissionsError)
        return {FileWrite::Status::Failed, fileErrorReason(ERROR_ACCESS_DENIED)};
    // Qt reports the system's text for the error, not its code: the codes with a reason
    // of their own are known by their texts.
    const QString said = f.errorString().trimmed();
    for (DWORD code : {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_WRITE_PROTECT,
                       ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL, ERROR_FILE_NOT_FOUND,
                       ERROR_PATH_NOT_FOUND, ERROR_FILENAME_EXCED_RANGE}) {
        if (said == systemText(code))
            return {FileWrite::Status::Failed, fileErrorReason(int(code))};
    }
    return {FileWrite::Status::Failed,
            QStringLiteral("ファイルを扱えませんでした（%1）").arg(f.errorString())};
}

} // namespace

QString fileErrorReason(int code)
{
    switch (DWORD(code)) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return QStringLiteral("アクセスが許可されていません");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("読み取り専用のディスクです");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("ディスクがいっぱいです");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("ファイルまたはフォルダーが見つかりません");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("ファイル名が長すぎます");
    default:
        return QStringLiteral("ファイルを扱えませんでした（%1）").arg(systemText(DWORD(code)));
    }
}

// The identity is the volume serial number and the file index, so a renamed file keeps it and
// another file with equal bytes has a different one. A path that cannot be opened gives a default
// FileId.
FileId fileIdOf(const QString &path, bool *isLink)
{
    if (isLink)
        *isLink = QFileInfo(path).isSymLink();
    const QString native = QDir::toNativeSeparators(path);
    // Access 0 asks for attributes only, and sharing everything keeps other users of the file
    // undisturbed. Backup semantics let a folder be opened too. A link is followed, so the
    // identity is that of its target.
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return FileId();
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok)
        return FileId();
    // The high half is widened before the shift, as it has only 32 bits: high 1 and low 5 give
    // 4294967296 + 5 = 4294967301.
    return {true, quint64(info.dwVolumeSerialNumber),
            (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

QStringList leftTemporaries(const QString &path)
{
    // QSaveFile names its temporary file path.XXXXXX
    QStringList found;
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1Char('.');
    const QDir dir = info.dir();
    for (const QFileInfo &f : dir.entryInfoList({prefix + QStringLiteral("??????")},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
        // The six question marks match any characters, so the letters and digits are checked here:
        // pdata.yen.aB3xZ9 is taken, pdata.yen.a-3xZ9 is not.
        const QString rest = f.fileName().mid(prefix.size());
        const bool random = std::all_of(rest.begin(), rest.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        });
        // never one of the program's own copies (pdata.yen.bak100)
        if (random && !rest.startsWith(QLatin1String("bak")) && !f.isSymLink())
            found << f.filePath();
    }
    return found;
}

QString notRegularReason(const QString &path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("通常のファイルではなく、フォルダーです");
    return QStringLiteral("通常のファイルではありません");
}

FileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    FileRead r;
    const QFileInfo info(path);
    // exists() looks through a link, so a link to nothing also counts as Missing. Callers that
    // want a free name have to test for a link themselves.
    if (!info.exists()) {
        r.status = FileRead::Status::Missing;
        return r;
    }
    if (!info.isFile()) {
        r.status = FileRead::Status::NotRegular;
        r.reason = notRegularReason(path);
        return r;
    }
    if (info.size() > maxBytes) {
        r.status = FileRead::Status::TooLarge;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.reason = failedWith(f).reason;
        return r;
    }
    // One byte over the limit is requested because the file may have grown since its size was
    // checked: with a limit of 100, getting 101 bytes means too large.
    const QByteArray bytes = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        r.reason = failedWith(f).reason;
        return r;
    }
    if (bytes.size() > maxBytes) {
        r.status = FileRead::Status::TooLarge;
        return r;
    }
    r.status = FileRead::Status::Ok;
    r.bytes = bytes;
    r.id = fileIdOf(path, &r.viaLink);
    return r;
}

// The old file stays whole until commit() renames the finished temporary over it. The unnamed flag
// has no effect here.
FileWrite replaceFile(const QString &path, const QByteArray &bytes, bool)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return {FileWrite::Status::Failed, notRegularReason(path)};
    QSaveFile f(path);
    // Without the fallback, a folder that takes no temporary file makes open() fail instead of
    // having the target overwritten directly. The caller hears NoRoomBeside and can keep a copy
    // before it risks an in-place rewrite.
    f.setDirectWriteFallback(false);
    // unbuffered, so that a full disk fails the write itself and not only the commit
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (f.error() == QFileDevice::PermissionsError || f.error() == QFileDevice::OpenError)
            return {FileWrite::Status::NoRoomBeside, failedWith(f).reason};
        return failedWith(f);
    }
    if (f.write(bytes) != bytes.size()) {
        // The reason is taken first, because cancelWriting() sets an error of its own.
        const FileWrite w = failedWith(f);
        f.cancelWriting();
        return w;
    }
    if (!f.commit())
        return failedWith(f);
    return {FileWrite::Status::Done, QString()};
}

FileWrite rewriteInPlace(const QString &path, const QByteArray &bytes, const FileId &expected, bool)
{
    if (!QFileInfo(path).isFile())
        return {FileWrite::Status::Failed, notRegularReason(path)};
    QFile f(path);
    // ReadWrite does not truncate, so the old content is still there to be read below.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return failedWith(f);
    // Compared after opening and before the first write, so a file that took the place of the
    // expected one is left as it is.
    if (expected.known && !(fileIdOf(path) == expected))
        return {FileWrite::Status::Failed,
                QStringLiteral("起動した後で別のファイルに置き換えられています")};
    // Kept in memory to undo a failed write. If more than the limit comes back, the old content is
    // not held whole and a failed write counts as damage.
    const QByteArray old = f.read(kMaxPlayerFileSize + 1);
    const bool haveOld = old.size() <= kMaxPlayerFileSize;
    // Cutting to zero comes before writing, or a shorter table would leave a tail: ABC over 12345
    // would end as ABC45.
    auto writeFromStart = [&f](const QByteArray &b) {
        return f.seek(0) && f.resize(0) && f.write(b) == b.size() && f.flush();
    };
    auto holds = [&f](const QByteArray &b) {
        return f.seek(0) && f.read(kMaxPlayerFileSize + 1) == b;
    };
    if (!writeFromStart(bytes)) {
        FileWrite w = failedWith(f);
        // The file counts as undamaged once the old bytes are written again and read back equal.
        w.damaged = !(haveOld && writeFromStart(old) && holds(old));
        return w;
    }
    if (!holds(bytes)) {
        FileWrite w{FileWrite::Status::Failed,
                    QStringLiteral("書き込んだ内容を読み返すと違っていました")};
        w.damaged = !(haveOld && holds(old));
        return w;
    }
    return {FileWrite::Status::Done, QString()};
}

// %TEMP% lies in the user's own profile.
QString privateTempFolder()
{
    return QDir::tempPath() + QStringLiteral("/Tomeril");
}

// An empty result means the folder is there. Links and junctions are refused before mkpath, which
// would accept one that leads to an existing folder.
QString makePrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction() || (info.exists() && !info.isDir()))
        return QStringLiteral("フォルダーではありません");
    if (!QDir().mkpath(path))
        return QStringLiteral("フォルダーを作れませんでした");
    return QString();
}

QString moveFile(const QString &from, const QString &to)
{
    // MoveFileEx without MOVEFILE_REPLACE_EXISTING never replaces an existing file
    const QString a = QDir::toNativeSeparators(QFileInfo(from).absoluteFilePath());
    const QString b = QDir::toNativeSeparators(QFileInfo(to).absoluteFilePath());
    // Copying is not allowed either, so a move to another volume fails. Write-through makes the
    // call wait until the move has reached the disk.
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(a.utf16()),
                    reinterpret_cast<const wchar_t *>(b.utf16()), MOVEFILE_WRITE_THROUGH))
        return QString();
    return fileErrorReason(int(GetLastError()));
}
