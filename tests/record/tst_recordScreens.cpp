// The study record in the whole program, in-process: a practice on Monday, the program
// started again on Tuesday, the weak-points screen, 今日の復習, a practice of topics, the
// deletion of a player and the export.
#include "app/frmMenu.h"
#include "app/startup.h"
#include "common/services.h"
#include "common/today.h"
#include "drill/frmMain.h"
#include "drill/frmResalt.h"
#include "drill/practiceFlow.h"
#include "exam/frmExam.h"
#include "grades/frmSeiseki.h"
#include "players/frmPselect.h"
#include "players/pdataCodec.h"
#include "players/playerFile.h"
#include "quest/kinds.h"
#include "quest/randomSource.h"
#include "record/csvExport.h"
#include "record/forecast.h"
#include "record/frmJakuten.h"
#include "record/progressPlot.h"
#include "record/studyRecord.h"
#include "recordTesting.h"
#include "scriptedPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <sqlite3.h>

#include <memory>
#include <set>

namespace {

const QDate kMonday(2026, 12, 14);

// One run of the program on a folder.
struct Run
{
    Mt19937Random rnd{7};
    ScriptedPrompt prompt;
    QDate today;
    Services services{&rnd, &prompt, [this] { return today; }};
    Tomeril t{services};

    explicit Run(const QDate &day) : today(day) { t.keepHistory = true; }

    // 佐藤 (row 1) chosen on the selection
    void practiseAsFirst()
    {
        t.startPractice();
        t.pselect->combPlist->setCurrentIndex(1);
        t.pselect->cmdCom_Click(2);
    }
    void answer(bool right)
    {
        frmMain &d = *t.drill;
        for (size_t i = 0; i < 8; ++i) {
            d.txtKstr[i]->setText(right ? t.m.AnsKstr[i] : QString());
            t.m.InKint[i] = right ? t.m.AnsKint[i] : 0;
        }
        if (!right)
            d.txtKstr[0]->setText(QStringLiteral("雑損"));
        d.cmdMain_Click();
        d.timSlag_Tick();
    }
    void next() { t.drill->cmdMain_Click(); }
    // "仕訳終了" without the review
    void end()
    {
        if (practiceOffersReview())
            prompt.answer(false);
        t.drill->cmdEndOfQ_Click();
    }
    bool practiceOffersReview() const
    {
        return std::any_of(t.m.MissFlag.begin(), t.m.MissFlag.end(), [](quint8 f) { return f; });
    }
    frmJakuten *openWeakPoints()
    {
        t.seiseki->show();
        t.seiseki->openingSteps();
        t.seiseki->lstPlay->setCurrentRow(0);
        t.seiseki->cmdJakuten->click();
        frmJakuten *w = t.weakPoints();
        // the screen is shown at once and filled in when the record is read
        if (w && !QTest::qWaitFor([w] { return !w->loading(); }))
            return nullptr;
        return w;
    }
};

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool copyFixture(const QTemporaryDir &dir, Edition e = Edition::Y2000)
{
    const QString to = dir.filePath(playerFileName(e));
    return QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), to) &&
           QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

// Another program holding the record, as long as it lives.
struct OtherProgram
{
    sqlite3 *db = nullptr;
    explicit OtherProgram(const QString &path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;
    ~OtherProgram()
    {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

QTreeWidgetItem *topicRow(QTreeWidget *tree, Topic t)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toInt() == int(t))
            return tree->topLevelItem(i);
    }
    return nullptr;
}

} // namespace

class tst_recordScreens : public QObject
{
    Q_OBJECT

private slots:
    // Monday's wrong kind is due on Tuesday, posed first with its count said, and the
    // answer kept as spaced review; the weak-points screen ranks what was answered.
    void mondayThenTuesday()
    {
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        qint16 missed = 0;
        {
            Run monday(kMonday);
            QVERIFY(monday.t.load(dir.path()));
            // nothing of the record at start-up
            QVERIFY(!QFile::exists(dir.filePath(HistoryStore::fileName())));
            monday.practiseAsFirst();
            // opened at the player's choice, before the first answer
            QVERIFY(QFile::exists(dir.filePath(HistoryStore::fileName())));
            missed = monday.t.m.QuestNo;
            monday.answer(false);
            monday.next();
            // the same kind again would leave nothing due; draw until another one comes
            while (monday.t.m.QuestNo == missed) {
                monday.answer(true);
                monday.next();
            }
            monday.answer(true);
            monday.end();
            QVERIFY(monday.t.menu->onExit());
        }
        Run tuesday(kMonday.addDays(1));
        QVERIFY(tuesday.t.load(dir.path()));
        frmJakuten *w = tuesday.openWeakPoints();
        QVERIFY(w && w->isVisible());
        QVERIFY(!tuesday.t.seiseki->isVisible());
        QCOMPARE(w->cmdReview->text(), QStringLiteral("今日の復習（1問）"));
        const Topic topic = kindInfo(Edition::Y2000, missed).topic;
        QTreeWidgetItem *weakest = w->tvTopics->topLevelItem(0);
        QCOMPARE(weakest->text(0), topicName(topic));
        QVERIFY2(weakest->text(1).endsWith(u'%') && weakest->text(1) != QStringLiteral("100.0%"),
                 qPrintable(weakest->text(1)));
        QCOMPARE(weakest->text(4), kMonday.toString(QStringLiteral("yyyy/MM/dd")));
        QVERIFY(w->lstWrong->item(0)->text().startsWith(QStringLiteral("第%1問").arg(missed + 1)));
        QVERIFY(w->txtDays->toPlainText().contains(QStringLiteral("誤答 1")));

        tuesday.prompt.answer(true);
        w->cmdReview->click();
        QCOMPARE(tuesday.prompt.asked().last().title, QStringLiteral("今日の復習"));
        QVERIFY(tuesday.prompt.asked().last().text.contains(QStringLiteral("1 問")));
        QVERIFY(tuesday.t.drill->isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(tuesday.t.m.QuestNo, missed);
        tuesday.answer(true);
        const std::vector<HistoryStore::Answer> kept = tuesday.t.history()->answers(1);
        QCOMPARE(int(kept.back().mode), int(StudyMode::SpacedReview));
        QCOMPARE(kept.back().kind, missed);
        QVERIFY(tuesday.t.history()->dueKinds(1).empty());
        // nothing due any more: the next question is an ordinary draw, and kept as one
        tuesday.next();
        tuesday.answer(true);
        QCOMPARE(int(tuesday.t.history()->answers(1).back().mode), int(StudyMode::Practice));
        tuesday.end();
        // the next practice draws from the whole catalogue again
        QVERIFY(tuesday.t.m.PoseFirst.empty());
    }

    // A player's history is reached after every kind of run: one whose practice counted
    // into the player's row before the record was first used, one the record could not
    // write (another program held it), one killed once the player file was saved and
    // before the record followed. Each run starts with a practice.
    void oneIdentityAcrossRuns_data()
    {
        QTest::addColumn<QString>("tuesday");
        QTest::addColumn<int>("kept"); // answers reached on Wednesday
        QTest::newRow("practice first, every run") << "plain" << 4;
        QTest::newRow("Tuesday's record held by another program") << "locked" << 3;
        QTest::newRow("Tuesday killed between the two files") << "killed" << 4;
    }
    void oneIdentityAcrossRuns()
    {
        QFETCH(QString, tuesday);
        QFETCH(int, kept);
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        const QString path = dir.filePath(HistoryStore::fileName());
        {
            Run monday(kMonday);
            QVERIFY(monday.t.load(dir.path()));
            monday.practiseAsFirst();
            monday.answer(false);
            monday.next();
            monday.answer(true);
            monday.end();
            QVERIFY(monday.t.menu->onExit());
        }
        {
            Run run(kMonday.addDays(1));
            QVERIFY(run.t.load(dir.path()));
            std::unique_ptr<OtherProgram> other;
            if (tuesday == "locked")
                other = std::make_unique<OtherProgram>(path);
            run.practiseAsFirst();
            run.answer(false);
            run.end();
            if (tuesday == "killed") {
                // the player file's write alone: the process ends before the record's
                LoadOutcome known = run.t.fileAtStart();
                QCOMPARE(int(closingWrite(run.t.m, known, run.prompt, nullptr)),
                         int(ExitWrite::Saved));
            } else {
                QVERIFY(run.t.menu->onExit());
            }
            if (tuesday == "locked") {
                // told after the step that met it
                QCoreApplication::processEvents();
                const auto said = std::find_if(
                    run.prompt.asked().begin(), run.prompt.asked().end(), [](const auto &a) {
                        return a.text.contains(QStringLiteral("これまでに記録"));
                    });
                QVERIFY(said != run.prompt.asked().end());
            }
        }
        Run run(kMonday.addDays(2));
        QVERIFY(run.t.load(dir.path()));
        run.practiseAsFirst();
        run.answer(true);
        run.end();
        QCOMPARE(run.t.history()->answers(1).size(), size_t(kept));
        frmJakuten *w = run.openWeakPoints();
        QVERIFY2(w->labPlayer->text().contains(QStringLiteral("解答 %1 問").arg(kept)),
                 qPrintable(w->labPlayer->text()));
        QVERIFY(run.t.history()->apart().empty());
    }

    // Two rows of one name that could both be the stored player (the file changed outside
    // the program): neither is given the history on a guess; the weak-points screen offers
    // it, and it goes to the player it was asked for, found there at the next start.
    void historyKeptApartAttached()
    {
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        const QString players = dir.filePath(QStringLiteral("pdata.yen"));
        {
            Run monday(kMonday);
            QVERIFY(monday.t.load(dir.path()));
            monday.practiseAsFirst();
            monday.answer(false);
            monday.end();
            QVERIFY(monday.t.menu->onExit());
        }
        {
            QFile f(players);
            QVERIFY(f.open(QIODevice::ReadWrite));
            DecodedPlayers d = decodePlayers(f.readAll());
            QVERIFY(d.ok);
            PlayerTable &t = d.table;
            // 佐藤 counted once more, and a second 佐藤 counted more still
            t.PCount = quint8(t.PCount + 1);
            t.PInfo[t.PCount] = t.PInfo[1];
            for (int c = 0; c < 12; ++c)
                t.PData[t.PCount][c] = t.PData[1][c] + 2;
            t.PData[1][2] += 1;
            f.resize(0);
            f.write(encodePlayers(t));
        }
        {
            Run run(kMonday.addDays(1));
            QVERIFY(run.t.load(dir.path()));
            frmJakuten *w = run.openWeakPoints();
            QVERIFY(w->labPlayer->text().contains(QStringLiteral("解答 0 問")));
            QVERIFY(!w->cmdAttach->isHidden());
            // its words within the button, beside 閉じる
            QVERIFY2(w->cmdAttach->sizeHint().width() <= w->cmdAttach->width(),
                     qPrintable(QStringLiteral("%1 > %2")
                                    .arg(w->cmdAttach->sizeHint().width())
                                    .arg(w->cmdAttach->width())));
            QVERIFY(!w->cmdAttach->geometry().intersects(w->cmdClose->geometry()));
            QVERIFY(!w->cmdAttach->geometry().intersects(w->cmdCsv->geometry()));
            run.prompt.answer(0);
            run.prompt.answer(true);
            w->cmdAttach->click();
            const auto &asked = run.prompt.asked();
            QCOMPARE(asked[asked.size() - 2].kind, QStringLiteral("choose"));
            QVERIFY(asked.last().text.contains(QStringLiteral("佐藤（解答 1 問）")));
            // the screen read again
            QTRY_VERIFY(!w->loading());
            QVERIFY2(w->labPlayer->text().contains(QStringLiteral("解答 1 問")),
                     qPrintable(w->labPlayer->text()));
            QVERIFY(w->cmdAttach->isHidden());
            QVERIFY(run.t.menu->onExit());
        }
        Run run(kMonday.addDays(2));
        QVERIFY(run.t.load(dir.path()));
        QCOMPARE(run.t.history()->answers(1).size(), size_t(1));
        QVERIFY(run.t.history()->answers(int(run.t.m.PCount)).empty());
        QVERIFY(run.t.history()->apart().empty());
    }

    // A fault of the record met in the closing write is told before the program ends,
    // not left to a turn of the event loop that never comes.
    void faultAtExitTold()
    {
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        Run run(kMonday);
        QVERIFY(run.t.load(dir.path()));
        run.practiseAsFirst();
        run.answer(false);
        run.end();
        const qsizetype before = run.prompt.asked().size();
        OtherProgram other(run.t.history()->path());
        QVERIFY(run.t.menu->onExit());
        QCOMPARE(run.prompt.asked().size(), before + 1);
        QCOMPARE(run.prompt.asked().last().kind, QStringLiteral("error"));
        QVERIFY(run.prompt.asked().last().text.contains(QStringLiteral("他のプログラムが使用中")));
    }

    // The player chosen yesterday is where today's selection opens, and the kinds due are
    // offered before the practice, which counts them; the seed's selection and practice
    // stay as they were.
    void dueKindsOfferedAtTheStart_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<int>("choice"); // the offer's button; -1 when none is offered
        QTest::newRow("current, taken") << Edition::Current << 0;
        QTest::newRow("current, declined") << Edition::Current << 1;
        QTest::newRow("current, closed") << Edition::Current << -1;
        QTest::newRow("2000") << Edition::Y2000 << -2;
    }

    void dueKindsOfferedAtTheStart()
    {
        QFETCH(Edition, edition);
        QFETCH(int, choice);
        const bool offered = choice >= -1;
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir, edition));
        qint16 missed = 0;
        QString missedText;
        {
            Run monday(kMonday);
            QVERIFY(monday.t.load(dir.path(), edition));
            monday.t.startPractice();
            frmPselect &ps = *monday.t.pselect;
            QCOMPARE(ps.combPlist->currentIndex(), 0);
            QCOMPARE(ps.focusWidget(), ps.cmdCom[2]);
            ps.combPlist->setCurrentIndex(2);
            ps.cmdCom_Click(2);
            QVERIFY(monday.prompt.asked().isEmpty());
            QVERIFY(!monday.t.drill->labReview->isVisible());
            missed = monday.t.m.QuestNo;
            missedText = monday.t.drill->txtQuest->toPlainText();
            monday.answer(false);
            monday.next();
            while (monday.t.m.QuestNo == missed) {
                monday.answer(true);
                monday.next();
            }
            monday.answer(true);
            monday.end();
            // the day of the practice: the seed's in the system's short form, the current
            // edition's in the Japanese form whatever the system's language
            QCOMPARE(monday.t.m.PInfo[2].LastDay,
                     edition == Edition::Current ? QStringLiteral("2026/12/14")
                                                 : lastDayText(kMonday, systemShortDateFormat()));
            // 模擬試験's selection: the keys on 決定 too, and the set names its player
            monday.t.startExam();
            QCOMPARE(ps.combPlist->currentIndex(), offered ? 2 : 0);
            QCOMPARE(ps.focusWidget(), ps.cmdCom[2]);
            ps.combPlist->setCurrentIndex(2);
            ps.cmdCom_Click(2);
            QCOMPARE(monday.t.exam->windowTitle(),
                     editionTitle(QStringLiteral("模擬試験　- 鈴木 -"), edition));
            monday.t.exam->cmdCancel->click();
            QVERIFY(monday.t.menu->isVisible());
            QVERIFY(monday.t.menu->onExit());
        }
        Run tuesday(kMonday.addDays(1));
        QVERIFY(tuesday.t.load(dir.path(), edition));
        QCOMPARE(tuesday.t.history()->dueKinds(2).size(), size_t(1));
        tuesday.t.startPractice();
        frmPselect &ps = *tuesday.t.pselect;
        QCOMPARE(ps.combPlist->currentIndex(), offered ? 2 : 0);
        QCOMPARE(ps.focusWidget(), ps.cmdCom[2]);
        if (!offered)
            ps.combPlist->setCurrentIndex(2);
        if (offered)
            tuesday.prompt.answer(choice);
        ps.cmdCom_Click(2);
        QCOMPARE(tuesday.prompt.asked().size(), offered ? 1 : 0);
        if (offered) {
            QCOMPARE(tuesday.prompt.asked().last().kind, QStringLiteral("choose"));
            QVERIFY(
                tuesday.prompt.asked().last().text.startsWith(QStringLiteral("今日の復習 1問")));
        }
        frmMain &d = *tuesday.t.drill;
        QVERIFY(d.isVisible());
        QCOMPARE(d.windowTitle().contains(QStringLiteral("鈴木")), true);
        QLabel *progress = d.labReview;
        if (choice != 0) {
            QVERIFY(!progress->isVisible());
            tuesday.answer(true);
            QCOMPARE(int(tuesday.t.history()->answers(2).back().mode), int(StudyMode::Practice));
            return;
        }
        QCOMPARE(tuesday.t.m.QuestNo, missed);
        // not with the very amounts of Monday, which the record kept as posed
        QCOMPARE(tuesday.t.history()->answers(2).front().question, missedText);
        QVERIFY(tuesday.t.drill->txtQuest->toPlainText() != missedText);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->text(), QStringLiteral("復習 1／1"));
        tuesday.answer(true);
        QCOMPARE(int(tuesday.t.history()->answers(2).back().mode), int(StudyMode::SpacedReview));
        QVERIFY(tuesday.t.history()->dueKinds(2).empty());
        // the first ordinary question says the due kinds are done; the next one says nothing
        tuesday.next();
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->text(), QStringLiteral("今日の復習 1問 完了"));
        tuesday.answer(true);
        QCOMPARE(int(tuesday.t.history()->answers(2).back().mode), int(StudyMode::Practice));
        tuesday.next();
        QVERIFY(!progress->isVisible());
        tuesday.end();
    }

    // Each edition suggests its own export file, so that one never replaces the other's.
    void exportNameOfTheEdition_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("name");
        QTest::newRow("2000") << Edition::Y2000 << QStringLiteral("tomeril-佐藤-20261214.csv");
        QTest::newRow("current") << Edition::Current
                                 << QStringLiteral("tomeril-current-佐藤-20261214.csv");
    }

    void exportNameOfTheEdition()
    {
        QFETCH(Edition, edition);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir, edition));
        Run run(kMonday);
        QVERIFY(run.t.load(dir.path(), edition));
        frmJakuten *w = run.openWeakPoints();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), editionTitle(QStringLiteral("弱点　- 佐藤 -"), edition));
        QString suggested;
        w->askSaveName = [&](QWidget *, const QString &s) {
            suggested = s;
            return QString();
        };
        w->cmdCsv->click();
        QCOMPARE(QFileInfo(suggested).fileName(), name);
    }

    // A program folder that can no longer be written (an installed copy): its first run
    // in the user's folder starts from the player file beside the program and carries
    // the study record there with it, says so with the move of the player file, and
    // reaches the player's answers; the record beside the program is only read. The runs
    // after it say nothing more of it.
    void recordCarriedWithThePlayerFile()
    {
        QTemporaryDir program, user;
        QVERIFY(copyFixture(program));
        const QString beside = program.filePath(HistoryStore::fileName());
        size_t answered = 0;
        {
            Run monday(kMonday);
            QVERIFY(monday.t.load(program.path()));
            monday.practiseAsFirst();
            monday.answer(false);
            monday.next();
            monday.answer(true);
            monday.end();
            answered = monday.t.history()->answers(1).size();
            QVERIFY(monday.t.menu->onExit());
        }
        QCOMPARE(answered, size_t(2));
        const QByteArray before = bytesOf(beside);
        QVERIFY(!before.isEmpty());
        DataPlace place = dataPlaceIn(user.path(), Edition::Y2000);
        place.seed = program.filePath(QStringLiteral("pdata.yen"));
        place.formerDir = program.path();
        place.message = QStringLiteral("知らせ");
        const QString carried = user.filePath(HistoryStore::fileName());
        {
            Run tuesday(kMonday.addDays(1));
            QCOMPARE(tuesday.t.open(place), Tomeril::Start::Running);
            QCOMPARE(tuesday.prompt.asked().size(), 1);
            const QString told = tuesday.prompt.asked()[0].text;
            QVERIFY2(told.startsWith(QStringLiteral("知らせ")), qPrintable(told));
            QVERIFY2(told.contains(QDir::toNativeSeparators(carried)), qPrintable(told));
            QVERIFY2(told.contains(QStringLiteral("写しました")), qPrintable(told));
            QVERIFY(QFileInfo::exists(carried));
            QCOMPARE(tuesday.t.history()->answers(1).size(), answered);
            QVERIFY(tuesday.t.menu->onExit());
        }
        QCOMPARE(bytesOf(beside), before);
        // the next run reads the user's own file: nothing more to tell
        place = dataPlaceIn(user.path(), Edition::Y2000);
        place.formerDir = program.path();
        Run wednesday(kMonday.addDays(2));
        QCOMPARE(wednesday.t.open(place), Tomeril::Start::Running);
        QVERIFY(wednesday.prompt.asked().isEmpty());
        QCOMPARE(wednesday.t.history()->answers(1).size(), answered);
    }

    // Nothing due: said so, and a normal practice offered; declined, the screen stays.
    void noneDue_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("normal practice") << true;
        QTest::newRow("declined") << false;
    }
    void noneDue()
    {
        QFETCH(bool, accept);
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        Run run(kMonday);
        QVERIFY(run.t.load(dir.path()));
        frmJakuten *w = run.openWeakPoints();
        QCOMPARE(w->cmdReview->text(), QStringLiteral("今日の復習（0問）"));
        run.prompt.answer(accept);
        w->cmdReview->click();
        QVERIFY(run.prompt.asked().last().text.contains(QStringLiteral("ありません")));
        QCOMPARE(run.t.drill->isVisible(), accept);
        QCOMPARE(w->isVisible(), !accept);
        if (accept) {
            run.answer(false);
            QCOMPARE(int(run.t.history()->answers(1).back().mode), int(StudyMode::Practice));
        }
    }

    // A practice of the checked topics, or of those chosen from the player selection's
    // menu, poses only their kinds, until it ends.
    void topicPractice_data()
    {
        QTest::addColumn<bool>("fromSelection");
        QTest::newRow("weak-points screen") << false;
        QTest::newRow("player selection") << true;
    }
    void topicPractice()
    {
        QFETCH(bool, fromSelection);
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        Run run(kMonday);
        QVERIFY(run.t.load(dir.path()));
        const Topic topic = kindInfo(Edition::Y2000, 0).topic;
        if (fromSelection) {
            run.t.chooseTopics = [topic](QWidget *) { return std::vector<Topic>{topic}; };
            run.t.startPractice();
            run.t.pselect->combPlist->setCurrentIndex(1);
            run.t.pselect->chooseStudy(StudyMode::TopicPractice);
            QVERIFY(!run.t.pselect->isVisible());
        } else {
            frmJakuten *w = run.openWeakPoints();
            QTreeWidgetItem *item = topicRow(w->tvTopics, topic);
            QVERIFY(item);
            item->setCheckState(0, Qt::Checked);
            w->cmdTopics->click();
        }
        QVERIFY(run.t.drill->isVisible());
        const std::vector<qint16> only = run.t.m.PoseOnly;
        QVERIFY(!only.empty());
        for (int i = 0; i < 5; ++i) {
            QVERIFY(std::count(only.begin(), only.end(), run.t.m.QuestNo) == 1);
            QCOMPARE(kindInfo(Edition::Y2000, run.t.m.QuestNo).topic, topic);
            run.answer(i % 2 == 0);
            QCOMPARE(int(run.t.history()->answers(1).back().mode), int(StudyMode::TopicPractice));
            run.next();
        }
        run.answer(true);
        run.end();
        QVERIFY(run.t.m.PoseOnly.empty());
    }

    // 今日の復習 from the player selection: the due kind first, for the chosen player.
    void reviewFromSelection()
    {
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        qint16 missed = 0;
        {
            Run monday(kMonday);
            QVERIFY(monday.t.load(dir.path()));
            monday.practiseAsFirst();
            missed = monday.t.m.QuestNo;
            monday.answer(false);
            monday.end();
            QVERIFY(monday.t.menu->onExit());
        }
        Run tuesday(kMonday.addDays(1));
        QVERIFY(tuesday.t.load(dir.path()));
        tuesday.t.startPractice();
        tuesday.t.pselect->combPlist->setCurrentIndex(1);
        tuesday.prompt.answer(true);
        tuesday.t.pselect->chooseStudy(StudyMode::SpacedReview);
        QVERIFY(tuesday.prompt.asked().last().text.contains(QStringLiteral("1 問")));
        QVERIFY(tuesday.t.drill->isVisible());
        QCOMPARE(tuesday.t.m.CurPlayer, quint8(1));
        QCOMPARE(tuesday.t.m.QuestNo, missed);
    }

    // 今日の復習 (none due, so a normal practice) or a practice of topics begun from the
    // selection that 模擬試験 opened: a practice of its own, not the last one's answered
    // question and counters.
    void studyFromExamSelection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("今日の復習") << int(StudyMode::SpacedReview);
        QTest::newRow("分野別練習") << int(StudyMode::TopicPractice);
    }
    void studyFromExamSelection()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        Run run(kMonday);
        QVERIFY(run.t.load(dir.path()));
        run.practiseAsFirst();
        run.answer(true);
        run.end();
        if (run.t.resalt.ifMade())
            run.t.resalt->hide();
        const Topic topic = kindInfo(Edition::Y2000, 0).topic;
        run.t.chooseTopics = [topic](QWidget *) { return std::vector<Topic>{topic}; };
        run.t.startExam();
        run.t.pselect->combPlist->setCurrentIndex(1);
        run.prompt.answer(true);
        run.t.pselect->chooseStudy(StudyMode(mode));
        QVERIFY(run.t.drill->isVisible());
        QCOMPARE(run.t.m.SessCount[0], 0);
        QCOMPARE(run.t.m.SessCount[1], 0);
        for (size_t i = 0; i < 8; ++i)
            QVERIFY(run.t.drill->txtKstr[i]->text().isEmpty());
        // a right answer now counts once, and 仕訳終了 ends the practice
        run.answer(true);
        QCOMPARE(run.t.m.SessCount[0], 1);
        run.end();
        QVERIFY(!run.t.drill->isVisible());
        QVERIFY(run.t.m.PoseOnly.empty());
    }

    // The selection's menu of 今日の復習 and 分野別練習 comes with the menu key wherever the
    // keyboard is, the list of players too, where it stands when a player is chosen.
    void selectionMenuByKey_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("list of players") << QStringLiteral("combPlist");
        QTest::newRow("決定") << QStringLiteral("cmdCom_2");
    }
    void selectionMenuByKey()
    {
        QFETCH(QString, focus);
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        Run run(kMonday);
        QVERIFY(run.t.load(dir.path()));
        run.t.startPractice();
        frmPselect *p = run.t.pselect.ifMade();
        QVERIFY(p && p->isVisible());
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p));
        p->combPlist->setCurrentIndex(1);
        QWidget *w = focus == QLatin1String("combPlist") ? static_cast<QWidget *>(p->combPlist)
                                                         : p->cmdCom[2];
        w->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), w);
        QStringList shown;
        QTimer::singleShot(0, [&shown] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *a : menu->actions())
                    shown << a->text();
                menu->close();
            }
        });
        // what the toolkit sends the focus widget for the menu key
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &event);
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown.first(), QStringLiteral("今日の復習"));
    }

    // 今日の復習 declined, or no topic chosen, from the player selection: the screen comes
    // back with the player still chosen, so that 決定 practises for them and is recorded.
    void declinedFromSelectionKeepsPlayer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("今日の復習 declined") << int(StudyMode::SpacedReview);
        QTest::newRow("no topic chosen") << int(StudyMode::TopicPractice);
    }
    void declinedFromSelectionKeepsPlayer()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        Run run(kMonday);
        QVERIFY(run.t.load(dir.path()));
        run.t.chooseTopics = [](QWidget *) { return std::vector<Topic>{}; };
        run.t.startPractice();
        frmPselect *p = run.t.pselect.ifMade();
        p->combPlist->setCurrentIndex(2);
        run.prompt.answer(false);
        p->chooseStudy(StudyMode(mode));
        QVERIFY(p->isVisible());
        QVERIFY(!run.t.drill->isVisible());
        QCOMPARE(p->combPlist->currentIndex(), 2);
        QTest::mouseClick(p->cmdCom[2], Qt::LeftButton);
        QVERIFY(run.t.drill->isVisible());
        QCOMPARE(run.t.m.CurPlayer, quint8(2));
    }

    // Deleting a player with a history asks whether it goes too.
    void deleteAsksAboutHistory_data()
    {
        QTest::addColumn<bool>("withHistory");
        QTest::newRow("history deleted") << true;
        QTest::newRow("history kept") << false;
    }
    void deleteAsksAboutHistory()
    {
        QFETCH(bool, withHistory);
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        QString path;
        {
            Run run(kMonday);
            QVERIFY(run.t.load(dir.path()));
            run.practiseAsFirst();
            run.answer(false);
            run.next();
            run.answer(true);
            run.end();
            QCOMPARE(run.t.history()->answers(1).size(), size_t(2));
            // 鈴木 (row 2) is asked nothing of a history they do not have
            run.t.startPractice();
            run.t.pselect->combPlist->setCurrentIndex(2);
            run.prompt.answer(true);
            run.t.pselect->cmdCom_Click(1);
            QCOMPARE(run.prompt.asked().last().kind, QStringLiteral("okcancel"));
            run.t.pselect->combPlist->setCurrentIndex(1);
            run.prompt.answer(true); // 削除してよろしいですか
            run.prompt.answer(withHistory);
            run.t.pselect->cmdCom_Click(1);
            QCOMPARE(run.prompt.asked().last().kind, QStringLiteral("yesno"));
            QVERIFY(run.prompt.asked().last().text.contains(QStringLiteral("学習記録")));
            QCOMPARE(run.t.m.PCount, quint8(1));
            // たなか moved up to row 1, with none of 佐藤's answers
            QVERIFY(run.t.history()->answers(1).empty());
            path = run.t.history()->path();
            run.t.pselect->cmdCom_Click(3);
            QVERIFY(run.t.menu->onExit());
        }
        HistoryStore s;
        QVERIFY(s.open(path).ready);
        size_t left = 0;
        for (const HistoryStore::Player &p : s.players(Edition::Y2000)) {
            left += s.answers(p.id).size();
            QVERIFY(p.row == 0 || p.name != QStringLiteral("佐藤"));
        }
        QCOMPARE(left, withHistory ? size_t(0) : size_t(2));
    }

    // The whole exams on their own page: each with its questions' scores, the latest first;
    // no forecast before the third, then the mean, the spread, the chance of 70 and each
    // question's share over the last five.
    void wholeExamsAndForecast()
    {
        QTemporaryDir dir;
        PlayerTable t = tableOf({QStringLiteral("佐藤")});
        StudyRecord r(t, Edition::Current, dir.path(), [] { return kMonday; });
        ScriptedPrompt prompt;
        frmJakuten w(t, r, prompt);
        // the screen is filled in when the record has been read
        const auto shown = [&w] {
            w.showPlayer(1);
            return QTest::qWaitFor([&w] { return !w.loading(); });
        };
        QVERIFY(shown());
        QCOMPARE(w.tabScores->count(), 2);
        QCOMPARE(
            w.txtExams->toPlainText(),
            QStringLiteral("本試験の記録はありません\n3回受けると、次の本試験の見込みを出します"));
        const std::array<std::array<int, 3>, 4> taken = {
            {{30, 10, 20}, {36, 12, 24}, {39, 14, 27}, {42, 16, 30}}};
        for (size_t i = 0; i < taken.size(); ++i) {
            FinishedWholeExam e;
            e.started = QDateTime(kMonday.addDays(int(i) - 7), QTime(10, 0));
            e.playerRow = 1;
            e.scores = taken[i];
            e.total = taken[i][0] + taken[i][1] + taken[i][2];
            r.wholeExamFinished(e);
            if (i == 1) {
                QVERIFY(shown());
                QVERIFY(w.txtExams->toPlainText().startsWith(
                    QStringLiteral("見込みは3回受けてから出します（いま2回）\n")));
            }
        }
        QVERIFY(shown());
        // totals 60, 72, 80, 88: mean 75.0, sample spread 11.9
        const QStringList lines = w.txtExams->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QStringLiteral("直近4回の平均 75.0点（ばらつき ±11.9点）"));
        QVERIFY(lines[1].startsWith(QStringLiteral("次の本試験で70点以上の見込み ")));
        QCOMPARE(lines[1], QStringLiteral("次の本試験で70点以上の見込み %1%")
                               .arg(forecast::fromTotals({60, 72, 80, 88}).passChance));
        QCOMPARE(lines[2], QStringLiteral("得点率 第1問 82%・第2問 65%・第3問 72%"));
        QCOMPARE(lines[3], QStringLiteral("%1　88点 合格（42・16・30）")
                               .arg(kMonday.addDays(-4).toString(QStringLiteral("yyyy/MM/dd")) +
                                    QStringLiteral(" 10:00")));
        QVERIFY(lines[6].contains(QStringLiteral("60点 不合格")));
        QCOMPARE(w.picExams->columns().size(), 4);
        QCOMPARE(w.picExams->columns().last().right, 88);
        QVERIFY(w.picExams->accessibleDescription().contains(QStringLiteral("75.0点")));
    }

    // The plots are drawn at the screen's resolution, named, their figures beside them;
    // the export writes the history's bytes.
    void plotsAndExport()
    {
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        Run run(kMonday);
        QVERIFY(run.t.load(dir.path()));
        run.practiseAsFirst();
        run.answer(false);
        run.next();
        run.answer(true);
        run.end();
        // the frame at once, the figures when read; closed before, nothing comes later
        run.t.seiseki->show();
        run.t.seiseki->openingSteps();
        run.t.seiseki->lstPlay->setCurrentRow(0);
        run.t.seiseki->cmdJakuten->click();
        frmJakuten *w = run.t.weakPoints();
        QVERIFY(w->isVisible() && w->loading());
        QVERIFY(w->labPlayer->text().contains(QStringLiteral("読み込んでいます")));
        QSignalSpy filled(w, &frmJakuten::filled);
        w->cmdClose->click();
        // the record's reads come back in order: the first read's result, dropped, came
        // before the second's
        w = run.openWeakPoints();
        QVERIFY(w);
        QCOMPARE(filled.count(), 1);
        QVERIFY(!w->picDays->accessibleName().isEmpty());
        QVERIFY(w->picDays->accessibleDescription().contains(QStringLiteral("正解 1　誤答 1")));
        QVERIFY(w->txtDays->toPlainText().contains(QStringLiteral("正解 1　誤答 1")));
        QVERIFY(!w->picSets->accessibleName().isEmpty());

        // at 2x every pixel of a line through today's bar is one of the plot's colours:
        // nothing scaled up or blurred
        QImage at2(w->picDays->size() * 2, QImage::Format_RGB32);
        at2.setDevicePixelRatio(2);
        w->picDays->render(&at2);
        const QVector<ProgressPlot::Column> &cols = w->picDays->columns();
        QCOMPARE(cols.size(), 30);
        QCOMPARE(cols.last().right, 1);
        QCOMPARE(cols.last().wrong, 1);
        std::set<QRgb> seen;
        const int y = at2.height() / 2;
        for (int x = at2.width() * 3 / 4; x < at2.width() - 14; ++x)
            seen.insert(at2.pixel(x, y) & 0xffffff);
        for (QRgb c : seen)
            QVERIFY2(c == 0x000000 || c == 0x4080ff || c == 0xff4040 || c == 0x606060,
                     qPrintable(QString::number(c, 16)));
        QVERIFY(seen.count(0x4080ff) || seen.count(0xff4040));

        const QString target = dir.filePath(QStringLiteral("out.csv"));
        w->askSaveName = [&](QWidget *, const QString &suggested) {
            return suggested.endsWith(QStringLiteral(".csv")) ? target : QString();
        };
        w->cmdCsv->click();
        QTRY_VERIFY(!w->exporting());
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), historyCsv(run.t.m.PInfo[1].Name, run.t.history()->answers(1)));
    }

    // The export that replaces a file of its name puts its bytes on the disk before the
    // new file takes the name (QSaveFile's commit syncs it), so that a crash leaves the old
    // file or the whole new one. The test runs itself under strace, the export alone in
    // the child.
    void exportSyncedBeforeReplacing()
    {
        QString child = qEnvironmentVariable("TOMERIL_EXPORT_TO");
        QTemporaryDir dir;
        QVERIFY(copyFixture(dir));
        if (!child.isEmpty()) {
            Run run(kMonday);
            QVERIFY(run.t.load(dir.path()));
            run.practiseAsFirst();
            run.answer(false);
            run.end();
            frmJakuten *w = run.openWeakPoints();
            w->askSaveName = [&](QWidget *, const QString &) { return child; };
            w->cmdCsv->click();
            return;
        }
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed (scripts/setup.sh installs it)");
        const QString target = dir.filePath(QStringLiteral("history.csv"));
        const QString trace = dir.filePath(QStringLiteral("trace"));
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old export\r\n");
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOMERIL_EXPORT_TO"), target);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // LeakSanitizer cannot run under a tracer; the leaks are this process's to check
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        p.setProcessEnvironment(env);
        p.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), trace, QStringLiteral("-e"),
                         QStringLiteral("trace=openat,fsync,fdatasync,linkat,rename,renameat,"
                                        "renameat2"),
                         QCoreApplication::applicationFilePath(),
                         QStringLiteral("exportSyncedBeforeReplacing")});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().right(2000).constData());
        QFile t(trace);
        QVERIFY(t.open(QIODevice::ReadOnly));
        // the file the export opened in the target's folder, its sync, and its arrival
        const QByteArray folder = QFile::encodeName(dir.path());
        QByteArray fd;
        bool synced = false;
        bool placed = false;
        for (const QByteArray &line : t.readAll().split('\n')) {
            if (fd.isEmpty() && line.contains("openat(") && line.contains('"' + folder + '"') &&
                line.contains("O_TMPFILE")) {
                fd = line.mid(line.lastIndexOf('=') + 1).trimmed();
            } else if (!fd.isEmpty() && !placed &&
                       (line.contains("fsync(" + fd + ")") ||
                        line.contains("fdatasync(" + fd + ")"))) {
                synced = true;
            } else if (!fd.isEmpty() && line.contains(QFile::encodeName(target) + '"') &&
                       (line.contains("rename") || line.contains("linkat("))) {
                placed = true;
                break;
            }
        }
        QVERIFY2(!fd.isEmpty() && placed, "the export's file was not seen");
        QVERIFY2(synced, "the export took the name before its bytes were on the disk");
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("\xEF\xBB\xBF"));
    }
};

QTEST_MAIN(tst_recordScreens)
#include "tst_recordScreens.moc"
