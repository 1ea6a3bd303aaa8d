// The exam set's screen on the real program in process: from the menu's 模擬試験 through the
// player's choice and the time limit to the score, the review and the practice of the missed
// kinds; the form's drop-downs and amount boxes, the countdown, the names a screen reader
// hears, and every text whole at the scale the test runs at (1x, and 2x as a second entry).
#include "app/frmMenu.h"
#include "app/startup.h"
#include "books/frmBooks.h"
#include "closing/frmClosing.h"
#include "common/fonts.h"
#include "common/paperPanel.h"
#include "common/services.h"
#include "common/studyEvents.h"
#include "drill/frmMain.h"
#include "exam/accountBox.h"
#include "exam/frmExam.h"
#include "exam/frmWholeExam.h"
#include "players/frmPselect.h"
#include "quest/kinds.h"
#include "quest/paperLayout.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"
#include "typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

class Recorder final : public StudyRecorder
{
public:
    std::vector<JudgedAnswer> answers;
    std::vector<FinishedSet> sets;
    void answerJudged(const JudgedAnswer &a) override { answers.push_back(a); }
    void setFinished(const FinishedSet &s) override { sets.push_back(s); }
};

constexpr int kSato = 1; // 佐藤 in three.yen

struct Program
{
    Mt19937Random rnd{2612};
    ScriptedPrompt prompt;
    Recorder record;
    Services services{&rnd, &prompt, [] { return QDate(2026, 12, 20); }, &record};
    QTemporaryDir dir;
    Tomeril t{services};

    bool load(Edition edition = Edition::Y2000)
    {
        const QString to = dir.filePath(playerFileName(edition));
        if (!QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), to))
            return false;
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return t.load(dir.path(), edition);
    }
    frmExam &exam() { return *t.exam; }
};

// 模擬試験 on the menu, the player chosen, the time limit, 開始.
void openSet(Program &p, int row, int limitIndex = -1)
{
    p.t.menu->choose(4);
    QVERIFY(p.t.pselect->isVisible());
    QVERIFY(!p.t.menu->isVisible());
    p.t.pselect->combPlist->setCurrentIndex(row);
    QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
    QVERIFY(!p.t.pselect->isVisible());
    frmExam &e = p.exam();
    QVERIFY(e.isVisible());
    QCOMPARE(e.pages->currentWidget(), e.framStart);
    if (limitIndex >= 0)
        e.combLimit->setCurrentIndex(limitIndex);
    QTest::mouseClick(e.cmdStart, Qt::LeftButton);
    QCOMPARE(e.pages->currentWidget(), e.framSet);
    QCOMPARE(e.session().size(), 15);
}

// The expected entry of the shown question put into the form, the credit rows reversed.
void answerRight(frmExam &e)
{
    const Question &q = e.session().currentItem().question;
    std::vector<size_t> credit;
    for (size_t k = 4; k < 8; ++k) {
        if (!q.kstr[k].isEmpty())
            credit.push_back(k);
    }
    std::reverse(credit.begin(), credit.end());
    for (size_t k = 0; k < 8; ++k) {
        if (q.kstr[k].isEmpty())
            continue;
        const size_t box =
            k < 4 ? k : 4 + size_t(std::find(credit.begin(), credit.end(), k) - credit.begin());
        e.cmbKstr[box]->setAccount(q.kstr[k]);
        QCOMPARE(e.cmbKstr[box]->account(), q.kstr[k]);
        e.txtKint[box]->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e.txtKint[box], QString::number(q.kint[k]));
        QTest::keyClick(e.txtKint[box], Qt::Key_Tab);
    }
}

} // namespace

Q_DECLARE_METATYPE(Edition)

class tst_frmExam : public QObject
{
    Q_OBJECT

private slots:
    // Not made at start-up: the first 模擬試験 makes it.
    void madeOnFirstUse()
    {
        Program p;
        QVERIFY(p.load());
        QVERIFY(!p.t.exam.ifMade());
        p.t.menu->choose(4);
        QVERIFY(!p.t.exam.ifMade()); // the selection first
        QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
        QVERIFY(p.t.exam.ifMade());
        // back to the menu from the start page
        QTest::mouseClick(p.exam().cmdCancel, Qt::LeftButton);
        QVERIFY(p.t.menu->isVisible() && !p.exam().isVisible());
        // a practice afterwards goes to the drill, not to the exam
        p.t.menu->choose(0);
        QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
        QVERIFY(p.t.drill->isVisible());
        QVERIFY(!p.exam().isVisible());
        p.t.drill->TimCount->stop();
    }

    // The start offers the other questions once they are added: choosing one hands the
    // player over to its own screen, and the set's own time limit is not its.
    void otherPartsOnTheStart()
    {
        Program p;
        QVERIFY(p.load());
        p.t.menu->choose(4);
        p.t.pselect->combPlist->setCurrentIndex(kSato);
        QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
        frmExam &e = p.exam();
        QVERIFY(e.isVisible());
        QVERIFY(!e.combPart->isVisible()); // nothing to choose yet
        e.addPart(3, QStringLiteral("第3問"), QStringLiteral("決算の問題です。"));
        QVERIFY(e.combPart->isVisible());
        QCOMPARE(e.combPart->count(), 2);
        QSignalSpy chosen(&e, &frmExam::partChosen);
        e.combPart->setCurrentIndex(1);
        QCOMPARE(e.labIntro->text(), QStringLiteral("決算の問題です。"));
        QVERIFY(!e.combLimit->isEnabled());
        QTest::mouseClick(e.cmdStart, Qt::LeftButton);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toInt(), 3);
        QCOMPARE(chosen[0][1].toInt(), kSato);
        QVERIFY(!e.isVisible());
        // back to 第1問: its own introduction and limit again
        e.combPart->setCurrentIndex(0);
        QVERIFY(e.combLimit->isEnabled());
        QVERIFY(e.labIntro->text().startsWith(QStringLiteral("仕訳の問題１５問")));
    }

    // The current edition's start offers the whole exam; chosen, its own screen opens for
    // the same player with the three questions in their tabs, 第2問 and 第3問 their own
    // screens hosted there; the seed's edition offers no choice at all.
    void wholeExamFromTheStart()
    {
        Program p;
        QVERIFY(p.load(Edition::Current));
        p.t.menu->choose(4);
        p.t.pselect->combPlist->setCurrentIndex(kSato);
        QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
        frmExam &e = p.exam();
        const int whole = e.combPart->findText(QStringLiteral("本試験"));
        QVERIFY(whole > 0);
        e.combPart->setCurrentIndex(whole);
        QVERIFY(e.labIntro->text().contains(QStringLiteral("70点以上で合格")));
        QTest::mouseClick(e.cmdStart, Qt::LeftButton);
        QVERIFY(!e.isVisible());
        frmWholeExam &w = *p.t.wholeExam;
        QVERIFY(w.isVisible());
        QCOMPARE(w.pages->currentWidget(), w.framStart);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        QCOMPARE(w.tabParts->count(), 3);
        QVERIFY(qobject_cast<frmExam *>(w.tabParts->widget(0)));
        QVERIFY(qobject_cast<frmBooks *>(w.tabParts->widget(1)));
        QVERIFY(qobject_cast<frmClosing *>(w.tabParts->widget(2)));
        QCOMPARE(w.labWho->text(), QStringLiteral("受験者：佐藤"));
        QCOMPARE(qobject_cast<frmBooks *>(w.tabParts->widget(1))->session().forms().size(),
                 size_t(2));
        p.prompt.answer(true);
        QTest::mouseClick(w.cmdEnd, Qt::LeftButton);
        QCOMPARE(w.labTotal->text(), QStringLiteral("合計 0点／100点"));
        QCOMPARE(w.labPass->text(), QStringLiteral("不合格"));
        // the next exam's 第2問 is not the same pair of forms
        const QStringList before = w.lastBooksForms();
        QCOMPARE(before.size(), 2);
        QTest::mouseClick(w.cmdMenu, Qt::LeftButton);
        QVERIFY(p.t.menu->isVisible());
        p.t.menu->choose(4);
        QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
        e.combPart->setCurrentIndex(whole);
        QTest::mouseClick(e.cmdStart, Qt::LeftButton);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        QStringList after;
        for (const books::BookForm &f :
             qobject_cast<frmBooks *>(w.tabParts->widget(1))->session().forms())
            after << f.form;
        QCOMPARE(after.size(), 2);
        QVERIFY(!(after.contains(before[0]) && after.contains(before[1])));

        Program seed;
        QVERIFY(seed.load(Edition::Y2000));
        seed.t.menu->choose(4);
        QTest::mouseClick(seed.t.pselect->cmdCom[2], Qt::LeftButton);
        QCOMPARE(seed.exam().combPart->count(), 1);
    }

    // A whole set: one right with its rows in another order, one wrong amount, one
    // flagged, the rest left; 終了 asks once, and a No keeps the set going.
    void setToScore()
    {
        Program p;
        QVERIFY(p.load());
        const auto pdataBefore =
            std::vector<qint32>(&p.t.m.PData[0][0], &p.t.m.PData[0][0] + 11 * 12);
        openSet(p, kSato);
        frmExam &e = p.exam();
        QCOMPARE(e.labNumber->text(), QStringLiteral("問題 1／15"));
        QCOMPARE(e.labNumber->accessibleName(), QStringLiteral("問題 1／15"));
        QCOMPARE(e.lstQuest->count(), 15);
        QCOMPARE(e.lstQuest->item(0)->text(), QStringLiteral("問題 1　未解答"));
        QVERIFY(!e.cmdPrev->isEnabled());

        answerRight(e);
        QCOMPARE(e.lstQuest->item(0)->text(), QStringLiteral("問題 1　解答済"));
        QTest::mouseClick(e.cmdNext, Qt::LeftButton);
        QCOMPARE(e.labNumber->text(), QStringLiteral("問題 2／15"));
        answerRight(e);
        // the first amount made wrong: ten times too much
        {
            const Question &q = e.session().currentItem().question;
            e.txtKint[0]->setFocus(Qt::TabFocusReason);
            QTest::keyClick(e.txtKint[0], Qt::Key_End);
            QTest::keyClicks(e.txtKint[0], QStringLiteral("0"));
            QTest::keyClick(e.txtKint[0], Qt::Key_Tab);
            QCOMPARE(e.session().currentItem().entry.kint[0], q.kint[0] * 10);
        }
        e.lstQuest->setCurrentRow(2);
        QCOMPARE(e.labNumber->text(), QStringLiteral("問題 3／15"));
        e.chkFlag->setChecked(true);
        QCOMPARE(e.lstQuest->item(2)->text(), QStringLiteral("問題 3　未解答・見直し"));
        // the way back keeps what was entered
        QTest::mouseClick(e.cmdPrev, Qt::LeftButton);
        QTest::mouseClick(e.cmdPrev, Qt::LeftButton);
        QCOMPARE(e.cmbKstr[0]->account(), e.session().items()[0].question.kstr[0]);
        for (int i = 0; i < 30; ++i)
            e.timExam_Tick();

        p.prompt.answer(false);
        QTest::mouseClick(e.cmdEnd, Qt::LeftButton);
        QCOMPARE(p.prompt.asked().size(), 1);
        // the question marked for another look is named, so that it is not left behind
        QCOMPARE(p.prompt.asked()[0].text,
                 QStringLiteral("まだ解答していない問題が13問あります。\n"
                                "後で見直す印の問題：問題 3\n試験を終了して採点しますか？"));
        QCOMPARE(e.pages->currentWidget(), e.framSet);
        QVERIFY(e.session().running());
        QVERIFY(p.record.sets.empty());

        p.prompt.answer(true);
        QTest::mouseClick(e.cmdEnd, Qt::LeftButton);
        QCOMPARE(p.prompt.asked().size(), 2);
        QCOMPARE(e.pages->currentWidget(), e.framResult);
        QCOMPARE(e.labScore->text(), QStringLiteral("得点 3点／45点"));
        QCOMPARE(e.labRight->text(), QStringLiteral("正解 1問／15問"));
        QCOMPARE(e.labTime->text(), QStringLiteral("かかった時間 30秒（制限時間 20分）"));
        QVERIFY(e.labTimeUp->isHidden());
        QVERIFY(e.windowTitle().contains(QStringLiteral("3点／45点")));
        QCOMPARE(e.lstReview->count(), 15);
        QCOMPARE(e.lstReview->item(0)->text(), QStringLiteral("問題 1　○ 正解"));
        QCOMPARE(e.lstReview->item(1)->text(), QStringLiteral("問題 2　× 不正解"));
        // left blank is no wrong answer to look for
        QCOMPARE(e.lstReview->item(2)->text(), QStringLiteral("問題 3　－ 未解答"));

        // the review: the first right with no line marked, the second's amount line marked
        auto marked = [&e] {
            QList<int> rows;
            for (int r = 0; r < e.tblReview->rowCount(); ++r) {
                if (e.tblReview->item(r, 5)->text() != QStringLiteral("○"))
                    rows << r;
            }
            return rows;
        };
        QCOMPARE(e.lstReview->currentRow(), 0);
        QCOMPARE(marked(), QList<int>{});
        e.lstReview->setCurrentRow(1);
        QCOMPARE(marked(), QList<int>{0});
        const Question &q2 = e.session().items()[1].question;
        QCOMPARE(e.tblReview->item(0, 1)->text(), q2.kstr[0]);
        QCOMPARE(e.tblReview->item(0, 3)->text(), q2.kstr[0]);
        QVERIFY(e.txtNote->toPlainText().contains(q2.note));
        e.lstReview->setCurrentRow(5);
        QCOMPARE(e.tblReview->item(0, 1)->text(), QStringLiteral("（なし）"));

        // told to the record once, the player file's counters as they were
        QCOMPARE(int(p.record.sets.size()), 1);
        QCOMPARE(p.record.sets[0].score, 3);
        QCOMPARE(p.record.sets[0].playerRow, kSato);
        QCOMPARE(p.record.sets[0].playerName, QStringLiteral("佐藤"));
        QCOMPARE(p.record.sets[0].limitSeconds, 1200);
        // the questions left blank are not answers of the student's
        QVERIFY(e.session().unanswered() > 0);
        QCOMPARE(int(p.record.answers.size()), 15 - e.session().unanswered());
        QVERIFY(p.record.answers[0].correct && !p.record.answers[1].correct);
        QCOMPARE(std::vector<qint32>(&p.t.m.PData[0][0], &p.t.m.PData[0][0] + 11 * 12),
                 pdataBefore);

        QTest::mouseClick(e.cmdMenu, Qt::LeftButton);
        QVERIFY(p.t.menu->isVisible() && !e.isVisible());
    }

    // Every question answered: 終了 asks nothing.
    void allAnsweredAsksNothing()
    {
        Program p;
        QVERIFY(p.load());
        openSet(p, 0);
        frmExam &e = p.exam();
        for (int i = 0; i < 15; ++i) {
            e.lstQuest->setCurrentRow(i);
            e.txtKint[0]->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(e.txtKint[0], QStringLiteral("1"));
            QTest::keyClick(e.txtKint[0], Qt::Key_Tab);
        }
        QCOMPARE(e.session().unanswered(), 0);
        QTest::mouseClick(e.cmdEnd, Qt::LeftButton);
        QVERIFY(p.prompt.asked().isEmpty());
        QCOMPARE(e.labScore->text(), QStringLiteral("得点 0点／45点"));
        // nobody's set: the record still hears of it, for no player
        QCOMPARE(p.record.sets[0].playerRow, 0);
    }

    // The countdown: shown every second, spoken each minute, at zero the end, told.
    void countdown()
    {
        Program p;
        QVERIFY(p.load());
        frmExam *e = nullptr;
        openSet(p, 0, 0); // 15分
        e = &p.exam();
        QCOMPARE(e->combLimit->itemText(0), QStringLiteral("15分"));
        QVERIFY(e->timExam->isActive());
        QCOMPARE(e->timExam->interval(), 1000);
        QCOMPARE(e->labClock->text(), QStringLiteral("残り時間 15分00秒"));
        QCOMPARE(e->labClock->accessibleName(), QStringLiteral("残り時間 15分00秒"));
        for (int i = 0; i < 60; ++i)
            e->timExam_Tick();
        QCOMPARE(e->labClock->text(), QStringLiteral("残り時間 14分00秒"));
        QCOMPARE(e->labClock->accessibleName(), QStringLiteral("残り時間 14分00秒"));
        e->timExam_Tick();
        QCOMPARE(e->labClock->text(), QStringLiteral("残り時間 13分59秒"));
        QCOMPARE(e->labClock->accessibleName(), QStringLiteral("残り時間 14分00秒"));
        for (int i = 61; i < 850; ++i)
            e->timExam_Tick();
        QCOMPARE(e->labClock->accessibleName(), QStringLiteral("残り時間 50秒"));
        p.prompt.answer(0);
        for (int i = 850; i < 900; ++i)
            e->timExam_Tick();
        QCOMPARE(p.prompt.asked().size(), 1);
        QCOMPARE(p.prompt.asked()[0].text,
                 QStringLiteral("制限時間になりました。ここまでの解答で採点しました。"));
        QVERIFY(!e->timExam->isActive());
        QCOMPARE(e->pages->currentWidget(), e->framResult);
        QVERIFY(!e->labTimeUp->isHidden());
        QCOMPARE(e->labTime->text(), QStringLiteral("かかった時間 15分00秒（制限時間 15分）"));
        // a late tick changes nothing
        e->timExam_Tick();
        QCOMPARE(p.prompt.asked().size(), 1);
        QCOMPARE(int(p.record.sets.size()), 1);
    }

    void noLimitCountsUp()
    {
        Program p;
        QVERIFY(p.load());
        openSet(p, 0, 4);
        frmExam &e = p.exam();
        QCOMPARE(e.combLimit->currentText(), QStringLiteral("制限なし"));
        for (int i = 0; i < 65; ++i)
            e.timExam_Tick();
        QCOMPARE(e.labClock->text(), QStringLiteral("経過時間 1分05秒"));
        QVERIFY(e.session().running());
    }

    // The drop-downs: the question's list, an account once per side, found by its reading
    // in the closed box and in the open list.
    void accountBoxes()
    {
        Program p;
        QVERIFY(p.load());
        std::vector<KindInfo> kinds;
        for (qint16 n = 0; n < 15; ++n) {
            KindInfo k;
            k.number = n;
            k.diff = 1;
            k.offered = {QStringLiteral("現金"), QStringLiteral("売掛金"), QStringLiteral("売上"),
                         QStringLiteral("当座預金")};
            kinds.push_back(k);
        }
        p.t.menu->choose(4);
        QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
        frmExam &e = p.exam();
        e.setKindTable(kinds);
        QTest::mouseClick(e.cmdStart, Qt::LeftButton);
        AccountBox *d0 = e.cmbKstr[0];
        QCOMPARE(d0->offered().mid(0, 4), kinds[0].offered);
        QCOMPARE(d0->itemText(0), QString());
        QCOMPARE(d0->count(), int(e.session().currentItem().offered.size()) + 1);

        QApplication::setActiveWindow(&e);
        d0->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(d0, QStringLiteral("genkin"));
        QCOMPARE(d0->account(), QStringLiteral("現金"));
        // taken on the debit side: the second debit box passes it by, the credit side not
        auto *model = qobject_cast<QStandardItemModel *>(e.cmbKstr[1]->model());
        QVERIFY(!model->item(1)->isEnabled());
        QVERIFY(qobject_cast<QStandardItemModel *>(e.cmbKstr[4]->model())->item(1)->isEnabled());
        e.cmbKstr[1]->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e.cmbKstr[1], QStringLiteral("gen"));
        QCOMPARE(e.cmbKstr[1]->account(), QString());
        e.cmbKstr[4]->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e.cmbKstr[4], QStringLiteral("gen"));
        QCOMPARE(e.cmbKstr[4]->account(), QStringLiteral("現金"));
        // a new search after a pause... and at once after a key that leads nowhere
        e.cmbKstr[1]->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e.cmbKstr[1], QStringLiteral("touza"));
        QCOMPARE(e.cmbKstr[1]->account(), QStringLiteral("当座預金"));
        // the freed account can be taken again
        d0->setCurrentIndex(0);
        QVERIFY(model->item(1)->isEnabled());

        // in the open list (Space opens it): typing moves the list's choice, Enter takes it
        AccountBox *d2 = e.cmbKstr[2];
        d2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d2, Qt::Key_Space);
        QTRY_VERIFY(d2->view()->isVisible());
        QTest::keyClicks(d2->view(), QStringLiteral("uria"));
        QCOMPARE(d2->view()->currentIndex().data().toString(), QStringLiteral("売上"));
        QTest::keyClick(d2->view(), Qt::Key_Return);
        QTRY_VERIFY(!d2->view()->isVisible());
        QCOMPARE(d2->account(), QStringLiteral("売上"));
        QCOMPARE(e.session().currentItem().entry.kstr[2], QStringLiteral("売上"));
        e.timExam->stop();
    }

    // Amount boxes: half- and full-width digits, separators once left, digits to edit.
    // A voucher or slip shows under its question as its paper, here as in the drill; a
    // question without one shows no paper.
    void documentsAsPapers()
    {
        Program p;
        QVERIFY(p.load(Edition::Current));
        // twelve papers of the edition (tst_papersShown shows every one), three closing kinds,
        // then others up to fifteen
        std::vector<KindInfo> papers, closing, others;
        for (qint16 n = 0; n < questionCount(Edition::Current); ++n) {
            const KindInfo &k = kindInfo(Edition::Current, n);
            if (k.topic == Topic::VouchersSlips)
                papers.push_back(k);
            else if (isClosingTopic(k.topic))
                closing.push_back(k);
            else
                others.push_back(k);
        }
        QVERIFY(!papers.empty() && closing.size() >= 3);
        papers.resize(std::min<size_t>(papers.size(), 12));
        std::vector<KindInfo> kinds = papers;
        kinds.insert(kinds.end(), closing.begin(), closing.begin() + 3);
        kinds.insert(kinds.end(), others.begin(), others.begin() + qsizetype(15 - kinds.size()));
        p.t.menu->choose(4);
        QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
        frmExam &e = p.exam();
        e.setKindTable(kinds);
        QTest::mouseClick(e.cmdStart, Qt::LeftButton);
        int shownPapers = 0;
        for (int i = 0; i < e.session().size(); ++i) {
            const Question &q = e.session().currentItem().question;
            QCOMPARE(e.txtQuest->toPlainText(), q.text);
            QCOMPARE(e.framPaper->isVisible(), q.document.has_value());
            if (q.document) {
                ++shownPapers;
                QCOMPARE(e.framPaper->paper(), paperLayout(*q.document));
            }
            QTest::mouseClick(e.cmdNext, Qt::LeftButton);
        }
        QCOMPARE(shownPapers, int(papers.size()));
    }

    void amountBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint32>("amount");
        QTest::newRow("half-width") << "150000"
                                    << "150,000" << 150000;
        QTest::newRow("full-width") << QStringLiteral("１２０００") << "12,000" << 12000;
        QTest::newRow("with separators") << "1,500"
                                         << "1,500" << 1500;
        QTest::newRow("letters are refused") << "12ab3"
                                             << "123" << 123;
        QTest::newRow("nine digits at most") << "12345678901"
                                             << "123,456,789" << 123456789;
    }
    void amountBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(qint32, amount);
        Program p;
        QVERIFY(p.load());
        openSet(p, 0);
        frmExam &e = p.exam();
        QApplication::setActiveWindow(&e);
        e.txtKint[5]->setFocus(Qt::TabFocusReason);
        typeIntoFocus(typed);
        QTest::keyClick(e.txtKint[5], Qt::Key_Tab);
        QCOMPARE(e.txtKint[5]->text(), shown);
        QCOMPARE(e.session().currentItem().entry.kint[5], amount);
        e.txtKint[5]->setFocus(Qt::TabFocusReason);
        QCOMPARE(e.txtKint[5]->text(), QString::number(amount));
        e.timExam->stop();
    }

    // What was missed, practised at once with new amounts; the practice's end clears it.
    void practiseTheMissed()
    {
        Program p;
        QVERIFY(p.load());
        openSet(p, 0);
        frmExam &e = p.exam();
        answerRight(e);
        p.prompt.answer(true);
        QTest::mouseClick(e.cmdEnd, Qt::LeftButton);
        const std::vector<qint16> missed = e.session().result().missed;
        QCOMPARE(int(missed.size()), 14);
        QVERIFY(e.cmdPractise->isEnabled());
        QTest::mouseClick(e.cmdPractise, Qt::LeftButton);
        QVERIFY(!e.isVisible());
        QVERIFY(p.t.drill->isVisible());
        QCOMPARE(p.t.m.PoseOnly, missed);
        QCOMPARE(int(p.t.m.CurPlayer), 0);
        QVERIFY(std::find(missed.begin(), missed.end(), p.t.m.QuestNo) != missed.end());
        p.t.drill->TimCount->stop();
        p.t.drill->Syuryo_Q();
        QVERIFY(p.t.menu->isVisible());
        QVERIFY(p.t.m.PoseOnly.empty());
    }

    // The keyboard alone: mnemonics for the list, the moves, the flag and the end.
    void keyboard()
    {
        Program p;
        QVERIFY(p.load());
        openSet(p, 0);
        frmExam &e = p.exam();
        QApplication::setActiveWindow(&e);
        QVERIFY(QTest::qWaitForWindowActive(&e));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e.cmbKstr[0]));
        // a button's mnemonic presses it as a click would, a moment later; the next question
        // opens on its first debit account, not in the row the student left
        e.txtKint[2]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.windowHandle(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(e.session().current(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e.cmbKstr[0]));
        QTest::keyClick(e.windowHandle(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(e.session().items()[1].flagged);
        QTest::keyClick(e.windowHandle(), Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(e.session().current(), 0);
        QTest::keyClick(e.windowHandle(), Qt::Key_L, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e.lstQuest));
        QTest::keyClick(e.lstQuest, Qt::Key_Down);
        QTest::keyClick(e.lstQuest, Qt::Key_Down);
        QCOMPARE(e.labNumber->text(), QStringLiteral("問題 3／15"));
        QTest::keyClick(e.lstQuest, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e.cmbKstr[0]));
        // Tab walks the rows debit first, then the flag and the buttons
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e.txtKint[0]));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e.cmbKstr[1]));
        // Ctrl+Tab crosses to the other side's account of the same row, both ways, from an
        // account or an amount
        const struct
        {
            QWidget *from;
            Qt::KeyboardModifiers mods;
            QWidget *to;
        } crossings[] = {
            {e.cmbKstr[1], Qt::ControlModifier, e.cmbKstr[5]},
            {e.cmbKstr[5], Qt::ControlModifier, e.cmbKstr[1]},
            {e.txtKint[3], Qt::ControlModifier, e.cmbKstr[7]},
            {e.txtKint[6], Qt::ControlModifier | Qt::ShiftModifier, e.cmbKstr[2]},
        };
        for (const auto &c : crossings) {
            c.from->setFocus(Qt::TabFocusReason);
            QTest::keyClick(c.from, Qt::Key_Tab, c.mods);
            QCOMPARE(QApplication::focusWidget(), c.to);
        }
        p.prompt.answer(true);
        QTest::keyClick(e.windowHandle(), Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(e.pages->currentWidget(), e.framResult);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e.lstReview));
        QTest::keyClick(e.lstReview, Qt::Key_Down);
        QCOMPARE(e.tblReview->accessibleName(), QStringLiteral("問題 2 の解答と正解"));
        QTest::keyClick(e.windowHandle(), Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(p.t.menu->isVisible());
    }

    // Every control has a name a screen reader says; no text is cut; the screen is centred
    // and cannot be closed but through its buttons.
    void namesTextsAndPlace_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::newRow("Y2000") << Edition::Y2000;
        QTest::newRow("current, its own lists") << Edition::Current;
    }
    void namesTextsAndPlace()
    {
        QFETCH(Edition, edition);
        Program p;
        QVERIFY(p.load(edition));
        openSet(p, 0);
        frmExam &e = p.exam();
        QCOMPARE(e.cmbKstr[0]->accessibleName(), QStringLiteral("借方 1行目 勘定科目"));
        QCOMPARE(e.txtKint[7]->accessibleName(), QStringLiteral("貸方 4行目 金額"));
        const QRect screen = e.screen()->geometry();
        QVERIFY(qAbs(e.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(e.frameGeometry().center().y() - screen.center().y()) <= 1);
        e.close();
        QVERIFY(e.isVisible());

        for (int i = 0; i < 20; ++i)
            e.timExam_Tick();
        p.prompt.answer(true);
        auto check = [&e](QWidget *page) {
            // the layout as it stands once its requests are done
            QCoreApplication::processEvents();
            for (QWidget *w : page->findChildren<QWidget *>()) {
                if (!w->isVisibleTo(page))
                    continue;
                if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractButton *>(w))
                    QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
                if (auto *l = qobject_cast<QLabel *>(w))
                    QVERIFY2(l->sizeHint().width() <= l->width() &&
                                 l->sizeHint().height() <= l->height(),
                             qPrintable(l->objectName() + QLatin1Char(' ') + l->text()));
                if (auto *b = qobject_cast<QAbstractButton *>(w))
                    QVERIFY2(b->sizeHint().width() <= b->width() &&
                                 b->sizeHint().height() <= b->height(),
                             qPrintable(b->objectName()));
                if (auto *c = qobject_cast<QComboBox *>(w)) {
                    for (int i = 0; i < c->count(); ++i) {
                        // the list's text beside the arrow
                        const int room =
                            c->width() - c->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
                        QVERIFY2(c->fontMetrics().horizontalAdvance(c->itemText(i)) <= room,
                                 qPrintable(c->itemText(i)));
                    }
                }
            }
            QVERIFY(QRect(QPoint(), e.size()).contains(page->geometry()));
        };
        check(e.framSet);
        for (int i = 0; i < 15; ++i) {
            e.lstQuest->setCurrentRow(i);
            check(e.framSet);
        }
        QTest::mouseClick(e.cmdEnd, Qt::LeftButton);
        check(e.framResult);
        // the result's page is not the set's size: the screen is centred again (within the
        // rounding of a window wider than the small test screen at twice the scale)
        QTRY_VERIFY(qAbs(e.frameGeometry().center().y() - screen.center().y()) <= 2);
        QVERIFY(qAbs(e.frameGeometry().center().x() - screen.center().x()) <= 2);
        for (int i = 0; i < 15; ++i) {
            e.lstReview->setCurrentRow(i);
            const QFontMetrics fm = e.tblReview->fontMetrics();
            for (int r = 0; r < e.tblReview->rowCount(); ++r) {
                for (int c = 0; c < 6; ++c)
                    QVERIFY2(fm.horizontalAdvance(e.tblReview->item(r, c)->text()) + 6 <=
                                 e.tblReview->columnWidth(c),
                             qPrintable(e.tblReview->item(r, c)->text()));
            }
        }
        QTest::mouseClick(e.cmdMenu, Qt::LeftButton);
        p.t.menu->choose(4);
        QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
        check(e.framStart);
    }
};

QTEST_MAIN(tst_frmExam)
#include "tst_frmExam.moc"
