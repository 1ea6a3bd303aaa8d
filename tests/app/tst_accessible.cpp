// What a screen reader is told about every screen, asked the way it asks: through the
// accessibility interfaces of the real program's widgets.
#include "app/frmMenu.h"
#include "app/startup.h"
#include "common/accessible.h"
#include "common/fonts.h"
#include "common/services.h"
#include "drill/accessibleTexts.h"
#include "drill/frmMain.h"
#include "drill/frmResalt.h"
#include "grades/frmSeiseki.h"
#include "grades/pictureBox.h"
#include "help/frmHelp.h"
#include "players/frmPselect.h"
#include "quest/question.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"
#include "typing.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Qt keeps the interface in its cache and owns it, so callers must not delete it.
QAccessibleInterface *iface(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

QString nameOf(QObject *o)
{
    return iface(o)->text(QAccessible::Name);
}

QString descriptionOf(QObject *o)
{
    return iface(o)->text(QAccessible::Description);
}

} // namespace

// Each test starts the program on a fresh copy of the player file, brings up a screen with clicks
// and keys, and compares what the accessibility interfaces report. Random draws and prompts are
// scripted, so the question and the figures are known beforehand.
class tst_accessible : public QObject
{
    Q_OBJECT

    ScriptedRandom rnd_;
    ScriptedPrompt prompt_;
    // Points at the two members above. They are declared first and so outlive the program, which
    // is declared last and destroyed first. The fixed date keeps the run independent of the clock.
    Services services_{&rnd_, &prompt_, [] { return QDate(2026, 12, 20); }};
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Tomeril> t_;

    // Has to come before drill() and show(), which use the program made here.
    Tomeril &start()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        const QString to = dir_->filePath(QStringLiteral("pdata.yen"));
        QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), to);
        // A copy takes over the permissions of its source, which may be read-only in the source
        // tree.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        t_ = std::make_unique<Tomeril>(services_);
        // The function returns a reference and so has no way to hand a failure back; it ends the
        // run instead.
        if (!t_->load(dir_->path()))
            qFatal("the program did not start");
        return *t_;
    }

    // 仕訳開始 with question 0 (difficulty 1), player row `player`, 決定
    void drill(int player)
    {
        // The draws are queued before the clicks, so that they are there when the program asks for
        // a question.
        rnd_.push(drawFor(0, kQuestionCount));
        rnd_.push(0.0);
        QTest::mouseClick(t_->menu->lblMenu[0], Qt::LeftButton);
        // The list starts with the entry for not recording, so index 1 is the first player of the
        // file.
        t_->pselect->combPlist->setCurrentIndex(player);
        QTest::mouseClick(t_->pselect->cmdCom[2], Qt::LeftButton);
        // A window becomes active some time after it is shown, and the keys typed later need it
        // active.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(t_->drill.get()));
    }

    // Takes the program from the menu to the named screen. Some names carry a state after the
    // object name, such as the one after the reveal, which differs from plain frmMain by one
    // judged answer.
    void show(const QString &screen)
    {
        Tomeril &t = *t_;
        if (screen == u"frmMenu") {
            // already up
        } else if (screen == u"frmPselect") {
            rnd_.push(drawFor(0, kQuestionCount));
            rnd_.push(0.0);
            QTest::mouseClick(t.menu->lblMenu[0], Qt::LeftButton);
        } else if (screen == u"frmMain") {
            drill(1);
        } else if (screen == u"frmMain after the reveal") {
            drill(1);
            QTest::mouseClick(t.drill->cmdMain, Qt::LeftButton);
            // The timer's slot is called directly, so that the test does not wait for the delay
            // before the reveal.
            t.drill->timSlag_Tick();
        } else if (screen == u"frmResalt") {
            drill(1);
            QTest::mouseClick(t.drill->cmdMain, Qt::LeftButton);
            t.drill->timSlag_Tick();
            // The reply is scripted before the click, so that a question asked while the click is
            // handled finds it waiting.
            prompt_.answer(false);
            QTest::mouseClick(t.drill->cmdEndOfQ, Qt::LeftButton);
        } else if (screen == u"frmSeiseki") {
            // The indexes of the labels are not their order on the menu: 3 is the grades and 1 the
            // help.
            QTest::mouseClick(t.menu->lblMenu[3], Qt::LeftButton);
        } else if (screen == u"frmHelp") {
            QTest::mouseClick(t.menu->lblMenu[1], Qt::LeftButton);
        }
    }

    QWidget *screenWidget(const QString &screen)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // The name asked for may be longer than the object name: "frmMain after the reveal"
            // starts with "frmMain" and so finds that window.
            if (w->isVisible() && screen.startsWith(w->objectName()))
                return w;
        }
        // No such window is up; the tests check for this before they go on.
        return nullptr;
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void cleanup()
    {
        // The program goes before the folder it was loaded from. This runs after every data row,
        // so no row sees the screens or the player file of another.
        t_.reset();
        dir_.reset();
    }

    void everyFocusableControlHasAName_data()
    {
        QTest::addColumn<QString>("screen");
        // The row's name is also the argument of show(), so a new screen needs a branch there too.
        for (const char *s : {"frmMenu", "frmPselect", "frmMain", "frmMain after the reveal",
                              "frmResalt", "frmSeiseki", "frmHelp"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

    void everyFocusableControlHasAName()
    {
        QFETCH(QString, screen);
        start();
        show(screen);
        QWidget *w = screenWidget(screen);
        QVERIFY2(w, qPrintable(screen + QStringLiteral(" is not shown")));
        // Waits for the activation, so that the controls are examined in the state a user would
        // meet.
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QVERIFY(!nameOf(w).isEmpty());
        // a window, whose caption a reader says when it comes up
        QCOMPARE(iface(w)->role(), QAccessible::Window);
        int focusable = 0;
        for (QWidget *c : w->findChildren<QWidget *>()) {
            QAccessibleInterface *i = iface(c);
            // The interface decides what counts as focusable, not the widget's focus policy,
            // because a reader goes by the interface. Hidden controls are left out, as they cannot
            // be reached.
            if (!c->isVisibleTo(w) || !i->state().focusable)
                continue;
            ++focusable;
            // Trimmed, because a name of blanks would be read out as nothing.
            QVERIFY2(!i->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(c->objectName() + QStringLiteral(" has no name")));
        }
        // Without this the test would also pass on a screen where the loop found nothing to check.
        QVERIFY(focusable >= 1);
    }

    void namesAndRoles_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        using A = QAccessible;
        // Screen and object together name the row, since cmdMain and labPData_1 are checked in two
        // states of the same window. The role goes in as an int, and the test casts the real one
        // likewise.
        auto row = [](const char *screen, const char *object, const QString &name, int role) {
            QTest::addRow("%s %s", screen, object)
                << QString::fromLatin1(screen) << QString::fromLatin1(object) << name << role;
        };
        row("frmMenu", "lblMenu_0", QStringLiteral("仕訳開始"), A::MenuItem);
        row("frmMenu", "lblMenu_3", QStringLiteral("成績表示"), A::MenuItem);
        row("frmMenu", "lblMenu_1", QStringLiteral("説明"), A::MenuItem);
        row("frmMenu", "lblMenu_2", QStringLiteral("終了"), A::MenuItem);
        row("frmPselect", "txtPSdata", QStringLiteral("プレイヤー情報"), A::EditableText);
        // a list's name is its choice; what it is for is its tooltip (Qt on Windows names
        // a list by its label instead, and gives the choice as its value)
        row("frmPselect", "combPlist",
            QSysInfo::kernelType() == QLatin1String("winnt") ? QStringLiteral("プレイヤー")
                                                             : QStringLiteral("-記録しない-"),
            A::ComboBox);
        row("frmPselect", "cmdCom_0", QStringLiteral("新規"), A::Button);
        row("frmPselect", "cmdCom_2", QStringLiteral("決定"), A::Button);
        row("frmMain", "txtQuest", QStringLiteral("問題"), A::EditableText);
        // The eight pairs take their expected names from answerBoxName, the flag telling amount
        // boxes (true) from account boxes (false).
        for (size_t i = 0; i < 8; ++i) {
            // Kept in a variable because row() takes a plain pointer, which has to stay valid
            // during the call.
            const QByteArray kstr = "txtKstr_" + QByteArray::number(qulonglong(i));
            const QByteArray kint = "txtKint_" + QByteArray::number(qulonglong(i));
            row("frmMain", kstr.constData(), answerBoxName(i, false), A::EditableText);
            row("frmMain", kint.constData(), answerBoxName(i, true), A::EditableText);
        }
        row("frmMain", "labPData_0", QStringLiteral("正解数：なし"), A::StaticText);
        row("frmMain", "labPData_1", QStringLiteral("誤答数：なし"), A::StaticText);
        row("frmMain", "labPData_2", QStringLiteral("正解率：0.00%"), A::StaticText);
        row("frmMain", "labDiff", QStringLiteral("難易度 1（3段階中）"), A::StaticText);
        row("frmMain", "cmdMain", QStringLiteral("正誤確認"), A::Button);
        row("frmMain after the reveal", "cmdEndOfQ", QStringLiteral("仕訳終了"), A::Button);
        row("frmMain after the reveal", "cmdMain", QStringLiteral("次へ"), A::Button);
        // The reveal was reached with all boxes empty, which counts as one wrong answer.
        row("frmMain after the reveal", "labPData_1", QStringLiteral("誤答数：１問"),
            A::StaticText);
        // The only question of this practice was answered wrong: 0 of 1 gives 0.00%.
        row("frmResalt", "labData_0", QStringLiteral("正解率：75.00% から 0.00% 低下"),
            A::StaticText);
        // The first player comes with 30 right and 10 wrong, which is 75.00%. One more wrong
        // answer makes it 30 of 41, or 73.17%.
        row("frmResalt", "labData_1", QStringLiteral("総計正解率：75.00% から 73.17% 低下"),
            A::StaticText);
        row("frmResalt", "comOk", QStringLiteral("閉じる"), A::Button);
        row("frmSeiseki", "lstPlay", QStringLiteral("プレイヤー一覧"), A::List);
        row("frmSeiseki", "picGwin", QStringLiteral("難易度別正解率"), A::Graphic);
        // No question is answered on the way to this screen, so the rate is still the file's 30 of
        // 40.
        row("frmSeiseki", "labData_2", QStringLiteral("正解率 (前回)：75.00% (75.00%)"),
            A::StaticText);
        row("frmSeiseki", "cmdClose", QStringLiteral("閉じる"), A::Button);
        row("frmHelp", "txtMae", QStringLiteral("説明文"), A::EditableText);
        row("frmHelp", "cmdPr_0", QStringLiteral("前のページ"), A::Button);
        row("frmHelp", "cmdPr_1", QStringLiteral("次のページ"), A::Button);
        row("frmHelp", "cmdPr_2", QStringLiteral("終了"), A::Button);
    }

    void namesAndRoles()
    {
        QFETCH(QString, screen);
        QFETCH(QString, object);
        QFETCH(QString, name);
        QFETCH(int, role);
        start();
        show(screen);
        QWidget *w = screenWidget(screen);
        QVERIFY(w);
        // Found by object name, so renaming a widget in the program breaks its row here.
        auto *c = w->findChild<QWidget *>(object);
        QVERIFY(c);
        QCOMPARE(nameOf(c), name);
        QCOMPARE(int(iface(c)->role()), role);
    }

    // After 正誤確認 every box says in words what its colour shows, as its description
    // and its tooltip; the verdict becomes the label's name, whose change a screen reader
    // announces (the announcement itself is heard in the check over the accessibility bus:
    // no events are raised without a bridge).
    void judgementInWords()
    {
        Tomeril &t = start();
        drill(1);
        frmMain &d = *t.drill;
        // Taken from the question now posed, so that the test holds no copy of the question's
        // text.
        const QString account = t.m.AnsKstr[0];
        QVERIFY(!account.isEmpty());
        // while answering, an account box says how to find a name by its reading
        const QString readingTip =
            QStringLiteral("読み（ひらがな・ローマ字）を入力すると勘定科目の候補が出ます");
        for (size_t i = 0; i < 8; ++i)
            QCOMPARE(descriptionOf(d.txtKstr[i]), readingTip);
        // the right account with a wrong amount
        d.txtKstr[0]->setFocus();
        // The text goes to whatever has the focus. That is why the box is focused first and Tab is
        // pressed to get from the account to its amount.
        typeIntoFocus(account);
        QTest::keyClick(d.txtKstr[0], Qt::Key_Tab);
        typeIntoFocus(QStringLiteral("1"));
        QTest::keyClick(d.txtKint[0], Qt::Key_Tab);
        QTest::mouseClick(d.cmdMain, Qt::LeftButton);

        // the judgement beside what was typed
        const QString right = QStringLiteral("正解（あなたの解答：%1）").arg(account);
        QCOMPARE(descriptionOf(d.txtKstr[0]), right);
        QCOMPARE(d.txtKstr[0]->toolTip(), right);
        QCOMPARE(descriptionOf(d.txtKint[0]), QStringLiteral("不正解（あなたの解答：1）"));
        QCOMPARE(d.txtKint[0]->toolTip(), QStringLiteral("不正解（あなたの解答：1）"));
        // Once judged, the box must also tell a reader that it can no longer be edited.
        QVERIFY(iface(d.txtKint[0])->state().readOnly);
        // A box left empty is judged too, and the word for blank stands where the typed text would
        // be.
        QCOMPARE(descriptionOf(d.txtKstr[4]), QStringLiteral("不正解（あなたの解答：空欄）"));
        // the answer is the box's text, nothing is added to it
        QCOMPARE(d.txtKstr[0]->text(), account);
        QCOMPARE(d.txtKint[0]->text(), QStringLiteral("1"));

        const QString verdict = d.labDiff->text();
        // One side has the 1 typed above and the other nothing, so the two differ by ￥1.
        QCOMPARE(verdict, QStringLiteral("貸借で金額が￥1合いません。"));
        QCOMPARE(nameOf(d.labDiff), verdict);
        QCOMPARE(descriptionOf(d.labDiff), QStringLiteral("判定"));

        // the reveal keeps the judgement; the next question clears it
        d.timSlag_Tick();
        QCOMPARE(descriptionOf(d.txtKint[0]), QStringLiteral("不正解（あなたの解答：1）"));
        // The button now leads to the next question, so its draws are queued before it is pressed.
        rnd_.push(drawFor(0, kQuestionCount));
        rnd_.push(0.0);
        QTest::mouseClick(d.cmdMain, Qt::LeftButton);
        for (size_t i = 0; i < 8; ++i) {
            QCOMPARE(descriptionOf(d.txtKstr[i]), readingTip);
            QCOMPARE(d.txtKint[i]->toolTip(), QString());
        }
        // The label goes back from the verdict to the difficulty, and the description that marked
        // it as a verdict has to go with it.
        QCOMPARE(nameOf(d.labDiff), QStringLiteral("難易度 1（3段階中）"));
        QCOMPARE(descriptionOf(d.labDiff), QString());
        QCOMPARE(nameOf(d.cmdMain), QStringLiteral("正誤確認"));
    }

    // The keyboard's highlight is where a screen reader's focus is: the lit item reports
    // itself focused; pressing it chooses it.
    void menuItemsFollowTheHighlight()
    {
        Tomeril &t = start();
        frmMenu &menu = *t.menu;
        // The arrow keys below go to the menu window, so it must have the focus first.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&menu));
        // Nothing is lit at the start: each item can take the focus, but none reports having it.
        for (QLabel *l : menu.lblMenu) {
            QVERIFY(iface(l)->state().focusable);
            QVERIFY(!iface(l)->state().focused);
        }
        QTest::keyClick(&menu, Qt::Key_Down);
        QVERIFY(iface(menu.lblMenu[0])->state().focused);
        QTest::keyClick(&menu, Qt::Key_Down);
        // The second Down leads from 0 to 3, because the highlight follows the order on the screen
        // and not the index.
        QCOMPARE(menu.highlighted(), 3);
        QVERIFY(iface(menu.lblMenu[3])->state().focused);
        QVERIFY(!iface(menu.lblMenu[0])->state().focused);
        // the pointer moves the same highlight
        QTest::mouseMove(menu.windowHandle(), menu.lblMenu[2]->geometry().center());
        // Only one item is lit at a time, so the one the keys had chosen must give up its focus.
        QVERIFY(iface(menu.lblMenu[2])->state().focused);
        QVERIFY(!iface(menu.lblMenu[3])->state().focused);

        QAccessibleActionInterface *action = iface(menu.lblMenu[1])->actionInterface();
        QVERIFY(action);
        // Pressing is the one action offered, and a reader can use it without pointer or keyboard.
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(t.help->isVisible());
        QVERIFY(!menu.isVisible());
    }

    // The chart's bars as text: the rate at each difficulty, for the selected player.
    void chartInWords()
    {
        Tomeril &t = start();
        // The first player is already selected when the screen opens. Their rates are right
        // answers over all answers of a level: 12 of 15 is 80.00%, 10 of 14 is 71.43% and 8 of 11
        // is 72.73%.
        show(QStringLiteral("frmSeiseki"));
        // 佐藤: 12 right and 3 wrong at Lv1, 10 and 4 at Lv2, 8 and 3 at Lv3
        QCOMPARE(descriptionOf(t.seiseki->picGwin),
                 QStringLiteral("Lv1 正解率 80.00%、Lv2 正解率 71.43%、Lv3 正解率 72.73%"));
        // Choosing another player must renew the description along with the picture. This one has
        // a rate of zero at every level.
        t.seiseki->lstPlay->setCurrentRow(1);
        QCOMPARE(descriptionOf(t.seiseki->picGwin),
                 QStringLiteral("Lv1 正解率 0.00%、Lv2 正解率 0.00%、Lv3 正解率 0.00%"));
    }

    // An interface asked for while its widget was still being built is the plain one; it
    // is built again once the widget is whole.
    void interfaceOfAHalfBuiltWidgetIsBuiltAgain()
    {
        start();
        QWidget w;
        // Asking now, while the widget has no name, makes Qt build and cache the plain interface.
        QCOMPARE(iface(&w)->role(), QAccessible::Client);
        w.setObjectName(QStringLiteral("frmLater"));
        // The cached interface is handed out again, so giving the name afterwards does not change
        // the role by itself.
        QCOMPARE(iface(&w)->role(), QAccessible::Client);
        settleAccessible(&w, QAccessible::Window);
        QCOMPARE(iface(&w)->role(), QAccessible::Window);
    }

    void resultLinesInWords_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("spoken");
        // The wide spaces inside the caption are dropped, the arrow becomes a word and the mark at
        // the end turns into rise, fall or no change.
        QTest::newRow("better") << QStringLiteral("正　解　率：75.00% → 80.00% ▲")
                                << QStringLiteral("正解率：75.00% から 80.00% 上昇");
        QTest::newRow("worse") << QStringLiteral("総計正解率：75.00% → 0.00% ▼")
                               << QStringLiteral("総計正解率：75.00% から 0.00% 低下");
        // Equal rates have a mark of their own, so the line does not end without a verdict.
        QTest::newRow("the same") << QStringLiteral("正　解　率：0.00% → 0.00% ◇")
                                  << QStringLiteral("正解率：0.00% から 0.00% 変化なし");
    }

    void resultLinesInWords()
    {
        QFETCH(QString, line);
        QFETCH(QString, spoken);
        QCOMPARE(spokenResultLine(line), spoken);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the test class is declared in this source and not in a header.
QTEST_MAIN(tst_accessible)
#include "tst_accessible.moc"
