// Which kind a practice poses: the kinds posed first, front to back; a draw only from
// the kinds of a topic practice; the review's flags before either.
#include "common/mdlMain.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include <QTest>

namespace {

class NoView final : public QuestView
{
public:
    void setQuestText(const QString &) override {}
    void setDiffMark(const QString &) override {}
};

} // namespace

class tst_posing : public QObject
{
    Q_OBJECT

private slots:
    // PoseFirst is taken front to back, one each question and without a draw for the
    // number; then the whole catalogue is drawn from again.
    void poseFirstInOrder()
    {
        mdlMain m;
        m.PoseFirst = {30, 4, 17};
        Mt19937Random entries(3);
        NoView view;
        for (qint16 expected : {30, 4, 17}) {
            Syutudai_Q(m, entries, view);
            QCOMPARE(m.QuestNo, expected);
        }
        QVERIFY(m.PoseFirst.empty());
        ScriptedRandom last{0.999};
        QCOMPARE(pickQuestionNumber(m, last), qint16(kQuestionCount - 1));
    }

    // PoseOnly: the draw picks among its kinds only, across the whole range of the draw;
    // PoseFirst before it, and in review the lowest flag before both.
    void picking_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<std::vector<qint16>>("first");
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("expected");
        const std::vector<qint16> none;
        QTest::newRow("only: lowest draw") << false << none << 0.0 << 8;
        QTest::newRow("only: middle draw") << false << none << 0.5 << 21;
        QTest::newRow("only: highest draw") << false << none << 0.9999 << 40;
        QTest::newRow("first before only") << false << std::vector<qint16>{2} << 0.0 << 2;
        QTest::newRow("review flag first") << true << std::vector<qint16>{2} << 0.0 << 11;
    }
    void picking()
    {
        QFETCH(bool, review);
        QFETCH(std::vector<qint16>, first);
        QFETCH(double, draw);
        QFETCH(int, expected);
        mdlMain m;
        m.PoseOnly = {8, 13, 21, 40};
        m.PoseFirst = first;
        if (review) {
            m.ReviewMode = ReviewState::On;
            m.MissFlag[11] = 1;
            m.MissFlag[35] = 1;
        }
        ScriptedRandom rnd{draw};
        QCOMPARE(pickQuestionNumber(m, rnd), qint16(expected));
    }
};

QTEST_GUILESS_MAIN(tst_posing)
#include "tst_posing.moc"
