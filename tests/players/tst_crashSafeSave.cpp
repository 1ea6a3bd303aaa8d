#include "common/mdlMain.h"
#include "players/pdataCodec.h"
#include "players/playerFile.h"
#include "scriptedPrompt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>
#include <vector>

#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// Ten players whose every line differs between the two tables; the new file is also
// longer, so that no cut-off piece of it can pass for either file.
mdlMain tenPlayers(const QString &dir, bool newer)
{
    mdlMain m;
    m.AppDir = dir;
    m.PCount = 10;
    for (int r = 1; r <= 10; ++r) {
        m.PInfo[r].Name = (newer ? QStringLiteral("新%1番") : QStringLiteral("旧%1")).arg(r);
        m.PInfo[r].LastDay = newer ? QStringLiteral("2027/01/%1").arg(r, 2, 10, QLatin1Char('0'))
                                   : QStringLiteral("2026/12/%1").arg(r, 2, 10, QLatin1Char('0'));
        for (int c = 0; c <= 10; ++c)
            m.PData[r][c] = newer ? 100000 + r * 1000 + c : r * 10 + c;
    }
    return m;
}

enum class Found { Old, New, Other };

// What a later start-up finds: the whole old file or the whole new one, byte for byte.
Found classify(const QString &path, const QByteArray &oldBytes, const QByteArray &newBytes)
{
    if (!QFile::exists(path))
        return Found::Other;
    const QByteArray now = readFile(path);
    if (now == oldBytes)
        return Found::Old;
    if (now == newBytes)
        return Found::New;
    return Found::Other;
}

// Puts the old file back and removes what an interrupted save left beside it;
// returns how many such leftovers there were.
int resetFolder(const QString &dir, const QByteArray &oldBytes)
{
    int leftovers = 0;
    QDir d(dir);
    for (const QString &name : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name == QLatin1String("pdata.yen"))
            continue;
        QFile::remove(d.filePath(name));
        ++leftovers;
    }
    QFile::remove(d.filePath(QStringLiteral("pdata.yen")));
    if (!writeFile(d.filePath(QStringLiteral("pdata.yen")), oldBytes))
        return -1;
    return leftovers;
}

// What start-up found: the old file, read whole.
LoadOutcome readAtStart(const QByteArray &oldBytes)
{
    LoadOutcome o;
    o.kind = LoadOutcome::Kind::Read;
    o.bytes = oldBytes;
    return o;
}

// The child's part: the closing write of `table` over the old file, nothing else.
// Exit code 0 = saved.
[[noreturn]] void saveAndExit(mdlMain &table)
{
    ScriptedPrompt prompt; // a save that works asks nothing
    LoadOutcome atStart = readAtStart(encodePlayers(tenPlayers(QString(), false)));
    const ExitWrite w = closingWrite(table, atStart, prompt, nullptr);
    _exit(w == ExitWrite::Saved ? 0 : 1);
}

// Forks a child that saves `table`; returns once the child is about to start the
// save, with `started` running from that moment.
pid_t startSave(mdlMain &table, QElapsedTimer *started)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const char go = 1;
        if (::write(ready[1], &go, 1) != 1)
            _exit(3);
        saveAndExit(table);
    }
    ::close(ready[1]);
    char go = 0;
    const bool told = pid > 0 && ::read(ready[0], &go, 1) == 1;
    started->start();
    ::close(ready[0]);
    return told ? pid : -1;
}

void busyWait(std::chrono::nanoseconds d)
{
    const auto until = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < until) {
    }
}

} // namespace

class tst_crashSafeSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // the child processes must find the codec already loaded, as the program has it
        QVERIFY(decodePlayers(encodePlayers(tenPlayers(QString(), true))).ok);
    }

    // The save is killed (SIGKILL) at increasing delays after it starts, from a
    // microsecond to well past the time a whole save takes.
    void killedAtIncreasingDelays()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("pdata.yen"));
        mdlMain table = tenPlayers(dir.path(), true);
        const QByteArray oldBytes = encodePlayers(tenPlayers(dir.path(), false));
        const QByteArray newBytes = encodePlayers(table);

        // how long one whole save takes in a child process, from its start to its end
        std::vector<qint64> takes;
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(resetFolder(dir.path(), oldBytes), 0);
            QElapsedTimer t;
            const pid_t pid = startSave(table, &t);
            QVERIFY(pid > 0);
            int status = 0;
            QCOMPARE(::waitpid(pid, &status, 0), pid);
            takes.push_back(t.nsecsElapsed() / 1000);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            QCOMPARE(readFile(path), newBytes);
        }
        std::sort(takes.begin(), takes.end());
        const double saveMicros = std::max<qint64>(takes[2], 50);

        // 40 points spread evenly over 1.5 saves, 40 growing from 1 µs to 3 saves or 5 ms
        std::vector<double> delays;
        for (int k = 0; k < 40; ++k)
            delays.push_back(1.5 * saveMicros * k / 40);
        const double far = std::max(3 * saveMicros, 5000.0);
        for (int k = 0; k < 40; ++k)
            delays.push_back(std::pow(far, k / 39.0));

        int oldCount = 0, newCount = 0, finished = 0, leftovers = 0;
        for (const double micros : delays) {
            const int kept = resetFolder(dir.path(), oldBytes);
            QVERIFY(kept >= 0);
            leftovers += kept;
            QElapsedTimer started;
            const pid_t pid = startSave(table, &started);
            QVERIFY(pid > 0);
            busyWait(std::chrono::nanoseconds(qint64(micros * 1000)));
            ::kill(pid, SIGKILL);
            int status = 0;
            QCOMPARE(::waitpid(pid, &status, 0), pid);
            const bool done = WIFEXITED(status);
            if (done) {
                QCOMPARE(WEXITSTATUS(status), 0);
                ++finished;
            }

            const Found f = classify(path, oldBytes, newBytes);
            if (f == Found::Other)
                qWarning("killed after %.1f µs: pdata.yen is %s", micros,
                         QFile::exists(path) ? "neither file" : "missing");
            QVERIFY(f != Found::Other);
            if (done)
                QCOMPARE(int(f), int(Found::New));
            (f == Found::Old ? oldCount : newCount)++;
        }
        leftovers += resetFolder(dir.path(), oldBytes);
        qInfo("one save takes about %.0f µs; %d kills from 0 to %.0f µs: %d found the old "
              "file, %d the new one (%d saves had finished); %d temporary files were left",
              saveMicros, int(delays.size()), far, oldCount, newCount, finished, leftovers);
    }

    // The save is killed at the entry of each of its system calls in turn: every
    // point at which the process can stop between two steps of the save.
    void killedAtEverySystemCall()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("pdata.yen"));
        mdlMain table = tenPlayers(dir.path(), true);
        const QByteArray oldBytes = encodePlayers(tenPlayers(dir.path(), false));
        const QByteArray newBytes = encodePlayers(table);

        // Runs the save traced and kills it as it enters system call `killAt` (1-based);
        // returns the number of calls it entered, or -1 when tracing is not allowed.
        auto tracedSave = [&](int killAt, bool *finished) -> int {
            const pid_t pid = ::fork();
            if (pid == 0) {
                if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                    _exit(3);
                ::raise(SIGSTOP);
                saveAndExit(table);
            }
            int status = 0;
            if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
                return -1;
            if (WIFEXITED(status))
                return -1; // the child could not be traced
            ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
                     reinterpret_cast<void *>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
            int entered = 0;
            bool atEntry = true;
            int pass = 0; // a signal to hand on to the child
            for (;;) {
                ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void *>(qintptr(pass)));
                pass = 0;
                if (::waitpid(pid, &status, 0) != pid)
                    return -1;
                if (WIFEXITED(status) || WIFSIGNALED(status)) {
                    *finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                    return entered;
                }
                if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
                    if (atEntry && ++entered == killAt) {
                        ::kill(pid, SIGKILL);
                        ::waitpid(pid, &status, 0);
                        *finished = false;
                        return entered;
                    }
                    atEntry = !atEntry;
                } else {
                    pass = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
                }
            }
        };

        QCOMPARE(resetFolder(dir.path(), oldBytes), 0);
        bool finished = false;
        const int calls = tracedSave(-1, &finished);
        if (calls < 0)
            QSKIP("tracing a child process (ptrace) is not permitted here");
        QVERIFY(finished);
        QCOMPARE(readFile(path), newBytes);
        QVERIFY(calls > 3);

        int oldCount = 0, newCount = 0, leftovers = 0, firstNew = 0;
        for (int n = 1; n <= calls; ++n) {
            const int kept = resetFolder(dir.path(), oldBytes);
            QVERIFY(kept >= 0);
            leftovers += kept;
            bool done = false;
            QCOMPARE(tracedSave(n, &done), n);
            QVERIFY(!done);
            const Found f = classify(path, oldBytes, newBytes);
            if (f == Found::Other)
                qWarning("killed at system call %d of %d: pdata.yen is %s", n, calls,
                         QFile::exists(path) ? "neither file" : "missing");
            QVERIFY(f != Found::Other);
            if (f == Found::New) {
                ++newCount;
                if (!firstNew)
                    firstNew = n;
            } else {
                // once the new file is in place, no later point brings the old one back
                QCOMPARE(firstNew, 0);
                ++oldCount;
            }
        }
        leftovers += resetFolder(dir.path(), oldBytes);
        qInfo("the save makes %d system calls; killed at each: %d found the old file, %d the "
              "new one; %d temporary files were left",
              calls, oldCount, newCount, leftovers);
        // killed before its first call the save did nothing; at its exit it was done
        QVERIFY(oldCount > 0);
        QVERIFY(newCount > 0);
    }

    // A file system that is full: the user is told why, the old file stays whole, and
    // once there is room again the retry saves.
    void fullFileSystem()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray mountPoint = QFile::encodeName(dir.path());
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no small file system can be mounted here (mounting tmpfs needs root)");
        struct Unmount
        {
            QByteArray at;
            ~Unmount() { ::umount(at.constData()); }
        } unmount{mountPoint};

        const QString path = dir.filePath(QStringLiteral("pdata.yen"));
        const QString filler = dir.filePath(QStringLiteral("filler"));
        mdlMain table = tenPlayers(dir.path(), true);
        const QByteArray oldBytes = encodePlayers(tenPlayers(dir.path(), false));
        QVERIFY(writeFile(path, oldBytes));
        {
            QFile f(filler);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (f.write(block) == block.size()) {
            }
        }
        QVERIFY(QFile(filler).size() > 0);

        // the first answer is 再試行 after the disk was freed, the second stays in the program
        class FreeingPrompt final : public Prompt
        {
        public:
            std::function<void()> free;
            ScriptedPrompt inner;
            bool askYesNo(QWidget *p, const QString &t, const QString &x) override
            {
                return inner.askYesNo(p, t, x);
            }
            bool confirmOkCancel(QWidget *p, const QString &t, const QString &x) override
            {
                return inner.confirmOkCancel(p, t, x);
            }
            QString inputText(QWidget *p, const QString &t, const QString &l,
                              const QString &d) override
            {
                return inner.inputText(p, t, l, d);
            }
            void showError(QWidget *p, const QString &t, const QString &x) override
            {
                inner.showError(p, t, x);
            }
            int choose(QWidget *p, const QString &t, const QString &x, const QStringList &b,
                       int d) override
            {
                const int c = inner.choose(p, t, x, b, d);
                if (c == 0 && free)
                    free();
                return c;
            }
        };

        LoadOutcome atStart = readAtStart(oldBytes);
        FreeingPrompt stay;
        stay.inner.answer(2); // キャンセル: stay in the program
        QCOMPARE(int(closingWrite(table, atStart, stay, nullptr)), int(ExitWrite::StayInProgram));
        QCOMPARE(stay.inner.asked().size(), 1);
        const QString told = stay.inner.asked()[0].text;
        QVERIFY(told.contains(QStringLiteral("保存できませんでした")));
        QVERIFY(told.contains(path));
        QCOMPARE(told.section(QStringLiteral("理由："), 1).section('\n', 0, 0),
                 QStringLiteral("ディスクがいっぱいです"));
        QCOMPARE(readFile(path), oldBytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("filler"), QStringLiteral("pdata.yen")}));

        FreeingPrompt retry;
        retry.free = [&] { QFile::remove(filler); };
        retry.inner.answer(0); // 再試行, once there is room again
        QCOMPARE(int(closingWrite(table, atStart, retry, nullptr)), int(ExitWrite::Saved));
        QCOMPARE(retry.inner.asked().size(), 1);
        QCOMPARE(readFile(path), encodePlayers(table));
    }
};

QTEST_GUILESS_MAIN(tst_crashSafeSave)
#include "tst_crashSafeSave.moc"
