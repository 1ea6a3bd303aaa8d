#include "app/frmMenu.h"
#include "app/platformPaths.h"
#include "app/startup.h"
#include "common/fonts.h"
#include "common/services.h"
#include "drill/frmMain.h"
#include "drill/frmResalt.h"
#include "grades/frmSeiseki.h"
#include "help/frmHelp.h"
#include "help/helpPages.h"
#include "players/frmPselect.h"
#include "players/pdataCodec.h"
#include "players/playerFile.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The screens a user could see now, by name.
QStringList visibleScreens()
{
    QStringList shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << w->objectName();
    shown.sort();
    return shown;
}

QPoint centredPlace(const QWidget *w)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = w->frameGeometry().size();
    return screen.topLeft() +
           QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

// Entry 0 with A = 100,000 takes two draws; entry 1 with A = 200,000 three.
void scriptEntry0(ScriptedRandom &rnd)
{
    rnd.push(drawFor(0, 46));
    rnd.push(drawFor(10, 21, 10));
}
void scriptEntry1(ScriptedRandom &rnd)
{
    rnd.push(drawFor(1, 46));
    rnd.push(drawFor(0, 2));
    rnd.push(drawFor(20, 41, 15));
}

// A temporary file of a save that was killed, as the platform's save names it.
#ifdef Q_OS_WIN
const QString kLeftTemporary = QStringLiteral("/pdata.yen.k1ll3d");
#else
const QString kLeftTemporary = QStringLiteral("/pdata.yen.tmp-k1ll3d");
#endif

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class tst_startup : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ScriptedRandom> rnd_;
    std::unique_ptr<ScriptedPrompt> prompt_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Tomeril> t_;

    QString dataPath() const { return dir_->filePath(QStringLiteral("pdata.yen")); }

    // The whole program on a temporary program folder holding the fixture.
    // prepare: what the folder holds besides, made before the start
    Tomeril *start(const QString &fixture,
                   const std::function<void(const QString &dir)> &prepare = {},
                   const QList<int> &choices = {})
    {
        dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid())
            return nullptr;
        if (!fixture.isEmpty() &&
            !QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/") + fixture, dataPath()))
            return nullptr;
        QFile::setPermissions(dataPath(), QFile::ReadOwner | QFile::WriteOwner);
        if (prepare)
            prepare(dir_->path());
        rnd_ = std::make_unique<ScriptedRandom>();
        prompt_ = std::make_unique<ScriptedPrompt>();
        for (int c : choices)
            prompt_->answer(c);
        services_ = std::make_unique<Services>(
            Services{rnd_.get(), prompt_.get(), [] { return QDate(2026, 12, 20); }});
        t_ = std::make_unique<Tomeril>(*services_);
        if (!t_->load(dir_->path()))
            return nullptr;
        return t_.get();
    }

    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void cleanup()
    {
        t_.reset();
        services_.reset();
        prompt_.reset();
        rnd_.reset();
        dir_.reset();
    }

    void loadShowsOnlyTheMenu()
    {
        Tomeril *t = start(QStringLiteral("three.yen"));
        QVERIFY(t);
        QCOMPARE(t->m.AppDir, dir_->path());
        QCOMPARE(t->m.FileBusy, qint16(0));
        QVERIFY(t->drill && t->help && t->pselect && t->seiseki && t->resalt);
        // the other screens are made on first use, not before the menu's first paint
        QVERIFY(!t->drill.ifMade() && !t->help.ifMade() && !t->pselect.ifMade() &&
                !t->seiseki.ifMade() && !t->resalt.ifMade());
        QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{t->menu.get()});
        QCOMPARE(visibleScreens(), QStringList{QStringLiteral("frmMenu")});
        QCOMPARE(t->menu->pos(), centredPlace(t->menu.get()));
        QCOMPARE(t->menu->highlighted(), -1);
        // the player file was read and the selection list refilled from it
        QCOMPARE(t->m.PCount, quint8(3));
        QCOMPARE(t->pselect->combPlist->count(), 4);
        QVERIFY(prompt_->asked().isEmpty());
        QCOMPARE(rnd_->remaining(), 0);
    }

    void secondCopyOnTheSameFolderStopsAtOnce()
    {
        QVERIFY(start(QStringLiteral("three.yen")));
        const QByteArray before = readFile(dataPath());
        const int windows = QApplication::topLevelWidgets().size();

        ScriptedPrompt prompt;
        Services s{rnd_.get(), &prompt, [] { return QDate(2026, 12, 20); }};
        Tomeril second(s);
        QVERIFY(!second.load(dir_->path()));
        QVERIFY(!second.menu && !second.drill && !second.pselect);
        QVERIFY(second.m.AppDir.isEmpty());
        QCOMPARE(second.m.PCount, quint8(0));
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(readFile(dataPath()), before);
        // the first copy locks the file itself, or, where a locked file cannot be replaced
        // (Windows), the lock file beside it
        QStringList held{QStringLiteral("pdata.yen")};
        if (!platformPaths::lockedFileCanBeReplaced())
            held << QStringLiteral("pdata.yen.lock");
        QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), held);
        QVERIFY(t_->menu->isVisible());
    }

    // Every item opens its screen alone, centred, and the screen's way back brings the
    // menu back alone.
    void eachChoiceShowsOneScreen_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("back");
        QTest::newRow("仕訳開始") << 0 << "frmPselect"
                                  << "cmdCom_3";
        QTest::newRow("説明") << 1 << "frmHelp"
                              << "cmdPr_2";
        QTest::newRow("成績表示") << 3 << "frmSeiseki"
                                  << "cmdClose";
    }

    void eachChoiceShowsOneScreen()
    {
        QFETCH(int, k);
        QFETCH(QString, screen);
        QFETCH(QString, back);
        Tomeril *t = start(QStringLiteral("three.yen"));
        QVERIFY(t);
        if (k == 0) {
            scriptEntry0(*rnd_);
            scriptEntry0(*rnd_);
        }

        click(t->menu->lblMenu[size_t(k)]);
        QCOMPARE(visibleScreens(), QStringList{screen});
        QWidget *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == screen)
                shown = w;
        QVERIFY(shown);
        QCOMPARE(shown->pos(), centredPlace(shown));

        auto *button = shown->findChild<QPushButton *>(back);
        QVERIFY(button);
        click(button);
        QCOMPARE(visibleScreens(), QStringList{QStringLiteral("frmMenu")});
        // the same screen again, not a new one
        click(t->menu->lblMenu[size_t(k)]);
        QCOMPARE(visibleScreens(), QStringList{screen});
    }

    // Only the menu can end the program: a close request on the help or the grades goes
    // back to the menu, as their own buttons do; on any other screen it is refused.
    void otherScreensCloseRequests_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("backToMenu");
        for (const char *name : {"frmMain", "frmPselect", "frmResalt"})
            QTest::newRow(name) << name << false;
        for (const char *name : {"frmHelp", "frmSeiseki"})
            QTest::newRow(name) << name << true;
    }

    void otherScreensCloseRequests()
    {
        QFETCH(QString, screen);
        QFETCH(bool, backToMenu);
        Tomeril *t = start(QStringLiteral("three.yen"));
        QVERIFY(t);
        const QByteArray before = readFile(dataPath());
        // each screen as its first use makes it
        QWidget *w = nullptr;
        for (QWidget *made :
             std::initializer_list<QWidget *>{t->drill.get(), t->help.get(), t->pselect.get(),
                                              t->seiseki.get(), t->resalt.get()})
            if (made->objectName() == screen)
                w = made;
        QVERIFY(w);
        QVERIFY(QApplication::topLevelWidgets().contains(w));
        t->menu->hide();
        w->show();
        QVERIFY(!w->close());
        QCOMPARE(visibleScreens(), QStringList{backToMenu ? QStringLiteral("frmMenu") : screen});
        QCOMPARE(readFile(dataPath()), before);
    }

    // A practice given up at the player selection leaves its question behind; the next
    // start poses a new first question and resets what the earlier practice left.
    void startCancelStartAgain()
    {
        Tomeril *t = start(QStringLiteral("three.yen"));
        QVERIFY(t);
        scriptEntry0(*rnd_);
        scriptEntry1(*rnd_);
        ScriptedRandom first;
        scriptEntry0(first);
        first.next();
        const Question q0 = makeQuestion(0, first);
        ScriptedRandom second;
        scriptEntry1(second);
        second.next();
        const Question q1 = makeQuestion(1, second);
        QVERIFY(q0.text != q1.text);

        click(t->menu->lblMenu[0]);
        QVERIFY(!t->drill->isVisible());
        QCOMPARE(t->m.QuestNo, qint16(0));
        QCOMPARE(t->drill->txtQuest->toPlainText(), q0.text);
        QCOMPARE(t->m.AnsKstr[0], q0.kstr[0]);
        QCOMPARE(t->drill->pos(), centredPlace(t->drill.get()));
        QCOMPARE(rnd_->remaining(), 3);
        click(t->pselect->cmdCom[3]);
        QCOMPARE(visibleScreens(), QStringList{QStringLiteral("frmMenu")});
        QCOMPARE(t->m.QuestNo, qint16(0));

        // what a practice played before would have left
        t->m.SessCount = {4, 2};
        t->m.SessRate = 66.67;
        t->m.SecCount = 42;
        t->m.MinCount = 7;
        t->m.CurRow = 5;
        t->m.ReviewMode = ReviewState::On;
        t->drill->labPData[0]->setText(QStringLiteral("正解数：４"));
        t->drill->labPData[1]->setText(QStringLiteral("誤答数：２"));
        t->drill->labPData[2]->setText(QStringLiteral("正解率：66.67%"));
        t->drill->cmdMain->setText(QStringLiteral("次へ >>>"));
        t->drill->txtKstr[0]->setText(QStringLiteral("現金"));

        click(t->menu->lblMenu[0]);
        QCOMPARE(visibleScreens(), QStringList{QStringLiteral("frmPselect")});
        QCOMPARE(rnd_->remaining(), 0);
        QCOMPARE(t->m.QuestNo, qint16(1));
        QCOMPARE(t->drill->txtQuest->toPlainText(), q1.text);
        QCOMPARE(t->m.SessCount, (std::array<qint32, 2>{0, 0}));
        QCOMPARE(t->m.SessRate, 0.0);
        QCOMPARE(t->m.SecCount, quint8(0));
        QCOMPARE(t->m.MinCount, 0);
        QCOMPARE(t->m.CurRow, quint8(0));
        QCOMPARE(int(t->m.ReviewMode), 0);
        QCOMPARE(t->drill->labPData[0]->text(), QStringLiteral("正解数：なし"));
        QCOMPARE(t->drill->labPData[1]->text(), QStringLiteral("誤答数：なし"));
        QCOMPARE(t->drill->labPData[2]->text(), QStringLiteral("正解率：0.00%"));
        QCOMPARE(t->drill->cmdMain->text(), QStringLiteral("正誤確認"));
        QCOMPARE(t->drill->txtKstr[0]->text(), QString());
    }

    // Enter on the player selection as it opens means "決定", Esc "キャンセル", whatever
    // the window system made of the focus
    void enterOnThePlayerSelectionDecides_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("screen");
        QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("frmMain");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << QStringLiteral("frmMenu");
    }
    void enterOnThePlayerSelectionDecides()
    {
        QFETCH(int, key);
        QFETCH(QString, screen);
        Tomeril *t = start(QStringLiteral("three.yen"));
        QVERIFY(t);
        scriptEntry0(*rnd_);
        click(t->menu->lblMenu[0]);
        QVERIFY(QTest::qWaitForWindowActive(t->pselect.get()));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(focus->window() == t->pselect.get(), qPrintable(focus->objectName()));
        QTest::keyClick(focus, Qt::Key(key));
        QCOMPARE(visibleScreens(), QStringList{screen});
    }

    void helpOpensAtPageOne()
    {
        Tomeril *t = start(QStringLiteral("three.yen"));
        QVERIFY(t);
        // left on page 3 the last time
        t->help->Page_Num = 3;
        t->help->Page_R(3);
        click(t->menu->lblMenu[1]);
        QCOMPARE(t->help->Page_Num, quint8(1));
        QCOMPARE(t->help->labPage->text(), helpPage(1)->title);
        QVERIFY(!t->menu->isVisible());
    }

    void gradesOpenFilled_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("count");
        QTest::newRow("three players")
            << "three.yen" << QStringList{"佐藤", "鈴木", "たなか"} << "記録人数：３人";
        QTest::newRow("no player") << "empty.yen" << QStringList{} << "プレイヤー記録なし";
    }

    void gradesOpenFilled()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, names);
        QFETCH(QString, count);
        Tomeril *t = start(fixture);
        QVERIFY(t);
        click(t->menu->lblMenu[3]);
        QVERIFY(t->seiseki->isVisible());
        QStringList listed;
        for (int i = 0; i < t->seiseki->lstPlay->count(); ++i)
            listed << t->seiseki->lstPlay->item(i)->text();
        QCOMPARE(listed, names);
        QCOMPARE(t->seiseki->labData[3]->text(), count);
    }

    // What the decided place says is done: a fatal place ends before anything is made,
    // a place that cannot save runs and writes nothing at the exit, and the file beside an
    // installed program starts the first run whose records then go to the per-user file.
    void placeDecidesTheRun_data()
    {
        QTest::addColumn<DataPlace::Status>("status");
        QTest::addColumn<bool>("seed");
        QTest::newRow("fatal") << DataPlace::Status::Fatal << false;
        QTest::newRow("cannot save") << DataPlace::Status::CannotSave << false;
        QTest::newRow("first run of an installed copy") << DataPlace::Status::Ok << true;
    }

    void placeDecidesTheRun()
    {
        QFETCH(DataPlace::Status, status);
        QFETCH(bool, seed);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        const QString data = dir_->filePath(QStringLiteral("user"));
        QVERIFY(QDir().mkpath(data));
        DataPlace place = dataPlaceIn(data, Edition::Y2000);
        place.status = status;
        place.message = QStringLiteral("知らせ");
        const QString beside = dir_->filePath(QStringLiteral("pdata.yen"));
        QVERIFY(
            QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), seed ? beside : place.file));
        if (seed)
            place.seed = beside;
        const QByteArray three = readFile(QStringLiteral(TOMERIL_FIXTURES "/three.yen"));

        ScriptedPrompt prompt;
        ScriptedRandom rnd;
        Services s{&rnd, &prompt, [] { return QDate(2026, 12, 20); }};
        Tomeril t(s);
        const Tomeril::Start started = t.open(place);
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().constFirst().text, QStringLiteral("知らせ"));
        if (status == DataPlace::Status::Fatal) {
            QCOMPARE(started, Tomeril::Start::Failed);
            QVERIFY(!t.menu);
            QVERIFY(QDir(data).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size() == 1);
            return;
        }
        QCOMPARE(started, Tomeril::Start::Running);
        QCOMPARE(t.m.PCount, quint8(3));
        QCOMPARE(t.canSave(), seed);
        QCOMPARE(playerFilePath(t.m), place.file);
        t.m.PInfo[1].Name = QStringLiteral("改名");
        QTest::mouseClick(t.menu->lblMenu[2], Qt::LeftButton);
        QVERIFY(!t.menu->isVisible());
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(readFile(beside), seed ? three : QByteArray());
        if (seed)
            QCOMPARE(readFile(place.file), encodePlayers(t.m));
        else
            QCOMPARE(readFile(place.file), three);
    }

    // Players registered and deleted in this run reach the file when the menu closes;
    // a close while the file is busy writes nothing and keeps the menu.
    void exitWritesThisRunsPlayers_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<bool>("busy");
        QTest::newRow("終了 clicked") << true << false;
        QTest::newRow("close request") << false << false;
        QTest::newRow("終了 while the file is busy") << true << true;
    }

    void exitWritesThisRunsPlayers()
    {
        QFETCH(bool, byClick);
        QFETCH(bool, busy);
        Tomeril *t = start(QStringLiteral("three.yen"));
        QVERIFY(t);
        const QByteArray fixture = readFile(dataPath());
        const DecodedPlayers original = decodePlayers(fixture);
        QVERIFY(original.ok);

        scriptEntry0(*rnd_);
        click(t->menu->lblMenu[0]);
        prompt_->answer(QStringLiteral("山田"));
        click(t->pselect->cmdCom[0]);
        t->pselect->combPlist->setCurrentIndex(1);
        prompt_->answer(true);
        click(t->pselect->cmdCom[1]);
        QCOMPARE(prompt_->pending(), 0);
        click(t->pselect->cmdCom[3]);
        QVERIFY(t->menu->isVisible());

        t->m.FileBusy = busy ? -1 : 0;
        if (byClick)
            click(t->menu->lblMenu[2]);
        else
            t->menu->close();

        if (busy) {
            QVERIFY(t->menu->isVisible());
            QCOMPARE(readFile(dataPath()), fixture);
            return;
        }
        QVERIFY(!t->menu->isVisible());
        const QByteArray written = readFile(dataPath());
        QCOMPARE(written, encodePlayers(t->m));
        const DecodedPlayers read = decodePlayers(written);
        QVERIFY(read.ok);
        QCOMPARE(read.table.PCount, quint8(3));
        QCOMPARE(read.table.PInfo[1].Name, QStringLiteral("鈴木"));
        QCOMPARE(read.table.PInfo[3].Name, QStringLiteral("山田"));
        // たなか moved up from row 3 with everything it held
        QCOMPARE(read.table.PInfo[2].Name, original.table.PInfo[3].Name);
        QCOMPARE(read.table.PInfo[2].LastDay, original.table.PInfo[3].LastDay);
        for (int c = 0; c <= 10; ++c)
            QCOMPARE(read.table.PData[2][c], original.table.PData[3][c]);
    }

    // What an earlier run left beside the file: a table it could not save is offered and,
    // taken in, shown on the selection screen and saved at the exit, its copy then gone;
    // a killed save's temporary file is removed. The run holds the lock on its file.
    void whatEarlierRunsLeft()
    {
        PlayerTable kept;
        Tomeril *t =
            start(QStringLiteral("three.yen"),
                  [&](const QString &dir) {
                      kept = decodePlayers(readFile(dir + QStringLiteral("/pdata.yen"))).table;
                      kept.PCount = 4;
                      kept.PInfo[4].Name = QStringLiteral("新顔");
                      QFile f(dir + QStringLiteral("/pdata.yen.unsaved"));
                      QVERIFY(f.open(QIODevice::WriteOnly));
                      f.write(encodePlayers(kept));
                      QFile temp(dir + kLeftTemporary);
                      QVERIFY(temp.open(QIODevice::WriteOnly));
                      temp.write("cut short");
                  },
                  {0});
        QVERIFY(t);
        QVERIFY(t->holdsLock());
        QCOMPARE(prompt_->asked().size(), 1);
        QVERIFY2(prompt_->asked()[0].text.contains(QStringLiteral("控えにだけいる：新顔")),
                 qPrintable(prompt_->asked()[0].text));
        QCOMPARE(t->m.PCount, quint8(4));
        QCOMPARE(t->pselect->combPlist->count(), 5);
        QCOMPARE(t->fileAtStart().takenIn, QStringList{dataPath() + QStringLiteral(".unsaved")});
        QVERIFY(!QFileInfo::exists(dir_->path() + kLeftTemporary));
        QVERIFY(t->menu->onExit());
        QCOMPARE(readFile(dataPath()), encodePlayers(kept));
        QStringList left{QStringLiteral("pdata.yen")};
        if (!platformPaths::lockedFileCanBeReplaced())
            left << QStringLiteral("pdata.yen.lock"); // still held, by this run
        QCOMPARE(QDir(dir_->path()).entryList({QStringLiteral("pdata.yen*")}, QDir::Files), left);
    }

    // The tables an earlier run kept in the user's data folder and in the private
    // temporary folder, because the data folder had no room, are offered at the start of
    // the run on that data folder; the one taken in is saved at the exit and its copy goes.
    void tablesKeptElsewhereOffered()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QTemporaryDir keep, spare;
        QVERIFY(dir_->isValid() && keep.isValid() && spare.isValid());
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), dataPath()));
        QFile::setPermissions(dataPath(), QFile::ReadOwner | QFile::WriteOwner);
        DataPlace place = dataPlaceIn(dir_->path(), Edition::Y2000);
        place.keepDir = keep.path();
        place.spareDir = spare.filePath(QStringLiteral("tomeril-1000"));
        QVERIFY(QDir().mkpath(place.spareDir));
        PlayerTable kept = decodePlayers(readFile(dataPath())).table;
        kept.PData[2][0] += 3;
        const QString inKeep = unsavedCopyPath(keep.path(), dataPath(), 1);
        const QString inSpare = unsavedCopyPath(place.spareDir, dataPath(), 1);
        for (const QString &f : {inKeep, inSpare}) {
            QFile out(f);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(encodePlayers(kept));
        }
        ScriptedPrompt prompt;
        prompt.answer(-1); // the first closed: offered again next time
        prompt.answer(0);  // the second taken in
        ScriptedRandom rnd;
        Services s{&rnd, &prompt, [] { return QDate(2026, 12, 20); }};
        Tomeril t(s);
        QCOMPARE(t.open(place), Tomeril::Start::Running);
        QCOMPARE(prompt.asked().size(), 2);
        QVERIFY2(prompt.asked()[0].text.contains(QDir::toNativeSeparators(inKeep)),
                 qPrintable(prompt.asked()[0].text));
        QVERIFY2(prompt.asked()[1].text.contains(QDir::toNativeSeparators(inSpare)),
                 qPrintable(prompt.asked()[1].text));
        QCOMPARE(t.m.PData[2][0], kept.PData[2][0]);
        QVERIFY(t.menu->onExit());
        QCOMPARE(readFile(dataPath()), encodePlayers(kept));
        QVERIFY(QFileInfo::exists(inKeep));
        QVERIFY(!QFileInfo::exists(inSpare));
    }

    // A save that fails lets the user try again, quit without saving or stay.
    void failedSaveAtExit_data()
    {
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<bool>("menuStays");
        QTest::newRow("stay") << QList<int>{2} << true;
        QTest::newRow("dialog closed") << QList<int>{-1} << true;
        QTest::newRow("quit without saving") << QList<int>{1} << false;
        QTest::newRow("retry, then stay") << QList<int>{0, 2} << true;
    }

    void failedSaveAtExit()
    {
        QFETCH(QList<int>, choices);
        QFETCH(bool, menuStays);
        Tomeril *t = start(QStringLiteral("three.yen"));
        QVERIFY(t);
        // a folder where the file should go: every write fails
        QVERIFY(QFile::remove(dataPath()));
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("pdata.yen")));
        for (int c : choices)
            prompt_->answer(c);

        click(t->menu->lblMenu[2]);
        QCOMPARE(prompt_->pending(), 0);
        QCOMPARE(prompt_->asked().size(), choices.size());
        QCOMPARE(t->menu->isVisible(), menuStays);
        QVERIFY(QFileInfo(dataPath()).isDir());
    }

    // Logging out writes the file as the exit does, and the program goes on.
    void sessionEndWrites_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::newRow("idle") << false;
        QTest::newRow("file busy") << true;
    }

    void sessionEndWrites()
    {
        QFETCH(bool, busy);
        Tomeril *t = start(QStringLiteral("three.yen"));
        QVERIFY(t);
        const QByteArray fixture = readFile(dataPath());
        t->m.PInfo[2].Name = QStringLiteral("鈴木二郎");
        t->m.FileBusy = busy ? -1 : 0;
        t->commitData();
        QCOMPARE(readFile(dataPath()), busy ? fixture : encodePlayers(t->m));
        QVERIFY(readFile(dataPath()) != (busy ? encodePlayers(t->m) : fixture));
        QCOMPARE(visibleScreens(), QStringList{QStringLiteral("frmMenu")});
    }

    // Asked to end (a signal), the program writes without a question: a file whose content
    // it did not read stays as it is, and the table goes beside it. The menu then writes
    // nothing more.
    void requestToEnd_data()
    {
        QTest::addColumn<bool>("appears");
        QTest::newRow("the file read at start") << false;
        QTest::newRow("a file that appeared during the run") << true;
    }

    void requestToEnd()
    {
        QFETCH(bool, appears);
        Tomeril *t = start(appears ? QString() : QStringLiteral("three.yen"));
        QVERIFY(t);
        const QByteArray three = readFile(QStringLiteral(TOMERIL_FIXTURES "/three.yen"));
        if (appears) {
            QFile f(dataPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(three), three.size());
        } else {
            t->m.PInfo[2].Name = QStringLiteral("鈴木二郎");
        }
        t->quitOnRequest();
        QVERIFY(t->quitting());
        QVERIFY(prompt_->asked().isEmpty());
        const QString unsaved = dataPath() + QStringLiteral(".unsaved");
        QCOMPARE(readFile(dataPath()), appears ? three : encodePlayers(t->m));
        QCOMPARE(QFileInfo::exists(unsaved), appears);
        if (appears)
            QCOMPARE(readFile(unsaved), encodePlayers(t->m));

        const QByteArray now = readFile(dataPath());
        t->m.PInfo[1].Name = QStringLiteral("後から");
        click(t->menu->lblMenu[2]);
        t->commitData();
        QCOMPARE(readFile(dataPath()), now);
        QVERIFY(prompt_->asked().isEmpty());
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
