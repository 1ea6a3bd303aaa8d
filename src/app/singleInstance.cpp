#include "app/singleInstance.h"

#include "app/platformPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <utility>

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
    // the lock may only be in passing (see tryLock)
    bool inPassing = false;
};

Attempt tryLockOnce(std::unique_ptr<QLockFile> &lock, const QString &path)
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
                .arg(QDir::toNativeSeparators(path), why),
            host == here || !info};
}

// A lock of this machine that can neither be obeyed nor taken over may only be in passing:
// a copy starting at the same moment has made it and not yet written itself into it, or
// (on Windows) another program has the dead copy's lock open, a virus scanner say, so
// that it cannot be removed yet. It is tried again for a while before the user is told.
constexpr qint64 kInPassingMs = 3000;

Attempt tryLock(std::unique_ptr<QLockFile> &lock, const QString &path)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        Attempt a = tryLockOnce(lock, path);
        if (!a.inPassing || t.elapsed() >= kInPassingMs)
            return a;
        QThread::msleep(50);
    }
}

} // namespace

SingleInstance::SingleInstance(QString lockDir)
    : lockDir_(lockDir.isEmpty() ? platformPaths::lockFolder() : std::move(lockDir))
{
}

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
    using platformPaths::FileLock;
    Attempt user{Try::Impossible, {}};
    if (!lockDir_.isEmpty() && QDir().mkpath(lockDir_))
        user = tryLock(userLock_, lockPath(dataFile));
    if (user.result == Try::OtherCopy)
        return {Result::OtherCopy, {}};
    if (user.result == Try::Blocked)
        return {Result::Blocked, user.message};

    const auto busy = [&](const QString &lockedFile) {
        userLock_.reset();
        dataLock_.reset();
        folderLock_.reset();
        return Outcome{Result::Blocked,
                       QStringLiteral("ほかの Tomeril が同じプレイヤーデータを使っています"
                                      "（ほかの利用者のものか、別のログインのもの）。\n"
                                      "そちらを終了してから起動してください。\n"
                                      "ロックされているファイル：\n%1")
                           .arg(QDir::toNativeSeparators(lockedFile))};
    };
    QString why;
    const QString besidePath = folderLockPath(dataFile);
    // the file itself, through a link the user put there
    enum class Step { Held, Busy, None };
    const auto lockTheFile = [&] {
        dataLock_ = std::make_unique<FileLock>();
        switch (dataLock_->lock(dataFile, false, true, &why)) {
        case FileLock::Try::Held:
            return Step::Held;
        case FileLock::Try::Busy:
            return Step::Busy;
        case FileLock::Try::Missing:
        case FileLock::Try::Failed:
            break;
        }
        dataLock_.reset();
        return Step::None;
    };
    // the lock file beside it: made where the folder can be written, else only opened
    bool unusable = false;
    const auto lockBeside = [&](bool create) {
        folderLock_ = std::make_unique<FileLock>();
        switch (folderLock_->lock(besidePath, create, false, &why)) {
        case FileLock::Try::Held:
            return Step::Held;
        case FileLock::Try::Busy:
            return Step::Busy;
        case FileLock::Try::Missing:
        case FileLock::Try::Failed:
            break;
        }
        folderLock_.reset();
        QString unused;
        // something there that is not a lock of this program (a FIFO, a link)
        unusable = create &&
                   platformPaths::presence(besidePath, &unused) == platformPaths::Presence::Present;
        return Step::None;
    };

    if (platformPaths::lockedFileCanBeReplaced()) {
        // the lock on the file; before the first save, when there is none, the one beside
        const Step onFile = lockTheFile();
        if (onFile == Step::Held)
            return {Result::Held, {}};
        if (onFile == Step::Busy)
            return busy(dataFile);
        if (folderLock) {
            const Step beside = lockBeside(true);
            if (beside == Step::Held)
                return {Result::Held, {}};
            if (beside == Step::Busy)
                return busy(besidePath);
        }
    } else {
        // a locked file cannot be replaced: the lock beside it, where the folder can be
        // written or another copy made it; else (the file rewritten in place) the file
        const Step beside = lockBeside(folderLock);
        if (beside == Step::Busy)
            return busy(besidePath);
        if (beside == Step::Held) {
            // a copy that could not write the folder may hold the file itself
            platformPaths::FileLock probe;
            if (probe.lock(dataFile, false, true, &why) == FileLock::Try::Busy)
                return busy(dataFile);
            return {Result::Held, {}};
        }
        if (!unusable && !folderLock) {
            const Step onFile = lockTheFile();
            if (onFile == Step::Held)
                return {Result::Held, {}};
            if (onFile == Step::Busy)
                return busy(dataFile);
        }
    }
    if (unusable) {
        userLock_.reset();
        return {Result::Blocked, QStringLiteral("プレイヤーデータのロックファイル\n%1\nを使えません"
                                                "（%2）。\nこのファイルを削除して、もう一度起動"
                                                "してください。")
                                     .arg(QDir::toNativeSeparators(besidePath), why)};
    }
    if (user.result == Try::Held)
        return {Result::Held, {}};
    return {Result::NoLock,
            QStringLiteral("ロックファイルを作れないため、ほかに動いている Tomeril から"
                           "プレイヤーデータを守れません。\n"
                           "記録を読むだけで始めます。終了しても保存しません。\n"
                           "ロックの場所：\n%1")
                .arg(QDir::toNativeSeparators(lockDir_.isEmpty() ? besidePath : lockDir_))};
}

bool SingleInstance::held() const
{
    return (userLock_ && userLock_->isLocked()) || excludesEveryone();
}

bool SingleInstance::excludesEveryone() const
{
    return (dataLock_ && dataLock_->held()) || (folderLock_ && folderLock_->held());
}

void SingleInstance::followReplacedFile(const QString &dataFile)
{
    // where a locked file cannot be replaced, the lock beside it stays as it is
    if (!excludesEveryone() || !platformPaths::lockedFileCanBeReplaced())
        return;
    auto fresh = std::make_unique<platformPaths::FileLock>();
    QString why;
    // the old lock is let go only once the new file is held
    if (fresh->lock(dataFile, false, true, &why) != platformPaths::FileLock::Try::Held)
        return;
    dataLock_ = std::move(fresh);
    if (folderLock_) {
        folderLock_->release(true);
        folderLock_.reset();
    }
}

SingleInstance::~SingleInstance()
{
    if (folderLock_)
        folderLock_->release(true);
}
