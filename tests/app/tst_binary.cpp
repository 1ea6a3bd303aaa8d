#include "app/singleInstance.h"
#include "record/historyStore.h"

#include "testUser.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <memory>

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

// The process that holds an advisory lock (flock) on the file the name (bytes) shows, as
// /proc/locks lists it; 0 when none does.
qint64 flockHolder(const QByteArray &name)
{
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return 0;
    const QByteArray id = QString::asprintf("%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                                            static_cast<unsigned long long>(st.st_ino))
                              .toLatin1();
    for (const QByteArray &l : readFile(QStringLiteral("/proc/locks")).split('\n')) {
        const QList<QByteArray> f = l.simplified().split(' ');
        if (f.size() > 5 && f[1] == "FLOCK" && f[5] == id)
            return f[4].toLongLong();
    }
    return 0;
}
qint64 flockHolder(const QString &path)
{
    return flockHolder(QFile::encodeName(path));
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

// Runs f with the current folder set to dir, named by its bytes (no QString can name
// a folder whose name is not text, and no path may be as long as some folders are deep).
template <typename F> auto inFolder(const QByteArray &dir, F f)
{
    const int back = open(".", O_RDONLY | O_DIRECTORY);
    const bool entered = chdir(dir.constData()) == 0;
    auto result = f(entered);
    if (fchdir(back) != 0)
        qFatal("cannot return to the test's folder");
    close(back);
    return result;
}

// Makes dir/name below an existing folder, one step at a time.
bool makeDeep(const QByteArray &base, const QList<QByteArray> &parts)
{
    return inFolder(base, [&](bool entered) {
        if (!entered)
            return false;
        for (const QByteArray &p : parts)
            if ((mkdir(p.constData(), 0755) != 0 && errno != EEXIST) || chdir(p.constData()) != 0)
                return false;
        return true;
    });
}

bool copyInto(const QByteArray &dir, const QString &from, const char *name, mode_t mode)
{
    const QByteArray bytes = readFile(from);
    return inFolder(dir, [&](bool entered) {
        if (!entered)
            return false;
        const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, mode);
        if (fd < 0)
            return false;
        const bool ok = write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        close(fd);
        return ok;
    });
}

} // namespace

// The real program, started as a user starts it: from its own folder, beside its
// player file.
class tst_binary : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QTemporaryDir runtime_; // this test's own per-user lock folder
    QList<QProcess *> running_;
    QString lock_;

    // tomeril or tomeril.exe
    QString program() const
    {
        return dir_->filePath(QFileInfo(QStringLiteral(TOMERIL_BINARY)).fileName());
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        return env;
    }

    QProcess *launch(const QString &path, const QStringList &args = {},
                     const QProcessEnvironment &env = QProcessEnvironment(),
                     const std::optional<TestUser> &as = std::nullopt)
    {
        auto *p = new QProcess(this);
        p->setProcessEnvironment(env.isEmpty() ? environment() : env);
        if (as)
            startAs(*p, *as);
        p->setWorkingDirectory(QDir::tempPath());
        p->start(path, args);
        running_ << p;
        return p;
    }
    QProcess *launch() { return launch(program()); }
    QProcess *launch(const std::optional<TestUser> &as, const QStringList &arguments = {})
    {
        QProcessEnvironment env = environment();
        // a home the user may write (font caches and the like)
        env.insert(QStringLiteral("HOME"), QDir::tempPath());
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (!as)
            return launch(program(), arguments);
        return launch(program(), arguments, env, as);
    }

    void stop(QProcess *p)
    {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(10000);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(runtime_.isValid());
        // the lock paths this process works out are the program's own
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    }

    void cleanup()
    {
        for (QProcess *p : running_)
            stop(p);
        qDeleteAll(running_);
        running_.clear();
        if (dir_) {
            QProcess::execute(QStringLiteral("chmod"),
                              {QStringLiteral("-R"), QStringLiteral("u+rwx"), dir_->path()});
            QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), dir_->path()});
        }
        dir_.reset();
        lock_.clear();
        // killed copies leave stale locks, which would only lie about the next test
        for (const QString &f : QDir(runtime_.path()).entryList(QDir::Files))
            QFile::remove(runtime_.filePath(f));
    }

    // No window, no display: print and end.
    void commandLineWithoutADisplay_data()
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
        QTest::newRow("bad edition") << QStringList{"--edition", "1999"} << 2 << ""
                                     << "1999";
    }

    void commandLineWithoutADisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        QProcess *p = launch(QStringLiteral(TOMERIL_BINARY), args, env);
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        const QString stdOut = QString::fromUtf8(p->readAllStandardOutput());
        const QString stdErr = QString::fromUtf8(p->readAllStandardError());
        QCOMPARE(p->exitCode(), code);
        if (code == 0) {
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
            QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
        } else {
            QVERIFY(stdOut.isEmpty());
            QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
            QCOMPARE(stdErr.count(QLatin1Char('\n')), 1);
            QVERIFY(stdErr.endsWith(QLatin1Char('\n')));
        }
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
        const QString lock = SingleInstance().lockPath(data);
        // the file itself is locked, or before there is one the lock file beside it
        const QString beside = fixture.isEmpty() ? SingleInstance::folderLockPath(data) : data;
        QVERIFY2(!QFileInfo::exists(lock), qPrintable(lock));

        QProcess *first = launch();
        QVERIFY(first->waitForStarted(10000));
        // up and running once its locks name it
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(lock), first->processId(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(flockHolder(beside), first->processId(), 20000);

        QProcess *second = launch();
        QVERIFY(second->waitForStarted(10000));
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(lockOwner(lock), first->processId());
        QCOMPARE(flockHolder(beside), first->processId());

        // a copy that dies leaves its per-user lock behind, which the next start takes
        // over; its lock on the file went with it
        const qint64 dead = first->processId();
        stop(first);
        QCOMPARE(lockOwner(lock), dead);
        QCOMPARE(flockHolder(beside), 0);
        QProcess *third = launch();
        QVERIFY(third->waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(lock), third->processId(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(flockHolder(beside), third->processId(), 20000);
        QCOMPARE(third->state(), QProcess::Running);

        // killed, never asked to exit: the file stays as it was, only the lock is new
        stop(third);
        QCOMPARE(readFile(data), bytes);
        QStringList after = snapshot(dir_->path());
        after.removeIf(
            [](const QString &e) { return e.startsWith(QLatin1String("pdata.yen.lock ")); });
        QCOMPARE(after, before);
    }

    // The program's folder by its bytes: a name that is not text (Shift_JIS from an
    // unzipped archive), and one as deep as a path may barely be. The file beside the
    // program is found: being unreadable, it is copied to pdata.yen.bak beside itself.
    void oddProgramFolders_data()
    {
        QTest::addColumn<QList<QByteArray>>("parts");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("not UTF-8")
            << QList<QByteArray>{"sj\x93\xfa"} << QStringList{} << QByteArray("pdata.yen");
        QTest::newRow("not UTF-8, current edition")
            << QList<QByteArray>{"sj\x93\xfa"} << QStringList{"--edition", "current"}
            << QByteArray("pdata-current.yen");
        QTest::newRow("4,086 characters")
            << QList<QByteArray>{} << QStringList{} << QByteArray("pdata.yen");
    }

    void oddProgramFolders()
    {
        QFETCH(QList<QByteArray>, parts);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, file);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QByteArray base = QFile::encodeName(dir_->path());
        const bool deep = parts.isEmpty();
        // folders of 200 bytes down to exactly 4,086 bytes in all
        for (qsizetype left = 4086 - base.size(); deep && left > 0; left -= parts.last().size() + 1)
            parts << QByteArray(int(std::min<qsizetype>(200, left - 1)), char('a' + parts.size()));
        QVERIFY(makeDeep(base, parts));
        const QByteArray folder = base + '/' + parts.join('/');
        if (deep)
            QCOMPARE(folder.size(), 4086);
        QVERIFY(copyInto(folder, QStringLiteral(TOMERIL_BINARY), "tomeril", 0755));
        QVERIFY(copyInto(folder, QStringLiteral(TOMERIL_FIXTURES "/bad-counter-text.yen"),
                         file.constData(), 0644));
        const bool rootFileBefore =
            QFileInfo::exists(QStringLiteral("/") + QString::fromLatin1(file));

        // started from inside the folder, as no QString names it whole
        auto *p = new QProcess(this);
        running_ << p;
        p->setProcessEnvironment(environment());
        QVERIFY(inFolder(folder, [&](bool entered) {
            if (!entered)
                return false;
            p->start(QStringLiteral("./tomeril"), args);
            return p->waitForStarted(10000);
        }));
        const QByteArray copy = file + ".bak";
        auto present = [&](const QByteArray &name) {
            return inFolder(folder, [&](bool entered) {
                return entered && access(name.constData(), F_OK) == 0;
            });
        };
        auto locked = [&] {
            return inFolder(folder, [&](bool entered) {
                return entered && flockHolder(file) == p->processId();
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(present(copy), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(locked(), 20000);
        QCOMPARE(p->state(), QProcess::Running);
        QCOMPARE(QFileInfo::exists(QStringLiteral("/") + QString::fromLatin1(file)),
                 rootFileBefore);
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
        lock_ = SingleInstance().lockPath(data);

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

    // An installed copy (in a folder only root may write, as /usr/bin) run by an ordinary
    // user: the first run starts from the file beside the program and says where the
    // records go now; the closing write puts them in that user's data folder, where the
    // next run finds them. The file beside the program is never written.
    void installedCopyKeepsRecordsPerUser()
    {
        QString why;
        const auto user = testUser("tominst2", &why);
        if (!user)
            QSKIP(qPrintable(why));
        dir_ = std::make_unique<QTemporaryDir>();
        QTemporaryDir home;
        QVERIFY(dir_->isValid() && home.isValid());
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString beside = dir_->filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/lf-only.yen"), beside));
        QCOMPARE(::chmod(QFile::encodeName(beside).constData(), 0644), 0);
        const bool root = ::geteuid() == 0;
        QCOMPARE(::chmod(QFile::encodeName(dir_->path()).constData(), root ? 0755 : 0555), 0);
        if (root)
            QCOMPARE(::chown(QFile::encodeName(home.path()).constData(), user->uid, user->gid), 0);
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char *v : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(v));
        const QString perUser = home.filePath(QStringLiteral(".local/share/Tomeril/pdata.yen"));

        auto run = [&](bool toldWhere) {
            QProcess *p = launch(program(), {}, env, user);
            QVERIFY(p->waitForStarted(10000));
            QByteArray err;
            if (toldWhere)
                QTRY_VERIFY_WITH_TIMEOUT(
                    (err += p->readAllStandardError()).contains(QFile::encodeName(perUser)), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
            ::kill(pid_t(p->processId()), SIGTERM);
            QVERIFY(p->waitForFinished(20000));
            err += p->readAllStandardError();
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
            QCOMPARE(err.contains(QFile::encodeName(perUser)), toldWhere);
        };
        run(true);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(readFile(perUser), fixtureBytes(QStringLiteral("three.yen")));
        QCOMPARE(readFile(beside), fixtureBytes(QStringLiteral("lf-only.yen")));

        // the next run reads the user's file (given LF line ends, so that its write shows),
        // not the one beside the program
        {
            QFile f(perUser);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(fixtureBytes(QStringLiteral("lf-only.yen")));
        }
        QVERIFY(QFile::remove(beside));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/one-new.yen"), beside));
        run(false);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(readFile(perUser), fixtureBytes(QStringLiteral("three.yen")));
        QCOMPARE(readFile(beside), fixtureBytes(QStringLiteral("one-new.yen")));
        QCOMPARE(
            QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            (QStringList{QStringLiteral("pdata.yen"), QStringLiteral("tomeril")}));
    }

    // An installed copy with a study record beside it: the first run in the user's folder
    // carries the record there with the player file and says so with the word of where the
    // records go; the folder beside the program is left as it was.
    void installedCopyCarriesTheRecord()
    {
        QString why;
        const auto user = testUser("tominst2", &why);
        if (!user)
            QSKIP(qPrintable(why));
        dir_ = std::make_unique<QTemporaryDir>();
        QTemporaryDir home;
        QVERIFY(dir_->isValid() && home.isValid());
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString beside = dir_->filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), beside));
        const QString record = dir_->filePath(HistoryStore::fileName());
        {
            HistoryStore s;
            QVERIFY(s.open(record).ready);
            QVERIFY(s.addPlayer(Edition::Y2000, QStringLiteral("佐藤"), 1, QDateTime()));
        }
        for (const QString &f : {beside, record})
            QCOMPARE(::chmod(QFile::encodeName(f).constData(), 0644), 0);
        const bool root = ::geteuid() == 0;
        QCOMPARE(::chmod(QFile::encodeName(dir_->path()).constData(), root ? 0755 : 0555), 0);
        if (root)
            QCOMPARE(::chown(QFile::encodeName(home.path()).constData(), user->uid, user->gid), 0);
        if (!user->canEnter(dir_->path()))
            QSKIP("the temporary folder lies where the test's ordinary user cannot go");
        const QStringList before = snapshot(dir_->path());
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char *v : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(v));
        const QString carried =
            home.filePath(QStringLiteral(".local/share/Tomeril/") + HistoryStore::fileName());

        QProcess *p = launch(program(), {}, env, user);
        QVERIFY(p->waitForStarted(10000));
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += p->readAllStandardError()).contains("pdata.yen"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY(p->waitForFinished(20000));
        err += p->readAllStandardError();
        const QString told = QString::fromUtf8(err);
        QVERIFY2(told.contains(carried) && told.contains(QStringLiteral("写しました")),
                 qPrintable(told));
        // read as the test's own (root's) connection: the store keeps out a file of
        // another user's, which the carried record is
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open_v2(carried.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                 SQLITE_OK);
        sqlite3_stmt *q = nullptr;
        QString names;
        if (sqlite3_prepare_v2(db, "SELECT group_concat(name) FROM players", -1, &q, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            names = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)));
        sqlite3_finalize(q);
        sqlite3_close(db);
        QCOMPARE(names, QStringLiteral("佐藤"));
        QCOMPARE(snapshot(dir_->path()), before);
    }

    // --data-dir naming a folder by bytes that are not text: that folder is used, as the
    // unreadable file found there and copied beside itself shows.
    void dataDirNotText()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QByteArray base = QFile::encodeName(dir_->path());
        QVERIFY(makeDeep(base, {QByteArray("sj\x93\xfa")}));
        const QByteArray folder = base + "/sj\x93\xfa";
        QVERIFY(copyInto(folder, QStringLiteral(TOMERIL_FIXTURES "/bad-counter-text.yen"),
                         "pdata.yen", 0644));
        auto *p = new QProcess(this);
        running_ << p;
        p->setProcessEnvironment(environment());
        p->setWorkingDirectory(dir_->path());
        // the shell makes the argument's bytes, then becomes the program
        p->start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec \"$0\" --data-dir \"$(printf 'sj\\223\\372')\""),
                  program()});
        QVERIFY(p->waitForStarted(10000));
        auto present = [&](const char *name) {
            return inFolder(folder,
                            [&](bool entered) { return entered && access(name, F_OK) == 0; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(present("pdata.yen.bak"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            inFolder(folder,
                     [&](bool entered) {
                         return entered && flockHolder(QByteArray("pdata.yen")) == p->processId();
                     }),
            20000);
        QCOMPARE(p->state(), QProcess::Running);
        // nothing beside the program
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("tomeril")});
    }

    // What cannot be used is told, named, and the program ends with status 1 once the
    // message is closed (here by a request to end): nothing is read, written or taken over.
    void toldAndEnded_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("told");
        QTest::newRow("FIFO as the lock beside the file") << "fifo lock"
                                                          << "通常のファイルではありません";
        QTest::newRow("link to /dev/zero as the lock beside the file") << "zero lock"
                                                                       << "シンボリックリンクです";
        QTest::newRow("per-user lock from another host") << "other host"
                                                         << "別のコンピューター";
        QTest::newRow("--data-dir missing") << "missing dir"
                                            << "がありません";
        QTest::newRow("--data-dir a file") << "file dir"
                                           << "フォルダーではありません";
    }

    void toldAndEnded()
    {
        QFETCH(QString, setup);
        QFETCH(QString, told);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString data = dir_->filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), data));
        QStringList args;
        QString named;
        auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        if (setup.endsWith(QLatin1String(" lock"))) {
            // before the first save: nothing to lock but the lock file, which is refused
            // at once, never waited on or read
            QVERIFY(QFile::remove(data));
            named = SingleInstance::folderLockPath(data);
            const QByteArray name = QFile::encodeName(named);
            if (setup == QLatin1String("fifo lock"))
                QCOMPARE(::mkfifo(name.constData(), 0666), 0);
            else
                QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
        } else if (setup == QLatin1String("other host")) {
            named = SingleInstance().lockPath(data);
            QVERIFY(write(named, "4242\nTomeril\nelsewhere\n"));
        } else if (setup == QLatin1String("missing dir")) {
            named = dir_->filePath(QStringLiteral("no-such"));
            args << QStringLiteral("--data-dir") << named;
        } else {
            named = data;
            args << QStringLiteral("--data-dir=") + data;
        }
        const QStringList before = snapshot(dir_->path());
        const QByteArray lockBefore =
            setup == QLatin1String("other host") ? readFile(named) : QByteArray();

        QProcess *p = launch(program(), args);
        QVERIFY(p->waitForStarted(10000));
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(err += p->readAllStandardError()).contains(told),
                                 20000);
        QVERIFY2(QString::fromUtf8(err).contains(named), err.constData());
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 1);
        QCOMPARE(snapshot(dir_->path()), before);
        if (setup == QLatin1String("other host"))
            QCOMPARE(readFile(named), lockBefore);
    }

    // No per-user lock: the user's lock folder cannot be made, and the records' folder
    // cannot be written (its file can, and is rewritten in place). The lock on the file
    // itself keeps every other copy out, so the run saves as usual; the rewrite's copy in
    // the user's data folder is gone once it is done.
    void noPerUserLockButTheFileItself()
    {
        QString why;
        const auto user = testUser("tominst1", &why);
        if (!user)
            QSKIP(qPrintable(why));
        dir_ = std::make_unique<QTemporaryDir>();
        QTemporaryDir home;
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString data = dir_->filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/lf-only.yen"), data));
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0666), 0);
        const bool root = ::geteuid() == 0;
        QCOMPARE(::chmod(QFile::encodeName(dir_->path()).constData(), root ? 0755 : 0555), 0);
        if (root)
            QCOMPARE(::chown(QFile::encodeName(home.path()).constData(), user->uid, user->gid), 0);
        // the lock folder's places taken by plain files: $XDG_RUNTIME_DIR and the folder Qt
        // falls back to, runtime-<user> in the temporary folder
        const QString blocker = home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("tmp")));
        const passwd *pw = ::getpwuid(user->uid);
        QVERIFY(pw);
        for (const QString &f :
             {blocker,
              home.filePath(
                  QStringLiteral("tmp/runtime-%1").arg(QString::fromLocal8Bit(pw->pw_name)))}) {
            QFile b(f);
            QVERIFY(b.open(QIODevice::WriteOnly));
        }
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), blocker);
        QProcess *p = launch(program(), {}, env, user);
        QVERIFY(p->waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(flockHolder(data), p->processId(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY(p->waitForFinished(20000));
        const QByteArray err = p->readAllStandardError();
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QVERIFY2(!QString::fromUtf8(err).contains(QStringLiteral("保存しません")), err.constData());
        QCOMPARE(readFile(data), fixtureBytes(QStringLiteral("three.yen")));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral(".unsaved")));
        QCOMPARE(QDir(home.filePath(QStringLiteral(".local/share/Tomeril")))
                     .entryList(QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // The data folder's disk full when the program is told to end: the file stays as it
    // was, and the run's table is kept in the user's data folder on another disk (named on
    // the error output), for the next start to offer.
    void fullDiskAtARequestToEnd()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        dir_ = std::make_unique<QTemporaryDir>();
        QTemporaryDir data, home;
        QVERIFY(data.isValid() && home.isValid());
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QByteArray mountPoint = QFile::encodeName(data.path());
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no small file system can be mounted here");
        struct Unmount
        {
            QByteArray at;
            ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
        } unmount{mountPoint};
        const QString file = data.filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/lf-only.yen"), file));
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        QProcess *p = launch(program(), {QStringLiteral("--data-dir"), data.path()}, env);
        QVERIFY(p->waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
        // the disk fills up during the run
        QFile filler(data.filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY(p->waitForFinished(20000));
        const QString err = QString::fromUtf8(p->readAllStandardError());
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        QCOMPARE(readFile(file), fixtureBytes(QStringLiteral("lf-only.yen")));
        const QDir keep(home.filePath(QStringLiteral(".local/share/Tomeril")));
        const QStringList kept =
            keep.entryList({QStringLiteral("unsaved-*-pdata.yen")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(keep.filePath(kept[0])), fixtureBytes(QStringLiteral("three.yen")));
        QVERIFY2(err.contains(keep.filePath(kept[0])), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("ディスクがいっぱいです")), qPrintable(err));
    }

    // A lab account: a file it may write in a folder it may not, and a home it cannot
    // write either. Told to end, the program rewrites the file in place, its safety copy
    // in the user's private temporary folder, and the file holds the run's table.
    void writableFileWithoutAHome()
    {
        QString why;
        const auto user = testUser("tominst1", &why);
        if (!user)
            QSKIP(qPrintable(why));
        dir_ = std::make_unique<QTemporaryDir>();
        QTemporaryDir home, temp;
        QVERIFY(home.isValid() && temp.isValid());
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString data = dir_->filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/lf-only.yen"), data));
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0666), 0);
        const bool root = ::geteuid() == 0;
        // the program's folder and the home: anyone may enter and read, only root write
        for (const QString &d : {dir_->path(), home.path()})
            QCOMPARE(::chmod(QFile::encodeName(d).constData(), root ? 0755 : 0555), 0);
        QCOMPARE(::chmod(QFile::encodeName(temp.path()).constData(), 01777), 0);
        if (!user->canEnter(dir_->path()) || !user->canEnter(temp.path()))
            QSKIP("the temporary folder lies where the test's ordinary user cannot go");
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("TMPDIR"), temp.path());
        for (const char *v : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(v));
        QProcess *p = launch(program(), {}, env, user);
        QVERIFY(p->waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY(p->waitForFinished(20000));
        const QByteArray err = p->readAllStandardError();
        ::chmod(QFile::encodeName(home.path()).constData(), 0700);
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        QCOMPARE(readFile(data), fixtureBytes(QStringLiteral("three.yen")));
        QVERIFY2(!err.contains("pdata.yen"), err.constData());
        // the copy made first is gone again; nothing was left in the home
        const QString spare = temp.filePath(QStringLiteral("tomeril-%1").arg(user->uid));
        QVERIFY(QFileInfo(spare).isDir());
        QCOMPARE(QDir(spare).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(
            QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            (QStringList{QStringLiteral("pdata.yen"), QStringLiteral("tomeril")}));
    }

    // The real program, run by an ordinary user on a file it may write in a folder it may
    // not, is told to end and killed while its rewrite in place has truncated the file
    // (a delay put into ftruncate by strace): the table lives on in the copy made first in
    // the user's data folder, and the next start puts the file right from it.
    void killedInsideTheRewriteInPlace()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed (scripts/setup.sh installs it)");
        QString why;
        const auto user = testUser("tominst1", &why);
        if (!user)
            QSKIP(qPrintable(why));
        dir_ = std::make_unique<QTemporaryDir>();
        QTemporaryDir home;
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString data = dir_->filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/lf-only.yen"), data));
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0666), 0);
        const bool root = ::geteuid() == 0;
        QCOMPARE(::chmod(QFile::encodeName(dir_->path()).constData(), root ? 0755 : 0555), 0);
        if (root)
            QCOMPARE(::chown(QFile::encodeName(home.path()).constData(), user->uid, user->gid), 0);
        if (!user->canEnter(dir_->path()))
            QSKIP("the temporary folder lies where the test's ordinary user cannot go");
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char *v : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(v));
        const QDir keep(home.filePath(QStringLiteral(".local/share/Tomeril")));
        const QByteArray saved = fixtureBytes(QStringLiteral("three.yen"));

        QProcess *traced =
            launch(strace,
                   {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                    QStringLiteral("-e"), QStringLiteral("inject=ftruncate:delay_exit=4000000"),
                    program()},
                   env, user);
        QVERIFY(traced->waitForStarted(10000));
        qint64 pid = 0;
        QTRY_VERIFY_WITH_TIMEOUT((pid = flockHolder(data)) != 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(pid), 20000);
        ::kill(pid_t(pid), SIGTERM);
        // inside the delayed truncation: the file is empty, its table kept
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(data).size() == 0, 10000);
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(traced->waitForFinished(20000));
        QCOMPARE(QFileInfo(data).size(), 0);
        const QStringList kept = keep.entryList(QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(keep.filePath(kept[0])), saved);

        // the next start puts the file right, and the copy goes
        QProcess *next = launch(program(), {}, env, user);
        QVERIFY(next->waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(readFile(data), saved, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(keep.entryList(QDir::Files), QStringList(), 10000);
        stop(next);
        QCOMPARE(readFile(data), saved);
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
        QVERIFY(QString::fromUtf8(wrong->readAllStandardError())
                    .contains(QStringLiteral("2000 か current")));

        lock_ = SingleInstance().lockPath(dir_->filePath(QStringLiteral("pdata-current.yen")));
        QProcess *p = launch(std::nullopt, {QStringLiteral("--edition=current")});
        QVERIFY(p->waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(lock_), p->processId(), 20000);
        QVERIFY(!QFileInfo::exists(SingleInstance().lockPath(seedData)));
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
        lock_ = SingleInstance().lockPath(data);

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
    // Hand-made files the real program meets at start: it starts at once, keeps what it
    // does not read beside the file, and its closing write (here on SIGTERM) leaves only
    // what it did read.
    void handMadeFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("written");
        // whether the start-up keeps the file beside it as pdata.yen.bak
        QTest::addColumn<bool>("kept");
        const QByteArray emptyTable(" 0 \r\n");
        QTest::newRow("a name of 100,000 characters")
            << QByteArray(" 1 \r\n" + QByteArray(100000, 'a') + "\r\n\r\n" +
                          QByteArray(" 0 \r\n").repeated(11))
            << emptyTable << true;
        QTest::newRow("10 MB") << QByteArray(10 * 1024 * 1024, '\n') << emptyTable << true;
        // counters the program never writes, kept as they are
        QTest::newRow("negative counters") << fixtureBytes(QStringLiteral("ten.yen"))
                                           << fixtureBytes(QStringLiteral("ten.yen")) << false;
        QTest::newRow("a line after the last player")
            << fixtureBytes(QStringLiteral("extra-lines.yen"))
            << fixtureBytes(QStringLiteral("one-new.yen")) << true;
    }
    void handMadeFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, written);
        QFETCH(bool, kept);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString data = dir_->filePath(QStringLiteral("pdata.yen"));
        {
            QFile f(data);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(content), content.size());
        }
        lock_ = SingleInstance().lockPath(dir_->path());

        QProcess *p = launch();
        QVERIFY(p->waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(catchesQuitSignals(p->processId()), 20000);
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        QCOMPARE(readFile(data), written);
        if (kept)
            QVERIFY(readFile(data + QStringLiteral(".bak")) == content);
        else
            QVERIFY(!QFileInfo::exists(data + QStringLiteral(".bak")));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral(".unsaved")));
    }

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
        if (!user->canEnter(dir_->path()))
            QSKIP("the temporary folder lies where the test's ordinary user cannot go");
        lock_ = SingleInstance().lockPath(data);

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
