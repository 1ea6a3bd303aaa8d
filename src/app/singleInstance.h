#pragma once

#include <QString>

#include <memory>

class QLockFile;
namespace platformPaths {
class FileLock;
}

// Keeps a second copy of the program from running on the same player file. The file
// itself is locked (an advisory lock on an open descriptor), which keeps out every other
// copy, whoever runs it and whatever its folders, and goes with a copy that crashed.
// Before the first save there is no file to lock: a lock file beside it stands in,
// locked the same way. A per-user lock keyed by the file's real place, in the user's own
// lock folder, tells this user's second copy to end silently; one of those left by a
// crash is taken over, one that cannot be shown to be left over is reported, never
// silently obeyed.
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

    // dataFile need not exist; its folder must. folderLock: a lock file beside it may
    // be made (the folder can be written).
    Outcome acquire(const QString &dataFile, bool folderLock);
    // Whether this run holds a lock on the file (the per-user one at least).
    bool held() const;
    // Whether no other copy, of any user, can be running on the file: the file itself,
    // or the lock file beside it, is locked by this run.
    bool excludesEveryone() const;
    // After a save that put a new file in the old one's place: the new file is locked.
    void followReplacedFile(const QString &dataFile);

    // The per-user lock that guards dataFile, and the one beside it.
    QString lockPath(const QString &dataFile) const;
    static QString folderLockPath(const QString &dataFile);

private:
    QString lockDir_;
    std::unique_ptr<QLockFile> userLock_;
    std::unique_ptr<platformPaths::FileLock> dataLock_;
    std::unique_ptr<platformPaths::FileLock> folderLock_;
};
