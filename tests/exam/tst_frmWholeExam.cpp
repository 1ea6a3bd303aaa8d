// The whole exam's screen: the three questions in tabs under one countdown, the one question
// before the end naming what is blank, the total, each question's score and 合格 or
// 不合格; 第1問 is the exam set's own form, the others stand-ins that keep what they are
// asked.
#include "closing/frmClosing.h"
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/services.h"
#include "common/studyEvents.h"
#include "exam/accountBox.h"
#include "exam/frmExam.h"
#include "exam/frmWholeExam.h"
#include "exam/wholeExamParts.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

class Recorder final : public StudyRecorder
{
public:
    std::vector<JudgedAnswer> answers;
    std::vector<FinishedSet> sets;
    std::vector<FinishedWholeExam> exams;
    std::vector<FinishedProblem> problems;
    void problemFinished(const FinishedProblem &p) override { problems.push_back(p); }
    void answerJudged(const JudgedAnswer &a) override { answers.push_back(a); }
    void setFinished(const FinishedSet &s) override { sets.push_back(s); }
    void wholeExamFinished(const FinishedWholeExam &e) override { exams.push_back(e); }
};

// A question whose blanks are its one box left empty (counted as `cells`), scored as told.
class StandIn final : public WholeExamPart
{
public:
    StandIn(int cells, int score, std::vector<qint16> missed, QString form)
        : cells_(cells), score_(score), missed_(std::move(missed)), form_(std::move(form))
    {
    }
    QWidget *begin(int row) override
    {
        row_ = row;
        page_ = new QWidget;
        box = new QLineEdit(page_);
        box->setObjectName(QStringLiteral("box"));
        (new QVBoxLayout(page_))->addWidget(box);
        return page_;
    }
    int blanks() const override { return box->text().isEmpty() ? cells_ : 0; }
    int finish() override
    {
        ++finished;
        return score_;
    }
    std::vector<qint16> missed() const override { return missed_; }
    QStringList forms() const override { return {form_}; }

    QLineEdit *box = nullptr;
    int finished = 0;
    int row_ = -1;

private:
    int cells_;
    int score_;
    std::vector<qint16> missed_;
    QString form_;
    QWidget *page_ = nullptr;
};

struct Program
{
    Mt19937Random rnd{4242};
    ScriptedPrompt prompt;
    Recorder record;
    Services services{&rnd, &prompt, [] { return QDate(2027, 1, 4); }, &record};
    mdlMain m;
    std::unique_ptr<frmWholeExam> w;
    StandIn *books = nullptr;
    StandIn *closing = nullptr;

    // 第3問 the real closing problem
    void realClosing()
    {
        w->setPart(3, [this](int) { return closingPart(m, services); });
    }

    Program(int booksScore, int closingScore)
    {
        m.CurEdition = Edition::Current;
        m.PInfo[1].Name = QStringLiteral("佐藤");
        w = std::make_unique<frmWholeExam>(m, services);
        w->setPart(2, [this, booksScore](int) {
            auto p = std::make_unique<StandIn>(12, booksScore, std::vector<qint16>{},
                                               QStringLiteral("伝票"));
            books = p.get();
            return p;
        });
        w->setPart(3, [this, closingScore](int) {
            auto p = std::make_unique<StandIn>(5, closingScore, std::vector<qint16>{64, 70},
                                               QStringLiteral("精算表"));
            closing = p.get();
            return p;
        });
    }
    frmExam *first() const { return qobject_cast<frmExam *>(w->tabParts->widget(0)); }
};

void start(Program &p, int limitIndex = -1)
{
    p.w->begin(1);
    QCOMPARE(p.w->pages->currentWidget(), p.w->framStart);
    QCOMPARE(p.w->combLimit->currentText(), QStringLiteral("60分"));
    if (limitIndex >= 0)
        p.w->combLimit->setCurrentIndex(limitIndex);
    QTest::mouseClick(p.w->cmdStart, Qt::LeftButton);
    QCOMPARE(p.w->pages->currentWidget(), p.w->framExam);
}

// no text of a label cut: its whole text fits its width
void checkWhole(QWidget *page)
{
    for (QLabel *l : page->findChildren<QLabel *>()) {
        if (l->isVisible() && !l->text().isEmpty())
            QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()),
                     qPrintable(l->objectName() + QStringLiteral(": ") + l->text()));
    }
}

} // namespace

class tst_frmWholeExam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    // The three questions side by side, one countdown, the blanks named once at the end;
    // then the total, each score beside its maximum, and the record told once.
    void threeQuestionsUnderOneClock()
    {
        Program p(14, 30);
        start(p);
        QCOMPARE(p.w->tabParts->count(), 3);
        QCOMPARE(p.w->tabParts->tabText(0), QStringLiteral("第&1問（45点） 未解答 15"));
        QCOMPARE(p.w->tabParts->tabText(2), QStringLiteral("第&3問（35点） 未解答 5"));
        QCOMPARE(p.w->labClock->text(), QStringLiteral("残り時間 60分00秒"));
        QCOMPARE(p.w->labWho->text(), QStringLiteral("受験者：佐藤"));
        QCOMPARE(p.books->row_, 1);
        // 第1問 is the set's own form, with no clock or end of its own
        frmExam *first = p.first();
        QVERIFY(first && !first->isWindow());
        QCOMPARE(first->pages->currentWidget(), first->framSet);
        QVERIFY(!first->labClock->isVisibleTo(first) && !first->cmdEnd->isVisibleTo(first));
        QCOMPARE(p.w->focusWidget(), static_cast<QWidget *>(first->lstQuest));
        checkWhole(p.w->framExam);

        // the questions' tabs by their keys
        p.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.w.get()));
        QTest::keyClick(p.w.get(), Qt::Key_3, Qt::AltModifier);
        QCOMPARE(p.w->tabParts->currentIndex(), 2);
        QTest::keyClick(p.w.get(), Qt::Key_1, Qt::AltModifier);
        QCOMPARE(p.w->tabParts->currentIndex(), 0);

        // a tick counts down the one clock; nothing ends the set on its own
        p.w->timExam_Tick();
        QCOMPARE(p.w->labClock->text(), QStringLiteral("残り時間 59分59秒"));
        QVERIFY(first->session().running());

        // one entry of 第1問 tried, 第3問 answered: their blanks leave the tab and the question
        first->txtKint[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(first->txtKint[0], QStringLiteral("1000"));
        p.w->tabParts->setCurrentIndex(2);
        p.closing->box->setText(QStringLiteral("1"));
        p.w->timExam_Tick();
        QCOMPARE(p.w->tabParts->tabText(2), QStringLiteral("第&3問（35点）"));
        p.prompt.answer(false);
        QTest::mouseClick(p.w->cmdEnd, Qt::LeftButton);
        QCOMPARE(p.prompt.asked().size(), 1);
        QCOMPARE(p.prompt.asked()[0].text,
                 QStringLiteral("未解答があります（第1問 14問、第2問 12か所）。終了しますか？"));
        QCOMPARE(p.closing->finished, 0);
        QVERIFY(first->session().running());

        p.prompt.answer(true);
        QTest::mouseClick(p.w->cmdEnd, Qt::LeftButton);
        QCOMPARE(p.closing->finished, 1);
        QCOMPARE(p.books->finished, 1);
        QCOMPARE(first->pages->currentWidget(), first->framResult);
        QCOMPARE(p.w->labTotal->text(), QStringLiteral("合計 44点／100点"));
        QCOMPARE(p.w->labTotal->accessibleName(), QStringLiteral("合計 44点／100点"));
        QCOMPARE(p.w->labPass->text(), QStringLiteral("不合格"));
        QCOMPARE(p.w->labPart[0]->text(), QStringLiteral("第1問 0点／45点"));
        QCOMPARE(p.w->labPart[1]->text(), QStringLiteral("第2問 14点／20点"));
        QCOMPARE(p.w->labPart[2]->text(), QStringLiteral("第3問 30点／35点"));
        QCOMPARE(p.w->tabParts->tabText(1), QStringLiteral("第&2問（20点） 14点"));
        QVERIFY(!p.w->cmdEnd->isVisible() && p.w->cmdPractise->isVisible());
        QVERIFY(first->height() >= first->minimumSizeHint().height());
        checkWhole(p.w->framExam);

        // the record: the entry tried as an answer, the whole exam once, no set of its own
        QCOMPARE(p.record.answers.size(), size_t(1));
        QCOMPARE(p.record.sets.size(), size_t(0));
        QCOMPARE(p.record.exams.size(), size_t(1));
        const FinishedWholeExam &e = p.record.exams[0];
        QCOMPARE(e.playerName, QStringLiteral("佐藤"));
        QCOMPARE(e.total, 44);
        QCOMPARE(e.scores, (std::array<int, 3>{0, 14, 30}));
        QCOMPARE(e.limitSeconds, 3600);
        QCOMPARE(e.usedSeconds, 2);
        QCOMPARE(e.booksForms, QStringList{QStringLiteral("伝票")});
        QCOMPARE(e.closingForm, QStringLiteral("精算表"));

        // what was missed in every question is practised at once
        QSignalSpy practise(p.w.get(), &frmWholeExam::practiseMissed);
        QTest::mouseClick(p.w->cmdPractise, Qt::LeftButton);
        QCOMPARE(practise.size(), 1);
        const auto kinds = practise[0][0].value<std::vector<qint16>>();
        QCOMPARE(kinds.size(), size_t(17)); // 15 entries, then the two closing items
        QCOMPARE(kinds[15], qint16(64));
        QCOMPARE(practise[0][1].toInt(), 1);
    }

    // 第3問 is the closing screen itself, hosted with no clock or end of its own: its blanks
    // reach the tab, its problem the record, its missed items the practice.
    void closingHosted()
    {
        Program p(10, 0);
        p.realClosing();
        start(p);
        auto *closing = qobject_cast<frmClosing *>(p.w->tabParts->widget(2));
        QVERIFY(closing && !closing->isWindow());
        QCOMPARE(closing->pages->currentWidget(), closing->framSet);
        QVERIFY(!closing->labClock->isVisibleTo(closing) && !closing->cmdEnd->isVisibleTo(closing));
        QVERIFY(p.w->tabParts->height() >= closing->height());
        // a 1366×768 screen holds it with a title bar, the worksheet's width included
        QVERIFY2(p.w->width() <= 1366 && p.w->height() <= 740,
                 qPrintable(QStringLiteral("%1x%2").arg(p.w->width()).arg(p.w->height())));
        const int blanks = closing->blanks();
        QVERIFY(blanks >= 10);
        QVERIFY(p.w->tabParts->tabText(2).endsWith(QStringLiteral(" 未解答 %1").arg(blanks)));
        p.prompt.answer(true);
        QTest::mouseClick(p.w->cmdEnd, Qt::LeftButton);
        QVERIFY(p.prompt.asked()[0].text.contains(QStringLiteral("第3問 %1か所").arg(blanks)));
        QCOMPARE(closing->pages->currentWidget(), closing->framResult);
        QCOMPARE(p.w->labPart[2]->text(), QStringLiteral("第3問 0点／35点"));
        // its time is the whole exam's, not one of its own
        QVERIFY(!closing->labTime->text().contains(QStringLiteral("かかった時間")));
        QCOMPARE(p.record.problems.size(), size_t(1));
        QCOMPARE(p.record.problems[0].part, 3);
        QCOMPARE(p.record.exams[0].closingForm, p.record.problems[0].form);
        QVERIFY(!closing->session().missedKinds().empty());
        QVERIFY(p.w->cmdPractise->isEnabled());
    }

    // The time up ends all three at once, without asking; 70 passes.
    void timeUpEndsAll()
    {
        Program p(20, 35);
        start(p, p.w->combLimit->findData(0)); // no limit: counts up
        QCOMPARE(p.w->labClock->text(), QStringLiteral("経過時間 0秒"));
        Program q(20, 35);
        start(q, q.w->combLimit->findData(50 * 60));
        for (int s = 0; s < 50 * 60 - 1; ++s)
            q.w->timExam_Tick();
        QCOMPARE(q.books->finished, 0);
        q.prompt.answer(0);
        q.w->timExam_Tick();
        QCOMPARE(q.prompt.asked().size(), 1);
        QCOMPARE(q.prompt.asked()[0].kind, QStringLiteral("choose"));
        QCOMPARE(q.books->finished, 1);
        QCOMPARE(q.w->labTotal->text(), QStringLiteral("合計 55点／100点"));
        QCOMPARE(q.w->labTime->text(), QStringLiteral("かかった時間 50分00秒（制限時間 50分）"));
        // a later tick changes nothing
        q.w->timExam_Tick();
        QCOMPARE(q.record.exams.size(), size_t(1));
    }
};

QTEST_MAIN(tst_frmWholeExam)
#include "tst_frmWholeExam.moc"
