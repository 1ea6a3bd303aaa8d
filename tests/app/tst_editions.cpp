// The whole program in the current edition beside the seed's: each keeps its own player
// file and lock, the current one poses and offers only its own kinds and accounts, and
// its screens name it while the seed's keep their titles.
#include "app/frmMenu.h"
#include "app/startup.h"
#include "common/fonts.h"
#include "common/paperPanel.h"
#include "common/services.h"
#include "common/twips.h"
#include "drill/accountCompleter.h"
#include "drill/frmMain.h"
#include "drill/frmResalt.h"
#include "grades/frmSeiseki.h"
#include "help/frmHelp.h"
#include "players/frmPselect.h"
#include "players/pdataCodec.h"
#include "quest/kindTable.h"
#include "quest/paperLayout.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One run of the program on a folder, with its own draws and answers.
struct Run
{
    ScriptedRandom rnd;
    ScriptedPrompt prompt;
    Services services{&rnd, &prompt, [] { return QDate(2026, 12, 20); }};
    Tomeril program{services};
};

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(Edition)

class tst_editions : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

    QString file(const char *name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // Registers a player and leaves through 終了, which writes the edition's file. The
    // first question is posed at 仕訳開始: its number and the one draw of the kind.
    void registerAndExit(Run &r, const QString &name, double numberDraw)
    {
        r.rnd.push(numberDraw);
        r.rnd.push(0.0);
        click(r.program.menu->lblMenu[0]);
        r.prompt.answer(name);
        click(r.program.pselect->cmdCom[0]);
        click(r.program.pselect->cmdCom[3]);
        QVERIFY(r.program.menu->isVisible());
        click(r.program.menu->lblMenu[2]);
        QVERIFY(!r.program.menu->isVisible());
        QCOMPARE(r.rnd.remaining(), 0);
    }

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(dir_.isValid());
    }

    void init()
    {
        for (const char *name : {"pdata.yen", "pdata-current.yen"})
            QFile::remove(file(name));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), file("pdata.yen")));
        QFile::setPermissions(file("pdata.yen"), QFile::ReadOwner | QFile::WriteOwner);
    }

    // A run of the current edition neither reads nor writes pdata.yen, and a run of the
    // seed's leaves pdata-current.yen as it was.
    void recordsStayApart()
    {
        const QByteArray seedFile = readFile(file("pdata.yen"));
        {
            Run current;
            QVERIFY(current.program.load(dir_.path(), Edition::Current));
            QCOMPARE(current.program.m.PCount, quint8(0)); // not the seed's three
            registerAndExit(current, QStringLiteral("山田"),
                            drawFor(3, questionCount(Edition::Current)));
        }
        QCOMPARE(readFile(file("pdata.yen")), seedFile);
        const QByteArray currentFile = readFile(file("pdata-current.yen"));
        const DecodedPlayers written = decodePlayers(currentFile);
        QVERIFY(written.ok);
        QCOMPARE(written.table.PCount, quint8(1));
        QCOMPARE(written.table.PInfo[1].Name, QStringLiteral("山田"));

        {
            Run seed;
            QVERIFY(seed.program.load(dir_.path()));
            QCOMPARE(seed.program.m.PCount, quint8(3));
            registerAndExit(seed, QStringLiteral("佐々木"), drawFor(12, 46));
        }
        QCOMPARE(readFile(file("pdata-current.yen")), currentFile);
        const DecodedPlayers seedAfter = decodePlayers(readFile(file("pdata.yen")));
        QVERIFY(seedAfter.ok);
        QCOMPARE(seedAfter.table.PCount, quint8(4));
        QCOMPARE(seedAfter.table.PInfo[4].Name, QStringLiteral("佐々木"));
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("pdata-current.yen"), QStringLiteral("pdata.yen")}));
    }

    // Each edition has its own lock: a second copy of the same edition stops at once, the
    // other edition may run beside it.
    void lockPerEdition()
    {
        Run current;
        QVERIFY(current.program.load(dir_.path(), Edition::Current));
        Run again;
        QVERIFY(!again.program.load(dir_.path(), Edition::Current));
        QVERIFY(!again.program.menu);
        Run seed;
        QVERIFY(seed.program.load(dir_.path(), Edition::Y2000));
        QCOMPARE(seed.program.m.PCount, quint8(3));
        Run seedAgain;
        QVERIFY(!seedAgain.program.load(dir_.path()));
    }

    // The current edition's screens carry its name; the seed's titles are as they were.
    // The menu names the 2000 edition only when a launcher asked for it by name.
    void titlesNameTheEdition_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("menuName");
        QTest::newRow("2000 plainly") << Edition::Y2000 << false << QString() << QString();
        QTest::newRow("2000 by name")
            << Edition::Y2000 << true << QString() << QStringLiteral("2000年版（2000年2月の基準）");
        QTest::newRow("current") << Edition::Current << true << QStringLiteral("（現行範囲）")
                                 << QStringLiteral("現行範囲（2022年度改定以降）");
    }

    void titlesNameTheEdition()
    {
        QFETCH(Edition, edition);
        QFETCH(bool, asked);
        QFETCH(QString, tail);
        QFETCH(QString, menuName);
        Run r;
        r.program.editionAsked = asked;
        QVERIFY(r.program.load(dir_.path(), edition));
        Tomeril &t = r.program;
        QCOMPARE(t.menu->windowTitle(), QStringLiteral("Tomeril") + tail);
        QCOMPARE(t.drill->windowTitle(), QStringLiteral("仕訳出題") + tail);
        QCOMPARE(t.help->windowTitle(), QStringLiteral("説明") + tail);
        QCOMPARE(t.pselect->windowTitle(), QStringLiteral("プレイヤーセレクト") + tail);
        QCOMPARE(t.seiseki->windowTitle(), QStringLiteral("成績") + tail);
        QCOMPARE(t.resalt->windowTitle(), QStringLiteral("プレイ結果") + tail);

        // the menu has no title bar to show: the edition's name is on the menu
        auto *label = t.menu->findChild<QLabel *>(QStringLiteral("labEdition"));
        QCOMPARE(label != nullptr, !menuName.isEmpty());
        if (label)
            QCOMPARE(label->text(), menuName);

        // page 5 of the help says which edition runs, only in the current one
        t.help->Page_R(5);
        QCOMPARE(t.help->txtMae->toPlainText().contains(QStringLiteral("現行範囲")),
                 !tail.isEmpty());
        // the current edition's help goes on past page 5 to the pages on what it adds
        t.help->Page_Num = 5;
        QCOMPARE(t.help->cmdPr[1]->isEnabled(), !tail.isEmpty());
        if (!tail.isEmpty()) {
            for (int i = 0; i < 3; ++i)
                t.help->cmdPr[1]->click();
            QCOMPARE(t.help->labPage->text(), QStringLiteral("８．入力のしかた"));
            QVERIFY(!t.help->cmdPr[1]->isEnabled());
        }
    }

    // A practice of the current edition poses its kinds and offers today's account names.
    void practicePosesTheEdition()
    {
        Run r;
        QVERIFY(r.program.load(dir_.path(), Edition::Current));
        Tomeril &t = r.program;
        // kind 52, its one draw at the bottom
        r.rnd.push(drawFor(52, questionCount(Edition::Current)));
        r.rnd.push(0.0);
        click(t.menu->lblMenu[0]);
        QCOMPARE(t.m.QuestNo, qint16(52));
        QCOMPARE(t.drill->txtQuest->toPlainText(),
                 QStringLiteral("Ａ社に商品￥50,000（税抜き）を売り上げ、代金は消費税￥5,000とと"
                                "もに掛けとした。消費税は税抜方式で記帳している。"));
        QCOMPARE(t.m.AnsKstr[5], QStringLiteral("仮受消費税"));

        click(t.pselect->cmdCom[2]); // 決定 with "-記録しない-"
        QVERIFY(t.drill->isVisible());
        QCOMPARE(t.drill->windowTitle(), QStringLiteral("Tomeril（現行範囲）"));
        QLineEdit *box = t.drill->txtKstr[0];
        auto *completer = box->findChild<AccountCompleter *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(completer);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("ryohi"));
        QCOMPARE(completer->offers(), QStringList{QStringLiteral("旅費交通費")});
    }

    // A voucher or slip shows as its paper under the drill's controls, which stay where they
    // are; the question box keeps the question and, after the check, its explanation; the
    // next question without a paper closes the panel and the window is the seed's size again.
    void documentsShowAsPapers()
    {
        const auto &kinds = kindtable::currentKinds();
        const auto withDoc = std::find_if(kinds.begin(), kinds.end(),
                                          [](const kindtable::KindRow *k) { return k->document; });
        QVERIFY(withDoc != kinds.end());
        const qint16 n = qint16(withDoc - kinds.begin());
        const int count = questionCount(Edition::Current);

        Run r;
        QVERIFY(r.program.load(dir_.path(), Edition::Current));
        Tomeril &t = r.program;
        r.rnd.push(drawFor(n, count));
        for (int i = 0; i < 12; ++i)
            r.rnd.push(0.0);
        click(t.menu->lblMenu[0]);
        click(t.pselect->cmdCom[2]); // 決定 with "-記録しない-"
        QCOMPARE(t.m.QuestNo, n);
        ScriptedRandom again;
        for (int i = 0; i < 12; ++i)
            again.push(0.0);
        const Question q = makeQuestion(Edition::Current, n, again);
        QVERIFY(q.document);
        QCOMPARE(t.drill->txtQuest->toPlainText(), q.text);
        QCOMPARE(t.drill->txtQuest->font().family(), kPGothic);
        QVERIFY(t.drill->framPaper->isVisible());
        QCOMPARE(t.drill->framPaper->paper(), paperLayout(*q.document));
        const QRect mainButton = t.drill->cmdMain->geometry();

        click(t.drill->cmdMain); // 正誤確認
        QVERIFY(t.drill->txtQuest->toPlainText().contains(t.m.AnsNote));
        QCOMPARE(t.drill->cmdMain->geometry(), mainButton);
        t.drill->timSlag_Tick();
        r.rnd.push(drawFor(0, count));
        for (int i = 0; i < 12; ++i)
            r.rnd.push(0.0);
        click(t.drill->cmdMain); // 次へ >>>
        QCOMPARE(t.m.QuestNo, qint16(0));
        QVERIFY(!t.drill->framPaper->isVisible());
        QCOMPARE(t.drill->size(), QSize(twips(9000), twips(4185)));
    }
};

QTEST_MAIN(tst_editions)
#include "tst_editions.moc"
