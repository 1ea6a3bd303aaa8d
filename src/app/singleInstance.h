#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Keeps a second copy of the program from running on the same program folder
// (and so on the same pdata.yen). The lock lives in the temporary folder, named
// after the folder's canonical path, so the program's own folder is never
// touched. A copy that crashed leaves a stale lock that the next start takes over.
class SingleInstance
{
public:
    explicit SingleInstance(QString lockDir = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // false only when another running copy holds the lock for appDir. When no
    // lock can be made at all (no writable temporary folder) the program may
    // still run: that is no sign of another copy.
    bool tryAcquire(const QString &appDir);
    bool held() const;

    // The lock file that guards appDir.
    QString lockPath(const QString &appDir) const;

private:
    QString lockDir_;
    std::unique_ptr<QLockFile> lock_;
};
