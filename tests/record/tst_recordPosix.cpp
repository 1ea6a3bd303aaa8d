#include "record/historyStore.h"
#include "record/studyRecord.h"
#include "recordTesting.h"
#include "testUser.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

// Serves as the record's today and as the day of the answers, so no result depends on the clock.
const QDate kMonday(2026, 12, 14);

QByteArray native(const QString &p)
{
    return QFile::encodeName(p);
}

// A file that cannot be opened reads as empty. For the case without a file, before and after are
// therefore equal when none has been created.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `work` in a child process as the user and returns what it reports.
QByteArray runAs(const TestUser &user, const std::function<QByteArray()> &work)
{
    int out[2];
    if (::pipe(out) != 0)
        return "pipe failed";
    // The change of user happens in the child alone; the parent keeps its own rights for the
    // checks and the tidying up.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        const QByteArray report = user.become() ? work() : QByteArray("could not become the user");
        // The child leaves by _exit, so it does not run the destructors and exit handlers it
        // inherited, such as the one that would remove the parent's temporary folder.
        const bool sent =
            ::write(out[1], report.constData(), size_t(report.size())) == ssize_t(report.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(out[1]);
    QByteArray report;
    char buf[4096];
    ssize_t n;
    // The read ends only when no write end is open, which is why the parent has closed its own. It
    // comes before waitpid because a child with a report larger than the pipe would otherwise
    // block, with both waiting.
    while ((n = ::read(out[0], buf, sizeof buf)) > 0)
        report.append(buf, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return report;
}

// A query's first column through a connection of the test's own, which (as the program's
// next start) rolls back what a killed one left unfinished.
QString queryOne(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QString out = QStringLiteral("cannot open");
    // Opened for writing because a rollback changes the file, but without the create flag, so a
    // missing file gives "cannot open" instead of a new empty database.
    if (sqlite3_open_v2(native(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *s = nullptr;
        // From here a query that fails or has no row gives an empty string.
        out.clear();
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    // Called after a failed open as well, since SQLite may hand out a handle even then.
    sqlite3_close(db);
    return out;
}

// A copy of the fixture's player file in `dir` (pdata.yen, or the current edition's).
bool placePlayers(const QTemporaryDir &dir, const char *name = "pdata.yen")
{
    QFile f(dir.filePath(QString::fromLatin1(name)));
    return f.open(QIODevice::WriteOnly) &&
           f.write(readAll(QStringLiteral(TOMERIL_FIXTURES "/three.yen"))) > 0;
}

// The practice program on `dir`, started, with what it has printed so far.
struct Practice
{
    QProcess p;
    QByteArray out;
    Practice(const QString &program, const QStringList &args)
    {
        p.setProgram(program);
        p.setArguments(args);
        p.start();
    }
    Practice(const Practice &) = delete;
    Practice &operator=(const Practice &) = delete;
    ~Practice()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(10000);
        }
    }
    // waits until it has printed `line`
    bool until(const QByteArray &line, int ms = 30000)
    {
        while (!out.contains(line)) {
            if (!p.waitForReadyRead(ms))
                return false;
            out += p.readAllStandardOutput();
        }
        return true;
    }
    // the number after the last `word` printed
    long last(const QByteArray &word) const
    {
        const qsizetype at = out.lastIndexOf(word + ' ');
        return at < 0 ? 0 : out.mid(at + word.size() + 1).split('\n')[0].toLong();
    }
    qint64 pid() const
    {
        const qsizetype at = out.indexOf("pid ");
        return at < 0 ? 0 : out.mid(at + 4).split('\n')[0].toLongLong();
    }
};

// What the record reaches of the first player at the next start: "answers N sets M".
QByteArray countAtNextStart(const QString &dir)
{
    Practice next(QStringLiteral(TOMERIL_RECORD_PRACTICE), {dir, QStringLiteral("--count")});
    next.p.waitForFinished(30000);
    next.out += next.p.readAllStandardOutput();
    const qsizetype at = next.out.indexOf("answers");
    return at < 0 ? next.out : next.out.mid(at).trimmed();
}

// Answers of row 1 given as the user; what the record told and how many it kept.
QByteArray answerTwice(const QString &folder)
{
    PlayerTable t = tableOf({QStringLiteral("山田")});
    // Lives outside the block below, so it outlasts the record that reports into it and also holds
    // whatever is told while the record is destroyed.
    QStringList told;
    {
        StudyRecord r(t, Edition::Y2000, folder, [] { return kMonday; });
        r.setTell([&](const QString &, const QString &text) { told << text; });
        r.answerJudged(answerOf(1, 1, false, QDateTime(kMonday, QTime(9, 0))));
        r.answerJudged(answerOf(1, 2, false, QDateTime(kMonday, QTime(9, 1))));
    }
    return QByteArray::number(told.size()) + ' ' + told.join(u'|').toUtf8();
}

} // namespace

class tst_recordPosix : public QObject
{
    Q_OBJECT

private slots:
    // A record the user may not write is told once; the practice goes on without it and
    // the file stays as it was.
    void notWritable_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("said");
        QTest::newRow("read-only file") << "read-only" << QStringLiteral("読み取り専用");
        QTest::newRow("no file, folder not writable") << "none" << QStringLiteral("権限");
        QTest::newRow("unreadable file") << "unreadable" << QStringLiteral("権限");
        // the user's own record in a folder of root's
        QTest::newRow("another user's file") << "other's" << QStringLiteral("別のユーザー");
    }
    void notWritable()
    {
        QFETCH(QString, setup);
        QFETCH(QString, said);
        QString why;
        const auto user = testUser("tomrel2", &why);
        if (!user)
            QSKIP(qPrintable(why));
        if (setup == "other's" && ::geteuid() != 0)
            QSKIP("only root can make a file that belongs to another user");
        QTemporaryDir dir;
        const QString path = dir.filePath(HistoryStore::fileName());
        if (setup != "none") {
            HistoryStore s;
            QVERIFY(s.open(path).ready);
        }
        QCOMPARE(::chmod(native(dir.path()).constData(), 0755), 0);
        // the user's own file, but for the case of a file of somebody else
        if (setup != "none" && setup != "other's" && ::geteuid() == 0)
            QCOMPARE(::chown(native(path).constData(), uid_t(user->uid), gid_t(user->gid)), 0);
        if (setup == "read-only")
            QCOMPARE(::chmod(native(path).constData(), 0444), 0);
        if (setup == "unreadable")
            QCOMPARE(::chmod(native(path).constData(), 0), 0);
        if (::geteuid() != 0)
            QCOMPARE(::chmod(native(dir.path()).constData(), 0555), 0);
        if (!user->canEnter(dir.path()))
            QSKIP("the temporary folder lies where the test's ordinary user cannot go");
        const QByteArray before = readAll(path);

        const QByteArray got = runAs(*user, [&] { return answerTwice(dir.path()); });
        QVERIFY2(got.startsWith("1 ") && QString::fromUtf8(got).contains(said), got.constData());
        QCOMPARE(readAll(path), before);
        QVERIFY(!QFile::exists(path + QStringLiteral(".1.bak")));
        ::chmod(native(dir.path()).constData(), 0755);
    }

    // A link planted where the record goes (by another user, in a folder of theirs that
    // root runs the program on): the file it leads to is never written, whatever it is,
    // and the user is told once.
    void plantedLinkLeftAlone_data()
    {
        QTest::addColumn<QString>("linked"); // the record's name, or its journal's
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("to an empty file") << "record" << QByteArray();
        QTest::newRow("to a file of text") << "record" << QByteArray("root only\n");
        QTest::newRow("to a database") << "record" << QByteArray("database");
        QTest::newRow("the journal's name") << "journal" << QByteArray("root only\n");
    }
    void plantedLinkLeftAlone()
    {
        QFETCH(QString, linked);
        QFETCH(QByteArray, target);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("secret"));
        if (target == "database") {
            HistoryStore s;
            QVERIFY(s.open(victim).ready);
        } else {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(target);
        }
        QCOMPARE(::chmod(native(victim).constData(), 0600), 0);
        const QByteArray before = readAll(victim);
        const QString path = dir.filePath(HistoryStore::fileName());
        const QString link = linked == "record" ? path : path + QStringLiteral("-journal");
        QCOMPARE(::symlink(native(victim).constData(), native(link).constData()), 0);

        const QByteArray got = answerTwice(dir.path());
        QVERIFY2(got.startsWith("1 ") && QString::fromUtf8(got).contains(QStringLiteral("リンク")),
                 got.constData());
        QCOMPARE(readAll(victim), before);
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(!QFile::exists(path + QStringLiteral(".1.bak")));
    }

    // A full disk: told once, what was committed before stays whole.
    void fullDisk()
    {
        QString why;
        const auto user = testUser("tomrel2", &why);
        if (!user)
            QSKIP(qPrintable(why));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray mountPoint = native(dir.path());
        // room for the schema (its tables and indexes) and a few answers
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=160k") != 0)
            QSKIP("no small file system can be mounted here (mounting tmpfs needs root)");
        struct Unmount
        {
            QByteArray at;
            ~Unmount() { ::umount(at.constData()); }
        } unmount{mountPoint};
        QCOMPARE(::chown(mountPoint.constData(), uid_t(user->uid), gid_t(user->gid)), 0);
        if (!user->canEnter(dir.path()))
            QSKIP("the temporary folder lies where the test's ordinary user cannot go");

        const QByteArray got = runAs(*user, [&]() -> QByteArray {
            PlayerTable t = tableOf({QStringLiteral("山田")});
            QStringList told;
            StudyRecord r(t, Edition::Y2000, dir.path(), [] { return kMonday; });
            r.setTell([&](const QString &, const QString &text) { told << text; });
            for (qint16 k = 0; k < 5; ++k)
                r.answerJudged(answerOf(1, k, false, QDateTime(kMonday, QTime(9, k))));
            {
                QFile f(dir.filePath(QStringLiteral("filler")));
                if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                    return "no filler";
                const QByteArray block(1024, 'x');
                while (f.write(block) == block.size()) {
                }
            }
            for (qint16 k = 5; k < 400; ++k)
                r.answerJudged(answerOf(1, k, false, QDateTime(kMonday, QTime(10, k % 60))));
            return QByteArray::number(told.size()) + ' ' + told.join(u'|').toUtf8();
        });
        QVERIFY2(got.startsWith("1 ") &&
                     QString::fromUtf8(got).contains(QStringLiteral("いっぱい")),
                 got.constData());
        QFile::remove(dir.filePath(QStringLiteral("filler")));
        const QString path = dir.filePath(HistoryStore::fileName());
        QCOMPARE(queryOne(path, "PRAGMA integrity_check"), QStringLiteral("ok"));
        QVERIFY(queryOne(path, "SELECT count(*) FROM answers").toInt() >= 5);
    }

    // The program killed between its two writes at the end: the player file saved with
    // the run's counters (held inside its rename by strace), the record not yet told. At
    // the next start the player's answers are all reached.
    void killedBetweenTheTwoFiles()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed (scripts/setup.sh installs it)");
        QTemporaryDir dir;
        QVERIFY(placePlayers(dir));
        const QString players = dir.filePath(QStringLiteral("pdata.yen"));
        const QByteArray before = readAll(players);
        // a first run ended as usual, a second killed inside the player file's rename
        for (int run = 0; run < 2; ++run) {
            QStringList args = {QStringLiteral(TOMERIL_RECORD_PRACTICE), dir.path(),
                                QStringLiteral("--answers"), QStringLiteral("3")};
            if (run == 1)
                args = QStringList{QStringLiteral("-f"), QStringLiteral("-o"),
                                   QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                   QStringLiteral("inject=rename:delay_exit=3000000")} +
                       args;
            // the file as the run starts: its closing write is the only one to change it
            const QByteArray saved = readAll(players);
            Practice p(run == 0 ? args.takeFirst() : strace, args);
            if (run == 0) {
                QVERIFY2(p.until("exited 1"), p.out.constData());
                continue;
            }
            QVERIFY2(p.until("judged 3"), p.out.constData());
            // the rename has been made and not yet returned
            QTRY_VERIFY_WITH_TIMEOUT(readAll(players) != saved, 20000);
            QCOMPARE(::kill(pid_t(p.pid()), SIGKILL), 0);
            QVERIFY(p.p.waitForFinished(20000));
            QVERIFY(!p.out.contains("exited"));
        }
        QVERIFY(readAll(players) != before);
        QCOMPARE(countAtNextStart(dir.path()), QByteArray("answers 6 sets 0"));
    }

    // A player deleted with their history, and the program killed before its closing
    // write: the player file still holds them, and at the next start they are there with
    // their history, not a player of nothing.
    void deletedThenKilled()
    {
        QTemporaryDir dir;
        QVERIFY(placePlayers(dir));
        {
            Practice first(QStringLiteral(TOMERIL_RECORD_PRACTICE),
                           {dir.path(), QStringLiteral("--answers"), QStringLiteral("3")});
            QVERIFY2(first.until("exited 1"), first.out.constData());
        }
        const QByteArray players = readAll(dir.filePath(QStringLiteral("pdata.yen")));
        {
            Practice run(QStringLiteral(TOMERIL_RECORD_PRACTICE),
                         {dir.path(), QStringLiteral("--delete")});
            QVERIFY2(run.until("deleted 2"), run.out.constData());
            run.p.kill();
            QVERIFY(run.p.waitForFinished(10000));
        }
        QCOMPARE(readAll(dir.filePath(QStringLiteral("pdata.yen"))), players);
        QCOMPARE(countAtNextStart(dir.path()), QByteArray("answers 3 sets 0"));
    }

    // Both editions at once on one folder, as the README allows: each keeps its answers.
    void bothEditionsAtOnce()
    {
        QTemporaryDir dir;
        QVERIFY(placePlayers(dir));
        QVERIFY(placePlayers(dir, "pdata-current.yen"));
        Practice seed(QStringLiteral(TOMERIL_RECORD_PRACTICE), {dir.path()});
        Practice current(QStringLiteral(TOMERIL_RECORD_PRACTICE),
                         {dir.path(), QStringLiteral("--edition"), QStringLiteral("current")});
        QVERIFY2(seed.until("judged 20"), seed.out.constData());
        QVERIFY2(current.until("judged 20"), current.out.constData());
        seed.p.kill();
        current.p.kill();
        QVERIFY(seed.p.waitForFinished(10000) && current.p.waitForFinished(10000));
        const QString path = dir.filePath(HistoryStore::fileName());
        QVERIFY(queryOne(path, "SELECT count(*) FROM answers WHERE edition = 0").toLong() >= 20);
        QVERIFY(queryOne(path, "SELECT count(*) FROM answers WHERE edition = 1").toLong() >= 20);
        QCOMPARE(queryOne(path, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // Exam sets killed at random moments: each set is kept with all its answers or not at
    // all, never its answers without its score.
    void examSetsKilled()
    {
        QTemporaryDir dir;
        QVERIFY(placePlayers(dir));
        const QString path = dir.filePath(HistoryStore::fileName());
        int rounds = 0;
        for (; rounds < 10; ++rounds) {
            Practice p(QStringLiteral(TOMERIL_RECORD_PRACTICE),
                       {dir.path(), QStringLiteral("--sets")});
            QVERIFY2(p.until("set 1\n"), p.out.constData());
            QTest::qWait(int(QRandomGenerator::global()->bounded(5, 200)));
            p.p.kill();
            QVERIFY(p.p.waitForFinished(10000));
            const long sets = queryOne(path, "SELECT count(*) FROM sets").toLong();
            const long answers =
                queryOne(path, "SELECT count(*) FROM answers WHERE mode = 4").toLong();
            QVERIFY2(answers == 15 * sets,
                     qPrintable(QStringLiteral("%1 answers, %2 sets").arg(answers).arg(sets)));
        }
        QCOMPARE(queryOne(path, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    // A practice killed at random moments: every answer judged before the kill is there,
    // the file passes its integrity check, and the player file is untouched.
    void killedDuringPractice()
    {
        QTemporaryDir dir;
        const QByteArray players = readAll(QStringLiteral(TOMERIL_FIXTURES "/three.yen"));
        QVERIFY(!players.isEmpty());
        {
            QFile f(dir.filePath(QStringLiteral("pdata.yen")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(players);
        }
        const QString path = dir.filePath(HistoryStore::fileName());
        long judged = 0;
        int rounds = 0;
        for (; rounds < 8; ++rounds) {
            QProcess p;
            p.setProgram(QStringLiteral(TOMERIL_RECORD_PRACTICE));
            p.setArguments({dir.path()});
            p.start();
            QVERIFY(p.waitForStarted());
            // the first answer judged, then a random moment
            QByteArray out;
            while (!out.contains("judged 1\n") && p.waitForReadyRead(20000))
                out += p.readAllStandardOutput();
            QVERIFY2(out.contains("judged 1"), out.constData());
            QTest::qWait(int(QRandomGenerator::global()->bounded(20, 400)));
            p.kill();
            QVERIFY(p.waitForFinished(10000));
            out += p.readAllStandardOutput();
            const QList<QByteArray> lines = out.trimmed().split('\n');
            judged += lines.last().mid(7).toLong();
            const long kept = queryOne(path, "SELECT count(*) FROM answers").toLong();
            // at most the one being judged at the kill is in the file beyond those printed
            QVERIFY2(kept >= judged && kept <= judged + 1,
                     qPrintable(QStringLiteral("%1 kept, %2 judged").arg(kept).arg(judged)));
            judged = kept;
            QCOMPARE(queryOne(path, "PRAGMA integrity_check"), QStringLiteral("ok"));
        }
        QCOMPARE(readAll(dir.filePath(QStringLiteral("pdata.yen"))), players);
        qInfo("%d practices killed, %ld answers kept", rounds, judged);
    }
};

QTEST_GUILESS_MAIN(tst_recordPosix)
#include "tst_recordPosix.moc"
