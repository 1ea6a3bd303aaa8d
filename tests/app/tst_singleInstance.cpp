#include "app/singleInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class tst_singleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir root_;
    QString lockDir_;

    QString folder(const QString &rel) const { return root_.filePath(rel); }

private slots:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        QVERIFY(QDir(root_.path()).mkpath(QStringLiteral("locks")));
        QVERIFY(QDir(root_.path()).mkpath(QStringLiteral("a/sub")));
        QVERIFY(QDir(root_.path()).mkpath(QStringLiteral("b")));
        QVERIFY(QFile::link(folder(QStringLiteral("a")), folder(QStringLiteral("link-to-a"))));
        lockDir_ = folder(QStringLiteral("locks"));
    }

    void secondCopy_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("excluded");
        QTest::newRow("same folder") << "a"
                                     << "a" << true;
        QTest::newRow("trailing slash") << "a"
                                        << "a/" << true;
        QTest::newRow("dot-dot") << "a"
                                 << "a/sub/.." << true;
        QTest::newRow("through a symlink") << "link-to-a"
                                           << "a" << true;
        QTest::newRow("other folder") << "a"
                                      << "b" << false;
        QTest::newRow("subfolder") << "a"
                                   << "a/sub" << false;
    }

    void secondCopy()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, excluded);
        SingleInstance running(lockDir_);
        QVERIFY(running.tryAcquire(folder(first)));
        QVERIFY(running.held());
        SingleInstance starting(lockDir_);
        QCOMPARE(starting.tryAcquire(folder(second)), !excluded);
        QCOMPARE(starting.held(), !excluded);
        QVERIFY(running.held());
    }

    void releasedWhenTheCopyEnds()
    {
        {
            SingleInstance running(lockDir_);
            QVERIFY(running.tryAcquire(folder(QStringLiteral("a"))));
        }
        SingleInstance next(lockDir_);
        QVERIFY(next.tryAcquire(folder(QStringLiteral("a"))));
    }

    void lockStaysOutOfTheProgramFolder()
    {
        const QString appDir = folder(QStringLiteral("b"));
        SingleInstance running;
        QVERIFY(running.tryAcquire(appDir));
        const QString path = running.lockPath(appDir);
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY(QFile::exists(path));
        QVERIFY(QDir(appDir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Another process holds the lock, then dies without releasing it: while it
    // lives it blocks, after its crash the next start takes the lock over.
    void otherProcessThenCrash()
    {
        const QString appDir = folder(QStringLiteral("b"));
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            SingleInstance other(lockDir_);
            const char ok = other.tryAcquire(appDir) ? '1' : '0';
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
        const bool blocked = !starting.tryAcquire(appDir);
        kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(blocked);

        const QString lockPath = starting.lockPath(appDir);
        QVERIFY2(QFile::exists(lockPath), "the crashed copy leaves its lock behind");
        SingleInstance next(lockDir_);
        QVERIFY(next.tryAcquire(appDir));
        QVERIFY(next.held());
    }

    void noLockPossibleIsNoOtherCopy()
    {
        // a lock folder below a regular file cannot exist, even for root
        const QString file = folder(QStringLiteral("plain-file"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        SingleInstance starting(file + QStringLiteral("/locks"));
        QVERIFY(starting.tryAcquire(folder(QStringLiteral("a"))));
        QVERIFY(!starting.held());
    }
};

QTEST_GUILESS_MAIN(tst_singleInstance)
#include "tst_singleInstance.moc"
