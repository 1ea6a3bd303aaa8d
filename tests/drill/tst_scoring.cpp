/*
 * Checks how one judged answer changes the counters, the rate and the review flag, and how the
 * counts are then worded for the labels. Each test fills a fresh mdlMain by hand, calls the
 * scoring functions on it and compares the fields, so no practice has to be started. Scoring reads
 * the review mode, the player, the question number and its difficulty from that shared state,
 * which is why they are set before the call. The captions are made from the counts and the rate
 * that earlier scoring left there.
 */
#include "common/mdlMain.h"
#include "drill/scoring.h"

#include <QTest>

#include <limits>

namespace {
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
}

class tst_scoring : public QObject
{
    Q_OBJECT

private slots:
    void score_data()
    {
        // The quint8 casts in the rows are needed: QTest checks a value's type against its
        // column's, and a bare 0 is an int.
        QTest::addColumn<quint8>("review");
        QTest::addColumn<quint8>("player");
        QTest::addColumn<quint8>("diff");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("column");    // PData column that grows, -1 none
        QTest::addColumn<int>("sessEntry"); // SessCount entry that grows, -1 none
        QTest::addColumn<quint8>("flagAfter");
        QTest::addColumn<double>("rate"); // from 4 right and 2 wrong before

        // One more right answer makes 5 of 7, or 71.43%, and a wrong one leaves 4 of 7, or 57.14%.
        QTest::newRow("right, diff 1")
            << quint8(0) << quint8(3) << quint8(1) << true << 5 << 0 << quint8(1) << 500.0 / 7.0;
        QTest::newRow("right, diff 3")
            << quint8(0) << quint8(3) << quint8(3) << true << 7 << 0 << quint8(1) << 500.0 / 7.0;
        QTest::newRow("wrong, diff 2")
            << quint8(0) << quint8(3) << quint8(2) << false << 9 << 1 << quint8(1) << 400.0 / 7.0;
        // Player 0 is counted too, in row 0 of PData: difficulty 3 answered wrongly adds to column
        // 3 + 7 = 10.
        QTest::newRow("wrong, not recorded")
            << quint8(0) << quint8(0) << quint8(3) << false << 10 << 1 << quint8(1) << 400.0 / 7.0;
        // In a review only the flag changes. The rate stays at the 0.0 of a new mdlMain, although
        // the counts of 4 and 2 would give another.
        QTest::newRow("review, right")
            << quint8(1) << quint8(3) << quint8(1) << true << -1 << -1 << quint8(0) << 0.0;
        QTest::newRow("review, wrong")
            << quint8(1) << quint8(3) << quint8(2) << false << -1 << -1 << quint8(0) << 0.0;
    }

    // The flag of question 12 is set before; a right answer outside review leaves it.
    void score()
    {
        QFETCH(quint8, review);
        QFETCH(quint8, player);
        QFETCH(quint8, diff);
        QFETCH(bool, correct);
        QFETCH(int, column);
        QFETCH(int, sessEntry);
        QFETCH(quint8, flagAfter);
        QFETCH(double, rate);

        mdlMain m;
        m.ReviewMode = ReviewState(review);
        m.CurPlayer = player;
        m.QuestDiff = diff;
        m.QuestNo = 12;
        m.MissFlag[12] = 1;
        m.SessCount = {4, 2};
        // Every cell starts from the same value, so a count added to the wrong player or column
        // shows up in the loops below.
        for (auto &row : m.PData)
            for (qint32 &v : row)
                v = 10;
        const mdlMain before = m;

        scoreAnswer(m, correct);

        QCOMPARE(m.MissFlag[12], flagAfter);
        for (int r = 0; r < 11; ++r) {
            for (int c = 0; c < 12; ++c) {
                const bool grows = r == player && c == column;
                QCOMPARE(m.PData[r][c], before.PData[r][c] + (grows ? 1 : 0));
            }
        }
        // The comparison adds 1 for the entry that grows and 0 for the other; -1 matches neither.
        for (int e = 0; e < 2; ++e)
            QCOMPARE(m.SessCount[size_t(e)], before.SessCount[size_t(e)] + (e == sessEntry));
        // QCOMPARE compares doubles with a small tolerance, so the last bits of the division do
        // not matter.
        QCOMPARE(m.SessRate, rate);
    }

    void countersStopAtTheTop()
    {
        mdlMain m;
        m.CurPlayer = 2;
        m.QuestDiff = 1;
        // Columns 5 and 8 are those of a right and a wrong answer at difficulty 1, so both calls
        // below meet a full counter.
        m.PData[2][5] = kMax;
        m.PData[2][8] = kMax;
        m.SessCount = {kMax, kMax};
        scoreAnswer(m, true);
        scoreAnswer(m, false);
        QCOMPARE(m.PData[2][5], kMax);
        QCOMPARE(m.PData[2][8], kMax);
        QCOMPARE(m.SessCount[0], kMax);
        QCOMPARE(m.SessCount[1], kMax);
        // Two full counters add up to more than a qint32 holds; a sum taken in 32 bits would not
        // give 50%.
        QCOMPARE(m.SessRate, 50.0);
    }

    void captions_data()
    {
        QTest::addColumn<qint32>("right");
        QTest::addColumn<qint32>("wrong");
        QTest::addColumn<QString>("correctCaption"); // empty: label left as it is
        QTest::addColumn<QString>("wrongCaption");
        QTest::addColumn<QString>("rateCaption");

        // 2 of 3 is 66.666...%, rounded to two decimals.
        QTest::newRow("two right, one wrong")
            << 2 << 1 << QStringLiteral("正解数：２問") << QStringLiteral("誤答数：１問")
            << QStringLiteral("正解率：66.67%");
        QTest::newRow("only wrong") << 0 << 3 << QString() << QStringLiteral("誤答数：３問")
                                    << QStringLiteral("正解率：0.00%");
        QTest::newRow("only right") << 7 << 0 << QStringLiteral("正解数：７問") << QString()
                                    << QStringLiteral("正解率：100.00%");
        // The counts lose their last digit, 12345 becoming １２３４, but the rate is taken from the
        // full numbers: 12345 of 22345 is 55.25%.
        QTest::newRow("five digits shown as four")
            << 12345 << 10000 << QStringLiteral("正解数：１２３４問")
            << QStringLiteral("誤答数：１０００問") << QStringLiteral("正解率：55.25%");
    }

    // The counts are reached by scoring, so the rate is the one the scoring keeps.
    void captions()
    {
        QFETCH(qint32, right);
        QFETCH(qint32, wrong);
        QFETCH(QString, correctCaption);
        QFETCH(QString, wrongCaption);
        QFETCH(QString, rateCaption);

        mdlMain m;
        // Scoring picks the PData column by the difficulty, so one is set before the first answer.
        m.QuestDiff = 1;
        for (qint32 i = 0; i < right; ++i)
            scoreAnswer(m, true);
        for (qint32 i = 0; i < wrong; ++i)
            scoreAnswer(m, false);
        const CounterCaptions c = counterCaptions(m);
        // A caption without a value becomes an empty string here, which is how the table writes
        // it.
        QCOMPARE(c.correct.value_or(QString()), correctCaption);
        QCOMPARE(c.wrong.value_or(QString()), wrongCaption);
        QCOMPARE(c.rate, rateCaption);
    }

    void reviewLeft_data()
    {
        QTest::addColumn<int>("flagged"); // -1 none
        QTest::addColumn<bool>("more");
        QTest::newRow("none") << -1 << false;
        QTest::newRow("0") << 0 << true;
        QTest::newRow("45") << 45 << true;
        QTest::newRow("99") << 99 << true;
        QTest::newRow("100 is beyond the search") << 100 << false;
    }
    void reviewLeft()
    {
        QFETCH(int, flagged);
        QFETCH(bool, more);
        mdlMain m;
        // The check comes first because -1 turned into a size_t would be an index far outside the
        // array.
        if (flagged >= 0)
            m.MissFlag[size_t(flagged)] = 1;
        QCOMPARE(reviewHasMore(m), more);
    }
};

QTEST_GUILESS_MAIN(tst_scoring)
#include "tst_scoring.moc"
