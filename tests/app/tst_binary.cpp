#include "app/singleInstance.h"
#include "testUser.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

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

QByteArray fixtureBytes(const QString &name)
{
    return readFile(QStringLiteral(TOMERIL_FIXTURES "/") + name);
}

// Whether the process has its own handler for SIGTERM, SIGHUP and SIGINT (the mask of
// caught signals in /proc): then a request to end reaches the program.
bool catchesQuitSignals(qint64 pid)
{
    const QList<QByteArray> lines =
        readFile(QStringLiteral("/proc/%1/status").arg(pid)).split('\n');
    for (const QByteArray &l : lines) {
        if (!l.startsWith("SigCgt:"))
            continue;
        const quint64 caught = l.mid(7).trimmed().toULongLong(nullptr, 16);
        const quint64 wanted =
            (1ull << (SIGTERM - 1)) | (1ull << (SIGHUP - 1)) | (1ull << (SIGINT - 1));
        return (caught & wanted) == wanted;
    }
    return false;
}

QString kindOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("device");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    return QStringLiteral("file");
}

} // namespace

// The real program, started as a user starts it: from its own folder, beside its
// player file.
class tst_binary : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QList<QProcess *> running_;
    QString lock_;

    QString program() const { return dir_->filePath(QStringLiteral("tomeril")); }

    QProcess *launch(const std::optional<TestUser> &as = std::nullopt,
                     const QStringList &arguments = {})
    {
        auto *p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (as) {
            // a home the user may write (font caches and the like)
            env.insert(QStringLiteral("HOME"), QDir::tempPath());
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            const TestUser user = *as;
            p->setChildProcessModifier([user] {
                if (!user.become())
                    ::_exit(126);
            });
        }
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(QDir::tempPath());
        p->start(program(), arguments);
        running_ << p;
        return p;
    }

    void stop(QProcess *p)
    {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(10000);
        }
    }

private slots:
    void cleanup()
    {
        for (QProcess *p : running_)
            stop(p);
        qDeleteAll(running_);
        running_.clear();
        // the last copy was killed: its lock is stale and would only lie about
        if (!lock_.isEmpty())
            QFile::remove(lock_);
        dir_.reset();
    }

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
        lock_ = SingleInstance().lockPath(dir_->path());
        QVERIFY2(!QFileInfo::exists(lock_), qPrintable(lock_));

        QProcess *first = launch();
        QVERIFY(first->waitForStarted(10000));
        // up and running once its lock names it
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(lock_), first->processId(), 20000);

        QProcess *second = launch();
        QVERIFY(second->waitForStarted(10000));
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(lockOwner(lock_), first->processId());
        QCOMPARE(snapshot(dir_->path()), before);

        // a copy that dies leaves its lock behind; the next start takes it over
        const qint64 dead = first->processId();
        stop(first);
        QCOMPARE(lockOwner(lock_), dead);
        QProcess *third = launch();
        QVERIFY(third->waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(lock_), third->processId(), 20000);
        QCOMPARE(third->state(), QProcess::Running);

        // killed, never asked to exit: the file stays as it was
        stop(third);
        QCOMPARE(readFile(data), bytes);
        QCOMPARE(snapshot(dir_->path()), before);
    }
    // A request to end the process (shutdown, kill, a closed terminal, Ctrl+C) makes the
    // same closing write as 終了 and ends the program normally, its lock released. The
    // file holds LF line ends, so the write shows: it comes back with CR LF.
    void requestToEndWrites_data()
    {
        QTest::addColumn<int>("sig");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void requestToEndWrites()
    {
        QFETCH(int, sig);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString data = dir_->filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/lf-only.yen"), data));
        lock_ = SingleInstance().lockPath(dir_->path());

        QProcess *p = launch();
        QVERIFY(p->waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
        ::kill(pid_t(p->processId()), sig);
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        QCOMPARE(readFile(data), fixtureBytes(QStringLiteral("three.yen")));
        QVERIFY(!QFileInfo::exists(lock_));
        QCOMPARE(
            QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            (QStringList{QStringLiteral("pdata.yen"), QStringLiteral("tomeril")}));
    }

    // "--edition current" runs on pdata-current.yen under a lock of its own: pdata.yen is
    // neither read nor written. A value that names no edition starts nothing.
    void editionOnTheCommandLine()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString seedData = dir_->filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/lf-only.yen"), seedData));
        const QByteArray seedBytes = readFile(seedData);

        QProcess *wrong =
            launch(std::nullopt, {QStringLiteral("--edition"), QStringLiteral("2019")});
        QVERIFY(wrong->waitForFinished(20000));
        QCOMPARE(wrong->exitCode(), 2);
        QVERIFY(wrong->readAllStandardError().contains("2000 or current"));

        lock_ = SingleInstance().lockPath(dir_->path(), Edition::Current);
        QProcess *p = launch(std::nullopt, {QStringLiteral("--edition=current")});
        QVERIFY(p->waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(lock_), p->processId(), 20000);
        QVERIFY(!QFileInfo::exists(SingleInstance().lockPath(dir_->path())));
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitCode(), 0);
        // the current edition's empty table, written at the end; the seed's file untouched
        QCOMPARE(readFile(dir_->filePath(QStringLiteral("pdata-current.yen"))),
                 QByteArray(" 0 \r\n"));
        QCOMPARE(readFile(seedData), seedBytes);
    }

    // Files that are not files: the start-up never waits on them and nothing replaces
    // them. Where the closing write cannot go to pdata.yen, the table goes beside it as
    // pdata.yen.unsaved and the error output says so.
    void notAFile_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QByteArray>("written"); // what pdata.yen holds after, "" for none
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("pdata.yen a FIFO") << "fifo" << QByteArray() << true;
        QTest::newRow("its copy's name a FIFO") << "fifo copy" << QByteArray(" 0 \r\n") << false;
        QTest::newRow("pdata.yen a link to a zero device") << "device" << QByteArray() << true;
        QTest::newRow("pdata.yen a folder") << "folder" << QByteArray() << true;
    }
    void notAFile()
    {
        QFETCH(QString, setup);
        QFETCH(QByteArray, written);
        QFETCH(bool, unsaved);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString data = dir_->filePath(QStringLiteral("pdata.yen"));
        const QByteArray nativeData = QFile::encodeName(data);
        QString expectKind = QStringLiteral("file");
        if (setup == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(nativeData.constData(), 0644), 0);
            expectKind = QStringLiteral("fifo");
        } else if (setup == QLatin1String("fifo copy")) {
            QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/bad-short.yen"), data));
            QCOMPARE(::mkfifo((nativeData + ".bak").constData(), 0644), 0);
        } else if (setup == QLatin1String("device")) {
            // a device of the test's own, so that nothing outside it is at risk
            const QByteArray zero = QFile::encodeName(dir_->filePath(QStringLiteral("zero")));
            if (::mknod(zero.constData(), S_IFCHR | 0644, makedev(1, 5)) != 0)
                QSKIP("no device node can be made here (mknod needs root)");
            QCOMPARE(::symlink("zero", nativeData.constData()), 0);
            expectKind = QStringLiteral("link");
        } else {
            QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("pdata.yen")));
            expectKind = QStringLiteral("folder");
        }
        lock_ = SingleInstance().lockPath(dir_->path());

        QProcess *p = launch();
        QVERIFY(p->waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        QVERIFY(!QFileInfo::exists(lock_));
        const QString err = QString::fromLocal8Bit(p->readAllStandardError());

        QCOMPARE(kindOf(data), expectKind);
        if (!written.isEmpty())
            QCOMPARE(readFile(data), written);
        if (setup == QLatin1String("device")) {
            QCOMPARE(QFileInfo(data).symLinkTarget(), dir_->filePath(QStringLiteral("zero")));
            QCOMPARE(kindOf(dir_->filePath(QStringLiteral("zero"))), QStringLiteral("device"));
        }
        if (setup == QLatin1String("fifo copy")) {
            QCOMPARE(kindOf(data + ".bak"), QStringLiteral("fifo"));
            QCOMPARE(readFile(data + ".bak2"), fixtureBytes(QStringLiteral("bad-short.yen")));
        }
        QCOMPARE(QFileInfo::exists(data + ".unsaved"), unsaved);
        if (unsaved) {
            QCOMPARE(readFile(data + ".unsaved"), QByteArray(" 0 \r\n"));
            QVERIFY2(err.contains(data + ".unsaved"), qPrintable(err));
        }
    }

    // A player file that can be written in a folder that cannot (as an ordinary user):
    // the closing write rewrites it in place.
    void writableFileInLockedFolder()
    {
        QString why;
        const auto user = testUser("tomrel1", &why);
        if (!user)
            QSKIP(qPrintable(why));
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString data = dir_->filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/lf-only.yen"), data));
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0666), 0);
        // the folder: anyone may enter and read, only its owner may write
        QCOMPARE(::chmod(QFile::encodeName(dir_->path()).constData(), 0755), 0);
        if (::geteuid() != 0 && ::chmod(QFile::encodeName(dir_->path()).constData(), 0555) != 0)
            QFAIL("the folder could not be made read-only");
        lock_ = SingleInstance().lockPath(dir_->path());

        QProcess *p = launch(user);
        QVERIFY(p->waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY(p->waitForFinished(20000));
        ::chmod(QFile::encodeName(dir_->path()).constData(), 0700);
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        QVERIFY2(p->readAllStandardError().indexOf("tomeril:") < 0, "the write was not made");
        QCOMPARE(readFile(data), fixtureBytes(QStringLiteral("three.yen")));
        QCOMPARE(
            QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            (QStringList{QStringLiteral("pdata.yen"), QStringLiteral("tomeril")}));
    }
};

QTEST_GUILESS_MAIN(tst_binary)
#include "tst_binary.moc"
