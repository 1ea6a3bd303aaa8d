#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Keeps a second copy of the program from running on the same player file. The lock
// is keyed by the file's real place and lives in the user's own lock folder, so that
// no other user's lock gets in the way; two users sharing one portable folder are kept
// apart by a second lock beside the file, taken whenever that folder is writable.
// A lock left by a copy that crashed is taken over; one that cannot be shown to be
// left over is reported, never silently obeyed.
class SingleInstance
{
public:
    // lockDir "" is the user's lock folder
    explicit SingleInstance(QString lockDir = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    enum class Result {
        Held,      // at least one lock is held: run
        OtherCopy, // this user's copy runs on the file on this machine: end, silently
        Blocked,   // a lock that cannot be shown stale, or another user's copy: message
        NoLock,    // no lock could be made anywhere: run only without writing (message)
    };
    struct Outcome
    {
        Result result = Result::Held;
        QString message; // Japanese, for Blocked and NoLock
    };

    // dataFile need not exist; its folder must. folderLock: also lock beside the file.
    Outcome acquire(const QString &dataFile, bool folderLock);
    bool held() const;

    // The per-user lock that guards dataFile, and the one beside it.
    QString lockPath(const QString &dataFile) const;
    static QString folderLockPath(const QString &dataFile);

private:
    QString lockDir_;
    std::unique_ptr<QLockFile> userLock_;
    std::unique_ptr<QLockFile> folderLock_;
};
