/*
 * Drives the real drill window with simulated keys, clicks and input-method text to check how
 * account offers open, narrow, get chosen and close. init() builds a new model, scripted services
 * and window before every test row, and cleanup() destroys the window first. The helpers act on
 * whichever box has the focus, so a test has to put the focus where its text should go. Results
 * are read back from the boxes, the popup and the model that the window writes to.
 */
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/services.h"
#include "drill/accountCompleter.h"
#include "drill/answerCheck.h"
#include "drill/frmMain.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QColor kBlue(0, 0, 255);

QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::Text);
}

} // namespace

// The account boxes of the drill screen with their offers: keys travel the way the window
// system sends them, to the open popup first, else to the focused box.
class tst_accountCompletion : public QObject
{
    Q_OBJECT

    std::unique_ptr<mdlMain> m;
    std::unique_ptr<ScriptedRandom> rnd;
    std::unique_ptr<ScriptedPrompt> prompt;
    std::unique_ptr<Services> services;
    // Declared last, so that it is also destroyed first: the window writes into *m, which has to
    // outlive it.
    std::unique_ptr<frmMain> w;

    // The completer is found by type among the box's direct children. init() relies on a null
    // result here to see that a box has none yet.
    AccountCompleter *completerOf(QLineEdit *box)
    {
        return box->findChild<AccountCompleter *>(QString(), Qt::FindDirectChildrenOnly);
    }
    QAbstractItemView *popup(size_t row) { return completerOf(w->txtKstr[row])->popup(); }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A key sent to the widget itself would go past an open popup; sent to the window, Qt
        // routes it. init() must have shown the window, or there is no handle yet.
        QTest::keyClick(w->windowHandle(), k, mods);
    }
    void type(const QString &text)
    {
        // toLatin1() yields 0 for a character outside Latin-1, so this suits romaji and digits;
        // kana and kanji go through commit().
        for (QChar c : text)
            QTest::keyClick(w->windowHandle(), c.toLatin1());
    }
    // Text as an input method commits it, to the box that has the focus.
    void commit(const QString &text)
    {
        QVERIFY(QApplication::focusWidget());
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &e);
        // as between two key strokes, the window system's events are handled
        QCoreApplication::processEvents();
    }
    QWidget *focus() const { return QApplication::focusWidget(); }

    // One account: typed as romaji and chosen from the offers, or committed in kanji.
    void enterAccount(const QString &how, const QString &romaji, const QString &name)
    {
        // Whatever the way, the focus starts in an account box and ends in the amount box beside
        // it. The casts to QLineEdit rest on that start.
        if (how == QLatin1String("input method")) {
            // a name in kanji is offered nothing, not even the longer names it begins
            commit(name);
            QVERIFY(!completerOf(static_cast<QLineEdit *>(focus()))->popup()->isVisible());
            key(Qt::Key_Tab);
            return;
        }
        type(romaji);
        auto *box = static_cast<QLineEdit *>(focus());
        QAbstractItemView *offers = completerOf(box)->popup();
        QVERIFY(offers->isVisible());
        QCOMPARE(box->text(), romaji);
        // The position in offers() doubles as the row in the popup's model, both for the arrow
        // keys and for the click.
        const int row = completerOf(box)->offers().indexOf(name);
        QVERIFY(row >= 0);
        // The popup opens with no offer highlighted, so row 0 takes one Down and row 1 takes two.
        for (int i = 0; i <= row; ++i)
            key(Qt::Key_Down);
        // arrowing chooses nothing yet
        QCOMPARE(box->text(), romaji);
        if (how == QLatin1String("enter")) {
            key(Qt::Key_Return);
        } else if (how == QLatin1String("tab")) {
            key(Qt::Key_Tab);
        } else {
            const QModelIndex index = offers->model()->index(row, 0);
            QTest::mouseClick(offers->viewport(), Qt::LeftButton, {},
                              offers->visualRect(index).center());
        }
        QVERIFY(!offers->isVisible());
        QCOMPARE(box->text(), name);
        // Tab chooses the offer and moves on in one stroke. Enter and a click leave the focus in
        // the box, so they need a Tab of their own to reach the amount box.
        if (how != QLatin1String("tab")) {
            QCOMPARE(focus(), box);
            key(Qt::Key_Tab);
        }
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void init()
    {
        m = std::make_unique<mdlMain>();
        rnd = std::make_unique<ScriptedRandom>();
        prompt = std::make_unique<ScriptedPrompt>();
        services = std::make_unique<Services>();
        services->rnd = rnd.get();
        services->prompt = prompt.get();
        w = std::make_unique<frmMain>(*m, *services);
        for (QLineEdit *box : w->txtKstr) {
            // Attached only where the window has not done so, so that completerOf() has a single
            // completer to find in each box.
            if (!completerOf(box))
                attachAccountCompleter(box);
        }
        // debit 現金 50,000, credit 資本金 50,000
        w->Syokika_Q();
        // Rows 0 to 3 hold the debit side and rows 4 to 7 the credit side, so the first credit
        // line has index 4.
        m->AnsKstr[0] = QStringLiteral("現金");
        m->AnsKint[0] = 50000;
        m->AnsKstr[4] = QStringLiteral("資本金");
        m->AnsKint[4] = 50000;
        m->QuestDiff = 1;
        w->show();
        // focusWidget() stays null until the window is active, so the wait has to come before the
        // focus is set and checked.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->txtKstr[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(focus(), w->txtKstr[0]);
    }

    // The window goes before init() replaces the model, otherwise the old window would be left
    // with a destroyed one.
    void cleanup() { w.reset(); }

    void chosenOfferIsJudgedLikeTypedText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("typed by an input method") << "input method";
        QTest::newRow("offer chosen with Enter") << "enter";
        QTest::newRow("offer chosen with Tab") << "tab";
        QTest::newRow("offer clicked") << "click";
    }
    void chosenOfferIsJudgedLikeTypedText()
    {
        QFETCH(QString, how);
        enterAccount(how, QStringLiteral("genkin"), QStringLiteral("現金"));
        QCOMPARE(focus(), w->txtKint[0]);
        type(QStringLiteral("50000"));
        key(Qt::Key_Tab);
        // Leaving the amount box commits it: the model gets the number and the box shows it
        // grouped.
        QCOMPARE(m->InKint[0], 50000);
        QCOMPARE(w->txtKint[0]->text(), QStringLiteral("50,000"));
        QCOMPARE(focus(), w->txtKstr[1]);

        // back into the chosen name: the whole text is selected and nothing is offered
        key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focus(), w->txtKstr[0]);
        QCOMPARE(w->txtKstr[0]->selectedText(), QStringLiteral("現金"));
        QVERIFY(!popup(0)->isVisible());

        w->txtKstr[4]->setFocus(Qt::TabFocusReason);
        enterAccount(how, QStringLiteral("shihon"), QStringLiteral("資本金"));
        type(QStringLiteral("50000"));
        key(Qt::Key_Tab);
        QCOMPARE(m->InKint[4], 50000);

        QTest::mouseClick(w->cmdMain, Qt::LeftButton);
        QCOMPARE(w->txtKstr[0]->text(), QStringLiteral("現金"));
        QCOMPARE(w->txtKstr[4]->text(), QStringLiteral("資本金"));
        std::array<QString, 8> typed;
        typed[0] = QStringLiteral("現金");
        typed[4] = QStringLiteral("資本金");
        // The same rows are judged directly, so the window's label is compared with the verdict
        // judgeAnswer() gives for them and not with a copied text.
        const Judgement j = judgeAnswer(typed, m->InKint, m->AnsKstr, m->AnsKint);
        QVERIFY(j.correct);
        QCOMPARE(w->labDiff->text(), j.verdict);
        for (size_t i : {size_t(0), size_t(4)}) {
            QCOMPARE(textColour(w->txtKstr[i]), kBlue);
            QCOMPARE(textColour(w->txtKint[i]), kBlue);
        }
        QCOMPARE(m->SessCount[0], 1);
    }

    void dismissedPopupLeavesTheTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("arrowed"); // Down presses before the popup is dismissed
        QTest::addColumn<QStringList>("offers");
        QTest::newRow("romaji, Escape")
            << "toza" << 1 << QStringList{QStringLiteral("当座預金"), QStringLiteral("当座借越")};
        // Three offers take three Downs; the fourth leaves no offer highlighted.
        QTest::newRow("kari, arrowed past the last offer")
            << "kari" << 4
            << QStringList{QStringLiteral("借入金"), QStringLiteral("仮払金"),
                           QStringLiteral("仮受金")};
    }
    void dismissedPopupLeavesTheTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(int, arrowed);
        QFETCH(QStringList, offers);
        type(typed);
        QCOMPARE(completerOf(w->txtKstr[0])->offers(), offers);
        QCOMPARE(focus(), w->txtKstr[0]);
        for (int i = 0; i < arrowed; ++i)
            key(Qt::Key_Down);
        // Enter past the last offer chooses nothing; Escape just closes
        key(arrowed > offers.size() ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(!popup(0)->isVisible());
        QCOMPARE(w->txtKstr[0]->text(), typed);
        key(Qt::Key_Tab);
        QCOMPARE(focus(), w->txtKint[0]);
        QCOMPARE(w->txtKstr[0]->text(), typed);
    }

    void offersFollowTheTyping()
    {
        const QStringList genkin = {QStringLiteral("現金"), QStringLiteral("現金過不足")};
        AccountCompleter *c = completerOf(w->txtKstr[0]);
        type(QStringLiteral("x"));
        QVERIFY(!popup(0)->isVisible());
        key(Qt::Key_Backspace);
        commit(QStringLiteral("ｹﾞﾝｷﾝ"));
        QCOMPARE(c->offers(), genkin);
        // typing on in the popup narrows the offers, and deleting widens them again
        type(QStringLiteral("kabu"));
        QCOMPARE(w->txtKstr[0]->text(), QStringLiteral("ｹﾞﾝｷﾝkabu"));
        // The letters reach the box behind the popup, and the mixed text matches no account, so
        // the popup closes.
        QVERIFY(!popup(0)->isVisible());
        for (int i = 0; i < 4; ++i)
            key(Qt::Key_Backspace);
        QCOMPARE(c->offers(), genkin);
        w->txtKstr[0]->selectAll();
        type(QStringLiteral("genkinka"));
        QCOMPARE(c->offers(), QStringList{QStringLiteral("現金過不足")});
        for (int i = 0; i < 8; ++i)
            key(Qt::Key_Backspace);
        QCOMPARE(w->txtKstr[0]->text(), QString());
        QVERIFY(!popup(0)->isVisible());
        // a name typed out with nothing longer to offer
        commit(QStringLiteral("仕入"));
        QVERIFY(!popup(0)->isVisible());
        QCOMPARE(w->txtKstr[0]->text(), QStringLiteral("仕入"));
    }

    void ctrlTabWithThePopupOpenJumps_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("arrowed");
        // The jump goes to the first box of the other side: from a debit row to row 4, from a
        // credit row to row 0.
        QTest::newRow("debit box") << 1 << 4 << 0;
        // A plain Tab would choose the highlighted offer, so this row tells the jump apart from a
        // choice.
        QTest::newRow("debit box, an offer highlighted") << 0 << 4 << 1;
        QTest::newRow("credit box") << 6 << 0 << 0;
    }
    void ctrlTabWithThePopupOpenJumps()
    {
        QFETCH(int, row);
        QFETCH(int, target);
        QFETCH(int, arrowed);
        QLineEdit *box = w->txtKstr[size_t(row)];
        box->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("urikake"));
        QVERIFY(popup(size_t(row))->isVisible());
        for (int i = 0; i < arrowed; ++i)
            key(Qt::Key_Down);

        // Ctrl goes down as a key of its own, since the jump mode is kept in CtrlDown, -1 while
        // held and 0 after release.
        QTest::keyPress(w->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(m->CtrlDown, qint16(-1));
        QTest::keyClick(w->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focus(), w->txtKstr[size_t(target)]);
        QVERIFY(!popup(size_t(row))->isVisible());
        // a jump is no choice
        QCOMPARE(box->text(), QStringLiteral("urikake"));
        QTest::keyRelease(w->windowHandle(), Qt::Key_Control);
        QCOMPARE(m->CtrlDown, qint16(0));
        key(Qt::Key_Tab);
        QCOMPARE(focus(), w->txtKint[size_t(target)]);
    }

    // Ctrl released while the popup is open still ends the jump mode.
    void ctrlReleasedIntoThePopup()
    {
        QTest::keyPress(w->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(m->CtrlDown, qint16(-1));
        // pasted text opens the popup with Ctrl still held
        QApplication::clipboard()->setText(QStringLiteral("genkin"));
        QTest::keyClick(w->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtKstr[0]->text(), QStringLiteral("genkin"));
        QVERIFY(popup(0)->isVisible());
        QTest::keyRelease(w->windowHandle(), Qt::Key_Control);
        QCOMPARE(m->CtrlDown, qint16(0));
        // No offer was highlighted, so Tab keeps the pasted romaji and moves to the amount box.
        key(Qt::Key_Tab);
        QCOMPARE(focus(), w->txtKint[0]);
        QCOMPARE(w->txtKstr[0]->text(), QStringLiteral("genkin"));
    }

    void nothingOfferedAfterTheCheck()
    {
        type(QStringLiteral("gen"));
        QVERIFY(popup(0)->isVisible());
        // the check makes the boxes read-only, which closes the popup
        w->cmdMain_Click();
        QVERIFY(w->txtKstr[0]->isReadOnly());
        QVERIFY(!popup(0)->isVisible());
        QCOMPARE(w->txtKstr[0]->text(), QStringLiteral("gen"));

        w->txtKstr[4]->setFocus(Qt::MouseFocusReason);
        type(QStringLiteral("genkin"));
        // The box is read-only by now, so the keys leave it empty.
        QCOMPARE(w->txtKstr[4]->text(), QString());
        QVERIFY(!popup(4)->isVisible());
        // no input method writes into a read-only box; text that reaches it anyway
        // is offered nothing
        commit(QStringLiteral("げん"));
        QVERIFY(!popup(4)->isVisible());
    }
};

// Widgets and the clipboard need a QApplication, so the guiless main would not do.
QTEST_MAIN(tst_accountCompletion)
#include "tst_accountCompletion.moc"
