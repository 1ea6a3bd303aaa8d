#include "common/mdlMain.h"
#include "players/pdataCodec.h"
#include "players/playerFile.h"
#include "scriptedPrompt.h"
#include "testUser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
#include <sys/stat.h>
#include <sys/syscall.h>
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
// The numbers of the system calls a traced run entered, for the log.
QByteArray callNumbers(const QList<long> &calls)
{
    QByteArray text;
    for (const long nr : calls)
        text += (text.isEmpty() ? "" : " ") + QByteArray::number(nr);
    return text;
}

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

// A child that becomes `user` and runs `work` under the tracer; onCall(number, atEntry)
// is called at every entry to and exit from a system call and returns false to kill the
// child there. The child's exit code, -1 when killed, -2 when it could not be traced.
int traced(const TestUser &user, const std::function<int()> &work,
           const std::function<bool(long nr, bool atEntry)> &onCall)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!user.become() || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(3);
        ::raise(SIGSTOP);
        _exit(work());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || WIFEXITED(status))
        return -2;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             reinterpret_cast<void *>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    bool atEntry = true;
    long nr = -1;
    int pass = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void *>(qintptr(pass)));
        pass = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return -2;
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        if (WIFSIGNALED(status))
            return -1;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
            continue;
        }
        if (atEntry) {
            __ptrace_syscall_info info{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void *>(sizeof info),
                         &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_ENTRY)
                nr = long(info.entry.nr);
        }
        if (!onCall(nr, atEntry)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        atEntry = !atEntry;
    }
}

// A folder the user may enter and read but not write, holding pdata.yen (0666) with
// `bytes`; and the user's own data folder, where a rewrite in place keeps its copy.
struct LockedFolder
{
    QTemporaryDir dir, keep;
    QString path;
    bool ready = false;
    LockedFolder(const TestUser &user, const QByteArray &bytes)
    {
        path = dir.filePath(QStringLiteral("pdata.yen"));
        ready = dir.isValid() && keep.isValid() && reset(bytes) &&
                ::chmod(QFile::encodeName(dir.path()).constData(),
                        ::geteuid() == 0 ? 0755 : 0555) == 0 &&
                ::chown(QFile::encodeName(keep.path()).constData(), uid_t(user.uid),
                        gid_t(user.gid)) == 0 &&
                user.canEnter(dir.path());
    }
    bool reset(const QByteArray &bytes)
    {
        const bool lockedBefore = ::access(QFile::encodeName(dir.path()).constData(), W_OK) != 0;
        if (lockedBefore)
            ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        QFile::remove(path);
        const bool ok =
            writeFile(path, bytes) && ::chmod(QFile::encodeName(path).constData(), 0666) == 0;
        if (lockedBefore)
            ::chmod(QFile::encodeName(dir.path()).constData(), 0555);
        for (const QString &n : QDir(keep.path()).entryList(QDir::Files))
            QFile::remove(keep.filePath(n));
        return ok;
    }
    QStringList kept() const { return QDir(keep.path()).entryList(QDir::Files); }
};

// As the user: the next start's first step on the file (a rewrite that did not finish
// completed from its copy). Exit code 0: the file was put right or needed nothing.
int nextStart(const TestUser &user, const QString &path, const QString &keep, QString *offer,
              const QString &spare = QString())
{
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        if (!user.become())
            _exit(3);
        QString o;
        finishInterruptedRewrite(path, keep, &o, spare);
        const QByteArray b = o.toUtf8();
        _exit(::write(out[1], b.constData(), size_t(b.size())) == b.size() ? 0 : 1);
    }
    ::close(out[1]);
    QByteArray got;
    char buf[512];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0)
        got.append(buf, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    *offer = QString::fromUtf8(got);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
        // returns the number of calls it entered, or -1 when tracing is not allowed. The
        // numbers of the calls entered are kept in `calls`.
        auto tracedSave = [&](int killAt, bool *finished, QList<long> *calls) -> int {
            calls->clear();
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
                    if (atEntry) {
                        __ptrace_syscall_info info{};
                        const bool known =
                            ::ptrace(PTRACE_GET_SYSCALL_INFO, pid,
                                     reinterpret_cast<void *>(sizeof info), &info) > 0 &&
                            info.op == PTRACE_SYSCALL_INFO_ENTRY;
                        calls->append(known ? long(info.entry.nr) : -1L);
                    }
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
        QList<long> whole, these;
        const int calls = tracedSave(-1, &finished, &whole);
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
            const int entered = tracedSave(n, &done, &these);
            if (done) {
                // This run of the save needed fewer calls than the whole one traced first
                // (the C library may or may not ask the system for more memory, say): it
                // ended before call n, so the new file is in place.
                QVERIFY(entered < n);
                qInfo("run %d finished after %d system calls; the whole one traced first "
                      "made %d: %s / %s",
                      n, entered, calls, callNumbers(these).constData(),
                      callNumbers(whole).constData());
                QCOMPARE(int(classify(path, oldBytes, newBytes)), int(Found::New));
                ++newCount;
                if (!firstNew)
                    firstNew = n;
                continue;
            }
            QCOMPARE(entered, n);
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
        qInfo("the save makes %d system calls (%s); killed at each: %d found the old file, %d "
              "the new one; %d temporary files were left",
              calls, callNumbers(whole).constData(), oldCount, newCount, leftovers);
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

    // The data folder's disk full at the closing write, asked or unattended (a request to
    // end): the file stays as it was, and the table is kept in the user's data folder on
    // another disk, or, where that folder cannot be made (a home that cannot be written),
    // in the private temporary folder, made for this user alone. The question or the note
    // names the copy, and the next start offers it; taken in, it is saved once there is
    // room, and the copy goes.
    void fullDiskKeepsTheTableElsewhere_data()
    {
        QTest::addColumn<bool>("unattended");
        QTest::addColumn<bool>("homeWritable");
        QTest::newRow("asked, kept in the data folder") << false << true;
        QTest::newRow("asked, kept in the temporary folder") << false << false;
        QTest::newRow("unattended, kept in the data folder") << true << true;
        QTest::newRow("unattended, kept in the temporary folder") << true << false;
    }
    void fullDiskKeepsTheTableElsewhere()
    {
        QFETCH(bool, unattended);
        QFETCH(bool, homeWritable);
        QTemporaryDir dir, home, temp;
        QVERIFY(dir.isValid() && home.isValid() && temp.isValid());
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
        const QByteArray oldBytes = encodePlayers(tenPlayers(QString(), false));
        mdlMain table = tenPlayers(dir.path(), true);
        const QByteArray newBytes = encodePlayers(table);
        QVERIFY(writeFile(path, oldBytes));
        {
            QFile f(filler);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(512, 'x');
            while (f.write(block) == block.size()) {
            }
        }
        // a home that cannot be written: its data folder lies below a plain file
        if (!homeWritable)
            QVERIFY(writeFile(home.filePath(QStringLiteral(".local")), "not a folder"));
        const QString keepFolder = home.filePath(QStringLiteral(".local/share/Tomeril"));
        const QString spareFolder = temp.filePath(QStringLiteral("tomeril-test"));
        const QString expected = unsavedCopyPath(homeWritable ? keepFolder : spareFolder, path, 1);

        LoadOutcome atStart = readAtStart(oldBytes);
        atStart.keepFolder = keepFolder;
        atStart.spareFolder = spareFolder;
        QString told;
        if (unattended) {
            const UnattendedWrite w = closingWriteUnattended(table, atStart);
            QVERIFY(!w.saved);
            QCOMPARE(w.unsavedCopy, expected);
            told = w.note;
        } else {
            ScriptedPrompt prompt;
            prompt.answer(1); // 控えを残して終了
            QCOMPARE(int(closingWrite(table, atStart, prompt, nullptr)),
                     int(ExitWrite::QuitWithoutSaving));
            QCOMPARE(prompt.asked().size(), 1);
            told = prompt.asked()[0].text;
            QCOMPARE(prompt.asked()[0].buttons.value(1), QStringLiteral("控えを残して終了"));
        }
        QVERIFY2(told.contains(expected), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("ディスクがいっぱいです")), qPrintable(told));
        QCOMPARE(readFile(path), oldBytes);
        QCOMPARE(readFile(expected), newBytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("filler"), QStringLiteral("pdata.yen")}));
        if (!homeWritable) {
            struct stat st;
            QCOMPARE(::lstat(QFile::encodeName(spareFolder).constData(), &st), 0);
            QVERIFY(S_ISDIR(st.st_mode));
            QCOMPARE(st.st_mode & 0777, mode_t(0700));
            QCOMPARE(st.st_uid, ::geteuid());
        }

        // the next start, the disk still full: offered, taken in; saved once there is room
        mdlMain next;
        next.AppDir = dir.path();
        LoadOutcome found = loadPlayerFile(next);
        found.keepFolder = keepFolder;
        found.spareFolder = spareFolder;
        ScriptedPrompt offer;
        offer.answer(0); // 取り込む
        offerKeptTables(next, found, offer, QString());
        QCOMPARE(offer.asked().size(), 1);
        QVERIFY2(offer.asked()[0].text.contains(expected), qPrintable(offer.asked()[0].text));
        QCOMPARE(encodePlayers(next), newBytes);
        QVERIFY(QFile::remove(filler));
        ScriptedPrompt none;
        QCOMPARE(int(closingWrite(next, found, none, nullptr)), int(ExitWrite::Saved));
        QCOMPARE(readFile(path), newBytes);
        QVERIFY(!QFileInfo::exists(expected));
    }

    // In a folder the user cannot write, the file is rewritten in place; the save is
    // killed at the entry of each of its system calls in turn, inside the truncation and
    // the write too. Wherever it stopped, the table is whole somewhere: the old file, the
    // new one, or, while the file is cut short, the copy made first in the user's data
    // folder, from which the next start puts the file right.
    void killedInsideTheRewriteInPlace()
    {
        QString why;
        const auto user = testUser("tomrel2", &why);
        if (!user)
            QSKIP(qPrintable(why));
        const QByteArray oldBytes = encodePlayers(tenPlayers(QString(), false));
        LockedFolder f(*user, oldBytes);
        if (!f.ready)
            QSKIP("the temporary folder lies where the test's ordinary user cannot go");
        mdlMain table = tenPlayers(f.dir.path(), true);
        const QByteArray newBytes = encodePlayers(table);
        auto save = [&]() -> int {
            ScriptedPrompt prompt; // a save that works asks nothing
            LoadOutcome atStart = readAtStart(oldBytes);
            atStart.keepFolder = f.keep.path();
            return closingWrite(table, atStart, prompt, nullptr) == ExitWrite::Saved ? 0 : 1;
        };

        int calls = 0;
        const int whole = traced(*user, save, [&](long, bool entry) {
            calls += entry;
            return true;
        });
        if (whole == -2)
            QSKIP("tracing a child process (ptrace) is not permitted here");
        QCOMPARE(whole, 0);
        QCOMPARE(readFile(f.path), newBytes);
        QCOMPARE(f.kept(), QStringList());
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"pdata.yen"});

        int oldCount = 0, newCount = 0, cut = 0;
        for (int n = 1; n <= calls; ++n) {
            QVERIFY(f.reset(oldBytes));
            int entered = 0;
            // the count can differ from run to run (a sanitizer's own calls): a save that
            // ended before call n was not killed, and saved
            const int exit =
                traced(*user, save, [&](long, bool entry) { return !(entry && ++entered == n); });
            QVERIFY(exit == -1 || exit == 0);
            if (exit == 0)
                QCOMPARE(readFile(f.path), newBytes);
            const Found found = classify(f.path, oldBytes, newBytes);
            QStringList kept = f.kept();
            // the copy's own temporary file, from a kill while it was made
            kept.removeIf([](const QString &n) { return n.contains(QLatin1String(".tmp-")); });
            QString offer;
            if (found == Found::Other) {
                ++cut;
                // the file is cut short: the copy holds the new table whole
                QCOMPARE(kept.size(), 1);
                QCOMPARE(readFile(f.keep.filePath(kept[0])), newBytes);
                QCOMPARE(nextStart(*user, f.path, f.keep.path(), &offer), 0);
                QCOMPARE(readFile(f.path), newBytes);
                QCOMPARE(f.kept(), QStringList());
                QVERIFY(offer.isEmpty());
            } else {
                (found == Found::Old ? oldCount : newCount)++;
                QCOMPARE(nextStart(*user, f.path, f.keep.path(), &offer), 0);
                QCOMPARE(classify(f.path, oldBytes, newBytes), found);
                // a copy beside a whole old file is offered, never written over it
                QCOMPARE(offer.isEmpty(), found == Found::New || kept.isEmpty());
                QCOMPARE(f.kept(), found == Found::New ? QStringList() : kept);
            }
            QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"pdata.yen"});
        }
        qInfo("the rewrite in place makes %d system calls; killed at each: %d found the old "
              "file, %d the new one, %d a file cut short that the next start put right",
              calls, oldCount, newCount, cut);
        QVERIFY(oldCount > 0);

        // and once more killed as the truncation returns, wherever that falls in the count
        QVERIFY(f.reset(oldBytes));
        bool inTruncate = false;
        QCOMPARE(traced(*user, save,
                        [&](long nr, bool entry) {
                            if (entry)
                                inTruncate = nr == SYS_ftruncate;
                            return entry || !inTruncate;
                        }),
                 -1);
        QCOMPARE(QFileInfo(f.path).size(), 0);
        QCOMPARE(f.kept().size(), 1);
        QCOMPARE(readFile(f.keep.filePath(f.kept()[0])), newBytes);
        QString offer;
        QCOMPARE(nextStart(*user, f.path, f.keep.path(), &offer), 0);
        QCOMPARE(readFile(f.path), newBytes);
        QCOMPARE(f.kept(), QStringList());
        QVERIFY(newCount > 0);
    }

    // A lab account: a file it may write in a folder it may not, and a home it cannot
    // write either. The rewrite in place keeps its copy in the user's private temporary
    // folder instead, so the table is saved; killed while the file is cut short, the next
    // start puts the file right from that copy.
    void rewriteWithoutAHome()
    {
        QString why;
        const auto user = testUser("tomrel2", &why);
        if (!user)
            QSKIP(qPrintable(why));
        const QByteArray oldBytes = encodePlayers(tenPlayers(QString(), false));
        LockedFolder f(*user, oldBytes);
        QTemporaryDir temp;
        if (!f.ready || !temp.isValid() ||
            ::chmod(QFile::encodeName(temp.path()).constData(), 01777) != 0 ||
            !user->canEnter(temp.path()))
            QSKIP("the temporary folder lies where the test's ordinary user cannot go");
        // the home's data folder: in the locked folder, where the user can make nothing
        const QString home = f.dir.filePath(QStringLiteral("home/.local/share/Tomeril"));
        const QString spare = temp.filePath(QStringLiteral("tomeril-lab"));
        mdlMain table = tenPlayers(f.dir.path(), true);
        const QByteArray newBytes = encodePlayers(table);
        auto save = [&]() -> int {
            ScriptedPrompt prompt;
            prompt.answer(1);
            LoadOutcome atStart = readAtStart(oldBytes);
            atStart.keepFolder = home;
            atStart.spareFolder = spare;
            const ExitWrite w = closingWrite(table, atStart, prompt, nullptr);
            return w == ExitWrite::Saved && prompt.asked().isEmpty() ? 0 : 1;
        };
        const int whole = traced(*user, save, [](long, bool) { return true; });
        if (whole == -2)
            QSKIP("tracing a child process (ptrace) is not permitted here");
        QCOMPARE(whole, 0);
        QCOMPARE(readFile(f.path), newBytes);
        QCOMPARE(QDir(spare).entryList(QDir::Files), QStringList());
        QVERIFY(!QFileInfo::exists(f.dir.filePath(QStringLiteral("home"))));
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(spare).constData(), &st), 0);
        QCOMPARE(qint64(st.st_uid), user->uid);
        QCOMPARE(st.st_mode & 0777, mode_t(0700));

        // killed as the truncation returns
        QVERIFY(f.reset(oldBytes));
        bool inTruncate = false;
        QCOMPARE(traced(*user, save,
                        [&](long nr, bool entry) {
                            if (entry)
                                inTruncate = nr == SYS_ftruncate;
                            return entry || !inTruncate;
                        }),
                 -1);
        QCOMPARE(QFileInfo(f.path).size(), 0);
        const QStringList kept = QDir(spare).entryList(QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(QDir(spare).filePath(kept[0])), newBytes);
        QString offer;
        QCOMPARE(nextStart(*user, f.path, home, &offer, spare), 0);
        QCOMPARE(readFile(f.path), newBytes);
        QVERIFY(offer.isEmpty());
        QCOMPARE(QDir(spare).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"pdata.yen"});
    }

    // The full-disk race in place: once the truncation has freed the file's space,
    // another writer takes it, so that neither the new bytes nor the old can be written
    // back. The user is told the truth (the file is broken; the table is kept in the data
    // folder), on the dialog and on the error output of an unattended end, and the next
    // start, with room again, puts the file right.
    void fullDiskDuringTheRewrite_data()
    {
        QTest::addColumn<bool>("unattended");
        QTest::newRow("asked") << false;
        QTest::newRow("unattended") << true;
    }
    void fullDiskDuringTheRewrite()
    {
        QFETCH(bool, unattended);
        QString why;
        const auto user = testUser("tomrel2", &why);
        if (!user)
            QSKIP(qPrintable(why));
        if (::geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        QTemporaryDir dir, keep, report;
        QVERIFY(dir.isValid() && keep.isValid() && report.isValid());
        const QByteArray mountPoint = QFile::encodeName(dir.path());
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            QSKIP("no small file system can be mounted here");
        struct Unmount
        {
            QByteArray at;
            ~Unmount() { ::umount(at.constData()); }
        } unmount{mountPoint};
        for (QTemporaryDir *d : {&keep, &report})
            QCOMPARE(::chown(QFile::encodeName(d->path()).constData(), uid_t(user->uid),
                             gid_t(user->gid)),
                     0);
        if (!user->canEnter(dir.path()) || !user->canEnter(keep.path()))
            QSKIP("the temporary folder lies where the test's ordinary user cannot go");
        const QString path = dir.filePath(QStringLiteral("pdata.yen"));
        const QString filler = dir.filePath(QStringLiteral("filler"));
        const QByteArray oldBytes = encodePlayers(tenPlayers(QString(), false));
        mdlMain table = tenPlayers(dir.path(), true);
        const QByteArray newBytes = encodePlayers(table);
        QVERIFY(writeFile(path, oldBytes));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        QFile fill(filler);
        QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        auto fillUp = [&] {
            const QByteArray block(512, 'x');
            while (fill.write(block) == block.size()) {
            }
        };
        fillUp();

        const QString told = report.filePath(QStringLiteral("told"));
        auto save = [&]() -> int {
            LoadOutcome atStart = readAtStart(oldBytes);
            atStart.keepFolder = keep.path();
            QString text;
            if (unattended) {
                text = closingWriteUnattended(table, atStart).note;
            } else {
                ScriptedPrompt prompt;
                prompt.answer(1);
                closingWrite(table, atStart, prompt, nullptr);
                text = prompt.asked().value(0).text;
            }
            return writeFile(told, text.toUtf8()) ? 0 : 1;
        };
        bool inTruncate = false;
        int truncations = 0;
        const int exit = traced(*user, save, [&](long nr, bool entry) {
            if (entry) {
                inTruncate = nr == SYS_ftruncate;
            } else if (inTruncate && truncations++ == 0) {
                // the other writer takes the space the truncation freed
                fillUp();
            }
            return true;
        });
        if (exit == -2)
            QSKIP("tracing a child process (ptrace) is not permitted here");
        QCOMPARE(exit, 0);
        QVERIFY(truncations > 0);
        const QString text = QString::fromUtf8(readFile(told));
        QCOMPARE(classify(path, oldBytes, newBytes), Found::Other);
        const QStringList kept = QDir(keep.path()).entryList(QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(keep.filePath(kept[0])), newBytes);
        QVERIFY2(text.contains(keep.filePath(kept[0])), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("ディスクがいっぱいです")), qPrintable(text));
        QVERIFY2(text.contains(unattended ? QStringLiteral("書き換えの途中で壊れました")
                                          : QStringLiteral("書き換えの途中で壊れたまま")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("置き換えず")) &&
                     !text.contains(QStringLiteral("元のまま")),
                 qPrintable(text));

        // room again: the next start puts the file right
        fill.close();
        QVERIFY(QFile::remove(filler));
        QString offer;
        QCOMPARE(nextStart(*user, path, keep.path(), &offer), 0);
        QCOMPARE(readFile(path), newBytes);
        QCOMPARE(QDir(keep.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_crashSafeSave)
#include "tst_crashSafeSave.moc"
