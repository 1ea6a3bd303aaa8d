// The steps of a practice over the shared state, without a window: the choice of the
// player, check, reveal, next question, review and end.
#include "common/mdlMain.h"
#include "drill/practice.h"
#include "players/playerTable.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include <QTest>

namespace {

// every draw at the bottom of its range: question 0, its first variant
class BottomRandom final : public RandomSource
{
public:
    // The constant 0.0 also makes draws repeatable: a second draw in a test gives the same
    // question as the first.
    double next() override { return 0.0; }
};

// Keeps only the last text and mark handed to it, so a test reads them right after the step that
// should have set them.
class View final : public QuestView
{
public:
    // this-> is needed because the parameter hides the member of the same name.
    void setQuestText(const QString &text) override { this->text = text; }
    void setDiffMark(const QString &mark) override { this->mark = mark; }
    QString text;
    QString mark;
};

// a practice of player row 2 of three, posed and chosen
struct Practice
{
    mdlMain m;
    BottomRandom rnd;
    View view;

    // The three names take rows 1 to 3, row 0 being the player who is not recorded. start() puts
    // CurPlayer back to 0, so choosePlayer() has to come after it, and the players must be
    // registered before a row is chosen.
    Practice()
    {
        for (const char *name : {"あ", "い", "う"})
            registerPlayer(m, QString::fromUtf8(name));
        practice::start(m, rnd, view);
        practice::choosePlayer(m, 2);
    }

    // types the expected entry, or a wrong amount in its first row
    Judgement answer(bool right)
    {
        // The amounts go through m.InKint while the accounts are an argument of check(). A wrong
        // answer therefore has every account right and differs by 1 in a single amount, whatever
        // the question expects there.
        m.InKint = m.AnsKint;
        if (!right)
            m.InKint[0] += 1;
        return practice::check(m, m.AnsKstr);
    }
};

} // namespace

class tst_practiceSteps : public QObject
{
    Q_OBJECT

private slots:
    void startAndChoice_data()
    {
        // "row" is what choosePlayer() is given and "player" what CurPlayer must hold afterwards:
        // with three players registered, row 7 is brought back to 3, the last one.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("caption");
        QTest::newRow("not recorded") << 0 << 0 << "Tomeril";
        QTest::newRow("player 3") << 3 << 3 << "Tomeril　- う -";
        QTest::newRow("beyond the table") << 7 << 3 << "Tomeril　- う -";
    }
    // what a practice starts from, whatever the last one left
    void startAndChoice()
    {
        QFETCH(int, row);
        QFETCH(int, player);
        QFETCH(QString, caption);
        mdlMain m;
        for (const char *name : {"あ", "い", "う"})
            registerPlayer(m, QString::fromUtf8(name));
        // Each field is set to something other than its starting value, so the comparisons below
        // can only hold if start() or choosePlayer() reset it.
        m.CurPlayer = 1;
        m.ReviewMode = ReviewState::On;
        m.AnsState = AnswerState::Revealed;
        m.SessCount = {5, 6};
        m.SessRate = 45.0;
        m.SecCount = 30;
        m.MinCount = 7;
        m.CurRow = 5;
        m.InKint.fill(9);
        m.AnsKstr.fill(QStringLiteral("現金"));
        m.MissFlag.fill(1);
        BottomRandom rnd;
        View view;

        practice::start(m, rnd, view);
        QCOMPARE(int(m.CurPlayer), 0);
        QCOMPARE(int(m.ReviewMode), 0);
        QCOMPARE(m.SessCount, (std::array<qint32, 2>{0, 0}));
        QCOMPARE(m.SessRate, 0.0);
        QCOMPARE(int(m.SecCount), 0);
        QCOMPARE(m.MinCount, 0);
        QCOMPARE(int(m.CurRow), 0);
        QCOMPARE(m.InKint, (std::array<qint32, 8>{}));
        // the first question is posed into the emptied answer
        QCOMPARE(m.QuestNo, qint16(0));
        // makeQuestion() can be called a second time for the comparison because BottomRandom leads
        // it to the same variant again.
        QCOMPARE(view.text, makeQuestion(0, rnd).text);
        QCOMPARE(view.mark, diffMark(m.QuestDiff));
        // Row 3 held 現金 before the start and the posed question does not use it, so a name left
        // here would mean that the old answer was not emptied first.
        QCOMPARE(m.AnsKstr[3], QString());

        practice::choosePlayer(m, row);
        QCOMPARE(int(m.CurPlayer), player);
        QCOMPARE(drillCaption(m), caption);
        QCOMPARE(int(m.AnsState), 0);
        QCOMPARE(int(m.ReviewMode), 0);
        for (size_t q = 0; q <= 99; ++q)
            QCOMPARE(m.MissFlag[q], quint8(0));
        // the flags beyond 99 are never set, and never searched
        QCOMPARE(m.MissFlag[100], quint8(1));
    }

    void checkRevealNext_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << true;
        QTest::newRow("wrong") << false;
    }
    void checkRevealNext()
    {
        QFETCH(bool, right);
        Practice p;
        mdlMain &m = p.m;
        // Kept before the answer, since the column checked below belongs to the question answered
        // and next() poses another.
        const quint8 diff = m.QuestDiff;
        const Judgement j = p.answer(right);
        QCOMPARE(j.correct, right);
        QCOMPARE(int(m.AnsState), 2);
        // Entry 0 counts right answers and entry 1 wrong ones; the next line checks that the other
        // entry did not move.
        QCOMPARE(m.SessCount[right ? 0 : 1], 1);
        QCOMPARE(m.SessCount[right ? 1 : 0], 0);
        // Right answers are counted in column difficulty + 4 and wrong ones in difficulty + 7:
        // difficulty 1 uses columns 5 and 8, difficulty 3 uses 7 and 10.
        QCOMPARE(m.PData[2][diff + (right ? 4 : 7)], 1);
        QCOMPARE(m.MissFlag[0], quint8(right ? 0 : 1));
        QCOMPARE(practice::offersReview(m), !right);

        // Outside a review the offer is the same after a right and a wrong answer.
        QCOMPARE(practice::reveal(m), practice::Offer::NextQuestion);
        QCOMPARE(int(m.AnsState), 1);

        // Moved off the first row so that the 0 expected below has to come from next().
        m.CurRow = 6;
        practice::next(m, p.rnd, p.view);
        QCOMPARE(int(m.AnsState), 0);
        QCOMPARE(int(m.CurRow), 0);
        QCOMPARE(m.InKint, (std::array<qint32, 8>{}));
        QCOMPARE(m.QuestNo, qint16(0));
        // the counts stay for the end of the practice
        QCOMPARE(m.SessCount[right ? 0 : 1], 1);
    }

    // review replays the flagged questions from the lowest, counts nothing and ends
    // with only "仕訳終了" left
    void review()
    {
        Practice p;
        mdlMain &m = p.m;
        QVERIFY(!practice::offersReview(m));
        m.MissFlag[7] = 1;
        m.MissFlag[31] = 1;
        m.SessCount = {3, 2};
        QVERIFY(practice::offersReview(m));
        // A copy of the whole state, taken after the flags and counts were set, to show what the
        // review leaves alone.
        const mdlMain before = m;

        practice::startReview(m, p.rnd, p.view);
        QCOMPARE(int(m.ReviewMode), 1);
        QCOMPARE(int(m.AnsState), 0);
        QCOMPARE(m.QuestNo, qint16(7));
        // Question 31 is still flagged, yet no review is offered while one is running.
        QVERIFY(!practice::offersReview(m));

        // Even a wrong answer clears the flag in a review, so question 7 does not come round
        // again. With 31 still flagged, reveal() offers the next review question.
        p.answer(false);
        QCOMPARE(m.MissFlag[7], quint8(0));
        QCOMPARE(m.SessCount, before.SessCount);
        QCOMPARE(practice::reveal(m), practice::Offer::NextReview);

        practice::next(m, p.rnd, p.view);
        QCOMPARE(m.QuestNo, qint16(31));
        p.answer(true);
        // The last flag went with this answer, so nothing is left to replay.
        QCOMPARE(practice::reveal(m), practice::Offer::ReviewDone);
        for (int c = 0; c < 12; ++c)
            QCOMPARE(m.PData[2][c], before.PData[2][c]);
    }

    void end_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("lastDay"); // of the record before the practice
        QTest::addColumn<bool>("showResult");
        // The result is shown only to a recorded player who has practised before. A first
        // practice, known by its empty LastDay, is still written to the record.
        QTest::newRow("not recorded") << 0 << "" << false;
        QTest::newRow("first practice") << 2 << "" << false;
        QTest::newRow("practised before") << 2 << "2026/12/01" << true;
    }
    void end()
    {
        QFETCH(int, player);
        QFETCH(QString, lastDay);
        QFETCH(bool, showResult);
        Practice p;
        mdlMain &m = p.m;
        m.CurPlayer = quint8(player);
        // Row 2 is filled even when player 0 ends the practice, so that the test can see a record
        // that must stay untouched.
        m.PInfo[2].LastDay = lastDay;
        m.PData[2][0] = 1;
        m.PData[2][1] = 3;
        m.SessCount = {3, 1};
        m.MinCount = 4;
        // Must be copied before end(), which changes the record: the result lines are compared
        // with those made from the state as it was.
        const mdlMain before = m;

        const practice::Ending e = practice::end(m, QStringLiteral("2026/12/24"));
        QCOMPARE(e.showResult, showResult);
        if (showResult) {
            QCOMPARE(e.name, QStringLiteral("い"));
            QCOMPARE(e.lines.practice.text, resultLines(before).practice.text);
            QCOMPARE(e.lines.total.text, resultLines(before).total.text);
        }
        if (player == 0) {
            QCOMPARE(rowOf(m, 2), rowOf(before, 2));
        } else {
            QCOMPARE(m.PInfo[2].LastDay, QStringLiteral("2026/12/24"));
            QCOMPARE(m.PData[2][0], 3);
            QCOMPARE(m.PData[2][4], 4);
        }
        // nothing else is cleared until the next practice starts
        QCOMPARE(m.SessCount, before.SessCount);
        QCOMPARE(m.ReviewMode, before.ReviewMode);
    }

private:
    // Copies a player's row into a list so that one QCOMPARE covers all its columns.
    static QList<qint32> rowOf(const mdlMain &m, int row)
    {
        QList<qint32> out(std::begin(m.PData[row]), std::end(m.PData[row]));
        return out;
    }
};

// The guiless main needs no display. The .moc include below has to stay because the Q_OBJECT class
// is defined in a .cpp.
QTEST_GUILESS_MAIN(tst_practiceSteps)
#include "tst_practiceSteps.moc"
