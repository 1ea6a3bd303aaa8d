#include "app/singleInstance.h"

#include "app/platformPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {

enum class Try { Held, OtherCopy, Blocked, Impossible };

// This machine's name as QLockFile writes it into a lock (on Windows that is not the name
// QSysInfo gives), read back from a lock of its own.
QString lockHostName()
{
    static const QString name = [] {
        QTemporaryDir dir;
        if (dir.isValid()) {
            QLockFile probe(dir.filePath(QStringLiteral("host.lock")));
            qint64 pid = 0;
            QString host, app;
            if (probe.tryLock(0) && probe.getLockInfo(&pid, &host, &app))
                return host;
        }
        return QSysInfo::machineHostName();
    }();
    return name;
}

struct Attempt
{
    Try result;
    QString message;
};

Attempt tryLock(std::unique_ptr<QLockFile> &lock, const QString &path)
{
    lock = std::make_unique<QLockFile>(path);
    // held for the whole run: only a dead owner makes the lock stale, never its age
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return {Try::Held, {}};
    const QLockFile::LockError error = lock->error();
    if (error != QLockFile::LockFailedError) {
        lock.reset();
        return {Try::Impossible, {}};
    }
    // QLockFile has already taken over a lock whose owner died on this machine; what
    // is left is a running copy, or a lock that says nothing provable
    qint64 pid = 0;
    QString host, app;
    const bool info = lock->getLockInfo(&pid, &host, &app);
    lock.reset();
    const bool mine = platformPaths::ownedByCurrentUser(path);
    const QString here = lockHostName();
    if (info && host == here && platformPaths::processAlive(pid)) {
        if (mine)
            return {Try::OtherCopy, {}};
        return {Try::Blocked,
                QStringLiteral("ほかの利用者が同じプレイヤーデータで Tomeril を使っています"
                               "（プロセス %1）。\nその利用者が終了してから起動してください。\n"
                               "ロックファイル：\n%2")
                    .arg(pid)
                    .arg(QDir::toNativeSeparators(path))};
    }
    QString why;
    if (!info)
        why = QStringLiteral("中身が読めないロックファイル");
    else if (host != here)
        why = QStringLiteral("別のコンピューター（%1）のロックファイル").arg(host);
    else
        why = QStringLiteral("消せないロックファイル");
    return {Try::Blocked,
            QStringLiteral("プレイヤーデータのロックファイル\n%1\nが残っています（%2）。\n"
                           "Tomeril がどこでも動いていないことを確かめてから、このファイルを"
                           "削除して、もう一度起動してください。")
                .arg(QDir::toNativeSeparators(path), why)};
}

} // namespace

SingleInstance::SingleInstance(QString lockDir)
    : lockDir_(lockDir.isEmpty() ? platformPaths::lockFolder() : std::move(lockDir))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath(const QString &dataFile) const
{
    const QByteArray hash =
        QCryptographicHash::hash(platformPaths::canonicalKey(dataFile), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QDir(lockDir_).filePath(QStringLiteral("tomeril-%1.lock").arg(QLatin1String(hash)));
}

QString SingleInstance::folderLockPath(const QString &dataFile)
{
    return dataFile + QStringLiteral(".lock");
}

SingleInstance::Outcome SingleInstance::acquire(const QString &dataFile, bool folderLock)
{
    Attempt user{Try::Impossible, {}};
    if (!lockDir_.isEmpty() && QDir().mkpath(lockDir_))
        user = tryLock(userLock_, lockPath(dataFile));
    if (user.result == Try::OtherCopy)
        return {Result::OtherCopy, {}};
    if (user.result == Try::Blocked)
        return {Result::Blocked, user.message};

    Attempt folder{Try::Impossible, {}};
    if (folderLock)
        folder = tryLock(folderLock_, folderLockPath(dataFile));
    if (folder.result == Try::OtherCopy || folder.result == Try::Blocked) {
        userLock_.reset();
        return {folder.result == Try::OtherCopy ? Result::OtherCopy : Result::Blocked,
                folder.message};
    }
    if (user.result == Try::Held || folder.result == Try::Held)
        return {Result::Held, {}};
    return {Result::NoLock,
            QStringLiteral("ロックファイルを作れないため、ほかに動いている Tomeril から"
                           "プレイヤーデータを守れません。\n"
                           "記録を読むだけで始めます。終了しても保存しません。\n"
                           "ロックの場所：\n%1")
                .arg(QDir::toNativeSeparators(lockDir_.isEmpty() ? folderLockPath(dataFile)
                                                                 : lockDir_))};
}

bool SingleInstance::held() const
{
    return (userLock_ && userLock_->isLocked()) || (folderLock_ && folderLock_->isLocked());
}
