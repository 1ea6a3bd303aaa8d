// The whole program with the keyboard alone: from the start-up through a practice with
// its review and result, the grades, the help pages and the exit, every step a key
// press on the widget that has the focus.
#include "app/frmMenu.h"
#include "app/startup.h"
#include "common/fonts.h"
#include "common/services.h"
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

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// a failed step ends the test at once
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

QWidget *focus()
{
    return QApplication::focusWidget();
}

void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *to = focus();
    QVERIFY2(to, "no widget has the keyboard");
    QTest::keyClick(to, key, mods);
}

// Tab (or Shift+Tab) until the focus is in target, as a user looks for a control.
void tabTo(QWidget *target, bool back = false)
{
    for (int i = 0; i < 24 && focus() != target; ++i) {
        STEP(
            press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier));
    }
    QVERIFY2(focus() == target, qPrintable(target->objectName() + QStringLiteral(" not reached")));
}

void activeIs(QWidget *screen)
{
    QTRY_COMPARE(QApplication::activeWindow(), screen);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != screen && w->isVisible() && w->objectName().startsWith(u"frm"))
            QFAIL(qPrintable(w->objectName() + QStringLiteral(" is visible too")));
    }
}

} // namespace

class tst_keyboard : public QObject
{
    Q_OBJECT

    ScriptedRandom rnd_;
    ScriptedPrompt prompt_;
    Services services_{&rnd_, &prompt_, [] { return QDate(2026, 12, 20); }};
    QTemporaryDir dir_;
    std::unique_ptr<Tomeril> t_;

    // question 0 with its amount at the bottom of its range
    void pose(bool inReview = false)
    {
        if (!inReview)
            rnd_.push(drawFor(0, kQuestionCount));
        rnd_.push(0.0);
    }

    // the expected entry typed row by row, or nothing; then "正誤確認" and the reveal
    void answer(bool right)
    {
        frmMain &d = *t_->drill;
        if (right) {
            for (size_t k = 0; k < 8; ++k) {
                if (t_->m.AnsKstr[k].isEmpty())
                    continue;
                STEP(tabTo(d.txtKstr[k]));
                typeIntoFocus(t_->m.AnsKstr[k]);
                STEP(press(Qt::Key_Tab));
                typeIntoFocus(QString::number(t_->m.AnsKint[k]));
            }
        }
        STEP(tabTo(d.cmdMain));
        STEP(press(Qt::Key_Space));
        QCOMPARE(d.labDiff->text() == QStringLiteral("正解です。"), right);
        d.timSlag_Tick();
    }

    void menuChooses(int k)
    {
        STEP(activeIs(t_->menu.get()));
        QCOMPARE(focus(), t_->menu.get());
        STEP(press(Qt::Key_Down));
        QCOMPARE(t_->menu->highlighted(), k);
        STEP(press(Qt::Key_Return));
    }

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        const QString to = dir_.filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), to));
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }

    void wholeProgramByKeys()
    {
        t_ = std::make_unique<Tomeril>(services_);
        QVERIFY(t_->load(dir_.path()));
        frmMenu &menu = *t_->menu;
        STEP(activeIs(&menu));
        // nothing is lit until a key or the pointer reaches an item
        QCOMPARE(menu.highlighted(), -1);

        // 仕訳開始, the top row
        pose();
        STEP(menuChooses(0));
        frmPselect &ps = *t_->pselect;
        STEP(activeIs(&ps));
        STEP(tabTo(ps.combPlist));
        STEP(press(Qt::Key_Down));
        QCOMPARE(ps.combPlist->currentIndex(), 1); // 佐藤, who has practised before
        STEP(tabTo(ps.cmdCom[2]));
        STEP(press(Qt::Key_Return));

        frmMain &d = *t_->drill;
        STEP(activeIs(&d));
        QCOMPARE(focus(), d.txtKstr[0]);
        STEP(answer(true));
        QCOMPARE(t_->m.SessCount[0], 1);
        pose();
        STEP(tabTo(d.cmdMain));
        QCOMPARE(d.cmdMain->text(), QStringLiteral("次へ >>>"));
        STEP(press(Qt::Key_Space));
        STEP(answer(false));

        // 仕訳終了 and yes to the review of the wrong answer
        prompt_.answer(true);
        pose(true);
        STEP(tabTo(d.cmdEndOfQ, true));
        STEP(press(Qt::Key_Space));
        QCOMPARE(int(t_->m.ReviewMode), 1);
        QCOMPARE(focus(), d.txtKstr[0]);
        STEP(answer(true));
        QCOMPARE(d.cmdMain->text(), QStringLiteral("復習終了"));
        // the disabled button gave the focus to the grid, where Shift+Tab stays in the first
        // box: Tab goes on to 仕訳終了
        STEP(tabTo(d.cmdEndOfQ));
        STEP(press(Qt::Key_Space));
        QCOMPARE(rnd_.remaining(), 0);

        frmResalt &r = *t_->resalt;
        STEP(activeIs(&r));
        QCOMPARE(r.framName->title(), QStringLiteral("佐藤"));
        STEP(press(Qt::Key_Return));

        // the highlight stayed on 仕訳開始; the next row down is 成績表示
        STEP(menuChooses(3));
        frmSeiseki &g = *t_->seiseki;
        STEP(activeIs(&g));
        QCOMPARE(g.lstPlay->currentRow(), 0);
        STEP(tabTo(g.lstPlay));
        STEP(press(Qt::Key_Down));
        QCOMPARE(g.lstPlay->currentRow(), 1);
        QCOMPARE(g.labData[0]->text(), QStringLiteral("正解数 (前回)：0 (0)"));
        STEP(tabTo(g.cmdClose));
        STEP(press(Qt::Key_Space));

        STEP(menuChooses(1));
        frmHelp &h = *t_->help;
        STEP(activeIs(&h));
        STEP(tabTo(h.cmdPr[1]));
        for (int page = 2; h.cmdPr[1]->isEnabled(); ++page) {
            STEP(press(Qt::Key_Space));
            QCOMPARE(int(h.Page_Num), page);
            if (!h.cmdPr[1]->isEnabled())
                break;
            STEP(tabTo(h.cmdPr[1]));
        }
        QVERIFY(h.Page_Num > 2);
        STEP(tabTo(h.cmdPr[0]));
        STEP(press(Qt::Key_Space));
        STEP(tabTo(h.cmdPr[2]));
        STEP(press(Qt::Key_Space));

        // 終了: the record of this practice is in the file
        STEP(menuChooses(2));
        QVERIFY(!menu.isVisible());
        QCOMPARE(t_->m.PData[1][2], 31);
        QCOMPARE(t_->m.PData[1][3], 11);
        QFile written(dir_.filePath(QStringLiteral("pdata.yen")));
        QFile fixture(QStringLiteral(TOMERIL_FIXTURES "/three.yen"));
        QVERIFY(written.open(QIODevice::ReadOnly) && fixture.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes != fixture.readAll());
        QVERIFY(bytes.contains("\r\n 31 \r\n 11 \r\n"));
    }
};

QTEST_MAIN(tst_keyboard)
#include "tst_keyboard.moc"
