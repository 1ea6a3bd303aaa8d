/*
 * Drives the player selection screen through its real widgets, with queued answers standing in for
 * dialogs, and checks the list, the record panel, the buttons, the signals and the player table
 * behind them. Each test builds its own Rig, so no table, prompt or folder is shared between
 * tests. A test takes the screen either empty from make(), or from load(), which also runs
 * Save_Load on a fixture. Answers have to be queued before the click that asks for them. List row
 * 0 stands for playing without a record, and row r is player r of a table counted from 1.
 */
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/services.h"
#include "common/twips.h"
#include "players/frmPselect.h"
#include "players/playerTable.h"
#include "players/saveLoad.h"
#include "scriptedPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kNoRecord = QStringLiteral("-記録しない-");
// The whole text of a plain ask. An ask repeated with a note still starts with it, which is why
// registration() tests the start and the note separately.
const QString kAsk = QStringLiteral("名前を入力してください。(８文字まで）");

// QPlainTextEdit gives its text back with bare \n line ends, while the screen's texts are built
// with \r\n. Expected texts go through here first, or equal texts would compare as different.
QString shown(const QString &crlfText)
{
    return QString(crlfText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// One screen with its own table, prompt and folder.
struct Rig
{
    mdlMain m;
    ScriptedPrompt prompt;
    // Services keeps the address of prompt, so prompt has to be declared above it. The fixed day
    // keeps results from depending on the clock.
    Services services{nullptr, &prompt, [] { return QDate(2026, 12, 24); }};
    QTemporaryDir dir;
    // Declared last so that it is destroyed first, while the table and services handed to it still
    // exist.
    std::unique_ptr<frmPselect> screen;

    // Save_Load looks for pdata.yen in AppDir, so each rig reads and writes inside its own
    // temporary folder.
    Rig() { m.AppDir = dir.path(); }
    // A second call destroys the earlier screen, so a reference from the first call must not be
    // used after it.
    frmPselect &make()
    {
        screen = std::make_unique<frmPselect>(m, services);
        return *screen;
    }
    // start-up: the screen, then the file
    frmPselect &load(const QString &fixture)
    {
        // The copy has to be in place before Save_Load runs. An empty name copies nothing, which
        // is how a first start without a data file is set up.
        if (!fixture.isEmpty())
            QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/") + fixture, dir.filePath("pdata.yen"));
        make();
        // The screen is passed along so that its list is refreshed after reading. Tests using
        // load() find the players listed without calling PdataList_R themselves.
        Save_Load(m, prompt, screen.get());
        return *screen;
    }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < screen->combPlist->count(); ++i)
            out << screen->combPlist->itemText(i);
        return out;
    }
    // k is the index in cmdCom: 0 新規, 1 削除, 2 決定, 3 キャンセル. The click is handled before this
    // returns, prompts included, so results can be checked on the next line.
    void click(int k) { QTest::mouseClick(screen->cmdCom[k], Qt::LeftButton); }
};

} // namespace

// Qt Test runs the private slots in order. A slot named with _data fills a table, and the slot of
// the same name without it runs once for each row, reading the columns by QFETCH. A failed
// QCOMPARE or QVERIFY leaves the slot at once.
class tst_frmPselect : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the substitutions are in force before a
    // screen is made.
    void initTestCase() { installFontSubstitutions(); }

    void layout()
    {
        Rig rig;
        frmPselect &s = rig.make();
        QCOMPARE(s.windowTitle(), QStringLiteral("プレイヤーセレクト"));
        QCOMPARE(s.size(), QSize(twips(4335), twips(3825)));
        QVERIFY(!(s.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(s.windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(s.framPdata->geometry(), twipsRect(120, 0, 4095, 2535));
        QCOMPARE(s.txtPSdata->parentWidget(), s.framPdata);
        // A widget's geometry counts from its parent's corner, so this rectangle lies inside
        // framPdata and not at 120, 240 of the screen.
        QCOMPARE(s.txtPSdata->geometry(), twipsRect(120, 240, 3855, 2175));
        QCOMPARE(s.txtPSdata->frameShape(), QFrame::NoFrame);
        QVERIFY(s.txtPSdata->isReadOnly());
        QCOMPARE(s.txtPSdata->font().family(), kGothic);
        QCOMPARE(s.txtPSdata->font().pointSizeF(), 9.75);
        QCOMPARE(s.Frame1->geometry(), twipsRect(120, 2520, 4095, 735));
        QCOMPARE(s.combPlist->geometry(), twipsRect(120, 3360, 1935, 345));
        QVERIFY(!s.combPlist->isEditable());
        QCOMPARE(s.combPlist->font().family(), kPGothic);
        QCOMPARE(s.combPlist->font().pointSizeF(), 11.25);
        QCOMPARE(s.combPlist->toolTip(), QStringLiteral("プレイヤーを選択します"));
        const QStringList texts{"新規", "削除", "決定", "キャンセル"};
        const QList<QRect> rects{twipsRect(600, 2760, 1335, 375), twipsRect(2400, 2760, 1335, 375),
                                 twipsRect(2160, 3360, 975, 375), twipsRect(3240, 3360, 975, 375)};
        const QStringList tips{"プレイヤーデータを追加します",
                               "選択されているプレイヤーデータを削除します", "仕訳を開始します",
                               "メインメニューに戻ります"};
        for (int k = 0; k < 4; ++k) {
            // Looking the button up by object name and comparing it with the array ties name,
            // index, text, place and tip to the same k.
            QPushButton *b = s.findChild<QPushButton *>(QStringLiteral("cmdCom_%1").arg(k));
            QCOMPARE(b, s.cmdCom[k]);
            // 新規 and 削除 lie within Frame1's rectangle but are children of the screen, so their
            // coordinates count from the screen's corner. Moving them into Frame1 would shift
            // them.
            QCOMPARE(b->parentWidget(), &s);
            QCOMPARE(b->text(), texts[k]);
            QCOMPARE(b->geometry(), rects[k]);
            QCOMPARE(b->toolTip(), tips[k]);
        }
        // The default button is what lets Enter decide while the list has the focus, which
        // keysAndFocus() relies on.
        QVERIFY(s.cmdCom[2]->isDefault());
        // the Load step
        QCOMPARE(rig.entries(), QStringList{kNoRecord});
        QCOMPARE(s.combPlist->currentIndex(), 0);
        QVERIFY(!s.cmdCom[1]->isEnabled());
        QCOMPARE(s.txtPSdata->toPlainText(), shown(frmPselect::helpText()));
        // Four separators and none at the end make five lines, with no empty line at the foot of
        // the panel.
        QCOMPARE(frmPselect::helpText().count(QStringLiteral("\r\n")), 4);
        QVERIFY(!frmPselect::helpText().endsWith(QStringLiteral("\r\n")));
    }

    // The counts cover an empty table and both sides of the limit: nine players leave room for one
    // more, ten do not.
    void listFollowsTable_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("nine") << 9;
        QTest::newRow("ten") << 10;
    }
    void listFollowsTable()
    {
        QFETCH(int, count);
        Rig rig;
        frmPselect &s = rig.make();
        QStringList expected{kNoRecord};
        for (int r = 1; r <= count; ++r) {
            // The table is filled directly, so the list changes only when PdataList_R is called.
            // The tags in the names check that list and panel show them as plain characters.
            registerPlayer(rig.m, QStringLiteral("<b>P%1</b>").arg(r));
            // One arg() call replaces both %1 marks, so r = 3 gives "3.<b>P3</b>".
            expected << QStringLiteral("%1.<b>P%1</b>").arg(r);
        }
        s.PdataList_R();
        QCOMPARE(rig.entries(), expected);
        QCOMPARE(s.combPlist->currentIndex(), 0);
        QVERIFY(!s.cmdCom[1]->isEnabled());
        QCOMPARE(s.cmdCom[0]->isEnabled(), count < 10);
        QCOMPARE(s.txtPSdata->toPlainText(), shown(frmPselect::helpText()));
        if (count > 0) {
            // Row number and player number agree, so this picks the last player. Changing the
            // index is enough to refresh the panel and 削除.
            s.combPlist->setCurrentIndex(count);
            QVERIFY(s.cmdCom[1]->isEnabled());
            QVERIFY(s.txtPSdata->toPlainText().startsWith(
                QStringLiteral("名　　　前：<b>P%1</b>\n").arg(count)));
        }
    }

    void startUpReads_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("canRegister");
        QTest::newRow("no file") << "" << QStringList{kNoRecord} << true;
        QTest::newRow("empty") << "empty.yen" << QStringList{kNoRecord} << true;
        QTest::newRow("three") << "three.yen"
                               << QStringList{kNoRecord, "1.佐藤", "2.鈴木", "3.たなか"} << true;
        // The names carry a comma, a quote, leading blanks, full-width and half-width characters,
        // and all must come through unchanged. Ten players fill the table, hence canRegister is
        // false.
        QTest::newRow("ten") << "ten.yen" << QStringList{kNoRecord,   "1.ＡＢＣＤＥＦＧＨ",
                                                         "2.a,b",     "3.\"quoted",
                                                         "4.  blank", "5.波～①￥",
                                                         "6.max",     "7.neg",
                                                         "8.ｶﾀｶﾅ",    "9.全角　空白",
                                                         "10.10th"}
                             << false;
    }
    void startUpReads()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, entries);
        QFETCH(bool, canRegister);
        Rig rig;
        frmPselect &s = rig.load(file);
        // Neither a missing file nor an empty one counts as an error, so nothing is asked or told.
        QVERIFY(rig.prompt.asked().isEmpty());
        QCOMPARE(rig.entries(), entries);
        QCOMPARE(s.cmdCom[0]->isEnabled(), canRegister);
        QVERIFY(!s.cmdCom[1]->isEnabled());
    }

    // A file that can't be parsed must not block the screen: it opens with no players and 新規
    // enabled. One error names the file and the line, and a .bak copy is left in the folder.
    void startUpTellsOfUnreadableFile()
    {
        Rig rig;
        frmPselect &s = rig.load("bad-counter-text.yen");
        QCOMPARE(rig.entries(), QStringList{kNoRecord});
        QVERIFY(s.cmdCom[0]->isEnabled());
        // This has to pass before element 0 is read, since a failure here leaves the slot.
        QCOMPARE(rig.prompt.asked().size(), 1);
        const auto &a = rig.prompt.asked()[0];
        QCOMPARE(a.kind, QStringLiteral("error"));
        QVERIFY(a.text.contains(QDir::toNativeSeparators(rig.dir.filePath("pdata.yen"))));
        QVERIFY(a.text.contains(QStringLiteral("8行目")));
        QVERIFY(QFile::exists(rig.dir.filePath("pdata.yen.bak")));
    }

    // The rows sit around the hour: 59 stays in minutes, 60 becomes 1時間0分, and 125 is 2 × 60 + 5,
    // so 2時間5分. Zero minutes and an empty day both read 新規. The day "d" shows that the text is
    // printed as stored and not parsed as a date.
    void recordPanel_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("dayLine");
        QTest::addColumn<QString>("timeLine");
        QTest::newRow("new") << 0 << ""
                             << "前回練習日：新規"
                             << "総練習時間：新規";
        QTest::newRow("59") << 59 << "2026/12/01"
                            << "前回練習日：2026/12/01"
                            << "総練習時間：59分";
        QTest::newRow("60") << 60 << "d"
                            << "前回練習日：d"
                            << "総練習時間：1時間0分";
        QTest::newRow("125") << 125 << "d"
                             << "前回練習日：d"
                             << "総練習時間：2時間5分";
    }
    void recordPanel()
    {
        QFETCH(int, minutes);
        QFETCH(QString, day);
        QFETCH(QString, dayLine);
        QFETCH(QString, timeLine);
        Rig rig;
        frmPselect &s = rig.make();
        registerPlayer(rig.m, QStringLiteral("first"));
        // With two players in the table, a panel that read the wrong row would show the wrong name
        // or time.
        registerPlayer(rig.m, QStringLiteral("second"));
        rig.m.PInfo[2].LastDay = day;
        // Column 4 holds the total practice minutes. The other columns are left alone, so both
        // rates below read 0.00%.
        rig.m.PData[2][4] = minutes;
        s.PdataList_R();
        s.combPlist->setCurrentIndex(2);
        const QStringList lines = s.txtPSdata->toPlainText().split('\n');
        // The checks below go by line position, so the count is fixed first: a line added to the
        // record would shift them.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], QStringLiteral("名　　　前：second"));
        QCOMPARE(lines[3], QStringLiteral("前回正解率：0.00%"));
        QCOMPARE(lines[4], dayLine);
        QCOMPARE(lines[7], QStringLiteral("総計正解率：0.00%"));
        QCOMPARE(lines[8], timeLine);
        QVERIFY(s.cmdCom[1]->isEnabled());
        // Going back to row 0 must undo the choice fully: help text again, and nothing to delete.
        s.combPlist->setCurrentIndex(0);
        QCOMPARE(s.txtPSdata->toPlainText(), shown(frmPselect::helpText()));
        QVERIFY(!s.cmdCom[1]->isEnabled());
    }

    void registration_data()
    {
        // The answers are given in this order, one for each ask, and an empty one means cancel.
        // notes is one entry shorter than typed, because the first ask never carries a note.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("registered"); // "" when nothing is
        // the label of each ask after the first: "" the plain prompt, else a note it holds
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("accepted") << QStringList{"ABC"} << "ABC" << QStringList{};
        QTest::newRow("cancelled") << QStringList{""} << "" << QStringList{};
        QTest::newRow("nine, then cancelled")
            << QStringList{"abcdefghi", ""} << "" << QStringList{""};
        // The limit counts characters, not bytes: nine half-width letters are refused, while eight
        // full-width ones are accepted.
        QTest::newRow("nine, then eight full-width") << QStringList{"abcdefghi", "ＡＢＣＤＥＦＧＨ"}
                                                     << "ＡＢＣＤＥＦＧＨ" << QStringList{""};
        QTest::newRow("blanks kept") << QStringList{"  a "} << "  a " << QStringList{};
        QTest::newRow("not Shift_JIS, then fine")
            << QStringList{"€uro", "Euro"} << "Euro" << QStringList{"保存できない文字"};
        QTest::newRow("line end, then cancelled")
            << QStringList{"ab\ncd", ""} << "" << QStringList{"改行"};
        // Two refusals in a row: the line end puts 改行 in the second ask, the nine characters bring
        // back the plain ask, and the eight are accepted. The note from the first refusal must not
        // linger in the third ask.
        QTest::newRow("CR, then nine, then fine") << QStringList{"ab\r", "123456789", "12345678"}
                                                  << "12345678" << QStringList{"改行", ""};
    }
    void registration()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, registered);
        QFETCH(QStringList, notes);
        Rig rig;
        frmPselect &s = rig.load("three.yen");
        // A refused name asks again within the same click, so the whole sequence has to be queued
        // beforehand.
        for (const QString &t : typed)
            rig.prompt.answer(t);
        rig.click(0);
        // Nothing pending and as many asks as answers together mean that asking stopped exactly at
        // the accepted name or the cancel.
        QCOMPARE(rig.prompt.pending(), 0);
        const auto &asked = rig.prompt.asked();
        QCOMPARE(asked.size(), typed.size());
        for (int i = 0; i < asked.size(); ++i) {
            QCOMPARE(asked[i].kind, QStringLiteral("input"));
            QCOMPARE(asked[i].title, QStringLiteral("新規プレイヤー登録"));
            QVERIFY(asked[i].text.startsWith(kAsk));
            // A note explains the answer before it, so ask i is matched with notes[i - 1].
            const QString note = i == 0 ? QString() : notes[i - 1];
            if (note.isEmpty())
                QCOMPARE(asked[i].text, kAsk);
            else
                QVERIFY2(asked[i].text.contains(note), qPrintable(asked[i].text));
        }
        QStringList expected{kNoRecord, "1.佐藤", "2.鈴木", "3.たなか"};
        if (!registered.isEmpty())
            expected << "4." + registered;
        QCOMPARE(rig.entries(), expected);
        // expected also holds the row for not recording, so five entries mean four players.
        QCOMPARE(int(rig.m.PCount), expected.size() - 1);
        // When nothing was registered this compares with an empty string, which checks that a
        // refused or cancelled name left no trace in row 4.
        QCOMPARE(rig.m.PInfo[4].Name, registered);
        QCOMPARE(rig.m.PInfo[4].LastDay, QString());
        if (registered.isEmpty()) {
            QCOMPARE(s.combPlist->currentIndex(), 0);
            QVERIFY(!s.cmdCom[1]->isEnabled());
            QCOMPARE(s.txtPSdata->toPlainText(), shown(frmPselect::helpText()));
            return;
        }
        // the new player is chosen, with their record shown, and can be deleted again
        QCOMPARE(s.combPlist->currentIndex(), 4);
        QVERIFY(s.cmdCom[1]->isEnabled());
        QCOMPARE(s.txtPSdata->toPlainText(), shown(recordText(rig.m, 4)));
    }

    // Registered from the keyboard, the new player is the one Enter practises for; a
    // registration given up leaves the chosen player as they were.
    void enterAfterRegistrationPractisesForTheNewPlayer()
    {
        Rig rig;
        frmPselect &s = rig.load("three.yen");
        s.show();
        s.activateWindow();
        // Qt reports a focus widget only for an active window, so the key steps below need this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&s));
        QSignalSpy decided(&s, &frmPselect::decided);

        s.combPlist->setCurrentIndex(2);
        // A null string counts as giving up, just like an empty one.
        rig.prompt.answer(QString());
        rig.click(0);
        QCOMPARE(s.combPlist->currentIndex(), 2);
        QCOMPARE(int(rig.m.PCount), 3);

        rig.prompt.answer(QStringLiteral("山田"));
        // Space presses the button that has the focus, so this registration takes the keyboard
        // path and not the mouse.
        s.cmdCom[0]->setFocus();
        QTest::keyClick(s.cmdCom[0], Qt::Key_Space);
        QCOMPARE(rig.entries().last(), QStringLiteral("4.山田"));
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        // The focus has to move from 新規 to 決定 after a registration. Left on 新規, Enter would not
        // decide for the new player.
        QCOMPARE(QApplication::focusWidget(), s.cmdCom[2]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(decided.count(), 1);
        QCOMPARE(decided.at(0).at(0).toInt(), 4);
        // and the screen opens the next time as always, on -記録しない-
        QCOMPARE(s.combPlist->currentIndex(), 0);
    }

    void tenthDisablesNewAndDeletionEnablesIt()
    {
        Rig rig;
        frmPselect &s = rig.make();
        // Nine players are put straight into the table so that the tenth, which reaches the limit,
        // comes through the button.
        for (int r = 1; r <= 9; ++r)
            registerPlayer(rig.m, QString::number(r));
        s.PdataList_R();
        rig.prompt.answer(QStringLiteral("tenth"));
        rig.click(0);
        QCOMPARE(int(rig.m.PCount), 10);
        QVERIFY(!s.cmdCom[0]->isEnabled());
        QCOMPARE(rig.entries().last(), QStringLiteral("10.tenth"));
        s.combPlist->setCurrentIndex(4);
        rig.prompt.answer(true);
        rig.click(1);
        QCOMPARE(int(rig.m.PCount), 9);
        QVERIFY(s.cmdCom[0]->isEnabled());
        // Deleting row 4 moves the player named "5" up into it, so the entry is row 4, name "5",
        // and not a decimal number.
        QCOMPARE(rig.entries()[4], QStringLiteral("4.5"));
    }

    void deletion_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("first") << 1 << true << QStringList{kNoRecord, "1.鈴木", "2.たなか"};
        QTest::newRow("last") << 3 << true << QStringList{kNoRecord, "1.佐藤", "2.鈴木"};
        QTest::newRow("cancelled")
            << 1 << false << QStringList{kNoRecord, "1.佐藤", "2.鈴木", "3.たなか"};
    }
    void deletion()
    {
        QFETCH(int, row);
        QFETCH(bool, ok);
        QFETCH(QStringList, entries);
        Rig rig;
        frmPselect &s = rig.load("three.yen");
        // A full copy of the table from before the click. The rows that moved are compared with it
        // afterwards.
        const mdlMain before = rig.m;
        s.combPlist->setCurrentIndex(row);
        rig.prompt.answer(ok);
        rig.click(1);
        QCOMPARE(rig.prompt.asked().size(), 1);
        const auto &a = rig.prompt.asked()[0];
        QCOMPARE(a.kind, QStringLiteral("okcancel"));
        QCOMPARE(a.title, QStringLiteral("削除"));
        // The name comes from the copy, because after a deletion the live row already holds the
        // next player or is empty.
        QCOMPARE(a.text, before.PInfo[row].Name + QStringLiteral("を削除してよろしいですか？"));
        QCOMPARE(rig.entries(), entries);
        QCOMPARE(s.combPlist->currentIndex(), ok ? 0 : row);
        if (!ok)
            return;
        QCOMPARE(int(rig.m.PCount), 2);
        for (int r = 1; r <= 2; ++r) {
            // Rows from the deleted one on come from one row further down. With row = 1, rows 1
            // and 2 come from 2 and 3; with row = 3, both stay where they were.
            const int from = r >= row ? r + 1 : r;
            QCOMPARE(rig.m.PInfo[r].Name, before.PInfo[from].Name);
            QCOMPARE(rig.m.PInfo[r].LastDay, before.PInfo[from].LastDay);
            for (int c = 0; c < 12; ++c)
                QCOMPARE(rig.m.PData[r][c], before.PData[from][c]);
        }
        // The row freed at the end must be cleared in names, days and all twelve numbers, or its
        // old contents would remain behind the last player.
        QCOMPARE(rig.m.PInfo[3].Name, QString());
        QCOMPARE(rig.m.PInfo[3].LastDay, QString());
        for (int c = 0; c < 12; ++c)
            QCOMPARE(rig.m.PData[3][c], 0);
        QVERIFY(!s.cmdCom[1]->isEnabled());
    }

    void decide_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("not recorded") << 0;
        QTest::newRow("player 3") << 3;
    }
    // the screen reports the row; the drill's practice state is not its to set
    void decide()
    {
        QFETCH(int, selected);
        Rig rig;
        frmPselect &s = rig.load("three.yen");
        // Values other than the usual start values are set, so that a write by the screen would
        // show up in the comparison with before.
        rig.m.CurPlayer = 2;
        rig.m.AnsState = AnswerState::Revealed;
        rig.m.ReviewMode = ReviewState::On;
        rig.m.MissFlag.fill(1);
        const mdlMain before = rig.m;
        s.show();
        s.combPlist->setCurrentIndex(selected);
        QSignalSpy decided(&s, &frmPselect::decided);
        QSignalSpy back(&s, &frmPselect::backToMenu);
        rig.click(2);
        QCOMPARE(decided.count(), 1);
        // The signal carries the row that was chosen, although the list is back on row 0 by the
        // time this is checked. The row has to be taken before the reset.
        QCOMPARE(decided.at(0).at(0).toInt(), selected);
        QCOMPARE(back.count(), 0);
        QVERIFY(!s.isVisible());
        QCOMPARE(rig.m.CurPlayer, before.CurPlayer);
        QCOMPARE(rig.m.AnsState, before.AnsState);
        QCOMPARE(rig.m.ReviewMode, before.ReviewMode);
        QCOMPARE(rig.m.MissFlag, before.MissFlag);
        // The screen object is kept and only hidden, so it resets itself for the next time it is
        // shown.
        QCOMPARE(s.combPlist->currentIndex(), 0);
        QVERIFY(!s.cmdCom[1]->isEnabled());
        QCOMPARE(s.txtPSdata->toPlainText(), shown(frmPselect::helpText()));
    }

    void cancel()
    {
        Rig rig;
        frmPselect &s = rig.load("three.yen");
        s.show();
        s.combPlist->setCurrentIndex(2);
        QSignalSpy decided(&s, &frmPselect::decided);
        QSignalSpy back(&s, &frmPselect::backToMenu);
        rig.click(3);
        // Leaving by キャンセル hides and resets the screen as 決定 does, but sends only backToMenu, so
        // the chosen row 2 is reported to nobody.
        QCOMPARE(back.count(), 1);
        QCOMPARE(decided.count(), 0);
        QVERIFY(!s.isVisible());
        QCOMPARE(s.combPlist->currentIndex(), 0);
        QCOMPARE(int(rig.m.CurPlayer), 0);
        QVERIFY(rig.prompt.asked().isEmpty());
    }

    // Tab and Shift+Tab pass over the panel to the next control either way, so every
    // control is reached from the keyboard (削除 only once a player is chosen).
    void tabReachesEveryControl()
    {
        Rig rig;
        frmPselect &s = rig.load("three.yen");
        s.show();
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        // The focus may arrive only after some events have run, so this retries instead of
        // comparing once.
        QTRY_COMPARE(QApplication::focusWidget(), s.cmdCom[2]);
        // With row 0 chosen 削除 is disabled and Tab passes over it. The round starts at 決定 and ends
        // there again.
        const QList<QWidget *> forward = {s.cmdCom[3], s.cmdCom[0], s.combPlist, s.cmdCom[2]};
        for (QWidget *next : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Choosing a player enables 削除, so the way back has one more stop, between the list and
        // 新規.
        s.combPlist->setCurrentIndex(1);
        const QList<QWidget *> back = {s.combPlist, s.cmdCom[1], s.cmdCom[0], s.cmdCom[3]};
        for (QWidget *next : back) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void keysAndFocus()
    {
        Rig rig;
        frmPselect &s = rig.load("three.yen");
        QSignalSpy decided(&s, &frmPselect::decided);
        QSignalSpy back(&s, &frmPselect::backToMenu);
        s.show();
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        // The panel does not keep the focus even when it is given by the mouse; it passes on to
        // 決定, so Enter still works after a click on the text.
        s.txtPSdata->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), s.cmdCom[2]);

        s.combPlist->setFocus();
        // Escape must act as キャンセル whichever control has the focus; here it is the list.
        QTest::keyClick(&s, Qt::Key_Escape);
        QCOMPARE(back.count(), 1);

        // Leaving hides the screen, so it has to be shown and made active again before the next
        // key.
        s.show();
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        s.combPlist->setFocus();
        s.combPlist->setCurrentIndex(1);
        // The list has no use for Enter while it is closed, so the key reaches the default button
        // and decides for row 1.
        QTest::keyClick(s.combPlist, Qt::Key_Return);
        QCOMPARE(decided.count(), 1);
        QCOMPARE(decided.at(0).at(0).toInt(), 1);
    }

    void closeRefused()
    {
        Rig rig;
        frmPselect &s = rig.make();
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // close() returns false when the close event is refused. The screen is left through 決定 or
        // キャンセル, so that one of its signals is sent.
        QVERIFY(!s.close());
        QVERIFY(s.isVisible());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_frmPselect)
#include "tst_frmPselect.moc"
