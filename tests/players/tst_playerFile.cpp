/*
 * Exercises reading the player file at start, writing it on closing, and offering tables that an
 * earlier run kept, all against real files in temporary directories. loadPlayerFile fills an
 * mdlMain and returns a LoadOutcome; closingWrite takes both and decides whether the file on disk
 * may be replaced silently or the user must be asked first. A scripted prompt supplies the answers
 * and records the questions, so the tests check what was asked as well as the bytes left on disk.
 * Tests make their own directory and mdlMain and so do not depend on each other.
 */
#include "common/mdlMain.h"
#include "players/dataFileIo.h"
#include "players/pdataCodec.h"
#include "players/playerFile.h"
#include "scriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

// Returns a marker text instead of an empty array when the file can't be opened, so a missing file
// never compares equal to an empty one and a failed comparison shows which it was.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// The checks return from this helper only: a failure marks the test as failed, but by default the
// calling test runs on. The QFile destructor flushes and closes, so the bytes are on disk once
// this returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// TOMERIL_FIXTURES has to be a string literal set by the build, since it is joined to the slash at
// compile time. A fixture that can't be opened comes back as the marker from readFile.
QByteArray fixture(const QString &name)
{
    return readFile(QStringLiteral(TOMERIL_FIXTURES "/") + name);
}

// The player file is looked up as pdata.yen in AppDir, so pointing it at a temporary directory
// keeps load and closing write inside that directory.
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
    // May stay empty, as choose() tests it before the call. It runs at each question, so it has to
    // bear being run more than once.
    std::function<void()> repair;
    // Tests queue their answers here and read the recorded questions from it; the overrides only
    // pass their arguments on.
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
        // The repair has to come before the answer is handed back: the retry that answer 0 starts
        // must already find the obstacle gone.
        if (repair)
            repair();
        return inner.choose(p, t, x, b, d);
    }
};

} // namespace

// QTest runs the private slots one by one; a slot ending in _data is not a test itself but
// supplies the rows for the slot whose name it extends, which then runs once per row.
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
        // A busy mark left set would block the exit: closingWriteRefusedWhileBusy shows that the
        // closing write refuses while it is -1.
        QCOMPARE(m.FileBusy, qint16(0));
        // Reading alone creates nothing, neither an empty pdata.yen nor a copy.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void readsFixture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "empty.yen" << 0;
        QTest::newRow("one") << "one-new.yen" << 1;
        QTest::newRow("ten") << "ten.yen" << 10;
        // Plain LF is accepted on reading, although the program itself writes CRLF.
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
        // Comparing the encoded bytes covers everything the file stores, not just the count. If
        // the fixture does not decode, the expected value is an empty array, which no table
        // encodes to, since even one without players gives a count line; the check then fails
        // instead of passing by chance.
        QCOMPARE(encodePlayers(m), decodePlayers(fixture(file)).ok
                                       ? encodePlayers(decodePlayers(fixture(file)).table)
                                       : QByteArray());
        // A copy is made only when the next write would lose something; a file read in full needs
        // none.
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
        // Loading copies the file and leaves the original in place; only the closing write
        // replaces it.
        QCOMPARE(readFile(path), original);
        // The message shows paths in the platform's own form. On Windows the path with forward
        // slashes would not be found in it, so the expected text is converted as well.
        QVERIFY(out.message.contains(QDir::toNativeSeparators(path)));
        QVERIFY(out.message.contains(QString::number(line) + QStringLiteral("行目")));
        QVERIFY(out.message.contains(QDir::toNativeSeparators(path + ".bak")));

        // the closing write replaces the file, the copy stays
        ScriptedPrompt prompt;
        // No answer is queued: the .bak holds the same bytes as the file, so replacing it needs no
        // question.
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::Saved));
        QVERIFY(prompt.asked().isEmpty());
        // A table without players encodes to the count line alone: a space, 0, a space and CRLF.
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
            // Folders with the candidate names stop the copy: n = 1 gives .bak, n = 2 gives .bak2
            // and so on to .bak100. There is no .bak1. Freeing one of these names would let the
            // copy succeed and the test would miss the case it is for.
            for (int n = 1; n <= 100; ++n)
                QVERIFY(QDir(dir.path())
                            .mkdir("pdata.yen.bak" + (n == 1 ? QString() : QString::number(n))));
        }
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        // Extra lines are not damage: the outcome is Read and the player counts, but unlike after
        // a plain read the message is not empty.
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Read));
        QCOMPARE(int(m.PCount), 1);
        QCOMPARE(m.PInfo[1].Name, QStringLiteral("ABC"));
        QCOMPARE(readFile(path), original);
        QVERIFY(out.message.contains(QStringLiteral("15行目")));
        QVERIFY(out.message.contains(QDir::toNativeSeparators(path)));

        ScriptedPrompt prompt;
        if (copyPossible) {
            QCOMPARE(out.keptCopy, path + ".bak");
            QCOMPARE(readFile(path + ".bak"), original);
            QVERIFY(out.message.contains(QDir::toNativeSeparators(path + ".bak")));
        } else {
            QVERIFY(out.keptCopy.isEmpty());
            QVERIFY(out.message.contains(QStringLiteral("控えを作れませんでした")));
            prompt.answer(0); // 上書きして終了
        }
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::Saved));
        // The copy decides about the question: with one the exit is silent, without one the user
        // must agree before the extra lines are lost.
        QCOMPARE(prompt.asked().size(), copyPossible ? 0 : 1);
        // The file now equals one-new.yen, the same player without the lines that followed, so
        // from here on only the copy still has them.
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
        // Names are tried in order. The .bak there holds other bytes, so it is neither overwritten
        // nor taken for a copy of this file, and .bak2 is used.
        QCOMPARE(loadPlayerFile(m).keptCopy, path + ".bak2");
        QCOMPARE(readFile(path + ".bak"), QByteArray("older copy"));
        QCOMPARE(readFile(path + ".bak2"), bad);
        // the same unreadable file again: its copy is reused, nothing new is made
        QCOMPARE(loadPlayerFile(m).keptCopy, path + ".bak2");
        QVERIFY(!QFile::exists(path + ".bak3"));
        // another unreadable file: the next free name
        writeFile(path, fixture("bad-bytes.yen"));
        // Neither .bak nor .bak2 holds these bytes, so the search goes on to .bak3. Copies are
        // matched by content, not by their age or number.
        QCOMPARE(loadPlayerFile(m).keptCopy, path + ".bak3");
        QCOMPARE(readFile(path + ".bak2"), bad);
    }

    // No copy could be made: the user is told, and the closing write asks before it
    // replaces the file.
    void noCopyMeansAsking_data()
    {
        // The choice is the index of the button pressed, or -1 when the dialog is closed without
        // one.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("overwrite") << 0 << int(ExitWrite::Saved) << true;
        QTest::newRow("quit without saving") << 1 << int(ExitWrite::QuitWithoutSaving) << false;
        QTest::newRow("stay") << 2 << int(ExitWrite::StayInProgram) << false;
        // Closing the dialog counts as staying, the one result that neither replaces the file nor
        // gives up the table in memory.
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
        QVERIFY(out.message.contains(QDir::toNativeSeparators(path)));

        // This table encodes to something other than the bad file, so the comparison at the end
        // shows which of the two is on disk.
        m.PCount = 1;
        m.PInfo[1].Name = QStringLiteral("新人");
        ScriptedPrompt prompt;
        prompt.answer(choice);
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), result);
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked()[0].kind, QStringLiteral("choose"));
        QVERIFY(prompt.asked()[0].text.contains(QDir::toNativeSeparators(path)));
        // Only the overwrite choice may touch the file; after quitting or staying it must still
        // hold the unreadable bytes unchanged.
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
        // The silent write is allowed because the file on disk is still the one that was read;
        // askBeforeReplacingUnreadContent covers the case where it changed meanwhile.
        QCOMPARE(readFile(path), encodePlayers(m));
        mdlMain again = inDir(dir.path());
        loadPlayerFile(again);
        QCOMPARE(again.PInfo[2].LastDay, QStringLiteral("2026/12/24"));
        // Players start at index 1, so row 0 has no place in the file: the 9 set above is dropped
        // and comes back as 0.
        QCOMPARE(again.PData[0][5], 0);
        // No .bak, because the file was read in full, and nothing left behind by the writing
        // itself.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"pdata.yen"});
    }

    void closingWriteRefusedWhileBusy()
    {
        QTemporaryDir dir;
        mdlMain m = inDir(dir.path());
        // While the mark is set, closingWrite returns StayInProgram before it asks or writes
        // anything, so the exit can't cut into a file operation under way.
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
            // The content keeps the folder from being removed as an empty one, and its survival is
            // checked at the end.
            writeFile(dir.filePath("pdata.yen/inside"), "kept");
        } else {
            writeFile(dir.filePath("plain"), "a file");
            // Since plain is a file, plain/sub neither exists nor can be created. Loading finds no
            // player file there, and no write below it can succeed.
            appDir = dir.filePath("plain/sub");
        }
        mdlMain m = inDir(appDir);
        LoadOutcome out = loadPlayerFile(m);
        // A folder named pdata.yen does exist but can't be opened as a file, so it has to be told
        // apart from a file that is missing: only the first case gives the user a message at
        // start.
        QCOMPARE(int(out.kind),
                 int(folderInTheWay ? LoadOutcome::Kind::CannotOpen : LoadOutcome::Kind::Missing));
        if (folderInTheWay)
            QVERIFY(out.message.contains(QDir::toNativeSeparators(m.AppDir)));
        m.PCount = 1;
        m.PInfo[1].Name = QStringLiteral("ABC");

        ScriptedPrompt prompt;
        prompt.answer(0); // try again: it fails again
        prompt.answer(choice);
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), result);
        // Two questions, because the first answer only starts another attempt. The loop below
        // holds both to the same content: the failure, its reason and the path.
        QCOMPARE(prompt.asked().size(), 2);
        for (const auto &a : prompt.asked()) {
            QCOMPARE(a.kind, QStringLiteral("choose"));
            QVERIFY(a.text.contains(QStringLiteral("保存できませんでした")));
            QVERIFY(a.text.contains(QStringLiteral("理由：")));
            QVERIFY(a.text.contains(QDir::toNativeSeparators(appDir + "/pdata.yen")));
            // the error text itself follows the reason label
            QVERIFY(!a.text.section(QStringLiteral("理由："), 1).section('\n', 0, 0).isEmpty());
        }
        // Only in this case is there a directory that can take the kept table; below a plain file
        // nothing can be written beside the player file.
        if (folderInTheWay) {
            // the table kept beside while the user decides, named in the question; it stays
            // for the next start only when the user quits
            const QString unsaved = dir.filePath("pdata.yen.unsaved");
            for (const auto &a : prompt.asked())
                QVERIFY2(a.text.contains(QDir::toNativeSeparators(unsaved)), qPrintable(a.text));
            // The button has to say that quitting leaves a copy behind. value() gives an empty
            // string if there are fewer buttons, so the test fails with a message instead of
            // reading past the list.
            QCOMPARE(prompt.asked()[1].buttons.value(1), QStringLiteral("控えを残して終了"));
            QCOMPARE(readFile(dir.filePath("pdata.yen/inside")), QByteArray("kept"));
            const bool quit = result == int(ExitWrite::QuitWithoutSaving);
            // After quitting, the kept table is the only place the data is left, and
            // offerKeptTables can offer it at the next start. After staying, the program still
            // holds the table and the file is taken away again. entryList sorts by name, which
            // fixes the order compared here.
            QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                     quit ? QStringList({"pdata.yen", "pdata.yen.unsaved"})
                          : QStringList{"pdata.yen"});
            if (quit)
                QCOMPARE(readFile(unsaved), encodePlayers(m));
        } else {
            QCOMPARE(readFile(dir.filePath("plain")), QByteArray("a file"));
        }
    }

    // The folder blocks the first write, the prompt removes it during the question, and answer 0
    // leads to a second write that succeeds. Exactly one question shows that the retry did not
    // fail again.
    void retryAfterRepair()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("pdata.yen"));
        mdlMain m = inDir(dir.path());
        m.PCount = 1;
        m.PInfo[1].Name = QStringLiteral("ABC");
        RepairingPrompt prompt;
        // rmdir works because this folder is empty. The lambda holds dir by reference, which is
        // fine as dir is declared before the prompt and outlives it.
        prompt.repair = [&] { QDir(dir.path()).rmdir("pdata.yen"); };
        prompt.inner.answer(0);
        LoadOutcome nothingRead;
        QCOMPARE(int(closingWrite(m, nothingRead, prompt, nullptr)), int(ExitWrite::Saved));
        QCOMPARE(prompt.inner.asked().size(), 1);
        // A player with a name and nothing else set encodes to exactly the bytes of one-new.yen.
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
        const QString target = path;
        // The setup runs in two steps, one before the load and one after it. For "appeared"
        // nothing is written here, so the load finds no file; the two "copy" rows start from an
        // unreadable file and so get a kept copy to tamper with.
        if (setup == "changed") {
            writeFile(path, fixture("three.yen"));
        } else if (setup.startsWith("copy")) {
            writeFile(path, fixture("bad-short.yen"));
        }
        mdlMain m = inDir(dir.path());
        // The load must stay between the two steps: what the closing write may replace silently is
        // judged by what the program read at this moment.
        LoadOutcome out = loadPlayerFile(m);
        if (setup == "appeared")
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
        // Folds the result into the number of the choice: Saved becomes 0 and anything else the
        // row's own choice. For choice 1 or 2 a save would give 0 and fail the comparison; what is
        // on disk is checked last.
        const int result = closingWrite(m, out, prompt, nullptr) == ExitWrite::Saved ? 0 : choice;
        QCOMPARE(result, choice);
        QCOMPARE(prompt.asked().size(), 1);
        QVERIFY(prompt.asked()[0].text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(prompt.asked()[0].text.contains(QStringLiteral("読み込んでいない内容")));
        // Overwriting puts the program's table there; any other choice leaves the content found
        // just before the question, byte for byte.
        QCOMPARE(readFile(target), choice == 0 ? encodePlayers(m) : before);
    }

    // A file above 64 KB is no player file: it is moved aside whole, not read.
    void sizeLimit_data()
    {
        QTest::addColumn<bool>("over");
        QTest::newRow("64 KB exactly") << false;
        QTest::newRow("one byte more") << true;
    }
    void sizeLimit()
    {
        QFETCH(bool, over);
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        // a valid file, padded with blank lines that the reader skips
        QByteArray padded = fixture("three.yen");
        // Fills the file up to the limit exactly: a fixture of 1000 bytes would get 65536 - 1000 =
        // 64536 line ends. The limit itself is still read, and the single byte added below goes
        // past it.
        padded += QByteArray(kMaxPlayerFileSize - padded.size(), '\n');
        if (over)
            padded += '\n';
        writeFile(path, padded);
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(m.FileBusy, qint16(0));
        if (!over) {
            QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Read));
            QCOMPARE(int(m.PCount), 3);
            // Blank lines after the last player do not count as extra lines, so unlike in
            // extraLinesAreKept there is no message and no copy.
            QVERIFY(out.message.isEmpty());
            return;
        }
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Unreadable));
        QCOMPARE(int(m.PCount), 0);
        QVERIFY(out.message.contains(QStringLiteral("大きすぎます")));
        QVERIFY(out.message.contains(QDir::toNativeSeparators(path + ".bak")));
        QCOMPARE(out.keptCopy, path + ".bak");
        QCOMPARE(readFile(path + ".bak"), padded);
        // A smaller unreadable file stays in place beside its copy; this one is renamed, so
        // pdata.yen is gone until the closing write makes a new one.
        QVERIFY(!QFileInfo::exists(path));
        // nothing is left to lose: the exit writes without asking
        ScriptedPrompt prompt;
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::Saved));
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(readFile(path), QByteArray(" 0 \r\n"));
        QCOMPARE(readFile(path + ".bak"), padded);
    }

    // A table an earlier run could not save (pdata.yen.unsaved, .unsaved2) is offered at
    // the next start, with its date and the players that differ: taken in (the table
    // becomes it; the kept file goes once saved), set aside (renamed with its date, not
    // offered again), or, the dialog closed, offered again next time.
    void keptTablesOffered_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("taken in") << 0;
        QTest::newRow("set aside") << 1;
        QTest::newRow("closed") << -1;
    }
    void keptTablesOffered()
    {
        QFETCH(int, answer);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pdata.yen"));
        const QString kept = path + QStringLiteral(".unsaved");
        writeFile(path, fixture(QStringLiteral("three.yen")));
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Read));
        // Takes only the player table out of m, as the state to compare with after the offer.
        const PlayerTable before = m;
        // the kept table: the second player has practised, a new one came, the third left
        PlayerTable other = before;
        // Players are matched by name. Row 2 keeps its name with other counts and is reported as
        // differing; the new name in row 3 is reported twice, as a player only the kept table has
        // and as the old one it lacks.
        other.PData[2][0] += 5;
        other.PInfo[3].Name = QStringLiteral("新顔");
        const QByteArray keptBytes = encodePlayers(other);
        writeFile(kept, keptBytes);
        // not the program's kept tables: left alone, never offered
        writeFile(path + QStringLiteral(".unsaved-20261201-101010"), keptBytes);
        writeFile(path + QStringLiteral(".unsavedx"), keptBytes);
        // The numbering goes from .unsaved straight to .unsaved2 and has no leading zeros, so
        // neither a 1 nor 02 may pass as a kept table.
        writeFile(path + QStringLiteral(".unsaved1"), keptBytes);
        writeFile(path + QStringLiteral(".unsaved02"), keptBytes);

        ScriptedPrompt prompt;
        prompt.answer(answer);
        offerKeptTables(m, out, prompt, QString());
        // Five files start with this name, but only one question is asked: the other four were
        // passed over.
        QCOMPARE(prompt.asked().size(), 1);
        const QString text = prompt.asked()[0].text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(kept)), qPrintable(text));
        // The date shown is that of the file's last change, so the user can judge how old the kept
        // table is.
        QVERIFY2(
            text.contains(QFileInfo(kept).lastModified().toString(QStringLiteral("yyyy/MM/dd"))),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("控えにだけいる：新顔")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("控えにいない：") + before.PInfo[3].Name),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("記録が違う：") + before.PInfo[2].Name),
                 qPrintable(text));
        // The pattern finds names with a date, which start with the 2 of the year. The file dated
        // 20261201 written above matches too, so setting the table aside makes two and closing the
        // dialog leaves one.
        const QStringList asideNames =
            QDir(dir.path()).entryList({QStringLiteral("pdata.yen.unsaved-2*")}, QDir::Files);

        if (answer == 0) {
            QCOMPARE(encodePlayers(m), keptBytes);
            // takenIn carries the path from the offer to the closing write, which removes the
            // file. Deleting it at the offer would lose the table if the save then failed.
            QCOMPARE(out.takenIn, QStringList{kept});
            QVERIFY(QFileInfo::exists(kept)); // until the table is saved
            ScriptedPrompt none;
            QCOMPARE(int(closingWrite(m, out, none, nullptr)), int(ExitWrite::Saved));
            QCOMPARE(readFile(path), keptBytes);
            QVERIFY(!QFileInfo::exists(kept));
        } else {
            QCOMPARE(encodePlayers(m), encodePlayers(before));
            QVERIFY(out.takenIn.isEmpty());
            QCOMPARE(QFileInfo::exists(kept), answer == -1);
            QCOMPARE(asideNames.size(), answer == 1 ? 2 : 1);
        }
        // offered again only when no choice was made
        ScriptedPrompt again;
        if (answer == -1)
            again.answer(1);
        // A second load and offer play the next start. The file taken in is gone after the save,
        // and the one set aside has a dated name that is no longer matched, so only the closed
        // dialog leaves something to ask about.
        LoadOutcome next = loadPlayerFile(m);
        offerKeptTables(m, next, again, QString());
        QCOMPARE(again.asked().size(), answer == -1 ? 1 : 0);
    }

    // Tables a run kept in the user's data folder or the private temporary folder (the
    // data folder had no room) are offered as those kept beside are; another file's, and
    // names the program does not give, are left alone.
    void keptTablesInOtherFolders()
    {
        // keep takes the part of the user's data folder, spare that of the private temporary
        // folder, and other holds the path of a second, unrelated pdata.yen.
        QTemporaryDir dir, keep, spare, other;
        const QString path = dir.filePath(QStringLiteral("pdata.yen"));
        writeFile(path, fixture(QStringLiteral("three.yen")));
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        // Both folders are set after the load, which returns a fresh outcome, and before the
        // offer, which searches them. This also keeps the test away from the user's real folders.
        out.keepFolder = keep.path();
        out.spareFolder = spare.path();
        PlayerTable kept = m;
        kept.PData[1][2] += 7;
        const QByteArray keptBytes = encodePlayers(kept);
        const QStringList offered{unsavedCopyPath(keep.path(), path, 1),
                                  unsavedCopyPath(keep.path(), path, 2),
                                  unsavedCopyPath(spare.path(), path, 1)};
        for (const QString &f : offered)
            writeFile(f, keptBytes);
        const QString first = unsavedCopyPath(keep.path(), path, 1);
        // The first decoy belongs to a pdata.yen in another directory, so the name must depend on
        // the whole path and not just the file name. The rest add an ending to a real name: a
        // number form the program does not use, a date or a stray letter.
        for (const QString &decoy :
             {unsavedCopyPath(keep.path(), other.filePath(QStringLiteral("pdata.yen")), 1),
              first + QStringLiteral(".1"), first + QStringLiteral(".02"),
              first + QStringLiteral("-20261201-101010"), first + QStringLiteral("x")})
            writeFile(decoy, keptBytes);

        ScriptedPrompt prompt;
        // There is one question per file, so three answers are queued: the first table is taken in
        // and the other two dialogs are closed.
        for (int i = 0; i < offered.size(); ++i)
            prompt.answer(i == 0 ? 0 : -1);
        offerKeptTables(m, out, prompt, QString());
        QCOMPARE(prompt.asked().size(), offered.size());
        for (const QString &f : offered) {
            // Only asks whether some question names the file, so the order in which the folders
            // are searched stays open.
            const auto names = [&f](const ScriptedPrompt::Asked &a) {
                return a.text.contains(QDir::toNativeSeparators(f));
            };
            QVERIFY2(std::any_of(prompt.asked().begin(), prompt.asked().end(), names),
                     qPrintable(f));
        }
        // Equal contents do not merge the questions: three files bring three, and only the one
        // answered with 0 is entered in takenIn.
        QCOMPARE(out.takenIn.size(), 1);
        QCOMPARE(encodePlayers(m), keptBytes);
    }
};

QTEST_GUILESS_MAIN(tst_playerFile)
#include "tst_playerFile.moc"
