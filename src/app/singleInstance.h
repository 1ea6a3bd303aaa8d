#pragma once

#include "common/edition.h"

#include <QString>

#include <memory>

class QLockFile;

// Keeps a second copy of the program from running on the same program folder and
// edition (and so on the same pdata.yen or pdata-current.yen). The lock lives in the
// temporary folder, named after the folder's canonical path and the edition, so the
// program's own folder is never touched and the two editions, whose files are apart,
// may run at once. A copy that crashed leaves a stale lock that the next start takes over.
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
    bool tryAcquire(const QString &appDir, Edition edition = Edition::Y2000);
    bool held() const;

    // The lock file that guards appDir's player file of that edition.
    QString lockPath(const QString &appDir, Edition edition = Edition::Y2000) const;

private:
    QString lockDir_;
    std::unique_ptr<QLockFile> lock_;
};
