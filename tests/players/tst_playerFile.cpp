#include "common/mdlMain.h"
#include "players/dataFileIo.h"
#include "players/pdataCodec.h"
#include "players/playerFile.h"
#include "scriptedPrompt.h"
#include "testUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray fixture(const QString &name)
{
    return readFile(QStringLiteral(TOMERIL_FIXTURES "/") + name);
}

mdlMain inDir(const QString &dir)
{
    mdlMain m;
    m.AppDir = dir;
    return m;
}

// A prompt that, when asked to choose, first runs a repair (e.g. removes whatever made
// the write fail), then answers like the scripted one.
class RepairingPrompt final : public Prompt
{
public:
    std::function<void()> repair;
    ScriptedPrompt inner;
    bool askYesNo(QWidget *p, const QString &t, const QString &x) override
    {
        return inner.askYesNo(p, t, x);
    }
    bool confirmOkCancel(QWidget *p, const QString &t, const QString &x) override
    {
        return inner.confirmOkCancel(p, t, x);
    }
    QString inputText(QWidget *p, const QString &t, const QString &l, const QString &d) override
    {
        return inner.inputText(p, t, l, d);
    }
    void showError(QWidget *p, const QString &t, const QString &x) override
    {
        inner.showError(p, t, x);
    }
    int choose(QWidget *p, const QString &t, const QString &x, const QStringList &b, int d) override
    {
        if (repair)
            repair();
        return inner.choose(p, t, x, b, d);
    }
};

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// What the path itself is, links not followed.
QString kindOf(const QString &path)
{
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("device");
    return S_ISDIR(st.st_mode) ? QStringLiteral("folder") : QStringLiteral("file");
}

// Runs `work` in a child process as the user and returns what it reports.
QByteArray runAs(const TestUser &user, const std::function<QByteArray()> &work)
{
    int out[2];
    if (::pipe(out) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        const QByteArray report = user.become() ? work() : QByteArray("could not become the user");
        const bool sent =
            ::write(out[1], report.constData(), size_t(report.size())) == ssize_t(report.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(out[1]);
    QByteArray report;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0)
        report.append(buf, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return report;
}

} // namespace

class tst_playerFile : public QObject
{
    Q_OBJECT

private slots:
    void missingFile()
    {
        QTemporaryDir dir;
        mdlMain m = inDir(dir.path());
        m.PCount = 2; // left over from nothing: reading starts from the empty table
        m.PInfo[1].Name = QStringLiteral("x");
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Missing));
        QVERIFY(out.message.isEmpty());
        QCOMPARE(int(m.PCount), 0);
        QCOMPARE(m.PInfo[1].Name, QString());
        QCOMPARE(m.FileBusy, qint16(0));
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void readsFixture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "empty.yen" << 0;
        QTest::newRow("one") << "one-new.yen" << 1;
        QTest::newRow("ten") << "ten-valid.yen" << 10;
        QTest::newRow("lf only") << "lf-only.yen" << 3;
    }
    void readsFixture()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        QTemporaryDir dir;
        mdlMain m = inDir(dir.path());
        writeFile(dir.filePath("pdata.yen"), fixture(file));
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Read));
        QVERIFY(out.message.isEmpty());
        QCOMPARE(int(m.PCount), count);
        QCOMPARE(m.FileBusy, qint16(0));
        QCOMPARE(encodePlayers(m), decodePlayers(fixture(file)).ok
                                       ? encodePlayers(decodePlayers(fixture(file)).table)
                                       : QByteArray());
        QVERIFY(!QFile::exists(dir.filePath("pdata.yen.bak")));
    }

    void unreadableFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::newRow("count 11") << "bad-count-11.yen" << 1;
        QTest::newRow("count text") << "bad-count-text.yen" << 1;
        QTest::newRow("short") << "bad-short.yen" << 21;
        QTest::newRow("counter text") << "bad-counter-text.yen" << 8;
        QTest::newRow("counter overflow") << "bad-counter-overflow.yen" << 8;
        QTest::newRow("bytes") << "bad-bytes.yen" << 15;
        QTest::newRow("empty file") << "bad-empty-file.yen" << 1;
        QTest::newRow("name of nine characters") << "bad-name-long.yen" << 15;
        QTest::newRow("negative counter") << "bad-counter-negative.yen" << 7;
    }
    void unreadableFile()
    {
        QFETCH(QString, file);
        QFETCH(int, line);
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        const QByteArray original = fixture(file);
        writeFile(path, original);
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Unreadable));
        QCOMPARE(int(m.PCount), 0);
        QCOMPARE(m.PInfo[1].Name, QString());
        QCOMPARE(m.FileBusy, qint16(0));
        QCOMPARE(out.line, line);
        QCOMPARE(out.keptCopy, path + ".bak");
        QCOMPARE(readFile(path + ".bak"), original);
        QCOMPARE(readFile(path), original);
        QVERIFY(out.message.contains(path));
        QVERIFY(out.message.contains(QString::number(line) + QStringLiteral("行目")));
        QVERIFY(out.message.contains(path + ".bak"));

        // the closing write replaces the file, the copy stays
        ScriptedPrompt prompt;
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::Saved));
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(readFile(path), QByteArray(" 0 \r\n"));
        QCOMPARE(readFile(path + ".bak"), original);
    }

    // A file with lines after its last player: the players are read, the whole file is
    // kept as .bak before the first write drops those lines, and the user is told once,
    // at start.
    void extraLinesAreKept_data()
    {
        QTest::addColumn<bool>("copyPossible");
        QTest::newRow("copy made") << true;
        QTest::newRow("no copy can be made") << false;
    }
    void extraLinesAreKept()
    {
        QFETCH(bool, copyPossible);
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        const QByteArray original = fixture("extra-lines.yen");
        writeFile(path, original);
        if (!copyPossible) {
            for (int n = 1; n <= 100; ++n)
                QVERIFY(QDir(dir.path())
                            .mkdir("pdata.yen.bak" + (n == 1 ? QString() : QString::number(n))));
        }
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Read));
        QCOMPARE(int(m.PCount), 1);
        QCOMPARE(m.PInfo[1].Name, QStringLiteral("ABC"));
        QCOMPARE(readFile(path), original);
        QVERIFY(out.message.contains(QStringLiteral("15行目")));
        QVERIFY(out.message.contains(path));

        ScriptedPrompt prompt;
        if (copyPossible) {
            QCOMPARE(out.keptCopy, path + ".bak");
            QCOMPARE(readFile(path + ".bak"), original);
            QVERIFY(out.message.contains(path + ".bak"));
        } else {
            QVERIFY(out.keptCopy.isEmpty());
            QVERIFY(out.message.contains(QStringLiteral("控えを作れませんでした")));
            prompt.answer(0); // 上書きして終了
        }
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::Saved));
        QCOMPARE(prompt.asked().size(), copyPossible ? 0 : 1);
        QCOMPARE(readFile(path), fixture("one-new.yen"));
        if (copyPossible)
            QCOMPARE(readFile(path + ".bak"), original);
    }

    void keptCopyNames()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        const QByteArray bad = fixture("bad-short.yen");
        writeFile(path, bad);
        writeFile(path + ".bak", "older copy");
        mdlMain m = inDir(dir.path());
        QCOMPARE(loadPlayerFile(m).keptCopy, path + ".bak2");
        QCOMPARE(readFile(path + ".bak"), QByteArray("older copy"));
        QCOMPARE(readFile(path + ".bak2"), bad);
        // the same unreadable file again: its copy is reused, nothing new is made
        QCOMPARE(loadPlayerFile(m).keptCopy, path + ".bak2");
        QVERIFY(!QFile::exists(path + ".bak3"));
        // another unreadable file: the next free name
        writeFile(path, fixture("bad-bytes.yen"));
        QCOMPARE(loadPlayerFile(m).keptCopy, path + ".bak3");
        QCOMPARE(readFile(path + ".bak2"), bad);
    }

    // No copy could be made: the user is told, and the closing write asks before it
    // replaces the file.
    void noCopyMeansAsking_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("overwrite") << 0 << int(ExitWrite::Saved) << true;
        QTest::newRow("quit without saving") << 1 << int(ExitWrite::QuitWithoutSaving) << false;
        QTest::newRow("stay") << 2 << int(ExitWrite::StayInProgram) << false;
        QTest::newRow("dialog closed") << -1 << int(ExitWrite::StayInProgram) << false;
    }
    void noCopyMeansAsking()
    {
        QFETCH(int, choice);
        QFETCH(int, result);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        const QByteArray bad = fixture("bad-counter-text.yen");
        writeFile(path, bad);
        writeFile(path + ".bak", "x"); // a copy of something else
        // every further name is taken by a folder: no copy can be made
        for (int n = 2; n <= 100; ++n)
            QVERIFY(QDir(dir.path()).mkdir("pdata.yen.bak" + QString::number(n)));
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Unreadable));
        QVERIFY(out.keptCopy.isEmpty());
        QVERIFY(out.message.contains(QStringLiteral("控えを作れませんでした")));
        QVERIFY(out.message.contains(path));

        m.PCount = 1;
        m.PInfo[1].Name = QStringLiteral("新人");
        ScriptedPrompt prompt;
        prompt.answer(choice);
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), result);
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked()[0].kind, QStringLiteral("choose"));
        QVERIFY(prompt.asked()[0].text.contains(path));
        QCOMPARE(readFile(path), replaced ? encodePlayers(m) : bad);
    }

    void closingWriteSaves()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        writeFile(path, fixture("three.yen"));
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Read));
        m.PInfo[2].LastDay = QStringLiteral("2026/12/24");
        m.PData[0][5] = 9; // a practice not recorded
        ScriptedPrompt prompt;
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::Saved));
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(readFile(path), encodePlayers(m));
        mdlMain again = inDir(dir.path());
        loadPlayerFile(again);
        QCOMPARE(again.PInfo[2].LastDay, QStringLiteral("2026/12/24"));
        QCOMPARE(again.PData[0][5], 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"pdata.yen"});
    }

    void closingWriteRefusedWhileBusy()
    {
        QTemporaryDir dir;
        mdlMain m = inDir(dir.path());
        m.FileBusy = -1;
        LoadOutcome nothingRead;
        ScriptedPrompt prompt;
        QCOMPARE(int(closingWrite(m, nothingRead, prompt, nullptr)), int(ExitWrite::StayInProgram));
        QVERIFY(prompt.asked().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("pdata.yen")));
    }

    // Real failures: a folder where the file should be, and an AppDir below a file.
    void failedWrite_data()
    {
        QTest::addColumn<bool>("folderInTheWay");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("result");
        QTest::newRow("folder, quit") << true << 1 << int(ExitWrite::QuitWithoutSaving);
        QTest::newRow("folder, stay") << true << 2 << int(ExitWrite::StayInProgram);
        QTest::newRow("folder, closed") << true << -1 << int(ExitWrite::StayInProgram);
        QTest::newRow("below a file, quit") << false << 1 << int(ExitWrite::QuitWithoutSaving);
        QTest::newRow("below a file, stay") << false << 2 << int(ExitWrite::StayInProgram);
    }
    void failedWrite()
    {
        QFETCH(bool, folderInTheWay);
        QFETCH(int, choice);
        QFETCH(int, result);
        QTemporaryDir dir;
        QString appDir = dir.path();
        if (folderInTheWay) {
            QVERIFY(QDir(appDir).mkdir("pdata.yen"));
            writeFile(dir.filePath("pdata.yen/inside"), "kept");
        } else {
            writeFile(dir.filePath("plain"), "a file");
            appDir = dir.filePath("plain/sub");
        }
        mdlMain m = inDir(appDir);
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind),
                 int(folderInTheWay ? LoadOutcome::Kind::CannotOpen : LoadOutcome::Kind::Missing));
        if (folderInTheWay)
            QVERIFY(out.message.contains(m.AppDir));
        m.PCount = 1;
        m.PInfo[1].Name = QStringLiteral("ABC");

        ScriptedPrompt prompt;
        prompt.answer(0); // try again: it fails again
        prompt.answer(choice);
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), result);
        QCOMPARE(prompt.asked().size(), 2);
        for (const auto &a : prompt.asked()) {
            QCOMPARE(a.kind, QStringLiteral("choose"));
            QVERIFY(a.text.contains(QStringLiteral("保存できませんでした")));
            QVERIFY(a.text.contains(QStringLiteral("理由：")));
            QVERIFY(a.text.contains(appDir + "/pdata.yen"));
            // the error text itself follows the reason label
            QVERIFY(!a.text.section(QStringLiteral("理由："), 1).section('\n', 0, 0).isEmpty());
        }
        if (folderInTheWay) {
            QCOMPARE(readFile(dir.filePath("pdata.yen/inside")), QByteArray("kept"));
            QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                     QStringList{"pdata.yen"});
        } else {
            QCOMPARE(readFile(dir.filePath("plain")), QByteArray("a file"));
        }
    }

    void retryAfterRepair()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("pdata.yen"));
        mdlMain m = inDir(dir.path());
        m.PCount = 1;
        m.PInfo[1].Name = QStringLiteral("ABC");
        RepairingPrompt prompt;
        prompt.repair = [&] { QDir(dir.path()).rmdir("pdata.yen"); };
        prompt.inner.answer(0);
        LoadOutcome nothingRead;
        QCOMPARE(int(closingWrite(m, nothingRead, prompt, nullptr)), int(ExitWrite::Saved));
        QCOMPARE(prompt.inner.asked().size(), 1);
        QCOMPARE(readFile(dir.filePath("pdata.yen")), fixture("one-new.yen"));
    }

    // A file on disk whose content the program did not read is replaced only after
    // asking: one that appeared during the run, one that changed, one whose copy is gone.
    void askBeforeReplacingUnreadContent_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("choice");
        QTest::newRow("missing at start, appeared") << "appeared" << 1;
        QTest::newRow("missing at start, appeared; overwrite") << "appeared" << 0;
        QTest::newRow("link to nothing at start, target appeared") << "link" << 1;
        QTest::newRow("changed during the run") << "changed" << 1;
        QTest::newRow("unreadable at start, its copy removed") << "copy removed" << 1;
        QTest::newRow("unreadable at start, its copy changed") << "copy changed" << 2;
    }
    void askBeforeReplacingUnreadContent()
    {
        QFETCH(QString, setup);
        QFETCH(int, choice);
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        QString target = path;
        if (setup == "link") {
            target = dir.filePath("elsewhere.yen");
            QVERIFY(QFile::link(target, path));
        } else if (setup == "changed") {
            writeFile(path, fixture("three.yen"));
        } else if (setup.startsWith("copy")) {
            writeFile(path, fixture("bad-short.yen"));
        }
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        if (setup == "appeared" || setup == "link")
            writeFile(target, fixture("three.yen"));
        else if (setup == "changed")
            writeFile(path, fixture("one-new.yen"));
        else if (setup == "copy removed")
            QVERIFY(QFile::remove(out.keptCopy));
        else if (setup == "copy changed")
            writeFile(out.keptCopy, "something else");
        const QByteArray before = readFile(target);

        ScriptedPrompt prompt;
        prompt.answer(choice);
        const int result = closingWrite(m, out, prompt, nullptr) == ExitWrite::Saved ? 0 : choice;
        QCOMPARE(result, choice);
        QCOMPARE(prompt.asked().size(), 1);
        QVERIFY(prompt.asked()[0].text.contains(path));
        QVERIFY(prompt.asked()[0].text.contains(QStringLiteral("読み込んでいない内容")));
        QCOMPARE(readFile(target), choice == 0 ? encodePlayers(m) : before);
    }

    // The exit looks for the copy that start-up made, wherever it went.
    void copyThatStartUpMade()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        writeFile(path, fixture("bad-counter-text.yen"));
        QVERIFY(QFile::link(dir.filePath("gone"), path + ".bak"));
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(out.keptCopy, path + ".bak2");
        QCOMPARE(readFile(path + ".bak2"), fixture("bad-counter-text.yen"));
        QCOMPARE(kindOf(path + ".bak"), QStringLiteral("link"));
        ScriptedPrompt prompt;
        prompt.answer(2); // only used if the exit wrongly asks
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::Saved));
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(readFile(path), QByteArray(" 0 \r\n"));
        // after its own write the program knows the file: a second write asks nothing
        m.PCount = 1;
        m.PInfo[1].Name = QStringLiteral("後");
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::Saved));
        QVERIFY(prompt.asked().isEmpty());
    }

    // Only a regular file of at most 64 KB is read; nothing else is opened, so nothing
    // can hang the start-up or fill the memory.
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("told");
        QTest::newRow("64 KB exactly") << "limit" << int(LoadOutcome::Kind::Read) << "";
        QTest::newRow("one byte more")
            << "over" << int(LoadOutcome::Kind::Unreadable) << "大きすぎます";
        QTest::newRow("a FIFO") << "fifo" << int(LoadOutcome::Kind::CannotOpen) << "名前付きパイプ";
        QTest::newRow("a link to a device")
            << "device" << int(LoadOutcome::Kind::CannotOpen) << "デバイス";
        QTest::newRow("a folder") << "folder" << int(LoadOutcome::Kind::CannotOpen) << "フォルダー";
    }
    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, setup);
        QFETCH(int, kind);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        // a valid file, padded with blank lines that the reader skips
        QByteArray padded = fixture("three.yen");
        padded += QByteArray(kMaxPlayerFileSize - padded.size(), '\n');
        if (setup == "limit") {
            writeFile(path, padded);
        } else if (setup == "over") {
            writeFile(path, padded + '\n');
        } else if (setup == "fifo") {
            QCOMPARE(::mkfifo(native(path).constData(), 0644), 0);
        } else if (setup == "device") {
            // reading /dev/null gives nothing, so a device is seen for what it is
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        } else {
            QVERIFY(QDir(dir.path()).mkdir("pdata.yen"));
        }
        const QString kindBefore = kindOf(path);
        mdlMain m = inDir(dir.path());
        const LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), kind);
        QCOMPARE(m.FileBusy, qint16(0));
        QCOMPARE(int(m.PCount), setup == "limit" ? 3 : 0);
        QVERIFY2(out.message.contains(told), qPrintable(out.message));
        if (setup == "over") {
            // moved aside whole, not copied
            QCOMPARE(out.keptCopy, path + ".bak");
            QCOMPARE(readFile(path + ".bak"), padded + '\n');
            QVERIFY(!QFileInfo::exists(path));
            QVERIFY(out.message.contains(path + ".bak"));
        } else {
            QCOMPARE(kindOf(path), kindBefore);
            QVERIFY(!QFileInfo::exists(path + ".bak"));
        }
    }

    // The save replaces only a regular file or nothing: not a FIFO, not a device, not
    // through a link to one. The user is told why and nothing is replaced.
    void onlyRegularFilesAreReplaced_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a FIFO") << "link to fifo";
        QTest::newRow("a link to a device") << "link to device";
    }
    void onlyRegularFilesAreReplaced()
    {
        QFETCH(QString, setup);
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        QString target = path;
        if (setup == "fifo") {
            QCOMPARE(::mkfifo(native(path).constData(), 0644), 0);
        } else if (setup == "link to fifo") {
            target = dir.filePath("pipe");
            QCOMPARE(::mkfifo(native(target).constData(), 0644), 0);
            QVERIFY(QFile::link(target, path));
        } else {
            // a device of the test's own (the null device's numbers), nothing outside at risk
            target = dir.filePath("null");
            if (::mknod(native(target).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("no device node can be made here (mknod needs root)");
            QVERIFY(QFile::link(target, path));
        }
        const QString targetKind = kindOf(target);
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::CannotOpen));
        m.PCount = 1;
        m.PInfo[1].Name = QStringLiteral("ABC");
        ScriptedPrompt prompt;
        prompt.answer(0); // 再試行: refused again
        prompt.answer(1); // 保存せずに終了
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::QuitWithoutSaving));
        QCOMPARE(prompt.asked().size(), 2);
        QVERIFY(prompt.asked()[0].text.contains(QStringLiteral("保存できませんでした")));
        QVERIFY2(prompt.asked()[0].text.contains(QStringLiteral("通常のファイルではなく")),
                 qPrintable(prompt.asked()[0].text));
        QCOMPARE(kindOf(target), targetKind);
        QCOMPARE(kindOf(path), target == path ? targetKind : QStringLiteral("link"));
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden)
                .size(),
            target == path ? 1 : 2);
    }

    // File errors are told in Japanese: permission, read-only, disk full, not found, name
    // too long, and anything else with the system's own text in brackets.
    void reasonsInJapanese_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("permission") << EACCES << "アクセスが許可されていません";
        QTest::newRow("operation not permitted") << EPERM << "アクセスが許可されていません";
        QTest::newRow("read-only disk") << EROFS << "読み取り専用のディスクです";
        QTest::newRow("disk full") << ENOSPC << "ディスクがいっぱいです";
        QTest::newRow("quota") << EDQUOT << "ディスクがいっぱいです";
        QTest::newRow("not found") << ENOENT << "ファイルまたはフォルダーが見つかりません";
        QTest::newRow("name too long") << ENAMETOOLONG << "ファイル名が長すぎます";
        QTest::newRow("other") << EIO
                               << QStringLiteral("ファイルを扱えませんでした（%1）")
                                      .arg(QString::fromLocal8Bit(std::strerror(EIO)));
    }
    void reasonsInJapanese()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        QCOMPARE(fileErrorReason(code), reason);
    }

    // The same reasons from real failed saves.
    void failedSaveReasons_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder missing") << "missing"
                                        << "ファイルまたはフォルダーが見つかりません";
        QTest::newRow("name too long") << "long"
                                       << "ファイル名が長すぎます";
        QTest::newRow("below a file") << "below a file"
                                      << "ファイルを扱えませんでした（";
    }
    void failedSaveReasons()
    {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString appDir = dir.filePath("gone");
        if (setup == "long") {
            appDir = dir.filePath(QString(300, QLatin1Char('n')));
        } else if (setup == "below a file") {
            writeFile(dir.filePath("plain"), "a file");
            appDir = dir.filePath("plain/sub");
        }
        mdlMain m = inDir(appDir);
        LoadOutcome out = loadPlayerFile(m);
        ScriptedPrompt prompt;
        prompt.answer(1);
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::QuitWithoutSaving));
        QCOMPARE(prompt.asked().size(), 1);
        const QString told =
            prompt.asked()[0].text.section(QStringLiteral("理由："), 1).section('\n', 0, 0);
        QVERIFY2(told.startsWith(reason), qPrintable(told));
    }

    // Permissions as an ordinary user meets them (root ignores them). A file that can be
    // written in a folder that cannot is rewritten in place; a file that could not be read
    // at start is not replaced without asking once it can be.
    void asOrdinaryUser_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("writable file, locked folder") << "writable" << QByteArray("start 0; saved");
        QTest::newRow("read-only file, locked folder")
            << "read-only" << QByteArray("start 0; failed: 読み取り専用のファイルです");
        QTest::newRow("no file, locked folder")
            << "none" << QByteArray("start 1; failed: アクセスが許可されていません");
        QTest::newRow("unreadable at start, readable at exit")
            << "unreadable" << QByteArray("start 3 アクセスが許可されていません; asked");
    }
    void asOrdinaryUser()
    {
        QFETCH(QString, setup);
        QFETCH(QByteArray, report);
        QString why;
        const auto user = testUser("tomrel2", &why);
        if (!user)
            QSKIP(qPrintable(why));
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        const QByteArray folder = native(dir.path()), file = native(path);
        if (setup != "none")
            writeFile(path, fixture("three.yen"));
        if (setup == "writable")
            QCOMPARE(::chmod(file.constData(), 0666), 0);
        if (setup == "read-only")
            QCOMPARE(::chmod(file.constData(), 0444), 0);
        if (setup == "unreadable") {
            // the user's own file and folder, not readable to begin with
            QCOMPARE(::chown(folder.constData(), user->uid, user->gid), 0);
            QCOMPARE(::chown(file.constData(), user->uid, user->gid), 0);
            QCOMPARE(::chmod(file.constData(), 0), 0);
            QCOMPARE(::chmod(folder.constData(), 0700), 0);
        } else {
            // anyone may enter and read the folder; only its owner (root) may write
            QCOMPARE(::chmod(folder.constData(), 0755), 0);
            if (::geteuid() != 0)
                QCOMPARE(::chmod(folder.constData(), 0555), 0);
        }
        if (!user->canEnter(dir.path()))
            QSKIP("the temporary folder lies where the test's ordinary user cannot go");

        const QByteArray got = runAs(*user, [&]() -> QByteArray {
            mdlMain m = inDir(dir.path());
            LoadOutcome out = loadPlayerFile(m);
            QByteArray r = "start " + QByteArray::number(int(out.kind));
            if (out.kind == LoadOutcome::Kind::CannotOpen)
                r += ' ' + out.reason.toUtf8();
            if (setup == "unreadable")
                ::chmod(file.constData(), 0644);
            m.PCount = 1;
            m.PInfo[1].Name = QStringLiteral("新人");
            ScriptedPrompt prompt;
            prompt.answer(1);
            const ExitWrite w = closingWrite(m, out, prompt, nullptr);
            if (w == ExitWrite::Saved && prompt.asked().isEmpty()) {
                if (readFile(path) != encodePlayers(m))
                    return r + "; saved, but the file differs";
                return r + "; saved";
            }
            if (prompt.asked().size() != 1)
                return r + "; asked " + QByteArray::number(prompt.asked().size()) + " times";
            const QString text = prompt.asked()[0].text;
            if (text.contains(QStringLiteral("読み込んでいない内容")))
                return r + "; asked";
            return r + "; failed: " +
                   text.section(QStringLiteral("理由："), 1).section('\n', 0, 0).toUtf8();
        });
        ::chmod(folder.constData(), 0700);
        QCOMPARE(QString::fromUtf8(got), QString::fromUtf8(report));
        if (setup == "writable") {
            QCOMPARE(
                QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                QStringList{"pdata.yen"});
        } else if (setup != "none") {
            QCOMPARE(readFile(path), fixture("three.yen"));
        }
    }
};

QTEST_GUILESS_MAIN(tst_playerFile)
#include "tst_playerFile.moc"
