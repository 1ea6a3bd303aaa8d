#include "app/platformPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString reason(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが許可されていません");
    case ENAMETOOLONG:
        return QStringLiteral("名前が長すぎます");
    case ELOOP:
        return QStringLiteral("シンボリックリンクが多すぎます");
    case ENOTDIR:
        return QStringLiteral("途中にフォルダーでないものがあります");
    case EIO:
        return QStringLiteral("入出力エラー");
    default:
        return QStringLiteral("エラー（%1）").arg(QString::fromLocal8Bit(std::strerror(err)));
    }
}

// The longest file name the program puts in its folder, with room for a save's temporary.
constexpr int kLongestName = 40;

} // namespace

namespace platformPaths {

QString programDir(QString *shownName, QString *why)
{
    QByteArray exe(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", exe.data(), size_t(exe.size()));
        if (n < 0) {
            *why = reason(errno);
            return QString();
        }
        if (n < exe.size()) {
            exe.truncate(n);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    const qsizetype slash = exe.lastIndexOf('/');
    if (slash < 0) {
        *why = QStringLiteral("プログラムのパスが読めません");
        return QString();
    }
    const QByteArray dir = slash == 0 ? QByteArray("/") : exe.left(slash);
    QString name = QFile::decodeName(dir);
    *shownName = name;
    if (QFile::encodeName(name) == dir && dir.size() + kLongestName < PATH_MAX)
        return name;

    // Not text (Shift_JIS bytes from an unzipped archive) or too long for a path: the
    // folder opened once and kept open for the run is named by its descriptor.
    const int fd = open(dir.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *why = reason(errno);
        return QString();
    }
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

QString folderFromArgument(const QString &decoded, const QByteArray &raw)
{
    if (QFile::encodeName(decoded) == raw && raw.size() + kLongestName < PATH_MAX)
        return decoded;
    const int fd = open(raw.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return decoded;
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

QString lockFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QByteArray canonicalKey(const QString &path)
{
    // the file's target when the whole path resolves, so two symlinks to one file meet
    QByteArray p = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    if (char *real = realpath(p.constData(), nullptr)) {
        p = real;
        std::free(real);
    }
    // the folder by its device and inode: also right for a folder named through
    // /proc/self/fd or one whose full name is too long to resolve
    const qsizetype slash = p.lastIndexOf('/');
    const QByteArray dir = slash <= 0 ? QByteArray("/") : p.left(slash);
    struct stat st;
    if (stat(dir.constData(), &st) != 0)
        return p;
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) +
           p.mid(slash);
}

Presence presence(const QString &path, QString *why)
{
    struct stat st;
    if (lstat(QFile::encodeName(path).constData(), &st) == 0)
        return Presence::Present;
    if (errno == ENOENT)
        return Presence::Missing;
    *why = reason(errno);
    return Presence::Unknown;
}

bool processAlive(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool ownedByCurrentUser(const QString &path)
{
    struct stat st;
    return lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == geteuid();
}

bool canWriteFile(const QString &path)
{
    const int fd =
        open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return regular;
}

bool lockedFileCanBeReplaced()
{
    return true;
}

FileLock::~FileLock()
{
    release(false);
}

FileLock::Try FileLock::lock(const QString &path, bool create, bool followLink, QString *why)
{
    release(false);
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    // a file that is removed or replaced between opening and locking is tried again
    for (int attempt = 0; attempt < 20; ++attempt) {
        int fd = open(name.constData(), flags);
        if (fd < 0 && errno == ENOENT && create)
            fd = open(name.constData(), flags | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            if (errno == EINTR || (create && (errno == ENOENT || errno == EEXIST)))
                continue;
            if (errno == ENOENT)
                return Try::Missing;
            *why = errno == ELOOP ? QStringLiteral("シンボリックリンクです") : reason(errno);
            return Try::Failed;
        }
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(fd);
            *why = QStringLiteral("通常のファイルではありません");
            return Try::Failed;
        }
        int r;
        do {
            r = flock(fd, LOCK_EX | LOCK_NB);
        } while (r != 0 && errno == EINTR);
        if (r != 0) {
            const int err = errno;
            close(fd);
            if (err == EWOULDBLOCK)
                return Try::Busy;
            *why = reason(err);
            return Try::Failed;
        }
        // still the file the name shows: not one removed or replaced meanwhile
        struct stat now;
        const int there = followLink ? stat(name.constData(), &now) : lstat(name.constData(), &now);
        if (there == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
            handle_ = fd;
            path_ = path;
            return Try::Held;
        }
        close(fd);
    }
    *why = QStringLiteral("ファイルが入れ替わり続けています");
    return Try::Failed;
}

void FileLock::release(bool removeFile)
{
    if (handle_ == -1)
        return;
    // removed while still locked, so that nobody locks the name meanwhile and then loses it
    if (removeFile)
        unlink(QFile::encodeName(path_).constData());
    close(int(handle_));
    handle_ = -1;
}

} // namespace platformPaths
