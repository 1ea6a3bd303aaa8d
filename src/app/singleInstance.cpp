#include "app/singleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

SingleInstance::SingleInstance(QString lockDir)
    : lockDir_(lockDir.isEmpty() ? QDir::tempPath() : std::move(lockDir))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath(const QString &appDir, Edition edition) const
{
    const QFileInfo info(appDir);
    QString key = info.canonicalFilePath();
    if (key.isEmpty())
        key = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // the seed's edition keeps the lock name it always had
    const QString name = edition == Edition::Current ? QStringLiteral("tomeril-%1-current.lock")
                                                     : QStringLiteral("tomeril-%1.lock");
    return QDir(lockDir_).filePath(name.arg(QLatin1String(hash)));
}

bool SingleInstance::tryAcquire(const QString &appDir, Edition edition)
{
    lock_ = std::make_unique<QLockFile>(lockPath(appDir, edition));
    // held for the whole run: only a dead owner makes the lock stale, never its age
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    const bool otherCopy = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    return !otherCopy;
}

bool SingleInstance::held() const
{
    return lock_ && lock_->isLocked();
}
