// The draw of an exam set, on tables of kinds made here rather than the catalogue's: no kind
// twice, the closing adjustments a few, the topics and difficulties spread.
#include "exam/examDraw.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include <QTest>

#include <map>
#include <set>

Q_DECLARE_METATYPE(Edition)
Q_DECLARE_METATYPE(std::vector<Topic>)

namespace {

// `perTopic` kinds in each of the given topics, difficulties 1, 2, 3 in turn.
std::vector<KindInfo> table(const std::vector<Topic> &topics, int perTopic)
{
    std::vector<KindInfo> kinds;
    for (Topic t : topics) {
        for (int i = 0; i < perTopic; ++i) {
            KindInfo k;
            k.number = qint16(kinds.size());
            k.topic = t;
            k.diff = quint8(i % 3 + 1);
            kinds.push_back(k);
        }
    }
    return kinds;
}

const std::vector<Topic> kStandard = {
    Topic::CashAndDeposits,     Topic::PettyCash,    Topic::GoodsTrading,
    Topic::ReceivablesPayables, Topic::Notes,        Topic::OtherClaims,
    Topic::FixedAssets,         Topic::Capital,      Topic::Taxes,
    Topic::RevenuesExpenses,    Topic::Payroll,      Topic::CashShortOver,
    Topic::Corrections,         Topic::VouchersSlips};
const std::vector<Topic> kClosing = {Topic::BadDebts, Topic::Depreciation, Topic::CostOfSales,
                                     Topic::AccrualsDeferrals, Topic::ClosingTransfers};

std::vector<Topic> joined(std::vector<Topic> a, const std::vector<Topic> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

class tst_examDraw : public QObject
{
    Q_OBJECT

private slots:
    // Over many seeds and several tables: the size, no kind twice, the closing count, each
    // group's topics drawn evenly, the difficulties as even as the topics allow.
    void rule_data()
    {
        QTest::addColumn<std::vector<Topic>>("topics");
        QTest::addColumn<int>("perTopic");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("closing");
        QTest::addColumn<int>("maxTopicUse"); // most draws of one standard topic
        QTest::newRow("every topic, three kinds each")
            << joined(kStandard, kClosing) << 3 << 15 << 3 << 1;
        QTest::newRow("few standard topics: they come round again")
            << joined({Topic::GoodsTrading, Topic::Notes, Topic::Taxes, Topic::Payroll,
                       Topic::Capital},
                      kClosing)
            << 6 << 15 << 3 << 3;
        QTest::newRow("one closing topic")
            << joined(kStandard, {Topic::Depreciation}) << 3 << 15 << 3 << 1;
        QTest::newRow("one closing kind: the standard ones fill the set")
            << joined(kStandard, {Topic::Depreciation}) << 1 << 15 << 1 << 1;
        QTest::newRow("no closing topic at all (the provisional side data)")
            << std::vector<Topic>{Topic::CashAndDeposits} << 46 << 15 << 0 << 15;
        QTest::newRow("only closing topics: they fill the set") << kClosing << 4 << 15 << 15 << 0;
        QTest::newRow("fewer kinds than a set: every kind once")
            << joined({Topic::GoodsTrading, Topic::Notes}, {Topic::BadDebts}) << 3 << 9 << 3 << 3;
    }
    void rule()
    {
        QFETCH(std::vector<Topic>, topics);
        QFETCH(int, perTopic);
        QFETCH(int, size);
        QFETCH(int, closing);
        QFETCH(int, maxTopicUse);
        const std::vector<KindInfo> kinds = table(topics, perTopic);
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            Mt19937Random rnd(seed);
            const std::vector<qint16> set = drawExamSet(kinds, rnd);
            QCOMPARE(int(set.size()), size);
            QCOMPARE(int(std::set<qint16>(set.begin(), set.end()).size()), size);
            int closingDrawn = 0;
            std::map<Topic, int> topicUse;
            std::map<int, int> diffUse;
            for (qint16 n : set) {
                QVERIFY(n >= 0 && size_t(n) < kinds.size());
                const KindInfo &k = kinds[size_t(n)];
                closingDrawn += isClosingTopic(k.topic) ? 1 : 0;
                ++topicUse[k.topic];
                ++diffUse[k.diff];
            }
            QCOMPARE(closingDrawn, closing);
            for (const auto &[t, use] : topicUse) {
                if (!isClosingTopic(t))
                    QVERIFY2(use <= maxTopicUse, qPrintable(topicName(t)));
            }
            // every topic holds each difficulty alike and is drawn no more often than it has
            // kinds of one: each draw can take the difficulty drawn least, so the three stay
            // within one of each other
            if (perTopic % 3 == 0 && size == kExamSetSize) {
                int lo = size, hi = 0;
                for (int d = 1; d <= 3; ++d) {
                    lo = std::min(lo, diffUse[d]);
                    hi = std::max(hi, diffUse[d]);
                }
                QVERIFY2(hi - lo <= 1,
                         qPrintable(QStringLiteral("seed %1: %2..%3").arg(seed).arg(lo).arg(hi)));
            }
        }
    }

    // The closing kinds are not kept at the end: the order is mixed as the exam mixes it.
    void orderIsMixed()
    {
        const std::vector<KindInfo> kinds = table(joined(kStandard, kClosing), 3);
        std::set<size_t> closingPlaces;
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            Mt19937Random rnd(seed);
            const std::vector<qint16> set = drawExamSet(kinds, rnd);
            for (size_t i = 0; i < set.size(); ++i) {
                if (isClosingTopic(kinds[size_t(set[i])].topic))
                    closingPlaces.insert(i);
            }
        }
        QCOMPARE(int(closingPlaces.size()), kExamSetSize);
    }

    // Different seeds give different sets; the same seed the same set.
    void drawsDiffer()
    {
        const std::vector<KindInfo> kinds = table(joined(kStandard, kClosing), 3);
        Mt19937Random a(1), b(1), c(2);
        const std::vector<qint16> first = drawExamSet(kinds, a);
        QCOMPARE(drawExamSet(kinds, b), first);
        QVERIFY(drawExamSet(kinds, c) != first);
    }

    // The edition's own side data gives a whole set of kinds that can be posed.
    void editionsGiveWholeSets_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::newRow("Y2000") << Edition::Y2000;
        QTest::newRow("current") << Edition::Current;
    }
    void editionsGiveWholeSets()
    {
        QFETCH(Edition, edition);
        const std::vector<KindInfo> kinds = editionKinds(edition);
        QCOMPARE(int(kinds.size()), questionCount(edition));
        Mt19937Random rnd(7);
        const std::vector<qint16> set = drawExamSet(kinds, rnd);
        QCOMPARE(int(set.size()), kExamSetSize);
        for (qint16 n : set)
            QVERIFY(n >= 0 && n < questionCount(edition));
    }
};

QTEST_GUILESS_MAIN(tst_examDraw)
#include "tst_examDraw.moc"
