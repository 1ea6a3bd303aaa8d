#include "app/singleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using Result = SingleInstance::Result;

class tst_singleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir root_;
    QString lockDir_;

    QString path(const QString &rel) const { return root_.filePath(rel); }
    QString data(const QString &dir) const { return path(dir) + QStringLiteral("/pdata.yen"); }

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
        QCOMPARE(starting.held(), !excluded);
        QVERIFY(running.held());
    }

    void releasedWhenTheCopyEnds()
    {
        const QString file = data(QStringLiteral("a"));
        {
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
        const QString file = data(QStringLiteral("a/sub"));
        SingleInstance running(lockDir_);
        QCOMPARE(running.acquire(file, false).result, Result::Held);
        QCOMPARE(QFileInfo(running.lockPath(file)).absolutePath(), lockDir_);
        QVERIFY(QFile::exists(running.lockPath(file)));
        QVERIFY(QDir(path(QStringLiteral("a/sub")))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Another process holds the lock, then dies without releasing it: while it
    // lives it blocks silently, after its crash the next start takes the lock over.
    void otherProcessThenCrash()
    {
        const QString file = data(QStringLiteral("b"));
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            SingleInstance other(lockDir_);
            const char ok = other.acquire(file, true).result == Result::Held ? '1' : '0';
            if (write(ready[1], &ok, 1) != 1)
                _exit(2);
            for (;;)
                pause();
        }
        close(ready[1]);
        char ok = 0;
        QCOMPARE(read(ready[0], &ok, 1), ssize_t(1));
        close(ready[0]);
        QCOMPARE(ok, '1');

        SingleInstance starting(lockDir_);
        const SingleInstance::Outcome blocked = starting.acquire(file, true);
        kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(blocked.result, Result::OtherCopy);

        QVERIFY2(QFile::exists(starting.lockPath(file)), "the crashed copy leaves its lock behind");
        QVERIFY(QFile::exists(SingleInstance::folderLockPath(file)));
        SingleInstance next(lockDir_);
        QCOMPARE(next.acquire(file, true).result, Result::Held);
        QVERIFY(next.held());
    }

    // A lock nobody can be shown to hold is never obeyed in silence.
    void lockThatCannotBeShownStale_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("besideTheFile");
        QTest::addColumn<QString>("told");
        for (bool beside : {false, true}) {
            const char *k = beside ? "beside the file" : "per-user";
            QTest::addRow("empty, %s", k) << QByteArray() << beside << "中身が読めない";
            QTest::addRow("another host, %s", k)
                << QByteArray("12345\nTomeril\nsome-other-host\n") << beside
                << "別のコンピューター（some-other-host）";
        }
    }

    void lockThatCannotBeShownStale()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, besideTheFile);
        QFETCH(QString, told);
        const QString file = data(QStringLiteral("c"));
        SingleInstance probe(lockDir_);
        const QString lock =
            besideTheFile ? SingleInstance::folderLockPath(file) : probe.lockPath(file);
        writeFile(lock, content);
        SingleInstance starting(lockDir_);
        const SingleInstance::Outcome o = starting.acquire(file, true);
        QFile::remove(lock);
        QCOMPARE(o.result, Result::Blocked);
        QVERIFY(!starting.held());
        QVERIFY2(o.message.contains(QDir::toNativeSeparators(lock)), qPrintable(o.message));
        QVERIFY2(o.message.contains(told), qPrintable(o.message));
        QVERIFY(o.message.contains(QStringLiteral("削除")));
    }

    // Two users on one portable folder: the other user's running copy is named, not
    // silently obeyed, and not taken over.
    void anotherUsersCopy()
    {
        if (geteuid() != 0)
            QSKIP("needs root to give a lock file to another user");
        const passwd *pw = getpwnam("nobody");
        if (!pw)
            QSKIP("no user 'nobody' to own the lock");
        const QString file = data(QStringLiteral("c"));
        const QString lock = SingleInstance::folderLockPath(file);
        {
            // a lock that names this test's own (running) process, as QLockFile writes it
            QLockFile held(lock);
            QVERIFY(held.tryLock(0));
            const QByteArray bytes = [&] {
                QFile f(lock);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            held.unlock();
            writeFile(lock, bytes);
        }
        QCOMPARE(chown(QFile::encodeName(lock).constData(), pw->pw_uid, pw->pw_gid), 0);
        SingleInstance starting(lockDir_);
        const SingleInstance::Outcome o = starting.acquire(file, true);
        QVERIFY(QFile::exists(lock));
        QFile::remove(lock);
        QCOMPARE(o.result, Result::Blocked);
        QVERIFY2(o.message.contains(QStringLiteral("ほかの利用者")), qPrintable(o.message));
        QVERIFY(o.message.contains(lock));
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
        const SingleInstance::Outcome o = starting.acquire(data(QStringLiteral("a")), folderLock);
        QCOMPARE(o.result, result);
        QCOMPARE(starting.held(), result == Result::Held);
        if (result == Result::NoLock)
            QVERIFY2(o.message.contains(QStringLiteral("保存しません")), qPrintable(o.message));
    }
};

QTEST_GUILESS_MAIN(tst_singleInstance)
#include "tst_singleInstance.moc"
