/*
 * Reads, replaces and moves small files through POSIX calls, turning errno into Japanese text for
 * the caller. Reading checks the name with stat, opens it, then checks the descriptor again and
 * takes size and identity from it. Saving normally goes through replaceFile; its NoRoomBeside
 * result tells that no temporary could be created in the folder, the case rewriteInPlace serves by
 * overwriting the file itself. No state is kept between calls, but errno carries the cause of a
 * failure, so it must be read before any cleanup call can change it.
 */
#include "players/dataFileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Tries again when a signal interrupts the open; any other failure leaves errno for the caller.
// mode counts only with O_CREAT.
int retryOpen(const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// write() may take fewer bytes than asked: of 1500 it might take 1000, and the loop then goes on
// with the last 500. False leaves the cause in errno.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so EIO is put there; otherwise the caller would
        // report some older error.
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Up to max + 1 bytes, so that one byte too many shows.
bool readUpTo(int fd, qint64 max, QByteArray *out)
{
    out->clear();
    char buf[8192];
    // With max 65536, eight full buffers bring the size exactly to the limit, and one more read
    // decides: end of file means it fits, anything else takes it over. Since whole buffers are
    // appended, the result can pass max by more than one byte, so callers compare the size with
    // max.
    while (out->size() <= max) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        out->append(buf, n);
    }
    return true;
}

// Follows symbolic links to the name a write must replace, which need not exist yet.
QByteArray resolveLinks(QByteArray path)
{
    // The bound ends a cycle of links; the name returned is then still a link, which the caller's
    // stat or O_NOFOLLOW open refuses.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        // A name with nothing behind it is returned too, so a link to a file not yet made leads
        // replaceFile to create that file.
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        // A target that fills the whole buffer may have been cut short, so it is not used.
        if (n <= 0 || n >= target.size())
            return path;
        target.truncate(n);
        // A relative target counts from the link's own folder: /a/b pointing to c becomes /a/c.
        if (!target.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            target.prepend(slash < 0 ? QByteArray() : path.left(slash + 1));
        }
        path = target;
    }
    return path;
}

// Gives "." for a bare name, "/" for /x and /a for /a/b.
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArray(".");
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// A rename is on disk only once its folder is synced; where that cannot be done the
// rename still stands.
void syncFolder(const QByteArray &folder)
{
    const int fd = retryOpen(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

FileWrite failed(int err)
{
    return {FileWrite::Status::Failed, fileErrorReason(err)};
}

} // namespace

QString fileErrorReason(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが許可されていません");
    case EROFS:
        return QStringLiteral("読み取り専用のディスクです");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクがいっぱいです");
    case ENOENT:
        return QStringLiteral("ファイルまたはフォルダーが見つかりません");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます");
    default:
        return QStringLiteral("ファイルを扱えませんでした（%1）")
            .arg(QString::fromLocal8Bit(std::strerror(code)));
    }
}

FileId fileIdOf(const QString &path, bool *isLink)
{
    const QByteArray name = native(path);
    struct stat st;
    // Asked of the name itself, before stat follows it: for a link to nothing *isLink is true
    // while the id stays unknown.
    if (isLink)
        *isLink = ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (::stat(name.constData(), &st) != 0)
        return FileId();
    return {true, quint64(st.st_dev), quint64(st.st_ino)};
}

QStringList leftTemporaries(const QString &path)
{
    QStringList found;
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QStringLiteral(".tmp-");
    const QDir dir = info.dir();
    // compared by hand: a name filter would compile a pattern, which start-up would wait for
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix))
            continue;
        const QString rest = name.mid(prefix.size());
        // What follows the prefix must look like replaceFile's base-36 number. The largest 32-bit
        // value, 4294967295, is 1z141z3, seven digits, so the limit of 13 leaves ample space while
        // names with other characters are passed over.
        if (rest.isEmpty() || rest.size() > 13 ||
            !std::all_of(rest.begin(), rest.end(), [](QChar c) {
                return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
            }))
            continue;
        struct stat st;
        const QString full = dir.filePath(name);
        // lstat, so that a symbolic link with a matching name is not listed.
        if (::lstat(native(full).constData(), &st) == 0 && S_ISREG(st.st_mode))
            found << full;
    }
    return found;
}

QString notRegularReason(const QString &path)
{
    struct stat st;
    if (::stat(native(path).constData(), &st) != 0)
        return fileErrorReason(errno);
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("通常のファイルではなく、フォルダーです");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("通常のファイルではなく、名前付きパイプです");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("通常のファイルではなく、デバイスです");
    return QStringLiteral("通常のファイルではありません");
}

FileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    const QByteArray name = native(path);
    FileRead r;
    struct stat st;
    if (::stat(name.constData(), &st) != 0) {
        // a path through a regular file cannot name anything either
        if (errno == ENOENT || errno == ENOTDIR) {
            r.status = FileRead::Status::Missing;
            return r;
        }
        r.reason = fileErrorReason(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = FileRead::Status::NotRegular;
        r.reason = notRegularReason(path);
        return r;
    }
    // non-blocking: the name may have become a FIFO since the check
    const int fd = retryOpen(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.reason = fileErrorReason(errno);
        return r;
    }
    // The name may have come to mean another file between stat and open; from here on st describes
    // what was really opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.status = FileRead::Status::NotRegular;
        r.reason = QStringLiteral("通常のファイルではありません");
        return r;
    }
    // Refuses by the stated size before reading; the count after reading catches a file that grew
    // or whose stated size was too small.
    if (st.st_size > maxBytes) {
        ::close(fd);
        r.status = FileRead::Status::TooLarge;
        return r;
    }
    QByteArray bytes;
    const bool ok = readUpTo(fd, maxBytes, &bytes);
    // Kept before close(), which may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (!ok) {
        r.reason = fileErrorReason(err);
        return r;
    }
    if (bytes.size() > maxBytes) {
        r.status = FileRead::Status::TooLarge;
        return r;
    }
    r.status = FileRead::Status::Ok;
    r.bytes = bytes;
    // Taken from the descriptor, so the id belongs to the very file the bytes came from, even if
    // the name has since moved on.
    r.id = {true, quint64(st.st_dev), quint64(st.st_ino)};
    struct stat link;
    r.viaLink = ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode);
    return r;
}

FileWrite replaceFile(const QString &path, const QByteArray &bytes, bool followLinks)
{
    const QByteArray target = followLinks ? resolveLinks(native(path)) : native(path);
    struct stat st;
    // without following, a link there is replaced, not written through
    const bool exists =
        (followLinks ? ::stat(target.constData(), &st) : ::lstat(target.constData(), &st)) == 0;
    // ENOENT just means a first save; a folder that cannot be searched or a cycle of links ends
    // here.
    if (!exists && errno != ENOENT)
        return failed(errno);
    if (exists && !S_ISREG(st.st_mode) && !(!followLinks && S_ISLNK(st.st_mode)))
        return {FileWrite::Status::Failed, notRegularReason(QFile::decodeName(target))};

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Made in the target's own folder because rename() cannot cross file systems.
        temp = target + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // O_EXCL refuses a name already taken, even by a link, so no existing file is opened; only
        // that case draws another number.
        fd = retryOpen(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM || err == EROFS)
            return {FileWrite::Status::NoRoomBeside, fileErrorReason(err)};
        return failed(err);
    }
    // the new file keeps the old one's permissions
    if (exists && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
    // Synced before the rename, so that after a crash the final name does not stand for contents
    // that never reached the disk. Up to the rename, a failure removes the temporary and leaves
    // the target untouched.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.constData());
        return failed(err);
    }
    // Some file systems report a failed write only at close, so this too must succeed before the
    // old file is given up.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return failed(err);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return failed(err);
    }
    syncFolder(folderOf(target));
    return {FileWrite::Status::Done, QString()};
}

FileWrite rewriteInPlace(const QString &path, const QByteArray &bytes, const FileId &expected,
                         bool followLinks)
{
    const QByteArray target = followLinks ? resolveLinks(native(path)) : native(path);
    // never through a link that appeared at the last step, never waiting on a FIFO
    const int fd =
        retryOpen(target.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int err = errno;
        if (err == EACCES)
            return {FileWrite::Status::Failed, QStringLiteral("読み取り専用のファイルです")};
        if (err == ELOOP)
            return {FileWrite::Status::Failed,
                    QStringLiteral("起動した後でシンボリックリンクに置き換えられています")};
        return failed(err);
    }
    // Closes the descriptor on every return below; the reasons are built from errno before the
    // destructor runs.
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {FileWrite::Status::Failed, QStringLiteral("通常のファイルではありません")};
    // Compared on the open descriptor, so the file checked is the one then truncated.
    if (expected.known &&
        (quint64(st.st_dev) != expected.device || quint64(st.st_ino) != expected.inode))
        return {FileWrite::Status::Failed,
                QStringLiteral("起動した後で別のファイルに置き換えられています")};

    // kept to put back if the new bytes cannot all be written
    QByteArray old;
    // An old file over the limit, or one that cannot be read, leaves haveOld false; any later
    // failure is then reported as damaged.
    const bool haveOld = readUpTo(fd, kMaxPlayerFileSize, &old) && old.size() <= kMaxPlayerFileSize;
    // The steps stop at the first failure, leaving its errno. The truncation drops the old tail
    // when the new bytes are fewer.
    auto writeFromStart = [fd](const QByteArray &b) {
        return ::lseek(fd, 0, SEEK_SET) == 0 && ::ftruncate(fd, 0) == 0 && writeAll(fd, b) &&
               ::fsync(fd) == 0;
    };
    auto holds = [fd](const QByteArray &b) {
        QByteArray back;
        return ::lseek(fd, 0, SEEK_SET) == 0 && readUpTo(fd, kMaxPlayerFileSize, &back) &&
               back == b;
    };
    if (!writeFromStart(bytes)) {
        // The reason is taken first, since putting the old bytes back makes calls that change
        // errno.
        FileWrite w = failed(errno);
        // told as it is: the old bytes back, or a file that holds neither
        w.damaged = !(haveOld && writeFromStart(old) && holds(old));
        return w;
    }
    if (!holds(bytes)) {
        FileWrite w{FileWrite::Status::Failed,
                    QStringLiteral("書き込んだ内容を読み返すと違っていました")};
        // Nothing is written back here; damaged stays false only if the file still reads as the
        // old bytes.
        w.damaged = !(haveOld && holds(old));
        return w;
    }
    return {FileWrite::Status::Done, QString()};
}

QString privateTempFolder()
{
    const QByteArray set = qgetenv("TMPDIR");
    // A relative or unset TMPDIR is passed over, so the folder does not depend on the working
    // directory. The effective user id in the name keeps users apart and matches the owner test in
    // makePrivateFolder.
    const QString base = set.startsWith('/') ? QFile::decodeName(set) : QStringLiteral("/var/tmp");
    return QDir::cleanPath(base) + QStringLiteral("/tomeril-%1").arg(::geteuid());
}

QString makePrivateFolder(const QString &path)
{
    const QByteArray name = native(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return fileErrorReason(errno);
    // one made by someone else in a shared folder (or a link to somewhere) is never used
    const int fd = retryOpen(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP || errno == ENOTDIR ? QStringLiteral("フォルダーではありません")
                                                  : fileErrorReason(errno);
    struct stat st;
    const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
    // Any group or other bit counts as open: 0755 & 077 is 055, so the mode is set to 0700, and
    // the folder is refused if that fails.
    const bool closed = ours && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    if (!ours)
        return QStringLiteral("ほかのユーザーのフォルダーです");
    if (!closed)
        return QStringLiteral("ほかのユーザーも使えるフォルダーです");
    return QString();
}

QString moveFile(const QString &from, const QString &to)
{
    const QByteArray a = native(from), b = native(to);
    struct stat st;
    // lstat makes a link to nothing count as a taken name too.
    if (::lstat(b.constData(), &st) == 0)
        return fileErrorReason(EEXIST);
    // where the file system can, never over a name that appeared meanwhile
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return QString();
    // EINVAL and ENOSYS say that the file system or kernel lacks the no-replace rename, and plain
    // rename() is used; other errors, such as a move to another file system, are returned as the
    // reason.
    if (errno != EINVAL && errno != ENOSYS)
        return fileErrorReason(errno);
    if (::rename(a.constData(), b.constData()) != 0)
        return fileErrorReason(errno);
    return QString();
}
