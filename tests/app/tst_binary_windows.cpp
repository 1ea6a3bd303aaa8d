// The real program on Windows, started as a user starts it: from its own folder, beside
// its player file. The POSIX form (tst_binary.cpp) also sends signals, makes FIFOs and
// device nodes and runs as a second user, none of which Windows has; the exit through
// the menu is tried on the packed program by scripts/windows-smoke.sh.
#include "app/singleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A Windows program under Wine starts in seconds, but in a minute when the machine is busy.
constexpr int kStart = 90000;

// What a folder holds: every entry's name, size and modification time.
QStringList snapshot(const QString &dir)
{
    QStringList entries;
    for (const QFileInfo &f : QDir(dir).entryInfoList(
             QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name))
        entries << QStringLiteral("%1 %2 %3")
                       .arg(f.fileName())
                       .arg(f.size())
                       .arg(f.lastModified().toMSecsSinceEpoch());
    return entries;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The process id a lock file names (its first line), 0 when there is none.
qint64 lockOwner(const QString &lockPath)
{
    return readFile(lockPath).split('\n').value(0).toLongLong();
}

// Whether another process holds the lock on the file itself (or, before there is one, on
// the lock file beside it): a probe with a lock folder of its own is kept out.
bool lockedByAnother(const QString &dataFile)
{
    QTemporaryDir own;
    SingleInstance probe(own.path());
    return probe.acquire(dataFile, true).result == SingleInstance::Result::Blocked;
}

} // namespace

class tst_binary : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QList<QProcess *> running_;

    QString program() const { return dir_->filePath(QStringLiteral("tomeril.exe")); }

    QProcess *launch(const QString &path, const QStringList &args = {})
    {
        auto *p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(QDir::tempPath());
        p->start(path, args);
        running_ << p;
        return p;
    }

    // TerminateProcess: no closing write, and the locks stay behind. Under Wine the end
    // comes a while later; until then the copy still counts as running.
    void stop(QProcess *p)
    {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(60000);
        }
    }

private slots:
    void cleanup()
    {
        for (QProcess *p : running_)
            stop(p);
        qDeleteAll(running_);
        running_.clear();
        dir_.reset();
        // killed copies leave stale locks, which would only lie about the next test
        const QDir locks(QDir::tempPath());
        for (const QString &f : locks.entryList({QStringLiteral("tomeril-*.lock")}, QDir::Files))
            QFile::remove(locks.filePath(f));
    }

    // A window program writes to the pipes it was given: what it prints and how it ends.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--version")
            << QStringList{"--version"} << 0 << "Tomeril " TOMERIL_VERSION "\n"
            << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "--data-dir"
                                << "";
        QTest::newRow("unknown option") << QStringList{"--no-such"} << 2 << ""
                                        << "--no-such というオプションはありません";
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess *p = launch(QStringLiteral(TOMERIL_BINARY), args);
        QVERIFY(p->waitForFinished(kStart));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        // text mode: the C runtime ends lines with CR LF on Windows
        const QString stdOut = QString::fromUtf8(p->readAllStandardOutput()).remove(u'\r');
        const QString stdErr = QString::fromUtf8(p->readAllStandardError()).remove(u'\r');
        QCOMPARE(p->exitCode(), code);
        if (code == 0) {
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
            QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
        } else {
            QVERIFY(stdOut.isEmpty());
            QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        }
    }

    // A second copy on one folder ends at once and leaves everything as it was; a copy
    // that was ended by force leaves its per-user lock, which the next start takes over,
    // and its lock on the file goes with it.
    void secondCopyAndStaleLock_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("three players") << "three.yen";
        QTest::newRow("first run, no player file") << "";
    }
    void secondCopyAndStaleLock()
    {
        QFETCH(QString, fixture);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString data = dir_->filePath(QStringLiteral("pdata.yen"));
        if (!fixture.isEmpty()) {
            QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/") + fixture, data));
            QVERIFY(QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner));
            // well in the past, so that any write shows
            QFile f(data);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)),
                                  QFileDevice::FileModificationTime));
        }
        const QByteArray bytes = readFile(data);
        const QStringList before = snapshot(dir_->path());
        const QString lock = SingleInstance().lockPath(data);
        QVERIFY2(!QFileInfo::exists(lock), qPrintable(lock));

        QProcess *first = launch(program());
        QVERIFY(first->waitForStarted(kStart));
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(lock), first->processId(), kStart);
        QTRY_VERIFY_WITH_TIMEOUT(lockedByAnother(data), kStart);

        QProcess *second = launch(program());
        QVERIFY(second->waitForStarted(kStart));
        QVERIFY(second->waitForFinished(kStart));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(lockOwner(lock), first->processId());
        QVERIFY(lockedByAnother(data));

        const qint64 dead = first->processId();
        stop(first);
        QCOMPARE(first->state(), QProcess::NotRunning);
        QCOMPARE(lockOwner(lock), dead);
        // its lock on the file goes with it; under Wine, a while after the process has
        // ended (a third copy started before then finds the file still held)
        QTRY_VERIFY_WITH_TIMEOUT(!lockedByAnother(data), kStart);
        // another program has the dead copy's lock open as the third starts (a virus
        // scanner, or this test reading it below), so that it cannot be removed for a while
        QFile reader(lock);
        QVERIFY(reader.open(QIODevice::ReadOnly));
        QProcess *third = launch(program());
        QVERIFY(third->waitForStarted(kStart));
        QTest::qWait(1000);
        reader.close();
        // a third copy that took the first for a running one would end at once
        QTRY_VERIFY_WITH_TIMEOUT(
            lockOwner(lock) == third->processId() || third->state() != QProcess::Running, kStart);
        QTRY_VERIFY_WITH_TIMEOUT(lockedByAnother(data) || third->state() != QProcess::Running,
                                 kStart);
        QCOMPARE(third->state(), QProcess::Running);
        QCOMPARE(lockOwner(lock), third->processId());

        stop(third);
        QCOMPARE(readFile(data), bytes);
        QStringList after = snapshot(dir_->path());
        after.removeIf(
            [](const QString &e) { return e.startsWith(QLatin1String("pdata.yen.lock ")); });
        QCOMPARE(after, before);
    }
};

QTEST_GUILESS_MAIN(tst_binary)
#include "tst_binary_windows.moc"
