/*
 * Runs SingleInstance against real files, links, processes and users, and checks which of two
 * copies gets a data file and what the refused one is told. initTestCase builds one folder tree
 * that the tests share, with data folders a, b and c and a folder for the per-user locks. The copy
 * already running is played by a second object in this process, by a forked child that can be
 * killed, or by a lock file written by hand; then another object calls acquire and its Outcome is
 * compared. As the tree lives for the whole run, a lock left on one of its data files would be met
 * by a later test, so objects release theirs by going out of scope and locks written there by hand
 * are removed.
 */
#include "app/singleInstance.h"

#include "testUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Result = SingleInstance::Result;

class tst_singleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir root_;
    // Two objects given this same folder count as copies in one login, so the second ends with
    // OtherCopy and no message; with different folders it ends with Blocked and a message.
    QString lockDir_;

    QString path(const QString &rel) const { return root_.filePath(rel); }
    QString data(const QString &dir) const { return path(dir) + QStringLiteral("/pdata.yen"); }

    // A failed QVERIFY here returns from this helper only: the test is marked as failed, but its
    // caller runs on. The file is closed on return, so the bytes are on disk before acquire looks
    // at them.
    static void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        for (const char *d : {"locks", "a/sub", "b", "c"})
            QVERIFY(QDir(root_.path()).mkpath(QString::fromLatin1(d)));
        // Gives two spellings for one place: link-to-a leads to folder a, and b/pdata.yen leads to
        // c/pdata.yen. No a/pdata.yen is made, so the rows on folder a also cover a data file that
        // does not exist yet.
        QVERIFY(QFile::link(path(QStringLiteral("a")), path(QStringLiteral("link-to-a"))));
        writeFile(data(QStringLiteral("c")), "x");
        QVERIFY(QFile::link(data(QStringLiteral("c")), data(QStringLiteral("b"))));
        lockDir_ = path(QStringLiteral("locks"));
    }

    void secondCopy_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("folderLock");
        QTest::addColumn<bool>("excluded");
        // Seven pairs of paths are run without and with the lock beside the file, 14 rows in all;
        // the suffix keeps their names apart, as in "dot-dot" and "dot-dot (and beside the file)".
        for (bool folderLock : {false, true}) {
            const char *k = folderLock ? " (and beside the file)" : "";
            auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s%s", name, k);
            };
            row("same file") << "a/pdata.yen"
                             << "a/pdata.yen" << folderLock << true;
            row("dot-dot") << "a/pdata.yen"
                           << "a/sub/../pdata.yen" << folderLock << true;
            row("through a symlinked folder") << "link-to-a/pdata.yen"
                                              << "a/pdata.yen" << folderLock << true;
            row("two symlinks to one file") << "b/pdata.yen"
                                            << "c/pdata.yen" << folderLock << true;
            row("other folder") << "a/pdata.yen"
                                << "c/pdata.yen" << folderLock << false;
            row("subfolder") << "a/pdata.yen"
                             << "a/sub/pdata.yen" << folderLock << false;
            // Same folder but another file name: the lock belongs to the file, not to its folder,
            // so both copies may run.
            row("other edition's file") << "a/pdata.yen"
                                        << "a/pdata-current.yen" << folderLock << false;
        }
    }

    void secondCopy()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, folderLock);
        QFETCH(bool, excluded);
        SingleInstance running(lockDir_);
        QCOMPARE(running.acquire(path(first), folderLock).result, Result::Held);
        QVERIFY(running.held());
        SingleInstance starting(lockDir_);
        const SingleInstance::Outcome o = starting.acquire(path(second), folderLock);
        QCOMPARE(o.result, excluded ? Result::OtherCopy : Result::Held);
        QVERIFY(o.message.isEmpty());
        // A refused copy holds nothing, and its attempt must leave the lock of the first one in
        // place.
        QCOMPARE(starting.held(), !excluded);
        QVERIFY(running.held());
    }

    void releasedWhenTheCopyEnds()
    {
        const QString file = data(QStringLiteral("a"));
        {
            // The release under test is the destructor at the end of this block; nothing is called
            // for it.
            SingleInstance running(lockDir_);
            QCOMPARE(running.acquire(file, true).result, Result::Held);
            QVERIFY(QFile::exists(SingleInstance::folderLockPath(file)));
        }
        QVERIFY(!QFile::exists(SingleInstance::folderLockPath(file)));
        SingleInstance next(lockDir_);
        QCOMPARE(next.acquire(file, true).result, Result::Held);
    }

    void whereTheLocksAre()
    {
        // Without the folder lock, nothing may appear beside the data, not even a hidden file.
        // This needs a/sub to be empty beforehand, so no test may leave a file there.
        const QString file = data(QStringLiteral("a/sub"));
        SingleInstance running(lockDir_);
        QCOMPARE(running.acquire(file, false).result, Result::Held);
        QCOMPARE(QFileInfo(running.lockPath(file)).absolutePath(), lockDir_);
        QVERIFY(QFile::exists(running.lockPath(file)));
        QVERIFY(QDir(path(QStringLiteral("a/sub")))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Another copy holds the lock, then dies without releasing it: while it lives it
    // keeps the starting copy out, after its crash the next start takes the lock. The
    // other copy is this user's (the same lock folder: it ends silently), this user's in
    // another login (another lock folder) or another user's in a shared sticky folder
    // (both told); on the file itself, or, before there is one, on the lock beside it.
    void otherCopyThenCrash_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("other");
        for (bool exists : {true, false}) {
            const char *k = exists ? "the file" : "no file yet";
            for (const char *other : {"same login", "another login", "another user"})
                QTest::addRow("%s, %s", other, k) << exists << QString::fromLatin1(other);
        }
    }
    void otherCopyThenCrash()
    {
        QFETCH(bool, fileExists);
        QFETCH(QString, other);
        std::optional<TestUser> user;
        QTemporaryDir shared, otherLocks;
        QVERIFY(shared.isValid() && otherLocks.isValid());
        if (other == QLatin1String("another user")) {
            QString why;
            // Only root can switch a child process to another user.
            if (geteuid() != 0)
                QSKIP("needs root to run a copy as another user");
            user = testUser("tominst1", &why);
            if (!user)
                QSKIP(qPrintable(why));
            // A temporary folder is private to its owner. Mode 01777 lets both users create files
            // in it, while the sticky bit keeps each from removing the other's. The child's own
            // lock folder is handed to its user, who could not write there otherwise.
            QCOMPARE(chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
            QCOMPARE(chown(QFile::encodeName(otherLocks.path()).constData(), uid_t(user->uid),
                           gid_t(user->gid)),
                     0);
            if (!user->canEnter(shared.path()))
                QSKIP("the temporary folder lies where the test's ordinary user cannot go");
        }
        const QString file = shared.filePath(QStringLiteral("pdata.yen"));
        if (fileExists) {
            writeFile(file, "x");
            // Set by chmod because the umask would cut write permission from a newly created file,
            // and both users must be able to open this one.
            QCOMPARE(chmod(QFile::encodeName(file).constData(), 0666), 0);
        }
        const QString theirLocks =
            other == QLatin1String("same login") ? lockDir_ : otherLocks.path();
        // The child writes one byte after its acquire, and the parent reads it before trying its
        // own, so the order of the two copies does not depend on timing.
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The user is switched before the first lock is made, so the lock files belong to that
            // user. The child leaves by _exit, which skips the destructors that would delete the
            // parent's temporary folders.
            if (user && !user->become())
                _exit(2);
            SingleInstance copy(theirLocks);
            const char ok =
                copy.acquire(file, !fileExists).result == Result::Held && copy.excludesEveryone()
                    ? '1'
                    : '0';
            if (write(ready[1], &ok, 1) != 1)
                _exit(2);
            // pause returns after a handled signal, hence the loop. The destructor of copy is
            // never reached, so SIGKILL ends the child with its locks unreleased.
            for (;;)
                pause();
        }
        // With the parent's write end closed, a child that dies early makes read return 0 and the
        // test fails; left open, read would wait for ever.
        close(ready[1]);
        char ok = 0;
        QCOMPARE(read(ready[0], &ok, 1), ssize_t(1));
        close(ready[0]);

        SingleInstance starting(lockDir_);
        const SingleInstance::Outcome blocked = starting.acquire(file, !fileExists);
        // The child is killed and reaped before the outcome is compared, because a failing check
        // returns at once and would leave it paused. After waitpid the process is surely gone when
        // next starts.
        kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(ok, '1');
        QVERIFY(!starting.held());
        if (other == QLatin1String("same login")) {
            QCOMPARE(blocked.result, Result::OtherCopy);
            QVERIFY(blocked.message.isEmpty());
        } else {
            QCOMPARE(blocked.result, Result::Blocked);
            QVERIFY2(blocked.message.contains(QStringLiteral("ほかの Tomeril")),
                     qPrintable(blocked.message));
        }
        // the crash left its lock files; nobody holds them any more
        QCOMPARE(QFile::exists(SingleInstance::folderLockPath(file)), !fileExists);
        SingleInstance next(lockDir_);
        // The lock beside the file is asked for in both rows, so where there was no file, next
        // must take over the very lock file the killed copy left.
        QCOMPARE(next.acquire(file, true).result, Result::Held);
        QVERIFY(next.excludesEveryone());
    }

    // A per-user lock nobody can be shown to hold is never obeyed in silence.
    void lockThatCannotBeShownStale_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("told");
        QTest::addRow("empty") << QByteArray() << "中身が読めない";
        // The lines are process id, program name and host name. A process id of another host
        // cannot be looked up here, so the copy is blocked and the message names that host.
        QTest::addRow("another host") << QByteArray("12345\nTomeril\nsome-other-host\n")
                                      << "別のコンピューター（some-other-host）";
    }

    void lockThatCannotBeShownStale()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        const QString file = data(QStringLiteral("c"));
        // Only tells where the per-user lock for this file goes; it acquires nothing.
        SingleInstance probe(lockDir_);
        const QString lock = probe.lockPath(file);
        writeFile(lock, content);
        SingleInstance starting(lockDir_);
        const SingleInstance::Outcome o = starting.acquire(file, true);
        // Removed before the checks, since a failing one returns and would leave the lock in the
        // way of later tests on folder c.
        QFile::remove(lock);
        QCOMPARE(o.result, Result::Blocked);
        QVERIFY(!starting.held());
        QVERIFY2(o.message.contains(QDir::toNativeSeparators(lock)), qPrintable(o.message));
        QVERIFY2(o.message.contains(told), qPrintable(o.message));
        QVERIFY(o.message.contains(QStringLiteral("削除")));
    }

    // A lock with nothing in it yet is a copy starting at the same moment, which has made
    // it and is about to write itself into it: it is waited for a while, not reported at
    // once. Here that copy gives up and the lock goes.
    void lockInPassing()
    {
        const QString file = data(QStringLiteral("c"));
        SingleInstance probe(lockDir_);
        const QString lock = probe.lockPath(file);
        writeFile(lock, QByteArray());
        // The lock vanishes after 400 ms, so Held can only result if acquire is still trying by
        // then. The path is captured by value, so the thread has its own copy.
        std::thread other([lock] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            QFile::remove(lock);
        });
        SingleInstance starting(lockDir_);
        const SingleInstance::Outcome o = starting.acquire(file, true);
        // Joined before the first check: an early return with the thread still joinable would end
        // the whole program.
        other.join();
        QCOMPARE(o.result, Result::Held);
        QVERIFY(starting.held());
    }

    // The lock beside the file is held only while a copy holds it open: what a left-over
    // one says (nothing, another host, a running process of another user) does not count.
    // One that is no regular file (a FIFO, a link to a device, a folder) is refused at
    // once: it is never opened to wait on or read.
    void lockBesideTheFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Result>("result");
        QTest::newRow("empty") << "empty" << Result::Held;
        QTest::newRow("another host") << "another host" << Result::Held;
        QTest::newRow("a running process") << "running" << Result::Held;
        QTest::newRow("FIFO") << "fifo" << Result::Blocked;
        QTest::newRow("link to /dev/zero") << "zero" << Result::Blocked;
        QTest::newRow("folder") << "folder" << Result::Blocked;
    }
    void lockBesideTheFile()
    {
        QFETCH(QString, kind);
        QFETCH(Result, result);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pdata.yen"));
        const QString lock = SingleInstance::folderLockPath(file);
        const QByteArray name = QFile::encodeName(lock);
        if (kind == QLatin1String("empty"))
            writeFile(lock, "");
        if (kind == QLatin1String("another host"))
            writeFile(lock, "12345\nTomeril\nsome-other-host\n");
        // The parent process and this host's name make the text look like a lock in use, yet Held
        // is expected because no process has the file open.
        if (kind == QLatin1String("running"))
            writeFile(lock, QByteArray::number(getppid()) + "\nTomeril\n" +
                                QSysInfo::machineHostName().toUtf8() + '\n');
        // Opening a FIFO to read waits for a writer, and reading /dev/zero never reaches an end,
        // so a lock opened without a look at its kind would hang the start.
        if (kind == QLatin1String("fifo"))
            QCOMPARE(mkfifo(name.constData(), 0666), 0);
        if (kind == QLatin1String("zero"))
            QCOMPARE(symlink("/dev/zero", name.constData()), 0);
        if (kind == QLatin1String("folder"))
            QCOMPARE(mkdir(name.constData(), 0755), 0);
        SingleInstance starting(lockDir_);
        const SingleInstance::Outcome o = starting.acquire(file, true);
        QCOMPARE(o.result, result);
        QCOMPARE(starting.excludesEveryone(), result == Result::Held);
        if (result == Result::Blocked) {
            QVERIFY2(o.message.contains(lock), qPrintable(o.message));
            QVERIFY2(o.message.contains(QStringLiteral("使えません")), qPrintable(o.message));
            // The refusal must leave the obstacle where it was. The link is asked about first
            // because exists follows links and would answer for the target.
            QVERIFY(QFileInfo(lock).isSymLink() || QFileInfo::exists(lock));
        }
    }

    void noLockAnywhere_data()
    {
        QTest::addColumn<bool>("folderLock");
        QTest::addColumn<Result>("result");
        QTest::newRow("only the per-user place") << false << Result::NoLock;
        QTest::newRow("falls back to the data folder") << true << Result::Held;
    }

    void noLockAnywhere()
    {
        QFETCH(bool, folderLock);
        QFETCH(Result, result);
        // a lock folder below a regular file cannot exist, even for root
        const QString plain = path(QStringLiteral("plain-file"));
        writeFile(plain, "");
        SingleInstance starting(plain + QStringLiteral("/locks"));
        // Without the folder lock there is nowhere left to lock: the result is NoLock, with a
        // message that nothing will be saved. With it, the lock beside the file is enough for
        // Held.
        const SingleInstance::Outcome o = starting.acquire(data(QStringLiteral("a")), folderLock);
        QCOMPARE(o.result, result);
        QCOMPARE(starting.held(), result == Result::Held);
        if (result == Result::NoLock)
            QVERIFY2(o.message.contains(QStringLiteral("保存しません")), qPrintable(o.message));
    }
};

QTEST_GUILESS_MAIN(tst_singleInstance)
#include "tst_singleInstance.moc"
