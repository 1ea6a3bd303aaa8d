/*
 * Gives permission tests an ordinary account on POSIX systems. testUser() finds or creates the
 * account, and become() turns a process into it for good, which is why the access checks run in a
 * forked child and report through its exit status. When the tests do not run as root, the current
 * user serves as is and no switch happens.
 */
#include "testUser.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

bool TestUser::become() const
{
    if (::geteuid() != 0)
        return true;
    // Groups and gid must change while the process is still root; after setuid() it would no
    // longer have the right to. Clearing the supplementary groups keeps root's group memberships
    // from granting access.
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid_t(gid)) == 0 && ::setuid(uid_t(uid)) == 0;
}

bool TestUser::canEnter(const QString &folder) const
{
    const QByteArray path = QFile::encodeName(folder);
    // The switch cannot be undone, so a child makes it and the caller stays root. Exit status 0
    // means access; a failed fork, a failed switch or a signal counts as no access.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(become() && ::access(path.constData(), R_OK | X_OK) == 0 ? 0 : 1);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

std::optional<TestUser> testUser(const char *name, QString *why)
{
    if (::geteuid() != 0)
        return TestUser{::geteuid(), ::getegid()};
    if (!::getpwnam(name)) {
        QProcess add;
        add.start(QStringLiteral("useradd"),
                  {QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
                   QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(name)});
        if (!add.waitForFinished(30000) || add.exitCode() != 0) {
            *why = QStringLiteral("no ordinary user could be made for a permission test (useradd "
                                  "%1: %2)")
                       .arg(QString::fromLatin1(name),
                            QString::fromLocal8Bit(add.readAllStandardError()).trimmed());
            return std::nullopt;
        }
    }
    // Looked up again because the account may only just have been made.
    const passwd *pw = ::getpwnam(name);
    if (!pw || pw->pw_uid == 0) {
        *why = QStringLiteral("the user %1 cannot be used").arg(QString::fromLatin1(name));
        return std::nullopt;
    }
    return TestUser{pw->pw_uid, pw->pw_gid};
}

void startAs(QProcess &process, const TestUser &user)
{
    // Runs in the child between fork and exec; exiting there keeps the program from ever running
    // as root. The lambda holds its own copy of user.
    process.setChildProcessModifier([user] {
        if (!user.become())
            ::_exit(126);
    });
}

QString copyTheUserCanRun(const TestUser &user, const QString &program, const QString &folder,
                          QString *why)
{
    const QString copy = folder + QStringLiteral("/") + QFileInfo(program).fileName();
    // QFile::copy() does not overwrite, so a file of that name already in the folder ends up here
    // as a failure.
    if (!QFile::copy(program, copy)) {
        *why = QStringLiteral("the program could not be copied to %1").arg(folder);
        return QString();
    }
    if (::chmod(QFile::encodeName(folder).constData(), 0755) != 0 ||
        ::chmod(QFile::encodeName(copy).constData(), 0755) != 0) {
        *why = QStringLiteral("%1 could not be opened to everyone").arg(folder);
        return QString();
    }
    // the copy is run by the user: every folder above it must let the user through
    const QByteArray path = QFile::encodeName(copy);
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(user.become() && ::access(path.constData(), R_OK | X_OK) == 0 ? 0 : 1);
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        *why = QStringLiteral("the ordinary user cannot reach %1 (a folder above it is closed "
                              "to others)")
                   .arg(folder);
        return QString();
    }
    return copy;
}
