/*
 * Drives the drill window frmMain as a user would, with key presses and clicks, and compares the
 * widgets with the state kept in mdlMain. Before each test and each data row, init builds a new
 * model, window and set of scripted services and poses entry 0. A test then types rows, presses
 * cmdMain to check, calls timSlag_Tick to reveal the expected entry and presses cmdMain again for
 * the next question. Random draws come from ScriptedRandom and dialog answers from ScriptedPrompt,
 * so both have to be supplied before the step that consumes them. cleanup fails a test that leaves
 * draws unused.
 */
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "common/services.h"
#include "common/twips.h"
#include "drill/answerCheck.h"
#include "drill/frmMain.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"
#include "typing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Literal colours to compare with what the widgets show. kBlue must also equal the colour that a
// Judgement gives a right box, since spellingsInTheBoxes compares the two directly.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
} // namespace

// Edition travels through the test tables as a column type. The macro has to stand at global
// scope, which is why the unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Edition)

namespace {

// Reads the Text role, which line edits draw their content with. The counter labels are checked
// through WindowText instead.
QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::Text);
}

// Keys go where the user's keyboard sends them: to the focused widget.
void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // Needs an active window: focusWidget() is null while no widget of the application has the
    // focus, which is why init waits for the activation.
    QTest::keyClick(QApplication::focusWidget(), k, mods);
}

void type(const QString &text)
{
    typeIntoFocus(text);
}

} // namespace

class tst_frmMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<mdlMain> m;
    // The scripted objects are declared before the window, and members are destroyed in reverse
    // order, so they outlive it. Services gets plain pointers to them and does not own them.
    std::unique_ptr<ScriptedRandom> rnd;
    std::unique_ptr<ScriptedPrompt> prompt;
    std::unique_ptr<Services> services;
    std::unique_ptr<frmMain> w;

    // Entry 0 with A = 100,000: debit 現金, credit 資本金.
    void poseEntry0(qint32 tenThousands = 10)
    {
        // The draws are pushed in the order in which posing uses them: the number of the entry
        // first, then its amount in units of ten thousand. The default 10 gives 100,000, and
        // countersAfterAnswers passes 12 for 120,000.
        rnd->push(drawFor(0, 46));
        rnd->push(drawFor(tenThousands, 21, 10));
    }
    // Entry 1 with A = 200,000: debit 現金, credit 借入金.
    void poseEntry1()
    {
        // Entry 1 uses one draw more than entry 0, between the number and the amount. The 20 gives
        // 200,000. A review skips the first of these draws, so reviewCountsNothing pushes the last
        // two by hand.
        rnd->push(drawFor(1, 46));
        rnd->push(drawFor(0, 2));
        rnd->push(drawFor(20, 41, 15));
    }

    // Replaces the posed entry by debit 仕入 100,000; credit 現金 and 買掛金 50,000 each.
    void workedExample()
    {
        // As in init, Syokika_Q runs before an entry is put in place. The expected answer is then
        // written straight into the model without any draw, so tests that compare the question
        // text read it after this call.
        w->Syokika_Q();
        m->AnsKstr[0] = QStringLiteral("仕入");
        m->AnsKint[0] = 100000;
        m->AnsKstr[4] = QStringLiteral("現金");
        m->AnsKint[4] = 50000;
        m->AnsKstr[5] = QStringLiteral("買掛金");
        m->AnsKint[5] = 50000;
        m->QuestDiff = 1;
    }

    // A failing QVERIFY returns from this helper alone. The test is marked as failed, but its
    // remaining lines still run; the same holds for the checks in typeRow.
    void focusBox(QLineEdit *box)
    {
        // Qt selects the whole text of a line edit entered by Tab, but not one entered with the
        // mouse reason, so a selection seen after this comes from the form's own code.
        box->setFocus(Qt::MouseFocusReason);
        QVERIFY(box->hasFocus());
    }

    // Types one row: account, Tab, amount, Tab.
    void typeRow(size_t row, const QString &account, const QString &amount)
    {
        // Goes through the real focus chain, so the order of the boxes is tested along the way.
        // The second Tab leaves the amount box, which is what stores the amount in InKint;
        // afterwards the focus stands in the next widget of the chain, for row 2 in txtKstr[3].
        focusBox(w->txtKstr[row]);
        type(account);
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->txtKint[row]);
        type(amount);
        key(Qt::Key_Tab);
    }

    // The same button checks while the user is answering and poses the next question after the
    // reveal. Between the two it is disabled.
    void clickMain() { QTest::mouseClick(w->cmdMain, Qt::LeftButton); }

    // Fits entry 0 as init poses it, with 100,000. After poseEntry0 with another amount the rows
    // have to be typed separately.
    void answerEntry0Right()
    {
        typeRow(0, QStringLiteral("現金"), QStringLiteral("100000"));
        typeRow(4, QStringLiteral("資本金"), QStringLiteral("100000"));
        clickMain();
    }

    // Calls the tick itself instead of waiting two seconds for the timer. The draws for the next
    // question must already be pushed, because the click poses it at once.
    void revealAndNext()
    {
        w->timSlag_Tick();
        clickMain();
    }

private slots:
    // Runs once, before the first window exists, so each window built by init finds the
    // substitutions in place.
    void initTestCase() { installFontSubstitutions(); }

    // Runs before each test function and again for each of its data rows, so no answer, counter or
    // review flag carries over from one to the next.
    void init()
    {
        m = std::make_unique<mdlMain>();
        rnd = std::make_unique<ScriptedRandom>();
        prompt = std::make_unique<ScriptedPrompt>();
        services = std::make_unique<Services>();
        services->rnd = rnd.get();
        services->prompt = prompt.get();
        w = std::make_unique<frmMain>(*m, *services);
        w->Syokika_Q();
        poseEntry0();
        // Poses the question with the two draws just pushed. Calling it before poseEntry0 would
        // find the script empty.
        Syutudai_Q(*m, *rnd, *w);
        w->show();
        // Key presses in the tests go to the focused widget, and there is none until the window
        // system has activated the window.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // The window goes first, as it works on the model and the services that the next init
    // replaces. The count of remaining draws then shows whether the test posed just the questions
    // it prepared.
    void cleanup()
    {
        w.reset();
        QCOMPARE(rnd->remaining(), 0);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("txtQuest") << "txtQuest" << twipsRect(120, 120, 6615, 1935);
        for (int i = 0; i < 3; ++i)
            QTest::addRow("labPData_%d", i)
                << QString("labPData_%1").arg(i) << twipsRect(6960, 120 + 360 * i, 1815, 255);
        QTest::newRow("cmdEndOfQ") << "cmdEndOfQ" << twipsRect(6960, 1200, 1815, 375);
        QTest::newRow("cmdMain") << "cmdMain" << twipsRect(6960, 1680, 1815, 375);
        QTest::newRow("Label1") << "Label1" << twipsRect(360, 2160, 4215, 255);
        QTest::newRow("Label2") << "Label2" << twipsRect(4680, 2160, 4095, 255);
        for (int i = 0; i < 8; ++i) {
            // Four rows for each side, 360 twips apart. Box 6 is the third row on the right: its
            // top is 2520 + 360 × 2 = 3240 and its amount starts at 7560.
            const int top = 2520 + 360 * (i % 4);
            QTest::addRow("txtKstr_%d", i)
                << QString("txtKstr_%1").arg(i) << twipsRect(i < 4 ? 240 : 4680, top, 2775, 270);
            QTest::addRow("txtKint_%d", i)
                << QString("txtKint_%1").arg(i) << twipsRect(i < 4 ? 3120 : 7560, top, 1335, 270);
        }
        QTest::newRow("labDiff") << "labDiff" << twipsRect(3360, 3960, 5535, 255);
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        // Finds the control by its object name, so renaming one breaks this table and also
        // ctrlTabJumps, which looks its start widgets up in the same way.
        auto *c = w->findChild<QWidget *>(name);
        QVERIFY(c);
        QCOMPARE(c->geometry(), rect);
    }

    void frameAndLook()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("仕訳出題"));
        QCOMPARE(w->size(), QSize(twips(9000), twips(4185)));
        // Equal minimum and maximum sizes are what make the window impossible to resize.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        const Qt::WindowFlags f = w->windowFlags();
        QVERIFY(!(f & Qt::WindowCloseButtonHint));
        QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        // every control but labDiff, whose last 30 twips hang below, lies inside
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // labDiff starts at 3960 and is 255 high, so it ends at 4215 in a window of 4185.
            if (c != w->labDiff)
                QVERIFY2(w->rect().contains(c->geometry()), qPrintable(c->objectName()));
        }

        QCOMPARE(w->font().family(), kGothic);
        QCOMPARE(w->font().pointSizeF(), 9.0);
        QCOMPARE(w->txtQuest->font().family(), kPGothic);
        QCOMPARE(w->txtQuest->font().pointSizeF(), 11.25);
        QVERIFY(w->txtQuest->isReadOnly());
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(w->txtKstr[size_t(i)]->font().family(), kPGothic);
            QCOMPARE(w->txtKint[size_t(i)]->font().family(), kGothic);
            QCOMPARE(w->txtKint[size_t(i)]->font().pointSizeF(), 9.0);
            QCOMPARE(
                w->txtKstr[size_t(i)]->toolTip(),
                QStringLiteral("読み（ひらがな・ローマ字）を入力すると勘定科目の候補が出ます"));
        }
        for (QPushButton *b : {w->cmdMain, w->cmdEndOfQ}) {
            QCOMPARE(b->font().family(), kPGothic);
            QCOMPARE(b->font().pointSizeF(), 9.0);
        }
        QCOMPARE(w->cmdMain->text(), QStringLiteral("正誤確認"));
        QCOMPARE(w->cmdMain->toolTip(),
                 QStringLiteral("仕訳の答え合わせをします\n答え合わせの後、F2キーを押している間は自"
                                "分の解答を表示します"));
        QCOMPARE(w->cmdEndOfQ->text(), QStringLiteral("仕訳終了"));
        QCOMPARE(w->cmdEndOfQ->toolTip(), QStringLiteral("仕訳を終了してメインメニューに戻ります"));
        QVERIFY(!w->cmdEndOfQ->isVisible());
        QCOMPARE(w->Label1->text(), QStringLiteral("借方"));
        QCOMPARE(w->Label2->text(), QStringLiteral("貸方"));
        QCOMPARE(w->Label1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(w->labDiff->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(w->labDiff->text(), QStringLiteral("難：△△▲"));

        const QString captions[3] = {"正解数：", "誤答数：", "正解率："};
        const QColor colours[3] = {kBlue, kRed, kBlack};
        for (size_t i = 0; i < 3; ++i) {
            QCOMPARE(w->labPData[i]->text(), captions[i]);
            QCOMPARE(w->labPData[i]->palette().color(QPalette::WindowText), colours[i]);
            QCOMPARE(w->labPData[i]->font().family(), kGothic);
            QCOMPARE(w->labPData[i]->font().pointSizeF(), 9.75);
            QCOMPARE(w->labPData[i]->autoFillBackground(), i == 2);
        }

        QCOMPARE(w->TimCount->interval(), 1000);
        QVERIFY(!w->TimCount->isActive());
        // This is the pause between the check and the reveal. The timer is single-shot so that a
        // check is followed by one reveal, and it stays idle until a check starts it.
        QCOMPARE(w->timSlag->interval(), 2000);
        QVERIFY(w->timSlag->isSingleShot());
        QVERIFY(!w->timSlag->isActive());
    }

    void closeIsRefused()
    {
        // close() returns false when the window ignores the close event. Removing the button from
        // the frame would not stop a close requested in another way.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
    }

    // Walks the whole Tab chain in both directions, first with cmdEndOfQ hidden as during
    // answering, then with it visible as after the reveal. A hidden button has to drop out of the
    // chain without breaking it.
    void focusOrder()
    {
        // the question box hands the first focus on to the first account box
        QCOMPARE(QApplication::focusWidget(), w->txtKstr[0]);
        QList<QWidget *> chain;
        for (size_t i = 0; i < 8; ++i)
            chain << w->txtKstr[i] << w->txtKint[i];

        for (int pass = 0; pass < 2; ++pass) {
            const bool endVisible = pass == 1;
            w->cmdEndOfQ->setVisible(endVisible);
            QList<QWidget *> forward = chain;
            if (endVisible)
                forward << w->cmdEndOfQ;
            // txtKstr[0] stands at both ends of the list, so the forward walk also proves that the
            // chain closes after cmdMain.
            forward << w->cmdMain << w->txtKstr[0];
            w->txtKstr[0]->setFocus();
            for (qsizetype i = 1; i < forward.size(); ++i) {
                key(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), forward[i]);
            }
            // backwards from txtKstr(0) the question box passes it straight back
            key(Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), w->txtKstr[0]);
            w->cmdMain->setFocus();
            // The last element is txtKstr[0] again and the one before it is cmdMain, where the
            // walk starts, so the first widget expected is at size - 3. In the first pass that is
            // index 15, txtKint[7]; in the second it is index 16, cmdEndOfQ.
            for (qsizetype i = forward.size() - 3; i >= 0; --i) {
                key(Qt::Key_Tab, Qt::ShiftModifier);
                QCOMPARE(QApplication::focusWidget(), forward[i]);
            }
        }
        // a click into the question box ends in txtKstr(0) too
        w->txtKint[5]->setFocus();
        QTest::mouseClick(w->txtQuest->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->txtKstr[0]);
        // CurRow follows the focus to row 0, although the box that had it before was in row 5.
        QCOMPARE(m->CurRow, quint8(0));
    }

    // Follows one amount through its two forms: grouped as "50,000" once the box is left, and
    // plain digits while it is being edited. InKint changes when the box is left, not while
    // typing.
    void typingAndCommit()
    {
        focusBox(w->txtKint[1]);
        QCOMPARE(m->CurRow, quint8(1));
        type("50000");
        key(Qt::Key_Tab);
        QCOMPARE(w->txtKint[1]->text(), QStringLiteral("50,000"));
        QCOMPARE(m->InKint[1], 50000);
        QCOMPARE(m->CurRow, quint8(2));
        // back into the box: plain digits, all selected, so typing replaces them
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(w->txtKint[1]->text(), QStringLiteral("50000"));
        QCOMPARE(w->txtKint[1]->selectedText(), QStringLiteral("50000"));
        // Letters alone give no number, so leaving the box brings back the amount stored before
        // instead of storing 0.
        type("abc");
        key(Qt::Key_Tab);
        QCOMPARE(w->txtKint[1]->text(), QStringLiteral("50,000"));
        QCOMPARE(m->InKint[1], 50000);
        // a click into the box selects it all as well
        QTest::mouseClick(w->txtKint[1], Qt::LeftButton, {}, QPoint(3, 5));
        QCOMPARE(w->txtKint[1]->selectedText(), QStringLiteral("50000"));
        // an amount as the questions print it is read whole; other commas end the number
        type("4,100");
        key(Qt::Key_Tab);
        QCOMPARE(m->InKint[1], 4100);
        QCOMPARE(w->txtKint[1]->text(), QStringLiteral("4,100"));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        // Full-width digits are read like ordinary ones. The comma does not split off a group of
        // three, so reading stops there and the result is 1, not 15; "4,100" above is read as
        // 4100.
        type(QStringLiteral("１，５"));
        key(Qt::Key_Tab);
        QCOMPARE(m->InKint[1], 1);
        QCOMPARE(w->txtKint[1]->text(), QStringLiteral("1"));

        // "0" deletes the row
        focusBox(w->txtKstr[6]);
        type(QStringLiteral("現金"));
        key(Qt::Key_Tab);
        type("3000");
        key(Qt::Key_Tab);
        QCOMPARE(m->InKint[6], 3000);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        // Typing over the selected 3000 leaves a lone 0. The account next to it goes too, although
        // the focus was never in that box again.
        type("0");
        key(Qt::Key_Tab);
        QCOMPARE(w->txtKstr[6]->text(), QString());
        QCOMPARE(w->txtKint[6]->text(), QString());
        QCOMPARE(m->InKint[6], 0);

        // an account box selects its text when it is entered by a click
        focusBox(w->txtKstr[2]);
        type(QStringLiteral("買掛金"));
        // The focus has to leave the box first, because the selection is made on entering it.
        w->txtKint[7]->setFocus();
        QTest::mouseClick(w->txtKstr[2], Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w->txtKstr[2]->selectedText(), QStringLiteral("買掛金"));
        QCOMPARE(m->CurRow, quint8(2));
    }

    // Ctrl+Tab leads to the first account box of the other side: from rows 0 to 3 to box 4, from
    // rows 4 to 7 to box 0. From a button the side is that of the row entered last.
    void ctrlTabJumps_data()
    {
        QTest::addColumn<QString>("start"); // object name of the widget that has the focus
        QTest::addColumn<int>("lastRow");   // the row entered last before it
        QTest::addColumn<int>("target");    // txtKstr index that Ctrl+Tab reaches
        QTest::newRow("debit account") << "txtKstr_2" << 2 << 4;
        QTest::newRow("debit amount") << "txtKint_3" << 3 << 4;
        QTest::newRow("credit account") << "txtKstr_4" << 4 << 0;
        QTest::newRow("credit amount") << "txtKint_7" << 7 << 0;
        QTest::newRow("button after debit") << "cmdMain" << 1 << 4;
        QTest::newRow("button after credit") << "cmdMain" << 6 << 0;
    }
    void ctrlTabJumps()
    {
        QFETCH(QString, start);
        QFETCH(int, lastRow);
        QFETCH(int, target);
        // Entering this row first sets CurRow, which the jump from cmdMain depends on.
        w->txtKstr[size_t(lastRow)]->setFocus();
        auto *s = w->findChild<QWidget *>(start);
        s->setFocus();
        QCOMPARE(QApplication::focusWidget(), s);

        // Ctrl held over two Tabs: the jump, then back again
        QTest::keyPress(s, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(m->CtrlDown, qint16(-1));
        key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), w->txtKstr[size_t(target)]);
        key(Qt::Key_Tab, Qt::ControlModifier);
        // 4 - target is the first box of the side that was left: 0 for a target of 4, and 4 for a
        // target of 0.
        QCOMPARE(QApplication::focusWidget(), w->txtKstr[size_t(4 - target)]);
        // The release goes to whatever has the focus now, since the jumps have moved it away from
        // the widget that saw the press.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
        QCOMPARE(m->CtrlDown, qint16(0));

        // released: Tab moves along the chain again
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->txtKint[size_t(4 - target)]);
    }

    void tabAloneMovesOn()
    {
        w->txtKstr[2]->setFocus();
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->txtKint[2]);
        w->txtKint[3]->setFocus();
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->txtKstr[4]);
        // Ctrl+Tab in one keystroke, as the keyboard sends it
        key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), w->txtKstr[0]);
        QCOMPARE(m->CtrlDown, qint16(0));
    }

    void checkColoursAndLocks()
    {
        workedExample();
        const QString note = m->AnsNote;
        const QString question = w->txtQuest->toPlainText();
        // both credit amounts wrong, and a line too many on the debit side
        typeRow(0, QStringLiteral("仕入"), "100000");
        // An account without an amount still makes a line. It adds nothing to the debit total, so
        // both sides stay at 100,000 and the verdict is about the number of lines, ahead of the
        // two wrong credit amounts.
        typeRow(1, QStringLiteral("現金"), "");
        typeRow(4, QStringLiteral("現金"), "30000");
        typeRow(5, QStringLiteral("買掛金"), "70000");
        clickMain();

        // The state is 0 while answering, 2 after the check and 1 after the reveal.
        QCOMPARE(int(m->AnsState), 2);
        QCOMPARE(w->labDiff->text(), QStringLiteral("仕訳の数を間違っています。"));
        const QString kstrColours = "brrrbbrr";
        const QString kintColours = "brrrrrrr";
        for (size_t i = 0; i < 8; ++i) {
            QCOMPARE(textColour(w->txtKstr[i]), kstrColours[i] == 'b' ? kBlue : kRed);
            QCOMPARE(textColour(w->txtKint[i]), kintColours[i] == 'b' ? kBlue : kRed);
            QVERIFY(w->txtKstr[i]->isReadOnly());
            QVERIFY(w->txtKint[i]->isReadOnly());
        }
        QVERIFY(!w->cmdMain->isEnabled());
        QVERIFY(w->timSlag->isActive());
        QCOMPARE(w->txtQuest->toPlainText(), question + "\n" + note);
        // SessCount holds the right answers at index 0 and the wrong ones at index 1. PData[0][5]
        // and PData[0][8] grow along with them, and the MissFlag of the question marks it for the
        // review.
        QCOMPARE(m->SessCount[1], 1);
        QCOMPARE(m->MissFlag[size_t(m->QuestNo)], quint8(1));
        QCOMPARE(m->PData[0][8], 1);

        // locked: a click selects nothing, typing changes nothing, leaving commits nothing
        QTest::mouseClick(w->txtKint[4], Qt::LeftButton, {}, QPoint(3, 5));
        QCOMPARE(QApplication::focusWidget(), w->txtKint[4]);
        QCOMPARE(w->txtKint[4]->selectedText(), QString());
        QCOMPARE(w->txtKint[4]->text(), QStringLiteral("30,000"));
        type("9");
        key(Qt::Key_Tab);
        QCOMPARE(w->txtKint[4]->text(), QStringLiteral("30,000"));
        QCOMPARE(m->InKint[4], 30000);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(w->txtKint[4]->selectedText(), QString());
    }

    void amountStillTypedCountsAtTheCheck()
    {
        workedExample();
        typeRow(0, QStringLiteral("仕入"), "100000");
        typeRow(4, QStringLiteral("現金"), "50000");
        // Row 5 is typed by hand because typeRow would end with a Tab, and the point is an amount
        // that is still being edited when the button is clicked.
        focusBox(w->txtKstr[5]);
        type(QStringLiteral("買掛金"));
        key(Qt::Key_Tab);
        type("50000");
        // the click takes the focus off the box before the button acts
        clickMain();
        QCOMPARE(m->InKint[5], 50000);
        QCOMPARE(w->labDiff->text(), QStringLiteral("正解です。"));
        for (size_t i : {0, 4, 5}) {
            QCOMPARE(textColour(w->txtKstr[i]), kBlue);
            QCOMPARE(textColour(w->txtKint[i]), kBlue);
        }
        QCOMPARE(m->SessCount[0], 1);
    }

    // Three answers, right, wrong and right again, give rates of 1/1, 1/2 and 2/3. A label keeps
    // its bare caption until its first number: the wrong count stays without one after the first
    // answer.
    void countersAfterAnswers()
    {
        answerEntry0Right();
        QCOMPARE(w->labDiff->text(), QStringLiteral("正解です。"));
        QCOMPARE(w->labPData[0]->text(), QStringLiteral("正解数：１問"));
        QCOMPARE(w->labPData[1]->text(), QStringLiteral("誤答数："));
        QCOMPARE(w->labPData[2]->text(), QStringLiteral("正解率：100.00%"));

        // Pushed before revealAndNext, whose click draws the next question.
        poseEntry1();
        revealAndNext();
        QCOMPARE(m->QuestNo, qint16(1));
        // 借入金 typed as 借入 and the amount short: wrong
        typeRow(0, QStringLiteral("現金"), "200000");
        // 200,000 debit against 150,000 credit leaves 50,000. The difference of the totals is
        // reported ahead of the wrong account name.
        typeRow(4, QStringLiteral("借入"), "150000");
        clickMain();
        QCOMPARE(w->labDiff->text(), QStringLiteral("貸借で金額が￥50,000合いません。"));
        QCOMPARE(w->labPData[1]->text(), QStringLiteral("誤答数：１問"));
        QCOMPARE(w->labPData[2]->text(), QStringLiteral("正解率：50.00%"));
        QCOMPARE(m->MissFlag[1], quint8(1));

        poseEntry0(12);
        revealAndNext();
        typeRow(0, QStringLiteral("現金"), "120000");
        typeRow(4, QStringLiteral("資本金"), "120000");
        clickMain();
        QCOMPARE(w->labPData[0]->text(), QStringLiteral("正解数：２問"));
        QCOMPARE(w->labPData[1]->text(), QStringLiteral("誤答数：１問"));
        QCOMPARE(w->labPData[2]->text(), QStringLiteral("正解率：66.67%"));
        QCOMPARE(m->SessCount[0], 2);
        QCOMPARE(m->SessCount[1], 1);
        QCOMPARE(m->PData[0][5], 2);
        QCOMPARE(m->PData[0][8], 1);
    }

    void revealAndNextQuestion()
    {
        // The account of row 0 is right and its amount wrong, and 資本金 stands on the debit side.
        // The reveal can then be seen to replace texts while the colours of the check remain.
        typeRow(0, QStringLiteral("現金"), "90000");
        typeRow(2, QStringLiteral("資本金"), "90000");
        clickMain();
        QCOMPARE(w->txtKint[0]->text(), QStringLiteral("90,000"));

        // the tick comes from the single-shot timer; here it is called at once
        w->timSlag_Tick();
        QVERIFY(!w->timSlag->isActive());
        QCOMPARE(int(m->AnsState), 1);
        for (size_t i = 0; i < 8; ++i) {
            const bool used = i == 0 || i == 4;
            QCOMPARE(w->txtKstr[i]->text(), i == 0   ? QStringLiteral("現金")
                                            : i == 4 ? QStringLiteral("資本金")
                                                     : "");
            QCOMPARE(w->txtKint[i]->text(), used ? QStringLiteral("100,000") : QString());
            QVERIFY(w->txtKint[i]->isReadOnly());
        }
        // colours of the check stay
        QCOMPARE(textColour(w->txtKstr[0]), kBlue);
        QCOMPARE(textColour(w->txtKint[0]), kRed);
        QVERIFY(w->cmdEndOfQ->isVisible());
        QVERIFY(w->cmdMain->isEnabled());
        QCOMPARE(w->cmdMain->text(), QStringLiteral("次へ >>>"));
        QCOMPARE(w->cmdMain->toolTip(), QStringLiteral("次の問題を出題します"));
        // the keyboard is back on the button that was pressed
        QCOMPARE(QApplication::focusWidget(), w->cmdMain);
        // the last box entered was txtKstr(3), after the amount of row 2
        QCOMPARE(m->CurRow, quint8(3));

        poseEntry1();
        clickMain();
        QCOMPARE(int(m->AnsState), 0);
        QCOMPARE(m->QuestNo, qint16(1));
        QVERIFY(
            w->txtQuest->toPlainText().endsWith(QStringLiteral("を借り入れ現金で受け取った。")));
        QCOMPARE(w->labDiff->text(), QStringLiteral("難：△△▲"));
        QCOMPARE(w->cmdMain->text(), QStringLiteral("正誤確認"));
        QCOMPARE(w->cmdMain->toolTip(),
                 QStringLiteral("仕訳の答え合わせをします\n答え合わせの後、F2キーを押している間は自"
                                "分の解答を表示します"));
        QVERIFY(!w->cmdEndOfQ->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->txtKstr[0]);
        QCOMPARE(m->CurRow, quint8(0));
        // A new question undoes everything the check and the reveal did to a box: text, lock,
        // colour and stored amount. A lock left in place would make the next answer impossible to
        // type.
        for (size_t i = 0; i < 8; ++i) {
            for (QLineEdit *box : {w->txtKstr[i], w->txtKint[i]}) {
                QCOMPARE(box->text(), QString());
                QVERIFY(!box->isReadOnly());
                QCOMPARE(textColour(box), kBlack);
            }
            QCOMPARE(m->InKint[i], 0);
        }
        QCOMPARE(m->AnsKstr[0], QStringLiteral("現金"));
        QCOMPARE(m->AnsKstr[4], QStringLiteral("借入金"));
        QCOMPARE(m->AnsKint[4], 200000);
        // editable again
        typeRow(0, QStringLiteral("現金"), "200000");
        QCOMPARE(m->InKint[0], 200000);
        QCOMPARE(w->txtKint[0]->text(), QStringLiteral("200,000"));
    }

    // In review mode an answer is judged and coloured as usual, but the session counters, their
    // labels and PData stay as they are. Both a wrong and a right answer are tried.
    void reviewCountsNothing()
    {
        // flags at 0 and 1; entry 0 is posed and being reviewed
        m->ReviewMode = ReviewState::On;
        m->MissFlag[0] = 1;
        m->MissFlag[1] = 1;
        m->SessCount = {3, 2};
        m->SessRate = 60.0;
        // The counts were written straight into the model, which does not touch the labels. This
        // text is set so that an unwanted rewrite by the check would show.
        w->labPData[0]->setText(QStringLiteral("正解数：３問"));
        const qint32 before[2] = {m->PData[0][5], m->PData[0][8]};

        typeRow(0, QStringLiteral("現金"), "1");
        clickMain();
        QCOMPARE(w->labDiff->text(), QStringLiteral("貸借で金額が￥1合いません。"));
        // The flag is cleared by the check even though the answer was wrong, so a question comes
        // up once in a review and the next press moves on to question 1.
        QCOMPARE(m->MissFlag[0], quint8(0));
        QCOMPARE(m->SessCount[0], 3);
        QCOMPARE(m->SessCount[1], 2);
        QCOMPARE(m->SessRate, 60.0);
        QCOMPARE(m->PData[0][5], before[0]);
        QCOMPARE(m->PData[0][8], before[1]);
        QCOMPARE(w->labPData[0]->text(), QStringLiteral("正解数：３問"));
        QCOMPARE(w->labPData[1]->text(), QStringLiteral("誤答数："));
        QCOMPARE(w->labPData[2]->text(), QStringLiteral("正解率："));
        QVERIFY(w->txtQuest->toPlainText().endsWith("\n" + m->AnsNote));

        w->timSlag_Tick();
        QVERIFY(w->cmdMain->isEnabled());
        QCOMPARE(w->cmdMain->text(), QStringLiteral("次へ >>>"));
        QCOMPARE(w->cmdMain->toolTip(), QStringLiteral("次の問題を復習します"));

        // the review poses the flagged question 1 without drawing its number
        rnd->push(drawFor(0, 2));
        rnd->push(drawFor(20, 41, 15));
        clickMain();
        QCOMPARE(m->QuestNo, qint16(1));
        typeRow(0, QStringLiteral("現金"), "200000");
        typeRow(4, QStringLiteral("借入金"), "200000");
        clickMain();
        QCOMPARE(w->labDiff->text(), QStringLiteral("正解です。"));
        QCOMPARE(m->MissFlag[1], quint8(0));
        QCOMPARE(m->SessCount[0], 3);

        w->timSlag_Tick();
        QCOMPARE(w->cmdMain->text(), QStringLiteral("復習終了"));
        QCOMPARE(w->cmdMain->toolTip(), QStringLiteral("すべての問題を復習しました"));
        // No flag is left after question 1, so there is nothing to pose and cmdEndOfQ is the way
        // out.
        QVERIFY(!w->cmdMain->isEnabled());
        QVERIFY(w->cmdEndOfQ->isVisible());
        QCOMPARE(int(m->AnsState), 1);
    }

    // Qt also takes the focus from a box when its whole window loses activation. That must not
    // count as leaving the box, or an amount still being typed would be stored and regrouped.
    void windowDeactivationCommitsNothing()
    {
        QWidget other;
        other.setWindowTitle("other");
        other.resize(200, 100);
        // A second real window takes the activation, so the drill window gets the same focus and
        // activation events as when the user switches away.
        auto leave = [&] {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        };
        auto back = [&] {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
        };

        // an amount typed but not yet left stays as typed while the window is away
        focusBox(w->txtKint[4]);
        type("50000");
        leave();
        QCOMPARE(m->InKint[4], 0);
        QCOMPARE(w->txtKint[4]->text(), QStringLiteral("50000"));
        back();
        QCOMPARE(QApplication::focusWidget(), w->txtKint[4]);
        QCOMPARE(w->txtKint[4]->text(), QStringLiteral("50000"));
        key(Qt::Key_Tab);
        QCOMPARE(m->InKint[4], 50000);
        QCOMPARE(w->txtKint[4]->text(), QStringLiteral("50,000"));

        // a committed amount survives the window going away and coming back, twice
        key(Qt::Key_Tab, Qt::ShiftModifier);
        // Coming back shows the amount for editing again. The second round makes sure that this
        // does not lose what was stored.
        for (int i = 0; i < 2; ++i) {
            leave();
            QCOMPARE(m->InKint[4], 50000);
            back();
            QCOMPARE(m->InKint[4], 50000);
        }
        key(Qt::Key_Tab);
        QCOMPARE(m->InKint[4], 50000);
        QCOMPARE(w->txtKint[4]->text(), QStringLiteral("50,000"));

        // Ctrl released while another window had the keyboard ends the jump mode
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(m->CtrlDown, qint16(-1));
        leave();
        back();
        QCOMPARE(m->CtrlDown, qint16(0));
    }
    // A name left in an account box in another spelling of an account shows as the
    // account's name, when the box is left and when the check is pressed from it; a name
    // that is no account of the edition is told after the check, the verdict as the
    // judgement of the box's text gives it.
    void spellingsInTheBoxes_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tabOut");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("noAccount");

        // Each spelling is tried in two ways, because leaving the box with Tab and pressing the
        // check from inside it are separate occasions for replacing the name.
        for (const bool tab : {true, false}) {
            const QByteArray how = tab ? " / left with Tab" : " / checked from the box";
            const auto row = [&](const char *name, Edition e, const QString &typed,
                                 const QString &shown, bool noAccount) {
                QTest::newRow(QByteArray(name).append(how).constData())
                    << e << typed << tab << shown << noAccount;
            };
            row("seed 仕入れ", Edition::Y2000, QStringLiteral("仕入れ"), QStringLiteral("仕入"),
                false);
            row("current 仕入れ", Edition::Current, QStringLiteral("仕入れ"),
                QStringLiteral("仕入"), false);
            row("seed 貸し倒れ引当金", Edition::Y2000, QStringLiteral("貸し倒れ引当金"),
                QStringLiteral("貸倒引当金"), false);
            row("current 貸し倒れ損失", Edition::Current, QStringLiteral("貸し倒れ損失"),
                QStringLiteral("貸倒損失"), false);
            row("seed 現金化不足", Edition::Y2000, QStringLiteral("現金化不足"),
                QStringLiteral("現金過不足"), false);
            row("current half-width katakana", Edition::Current,
                QStringLiteral("ｸﾚｼﾞｯﾄ売り掛け金 "), QStringLiteral("クレジット売掛金"), false);
            row("seed trailing blank", Edition::Y2000, QStringLiteral("買掛金\u3000"),
                QStringLiteral("買掛金"), false);
            row("seed no account", Edition::Y2000, QStringLiteral("仕入れ先"),
                QStringLiteral("仕入れ先"), true);
            // The same text can be an account in one edition and none in the other, so the lookup
            // has to follow CurEdition.
            row("current a name of the seed only", Edition::Current, QStringLiteral("他店商品券"),
                QStringLiteral("他店商品券"), true);
            row("seed a name as it is", Edition::Y2000, QStringLiteral("買掛金"),
                QStringLiteral("買掛金"), false);
        }
    }

    void spellingsInTheBoxes()
    {
        QFETCH(Edition, edition);
        QFETCH(QString, typed);
        QFETCH(bool, tabOut);
        QFETCH(QString, shown);
        QFETCH(bool, noAccount);
        // Set before anything is typed, since the mark on an unknown name appears during typing
        // and depends on the edition.
        m->CurEdition = edition;
        workedExample();
        const QString question = w->txtQuest->toPlainText();
        typeRow(4, QStringLiteral("現金"), "50000");
        focusBox(w->txtKstr[0]);
        type(typed);
        QCOMPARE(w->txtKstr[0]->text(), typed);
        // the current edition marks a name that is no account while it is typed, and asks
        // about it once at the check; declined, the name is judged as typed
        const bool asks = noAccount && edition == Edition::Current;
        QCOMPARE(w->txtKstr[0]->palette().color(QPalette::Base) == kBoxSlip, asks);
        if (tabOut) {
            key(Qt::Key_Tab);
            QCOMPARE(w->txtKstr[0]->text(), shown);
            key(Qt::Key_Tab);
        }
        // The answer is queued first because the question is put inside the click handler. With no
        // account to offer, answer 1 keeps the name as typed; in slipsAskedAtTheCheck an offer
        // comes first and the same choice is 2.
        if (asks)
            prompt->answer(1);
        // Called directly, so the focus stays where it is. In the rows without Tab the name is
        // still being edited, and the check itself has to replace the spelling.
        w->cmdMain_Click();
        QCOMPARE(w->txtKstr[0]->text(), shown);
        QCOMPARE(prompt->asked().size(), asks ? 1 : 0);
        if (asks)
            QCOMPARE(prompt->asked()[0].text,
                     typed + QStringLiteral("は勘定科目にありません。直しますか？"));
        QVERIFY(w->txtKstr[0]->palette().color(QPalette::Base) != kBoxSlip);

        // The expected verdict is worked out from the boxes as they stand after the check, so this
        // test follows the rules of judgeAnswer and does not fix a text for each row.
        std::array<QString, 8> boxes;
        for (size_t i = 0; i < 8; ++i)
            boxes[i] = w->txtKstr[i]->text();
        const Judgement j = judgeAnswer(boxes, m->InKint, m->AnsKstr, m->AnsKint);
        QCOMPARE(w->labDiff->text(), j.verdict);

        const QString told = QStringLiteral("勘定科目にない名前です：") + typed;
        // The box says in words whether it was right and what was typed, and a name that is no
        // account adds a second sentence. The tooltip joins the two with a line break, the
        // accessible description with a blank.
        const QString judged = QStringLiteral("%1（あなたの解答：%2）")
                                   .arg(j.kstrColour[0] == kBlue ? "正解" : "不正解", shown);
        if (noAccount) {
            QCOMPARE(w->txtKstr[0]->toolTip(), judged + "\n" + told);
            QCOMPARE(w->txtKstr[0]->accessibleDescription(), judged + " " + told);
            QCOMPARE(w->txtQuest->toPlainText(), question + "\n" + m->AnsNote + "\n" + told);
        } else {
            QCOMPARE(w->txtKstr[0]->toolTip(), judged);
            QCOMPARE(w->txtKstr[0]->accessibleDescription(), judged);
            QCOMPARE(w->txtQuest->toPlainText(), question + "\n" + m->AnsNote);
        }
        // a known name is judged by its account: 仕入 is the expected debit
        if (shown == QStringLiteral("仕入"))
            QCOMPARE(textColour(w->txtKstr[0]), kBlue);
    }

    // The current edition asks at the check about a name that is no account, with the
    // account that the input method's reading was meant as (mozc's first conversions);
    // an offer chosen is judged, 自分で直す judges nothing, このまま judges the name typed.
    void slipsAskedAtTheCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("meant");
        QTest::addColumn<int>("choice");
        // Four slips with three choices each give twelve rows. The choice is the position of the
        // button: 0 takes the offered account, 1 goes back to the box, 2 keeps the name.
        const struct
        {
            const char *typed;
            const char *meant;
        } slips[] = {{"借受金", "仮受金"},
                     {"美品", "備品"},
                     {"ザッ損", "雑損"},
                     {"刈払い消費税", "仮払消費税"}};
        for (const auto &sl : slips) {
            const QString t = QString::fromUtf8(sl.typed);
            QTest::newRow(qPrintable(t + QStringLiteral(" / offer"))) << t << sl.meant << 0;
            QTest::newRow(qPrintable(t + QStringLiteral(" / 自分で直す"))) << t << sl.meant << 1;
            QTest::newRow(qPrintable(t + QStringLiteral(" / このまま"))) << t << sl.meant << 2;
        }
    }

    void slipsAskedAtTheCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, meant);
        QFETCH(int, choice);
        m->CurEdition = Edition::Current;
        workedExample();
        // The intended account becomes the expected debit, so taking the offer must give a right
        // answer and keeping the slip a wrong one.
        m->AnsKstr[0] = meant;
        typeRow(0, typed, QStringLiteral("100000"));
        QCOMPARE(w->txtKstr[0]->palette().color(QPalette::Base), kBoxSlip);
        QVERIFY(w->txtKstr[0]->toolTip().startsWith(QStringLiteral("勘定科目にない名前です：") +
                                                    typed));
        typeRow(4, QStringLiteral("現金"), QStringLiteral("50000"));
        typeRow(5, QStringLiteral("買掛金"), QStringLiteral("50000"));
        prompt->answer(choice);
        w->cmdMain_Click();
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(prompt->asked()[0].kind, QStringLiteral("choose"));
        QCOMPARE(
            prompt->asked()[0].text,
            typed + QStringLiteral("は勘定科目にありません。直しますか？\n\n同じ読みの勘定科目：") +
                meant);
        switch (choice) {
        case 0:
            QCOMPARE(m->AnsState, AnswerState::Judged);
            QCOMPARE(w->txtKstr[0]->text(), meant);
            QCOMPARE(textColour(w->txtKstr[0]), kBlue);
            QCOMPARE(m->SessCount[0], 1);
            break;
        case 1:
            // back in the box, nothing judged or counted; asked once, the next check judges
            QCOMPARE(m->AnsState, AnswerState::Answering);
            QVERIFY(w->txtKstr[0]->hasFocus());
            QCOMPARE(w->txtKstr[0]->selectedText(), typed);
            QCOMPARE(m->SessCount[0] + m->SessCount[1], 0);
            // The question is not put a second time for the same name. No further answer is
            // queued, and the check goes through to the judgement.
            w->cmdMain_Click();
            QCOMPARE(prompt->asked().size(), 1);
            QCOMPARE(m->AnsState, AnswerState::Judged);
            break;
        default:
            QCOMPARE(m->AnsState, AnswerState::Judged);
            QCOMPARE(w->txtKstr[0]->text(), typed);
            QCOMPARE(textColour(w->txtKstr[0]), kRed);
            QCOMPARE(m->SessCount[1], 1);
            // the verdict blames the amounts too; the line under the explanation does not
            QCOMPARE(w->labDiff->text(), QStringLiteral("勘定と金額を間違えています。"));
            // All three amounts match the expected entry, so the line about the accounts to look
            // at again follows the explanation and names the typed slip.
            QVERIFY(w->txtQuest->toPlainText().endsWith(
                QStringLiteral("金額は合っています。見直す勘定科目：") + typed));
        }
    }

    // An amount typed with 円 or a backslash: the current edition reads the whole amount
    // and says so on the box; text it cannot read around is asked about at the check. The
    // seed's rule reads as it always did, unmarked.
    void amountsToldBeforeTheCheck_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint32>("read");
        QTest::addColumn<bool>("asks");
        QTest::newRow("円") << Edition::Current << "100,000円" << 100000 << false;
        QTest::newRow("backslash") << Edition::Current << "\\100,000" << 100000 << false;
        // Reading stops at the letter and gives 100. Since digits follow it, the amount is in
        // doubt and the check asks before judging.
        QTest::newRow("a letter") << Edition::Current << "100a00" << 100 << true;
        // With 円 at the end the comma no longer counts as grouping, so reading stops at it and
        // gives 100. In the next row the backslash comes before any digit and the result is 0.
        QTest::newRow("seed 円") << Edition::Y2000 << "100,000円" << 100 << false;
        QTest::newRow("seed backslash") << Edition::Y2000 << "\\100,000" << 0 << false;
    }

    void amountsToldBeforeTheCheck()
    {
        QFETCH(Edition, edition);
        QFETCH(QString, typed);
        QFETCH(qint32, read);
        QFETCH(bool, asks);
        m->CurEdition = edition;
        workedExample();
        typeRow(0, QStringLiteral("仕入"), typed);
        QCOMPARE(m->InKint[0], read);
        // The current edition marks the box in all three of its rows, including the two it reads
        // in full and does not ask about.
        const bool told = edition == Edition::Current;
        QCOMPARE(w->txtKint[0]->palette().color(QPalette::Base) == kBoxSlip, told);
        if (told)
            QCOMPARE(w->txtKint[0]->toolTip(),
                     QStringLiteral("「%1」は %2 と読みました。金額は数字だけで入力します。")
                         .arg(typed, numfmt::grid(read)));
        typeRow(4, QStringLiteral("現金"), QStringLiteral("50000"));
        typeRow(5, QStringLiteral("買掛金"), QStringLiteral("50000"));
        if (asks)
            prompt->answer(0);
        w->cmdMain_Click();
        QCOMPARE(prompt->asked().size(), asks ? 1 : 0);
        // Answer 0 returns to the amount box with nothing judged, so the checks on the judgement
        // below do not apply to this row.
        if (asks) {
            QVERIFY(prompt->asked()[0].text.endsWith(QStringLiteral("このまま判定しますか？")));
            QCOMPARE(m->AnsState, AnswerState::Answering);
            QVERIFY(w->txtKint[0]->hasFocus());
            return;
        }
        QCOMPARE(m->AnsState, AnswerState::Judged);
        // The other rows are right, so the amount read decides: 100,000 adds to the right answers
        // at index 0, while the seed's 100 or 0 adds to the wrong ones at index 1.
        QCOMPARE(m->SessCount[read == 100000 ? 0 : 1], 1);
    }

    // After the reveal, F2 held shows the entry as typed, in the colours it was judged in,
    // and its release the expected entry again; nothing moves and the focus stays.
    void heldKeyShowsOwnEntry()
    {
        workedExample();
        typeRow(0, QStringLiteral("仕入"), "4,100");
        typeRow(4, QStringLiteral("現金"), "50000");
        typeRow(6, QStringLiteral("雑費"), "");
        clickMain();
        // Writes the eight rows as account|amount with blanks between them, so an empty row is a
        // lone bar and one comparison covers all sixteen boxes.
        const auto grid = [this] {
            QStringList g;
            for (size_t i = 0; i < 8; ++i)
                g << w->txtKstr[i]->text() + u'|' + w->txtKint[i]->text();
            return g.join(u' ');
        };
        // Two letters for each row, account then amount, with 'k' for a box that is neither blue
        // nor red.
        const auto colours = [this] {
            QString c;
            for (size_t i = 0; i < 8; ++i) {
                for (const QLineEdit *box : {w->txtKstr[i], w->txtKint[i]})
                    c += textColour(box) == kBlue ? 'b' : textColour(box) == kRed ? 'r' : 'k';
            }
            return c;
        };
        const auto places = [this] {
            QList<QRect> r;
            for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                r << c->geometry();
            return r;
        };
        // Builds the event by hand to control its auto-repeat flag. sendEvent delivers it before
        // returning and does not take ownership, so an event on the stack is fine.
        const auto press = [](QEvent::Type type, bool repeat) {
            QKeyEvent e(type, Qt::Key_F2, Qt::NoModifier, QString(), repeat);
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        };
        // rows 0 to 7, account|amount
        const QString typedGrid = "仕入|4,100 | | | 現金|50,000 | 雑費| |";
        const QString expectedGrid = "仕入|100,000 | | | 現金|50,000 買掛金|50,000 | |";
        const QString judgedColours = colours();
        const QList<QRect> judgedPlaces = places();
        QCOMPARE(grid(), typedGrid);

        // held from before the reveal: the reveal waits for the release
        press(QEvent::KeyPress, false);
        // The state moves to revealed at once, but the boxes keep the typed entry while F2 is down
        // and change on its release.
        w->timSlag_Tick();
        QCOMPARE(int(m->AnsState), 1);
        QCOMPARE(grid(), typedGrid);
        press(QEvent::KeyRelease, false);
        QCOMPARE(grid(), expectedGrid);
        QCOMPARE(colours(), judgedColours);

        QWidget *focus = QApplication::focusWidget();
        press(QEvent::KeyPress, false);
        QCOMPARE(grid(), typedGrid);
        // the key's own repeats while held change nothing
        for (int i = 0; i < 3; ++i) {
            // A held key can arrive as pairs of release and press flagged as repeats. Acting on
            // such a release would make the boxes flicker between the two entries.
            press(QEvent::KeyRelease, true);
            press(QEvent::KeyPress, true);
            QCOMPARE(grid(), typedGrid);
        }
        QCOMPARE(colours(), judgedColours);
        QCOMPARE(places(), judgedPlaces);
        QCOMPARE(QApplication::focusWidget(), focus);
        press(QEvent::KeyRelease, false);
        QCOMPARE(grid(), expectedGrid);
        QCOMPARE(colours(), judgedColours);

        // released while another window had the keyboard
        press(QEvent::KeyPress, false);
        // The release of F2 will go to this other window and never reach the form, so losing the
        // activation has to end the display of the typed entry.
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(grid(), expectedGrid);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(grid(), expectedGrid);

        // while answering the key does nothing, and the next question forgets the entry
        poseEntry0();
        clickMain();
        QCOMPARE(int(m->AnsState), 0);
        press(QEvent::KeyPress, false);
        QCOMPARE(grid(), "| | | | | | | |");
        press(QEvent::KeyRelease, false);
        QCOMPARE(grid(), "| | | | | | | |");
    }
};

// Creates a QApplication, which widgets, focus and palettes need, so the test has to run where
// windows can be shown and activated.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
