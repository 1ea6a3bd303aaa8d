#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QProcess;

// An ordinary user for the tests where permissions matter: root ignores them. Run as root,
// the user is made with useradd when it does not exist yet; run as anyone else, the tests
// already meet the permissions and run as they are. Windows has no such user for tests:
// there testUser() says why and the tests skip. One implementation per platform.
struct TestUser
{
    qint64 uid = 0;
    qint64 gid = 0;

    // In a child process (after fork, or in a QProcess child): becomes the user.
    bool become() const;

    // Whether the user can enter the folder (a temporary folder below one that only root
    // may enter would make every permission test fail for the wrong reason).
    bool canEnter(const QString &folder) const;
};

// Whether the tests run as root, who ignores permissions.
bool runningAsRoot();

// The user `name` (root) or the current user (anyone else); nullopt with *why set when
// no such user can be had.
std::optional<TestUser> testUser(const char *name, QString *why);

// Makes the process, once started, run as the user (POSIX only).
void startAs(QProcess &process, const TestUser &user);

// A copy of the program at `program` in `folder` (a fresh temporary folder), with the
// folder and the copy opened to everyone, so that the user can run it even where the
// build lies below a folder only root may enter (a clone in root's 0700 home). The
// copy's path, or "" with *why set when the user still cannot run it. The program must
// need nothing beside itself but the system's libraries.
QString copyTheUserCanRun(const TestUser &user, const QString &program, const QString &folder,
                          QString *why);
