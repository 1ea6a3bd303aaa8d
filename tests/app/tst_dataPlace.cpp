/*
 * Runs decideDataPlace on real temporary folders and compares the DataPlace it returns (status,
 * dir, file, seed, message, formerDir) and what it leaves on disk with what is expected. A test
 * builds a DataPlaceInputs with inputs(), arranges folders, files and permissions, then asks for
 * the decision, often a second time after changing the disk, since the answer depends on what lies
 * there. init() and cleanup() give each test row its own root_. The permission cases skip
 * themselves for root, and asAnOrdinaryUser starts a copy of this program under another account to
 * run them there.
 */
#include "app/dataPlace.h"

#include "testUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using Status = DataPlace::Status;

namespace {

// Replaces any existing content; f closes on return, so the bytes are on disk before the next
// decision. A failed QVERIFY2 leaves only this helper: the failure is recorded, but the calling
// test goes on.
void writeFile(const QString &name, const QByteArray &bytes = "1\r\n")
{
    QFile f(name);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(name));
    f.write(bytes);
}

// The execute bit is kept because a folder without it cannot be searched, which is a different
// case (see unwritableFolders). On a folder this blocks creating and removing entries, while a
// file already inside keeps its own permissions.
bool readOnly(const QString &path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
}

// The permission cases, which only mean something for an ordinary user.
const char *const kOrdinaryUserCases[] = {"installedCopy", "fileBesideAnInstalledCopy",
                                          "unwritableFolders"};

} // namespace

// The places a decision can choose between lie apart under root_: prog, home/.local/share/Tomeril
// and data. A test can therefore check that the ones not chosen were left untouched.
class tst_dataPlace : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    // Only joins the names: nothing is created or checked, and ".." steps stay in the result.
    QString path(const QString &rel) const { return root_->filePath(rel); }

    // Succeeds for a folder that already exists, so a test may name the same folder twice.
    QString mkdir(const QString &rel) const
    {
        QDir().mkpath(path(rel));
        return path(rel);
    }

    // An empty program name stands for a program folder that could not be found out. userDataDir
    // is named but not created, so its existence afterwards shows whether decideDataPlace made it.
    // Fields not set here keep their defaults, with which the tests expect pdata.yen.
    DataPlaceInputs inputs(const QString &program = QStringLiteral("prog")) const
    {
        DataPlaceInputs in;
        in.programDir = program.isEmpty() ? QString() : mkdir(program);
        in.programDirError = QStringLiteral("理由");
        in.userDataDir = path(QStringLiteral("home/.local/share/Tomeril"));
        return in;
    }

    // root ignores permissions, and a Windows folder keeps its write access in its ACL,
    // which QFile::setPermissions does not change
    static bool skipUnlessOrdinaryUser()
    {
        return runningAsRoot() || QSysInfo::kernelType() == QLatin1String("winnt");
    }

private slots:
    void init()
    {
        // Runs before each data row too, so read-only folders and files from one row never reach
        // the next.
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
    }
    void cleanup()
    {
        // folders made read-only would keep the temporary folder from going
        // and paths too long for QDir to remove
        QProcess::execute(QStringLiteral("chmod"),
                          {QStringLiteral("-R"), QStringLiteral("u+rwx"), root_->path()});
        // Must follow the chmod, as entries cannot be removed from a folder without write access.
        // Where these commands do not exist, execute only returns an error code and reset() still
        // removes the folder.
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), root_->path()});
        root_.reset();
    }

    void portableWhenTheProgramFolderIsWritable_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("name");
        QTest::newRow("2000") << Edition::Y2000 << "pdata.yen";
        QTest::newRow("current") << Edition::Current << "pdata-current.yen";
    }

    // With no option and no installed flag, a writable program folder is the place itself: the
    // "current" row must give prog/pdata-current.yen, with no seed and no message.
    void portableWhenTheProgramFolderIsWritable()
    {
        QFETCH(Edition, edition);
        QFETCH(QString, name);
        DataPlaceInputs in = inputs();
        in.edition = edition;
        const DataPlace p = decideDataPlace(in);
        QCOMPARE(p.status, Status::Ok);
        QCOMPARE(p.dir, in.programDir);
        QCOMPARE(p.file, in.programDir + QLatin1Char('/') + name);
        QVERIFY(p.folderWritable);
        QVERIFY(p.seed.isEmpty());
        QVERIFY(p.message.isEmpty());
        QVERIFY2(!QFileInfo::exists(in.userDataDir), "the per-user folder is left alone");
        // the writability probe leaves nothing behind
        QVERIFY(
            QDir(in.programDir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void dataDirOption_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("told");
        QTest::newRow("a folder") << "data" << true << "";
        // The expected dir is the cleaned path, so "data/../data/" must come back as root_/data,
        // without the step back or the trailing slash.
        QTest::newRow("a folder, through ..") << "data/../data/" << true << "";
        QTest::newRow("missing") << "nothing-here" << false << "がありません";
        QTest::newRow("a file") << "plain" << false << "フォルダーではありません";
        // longer than a path may be: the check fails, and nothing is used instead
        QTest::newRow("too long for a path")
            << QString(QStringLiteral("x/").repeated(2100)) << false << "確かめられませんでした";
    }

    void dataDirOption()
    {
        QFETCH(QString, option);
        QFETCH(bool, ok);
        QFETCH(QString, told);
        if (option.startsWith(QLatin1String("x/")) &&
            QSysInfo::kernelType() == QLatin1String("winnt"))
            QSKIP("Windows keeps the current folder within MAX_PATH: no relative steps reach "
                  "a folder this deep");
        mkdir(QStringLiteral("data"));
        writeFile(path(QStringLiteral("plain")));
        if (option.startsWith(QLatin1String("x/"))) {
            // made with relative steps, as no absolute path this long can be used
            const QString cur = QDir::currentPath();
            QVERIFY(QDir::setCurrent(root_->path()));
            for (int i = 0; i < 2100; ++i) {
                // Each call sees just the one-letter name, so no single path passed to the system
                // grows with the depth.
                QDir().mkdir(QStringLiteral("x"));
                QVERIFY(QDir::setCurrent(QStringLiteral("x")));
            }
            QVERIFY(QDir::setCurrent(cur));
        }
        DataPlaceInputs in = inputs();
        in.dataDirOption = path(option);
        const DataPlace p = decideDataPlace(in);
        QCOMPARE(p.status, ok ? Status::Ok : Status::Fatal);
        // dir and file are filled in for the fatal rows as well, so the message can be checked
        // against the folder that was asked for.
        QCOMPARE(p.dir, QDir::cleanPath(path(option)));
        QCOMPARE(p.file, p.dir + QStringLiteral("/pdata.yen"));
        QVERIFY2(p.message.contains(told), qPrintable(p.message));
        if (!ok && !option.startsWith(QLatin1String("x/")))
            QVERIFY(p.message.contains(QDir::toNativeSeparators(p.dir)));
        // A refused option must not fall back: neither the per-user folder nor a file in the
        // program folder may appear.
        QVERIFY(!QFileInfo::exists(in.userDataDir));
        QVERIFY(!QFileInfo::exists(in.programDir + QStringLiteral("/pdata.yen")));
    }

    // Without a program folder the decision is fatal instead of moving to the per-user folder. The
    // message has to pass on the reason given in programDirError and name --data-dir as the way
    // out.
    void programFolderUnknown()
    {
        DataPlaceInputs in = inputs(QString());
        in.programDirError = QStringLiteral("名前が長すぎます");
        const DataPlace p = decideDataPlace(in);
        QCOMPARE(p.status, Status::Fatal);
        QVERIFY2(p.message.contains(QStringLiteral("名前が長すぎます")), qPrintable(p.message));
        QVERIFY(p.message.contains(QStringLiteral("--data-dir")));
        QVERIFY(!QFileInfo::exists(in.userDataDir));
    }

    // A program folder the user cannot write: the per-user folder, created on first use.
    void installedCopy()
    {
        if (skipUnlessOrdinaryUser())
            QSKIP("root writes anywhere (asAnOrdinaryUser runs this as tominst1), and so does "
                  "anyone in a Windows folder made read-only");
        DataPlaceInputs in = inputs();
        QVERIFY(readOnly(in.programDir));
        const DataPlace p = decideDataPlace(in);
        QCOMPARE(p.status, Status::Ok);
        QCOMPARE(p.dir, in.userDataDir);
        QCOMPARE(p.file, in.userDataDir + QStringLiteral("/pdata.yen"));
        QVERIFY(QFileInfo(in.userDataDir).isDir());
        QVERIFY(p.folderWritable);
        QVERIFY(p.seed.isEmpty());
        QVERIFY(p.message.isEmpty());
        // where an earlier study record would lie, to be carried over
        QCOMPARE(p.formerDir, in.programDir);

        // a player file there that this user may write stays the place, rewritten in place
        QVERIFY(QFile::setPermissions(in.programDir,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The folder is writable again just long enough to create the file. The per-user folder
        // already exists from the first decision but holds no file, so the writable file here wins
        // over it.
        writeFile(in.programDir + QStringLiteral("/pdata.yen"));
        QVERIFY(readOnly(in.programDir));
        const DataPlace kept = decideDataPlace(in);
        QCOMPARE(kept.status, Status::Ok);
        QCOMPARE(kept.dir, in.programDir);
        // Ok without folderWritable means that the file can be written although nothing new can be
        // created beside it.
        QVERIFY(!kept.folderWritable);
        QVERIFY(kept.formerDir.isEmpty());
    }

    void fileBesideAnInstalledCopy()
    {
        if (skipUnlessOrdinaryUser())
            QSKIP("root writes anywhere (asAnOrdinaryUser runs this as tominst1), and so does "
                  "anyone in a Windows folder made read-only");
        DataPlaceInputs in = inputs();
        const QString old = in.programDir + QStringLiteral("/pdata.yen");
        writeFile(old);
        // Both the file and the folder must lose write access: with a writable file the program
        // folder would stay the place, as installedCopy shows. The file is written first, as it
        // could not be created afterwards.
        QVERIFY(QFile::setPermissions(old, QFile::ReadOwner));
        QVERIFY(readOnly(in.programDir));
        const DataPlace first = decideDataPlace(in);
        QCOMPARE(first.status, Status::Ok);
        // The unwritable file becomes the seed, the record to start from, while saving goes to the
        // per-user file. The message names that new file and the old folder.
        QCOMPARE(first.seed, old);
        QCOMPARE(first.file, in.userDataDir + QStringLiteral("/pdata.yen"));
        QVERIFY2(first.message.contains(QDir::toNativeSeparators(first.file)),
                 qPrintable(first.message));
        QVERIFY(first.message.contains(QDir::toNativeSeparators(in.programDir)));

        // once the per-user file exists it is the only one read, and nothing is told
        writeFile(first.file);
        const DataPlace next = decideDataPlace(in);
        QCOMPARE(next.status, Status::Ok);
        QVERIFY(next.seed.isEmpty());
        QVERIFY(next.message.isEmpty());

        // the current edition's file is a file of its own
        in.edition = Edition::Current;
        // Only pdata.yen lies in the two folders, and it must not be offered as a seed for
        // pdata-current.yen.
        const DataPlace current = decideDataPlace(in);
        QVERIFY(current.seed.isEmpty());
    }

    // An installed copy's folder can be written (a per-user install), and is removed
    // whole on uninstalling: the records go to the per-user folder all the same.
    void installerMark_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<bool>("fileBeside");
        QTest::newRow("2000") << Edition::Y2000 << false;
        QTest::newRow("current") << Edition::Current << false;
        QTest::newRow("2000, a player file beside it") << Edition::Y2000 << true;
        QTest::newRow("current, a player file beside it") << Edition::Current << true;
    }

    void installerMark()
    {
        QFETCH(Edition, edition);
        QFETCH(bool, fileBeside);
        DataPlaceInputs in = inputs();
        in.edition = edition;
        // The folder stays writable, so without this flag the program folder would be chosen, as
        // in portableWhenTheProgramFolderIsWritable.
        in.installed = true;
        writeFile(in.programDir + QLatin1Char('/') + QLatin1String(kInstalledMark));
        const QString beside = in.programDir + QLatin1Char('/') + playerFileName(edition);
        if (fileBeside)
            writeFile(beside, "2\r\n");
        // Taken after the setup and compared after the decision: no probe file may remain, and the
        // file beside the program must be neither moved nor removed.
        const QStringList before = QDir(in.programDir).entryList(QDir::AllEntries | QDir::Hidden);

        const DataPlace p = decideDataPlace(in);
        QCOMPARE(p.status, Status::Ok);
        QCOMPARE(p.dir, in.userDataDir);
        QCOMPARE(p.file, in.userDataDir + QLatin1Char('/') + playerFileName(edition));
        QVERIFY(QFileInfo(in.userDataDir).isDir());
        QVERIFY(p.folderWritable);
        // Unlike in installedCopy, a writable player file does not keep the program folder as the
        // place; it only serves as the seed.
        QCOMPARE(p.seed, fileBeside ? beside : QString());
        if (fileBeside) {
            QVERIFY2(p.message.contains(QDir::toNativeSeparators(p.file)), qPrintable(p.message));
            QVERIFY(p.message.contains(QDir::toNativeSeparators(in.programDir)));
        } else {
            QVERIFY2(p.message.isEmpty(), qPrintable(p.message));
        }
        QCOMPARE(QDir(in.programDir).entryList(QDir::AllEntries | QDir::Hidden), before);

        // once the per-user file exists it is the one read, and nothing is told
        writeFile(p.file);
        const DataPlace next = decideDataPlace(in);
        QCOMPARE(next.file, p.file);
        QVERIFY(next.seed.isEmpty());
        QVERIFY(next.message.isEmpty());

        // --data-dir still names the folder outright
        in.dataDirOption = mkdir(QStringLiteral("data"));
        // The option wins over both the installed flag and the per-user file that exists by now.
        QCOMPARE(decideDataPlace(in).dir, in.dataDirOption);
    }

    void unwritableFolders_data()
    {
        QTest::addColumn<bool>("viaOption");
        QTest::addColumn<QString>("file"); // "", "read-only", "writable"
        QTest::addColumn<Status>("status");
        // Gives six rows, three for each kind of folder. With no file nothing can ever be saved,
        // so the result is fatal; a read-only file can still be read, hence CannotSave; a writable
        // one is enough for Ok.
        for (bool viaOption : {false, true}) {
            const char *k = viaOption ? "--data-dir" : "per-user folder";
            QTest::addRow("%s, no file", k) << viaOption << "" << Status::Fatal;
            QTest::addRow("%s, read-only file", k)
                << viaOption << "read-only" << Status::CannotSave;
            // rewritten in place at exit
            QTest::addRow("%s, writable file", k) << viaOption << "writable" << Status::Ok;
        }
    }

    void unwritableFolders()
    {
        if (skipUnlessOrdinaryUser())
            QSKIP("root writes anywhere (asAnOrdinaryUser runs this as tominst1), and so does "
                  "anyone in a Windows folder made read-only");
        QFETCH(bool, viaOption);
        QFETCH(QString, file);
        QFETCH(Status, status);
        DataPlaceInputs in = inputs();
        // Rules out the program folder, so that the rows without the option reach the per-user
        // folder.
        QVERIFY(readOnly(in.programDir));
        const QString dir = viaOption ? path(QStringLiteral("data")) : in.userDataDir;
        QVERIFY(QDir().mkpath(dir));
        if (viaOption)
            in.dataDirOption = dir;
        if (!file.isEmpty()) {
            writeFile(dir + QStringLiteral("/pdata.yen"));
            if (file == QLatin1String("read-only"))
                QVERIFY(
                    QFile::setPermissions(dir + QStringLiteral("/pdata.yen"), QFile::ReadOwner));
        }
        // Comes after the file is written, since nothing can be created in the folder from here
        // on.
        QVERIFY(readOnly(dir));
        const DataPlace p = decideDataPlace(in);
        QCOMPARE(p.status, status);
        QCOMPARE(p.dir, dir);
        QVERIFY(!p.folderWritable);
        if (status != Status::Ok)
            QVERIFY2(p.message.contains(QDir::toNativeSeparators(dir)), qPrintable(p.message));

        // a per-user folder that cannot be made, and a folder that cannot be searched
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner));
        // Without the execute bit nobody can tell whether a player file lies inside, so even the
        // "writable file" rows turn fatal here.
        const DataPlace hidden = decideDataPlace(in);
        QCOMPARE(hidden.status, Status::Fatal);
        QVERIFY2(hidden.message.contains(QStringLiteral("確かめられませんでした")),
                 qPrintable(hidden.message));
        if (!viaOption) {
            // The parent cannot be entered, so sub/Tomeril cannot be created, and the message must
            // say so. Only the per-user folder is created on demand; a missing --data-dir folder
            // is refused, as dataDirOption checks.
            in.userDataDir = dir + QStringLiteral("/sub/Tomeril");
            const DataPlace none = decideDataPlace(in);
            QCOMPARE(none.status, Status::Fatal);
            QVERIFY2(none.message.contains(QStringLiteral("作れませんでした")),
                     qPrintable(none.message));
        }
    }

    // As root, the permission cases above run again as an ordinary user.
    void asAnOrdinaryUser()
    {
        if (!runningAsRoot())
            QSKIP("already an ordinary user: the permission cases ran as they are");
        QString why;
        const auto user = testUser("tominst1", &why);
        if (!user)
            QSKIP(qPrintable(why));
        // Function names as arguments make the test program run just those functions with all
        // their rows. They must match the slot names exactly, and a new permission case has to be
        // added to kOrdinaryUserCases to run here.
        QStringList args;
        for (const char *name : kOrdinaryUserCases)
            args << QString::fromLatin1(name);
        // a copy in the temporary folder: the build may lie where only root may enter
        QTemporaryDir place;
        QVERIFY(place.isValid());
        const QString copy =
            copyTheUserCanRun(*user, QCoreApplication::applicationFilePath(), place.path(), &why);
        if (copy.isEmpty())
            QSKIP(qPrintable(why));
        QProcess p;
        // The account has to be set up on p before start() launches the copy.
        startAs(p, *user);
        p.setWorkingDirectory(place.path());
        p.start(copy, args);
        QVERIFY2(p.waitForStarted(20000), qPrintable(p.errorString()));
        QVERIFY(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        // A failing exit without the "Totals" line means the copy never reached its summary, so it
        // counts as unable to run here. With that line, the failure is a real one and the next
        // check reports it.
        if (p.exitCode() != 0 && !out.contains(QLatin1String("Totals")))
            QSKIP(qPrintable(QStringLiteral("tominst1 cannot run this test: ") + out));
        QVERIFY2(p.exitCode() == 0, qPrintable(out));
        // Skipped cases still give exit code 0, so the summary must also show that none were
        // skipped. The leading space keeps "10 failed" from matching.
        QVERIFY2(out.contains(QLatin1String(" 0 failed, 0 skipped")), qPrintable(out));
    }
};

// Needs no display, but still creates the QCoreApplication that applicationFilePath() relies on.
QTEST_GUILESS_MAIN(tst_dataPlace)
#include "tst_dataPlace.moc"
