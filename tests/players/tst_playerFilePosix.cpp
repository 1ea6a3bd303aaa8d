// What only POSIX systems have: FIFOs, device nodes, symbolic links, errno values and
// other users.
#include "common/mdlMain.h"
#include "players/dataFileIo.h"
#include "players/pdataCodec.h"
#include "players/playerFile.h"
#include "scriptedPrompt.h"
#include "testUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

class tst_playerFilePosix : public QObject
{
    Q_OBJECT

private slots:
    // A link that led nowhere at start and whose target appeared during the run: the
    // target is not replaced without asking.
    void targetOfALinkAppeared()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        const QString target = dir.filePath("elsewhere.yen");
        QVERIFY(QFile::link(target, path));
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Missing));
        writeFile(target, fixture("three.yen"));
        ScriptedPrompt prompt;
        prompt.answer(1); // 保存せずに終了
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::QuitWithoutSaving));
        QCOMPARE(prompt.asked().size(), 1);
        QVERIFY(prompt.asked()[0].text.contains(QStringLiteral("読み込んでいない内容")));
        QCOMPARE(readFile(target), fixture("three.yen"));
        QCOMPARE(kindOf(path), QStringLiteral("link"));
    }

    // What start-up read is what the closing write replaces: a link put in the file's
    // place since (even to the same bytes) or another file moved there is asked about,
    // the question saying so; and when written, the link itself is replaced, never the
    // file it leads to.
    void onlyTheFileStartUpRead_data()
    {
        QTest::addColumn<QString>("swap");
        QTest::addColumn<QString>("told");
        QTest::newRow("a link to another file") << "link"
                                                << "シンボリックリンクに置き換えられて";
        QTest::newRow("another file, same bytes") << "file"
                                                  << "別のファイルに置き換えられて";
    }
    void onlyTheFileStartUpRead()
    {
        QFETCH(QString, swap);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        const QString secret = dir.filePath("secret");
        writeFile(path, fixture("three.yen"));
        writeFile(secret, fixture("three.yen"));
        mdlMain m = inDir(dir.path());
        LoadOutcome out = loadPlayerFile(m);
        QCOMPARE(int(out.kind), int(LoadOutcome::Kind::Read));
        // made while the old file still exists, so that it cannot get the old one's inode
        const QString swapped = dir.filePath("swapped");
        if (swap == "link")
            QVERIFY(QFile::link(secret, swapped));
        else
            QVERIFY(QFile::copy(secret, swapped));
        QCOMPARE(::rename(native(swapped).constData(), native(path).constData()), 0);
        m.PInfo[1].Name = QStringLiteral("別人");
        ScriptedPrompt prompt;
        prompt.answer(0); // 上書きして終了
        QCOMPARE(int(closingWrite(m, out, prompt, nullptr)), int(ExitWrite::Saved));
        QCOMPARE(prompt.asked().size(), 1);
        QVERIFY2(prompt.asked()[0].text.contains(told), qPrintable(prompt.asked()[0].text));
        QCOMPARE(readFile(secret), fixture("three.yen"));
        QCOMPARE(kindOf(path), QStringLiteral("file"));
        QCOMPARE(readFile(path), encodePlayers(m));

        // the write itself, with the check passed: a link there is replaced, not followed
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(secret, path));
        QCOMPARE(int(replaceFile(path, "x", false).status), int(FileWrite::Status::Done));
        QCOMPARE(readFile(secret), fixture("three.yen"));
        QCOMPARE(kindOf(path), QStringLiteral("file"));
    }

    // The temporary files of a save that was killed are removed at the next start: only
    // the program's own names (pdata.yen.tmp- and letters and digits), only regular files.
    void leftTemporariesRemoved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pdata.yen");
        writeFile(path, fixture("three.yen"));
        const QStringList own = {"pdata.yen.tmp-1x2y3z", "pdata.yen.tmp-0"};
        const QStringList others = {
            "pdata.yen.tmp-",   "pdata.yen.tmp-A1",          "pdata.yen.tmp-a.b",
            "pdata.yen.bak",    "pdata-current.yen.tmp-abc", "notes.tmp-abc",
            "pdata.yen.unsaved"};
        for (const QString &n : own + others)
            writeFile(dir.filePath(n), "partial");
        const QString target = dir.filePath("elsewhere");
        writeFile(target, "kept");
        QVERIFY(QFile::link(target, dir.filePath("pdata.yen.tmp-link1")));
        QVERIFY(QDir(dir.path()).mkdir("pdata.yen.tmp-dir1"));
        removeLeftTemporaries(path);
        QStringList expected = others;
        expected << "pdata.yen"
                 << "elsewhere"
                 << "pdata.yen.tmp-link1"
                 << "pdata.yen.tmp-dir1";
        expected.sort();
        QStringList now =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Name);
        QCOMPARE(now, expected);
        QCOMPARE(readFile(target), QByteArray("kept"));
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

    // Only a regular file is read; nothing else is opened, so nothing can hang the
    // start-up or fill the memory.
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("told");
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
        if (setup == "fifo") {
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
        QCOMPARE(int(m.PCount), 0);
        QVERIFY2(out.message.contains(told), qPrintable(out.message));
        QCOMPARE(kindOf(path), kindBefore);
        QVERIFY(!QFileInfo::exists(path + ".bak"));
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
        // the table kept beside for the next start instead
        QCOMPARE(readFile(path + ".unsaved"), encodePlayers(m));
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden)
                .size(),
            target == path ? 2 : 3);
    }

    // The private temporary folder, in a folder every user may write: made for this user
    // alone, or one of this user's taken and closed to others; a link, a file or another
    // user's folder in its place is refused and left as it is.
    void privateFolder_data()
    {
        QTest::addColumn<QString>("there");
        QTest::addColumn<QString>("refused");
        QTest::newRow("nothing") << "nothing" << QString();
        QTest::newRow("ours, open to all") << "open" << QString();
        QTest::newRow("a link to a folder of ours") << "link"
                                                    << "フォルダーではありません";
        QTest::newRow("a file") << "file"
                                << "フォルダーではありません";
        QTest::newRow("another user's folder") << "other"
                                               << "ほかのユーザーのフォルダーです";
    }
    void privateFolder()
    {
        QFETCH(QString, there);
        QFETCH(QString, refused);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QCOMPARE(::chmod(native(dir.path()).constData(), 01777), 0);
        const QString path = dir.filePath("tomeril-x");
        const QByteArray name = native(path);
        if (there == "open") {
            QCOMPARE(::mkdir(name.constData(), 0700), 0);
            QCOMPARE(::chmod(name.constData(), 0777), 0);
        } else if (there == "link") {
            QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
            QCOMPARE(::chmod(native(dir.filePath("elsewhere")).constData(), 0755), 0);
            QVERIFY(QFile::link(dir.filePath("elsewhere"), path));
        } else if (there == "file") {
            writeFile(path, "x");
        } else if (there == "other") {
            QString why;
            const auto user = testUser("tomrel2", &why);
            if (!user || !runningAsRoot())
                QSKIP("another user's folder needs root and a second user");
            QCOMPARE(::mkdir(name.constData(), 0777), 0);
            QCOMPARE(::chmod(name.constData(), 0777), 0);
            QCOMPARE(::chown(name.constData(), uid_t(user->uid), gid_t(user->gid)), 0);
        }
        struct stat before;
        const bool existed = ::lstat(name.constData(), &before) == 0;
        QCOMPARE(makePrivateFolder(path), refused);
        struct stat after;
        QCOMPARE(::lstat(name.constData(), &after), 0);
        if (refused.isEmpty()) {
            QVERIFY(S_ISDIR(after.st_mode));
            QCOMPARE(after.st_uid, ::geteuid());
            QCOMPARE(after.st_mode & 0777, mode_t(0700));
        } else {
            QVERIFY(existed);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_uid, before.st_uid);
            // nor what a link leads to
            struct stat target;
            if (there == "link") {
                QCOMPARE(::stat(name.constData(), &target), 0);
                QCOMPARE(target.st_mode & 0777, mode_t(0755));
            }
        }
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
            QCOMPARE(::chown(folder.constData(), uid_t(user->uid), gid_t(user->gid)), 0);
            QCOMPARE(::chown(file.constData(), uid_t(user->uid), gid_t(user->gid)), 0);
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
        // the user's own data folder, where a rewrite in place keeps its copy first
        QTemporaryDir keep;
        QCOMPARE(::chown(native(keep.path()).constData(), uid_t(user->uid), gid_t(user->gid)), 0);

        const QByteArray got = runAs(*user, [&]() -> QByteArray {
            mdlMain m = inDir(dir.path());
            LoadOutcome out = loadPlayerFile(m);
            out.keepFolder = keep.path();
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

QTEST_GUILESS_MAIN(tst_playerFilePosix)
#include "tst_playerFilePosix.moc"
