// The generator as a whole: what every entry's posings have in common, the top of the
// random ranges, the choice of the number in practice and review, and what Syutudai_Q
// leaves in the shared state and on the drill screen.
#include "common/mdlMain.h"
#include "quest/accounts.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include <QSet>
#include <QTest>

namespace {

// difficulty of each entry, as the catalogue assigns them
int expectedDiff(int n)
{
    // The three sets together hold each number from 0 to 45 once: 28, 13 and 5 of them. A number
    // in none of them gives 0, which difficultyTable() uses to detect a gap.
    static const QSet<int> one = {0,  1,  2,  3,  4,  5,  8,  12, 13, 14, 21, 22, 23, 24,
                                  25, 29, 30, 31, 32, 33, 34, 35, 36, 41, 42, 43, 44, 45};
    static const QSet<int> two = {6, 7, 9, 10, 11, 15, 16, 17, 18, 26, 27, 28, 40};
    static const QSet<int> three = {19, 20, 37, 38, 39};
    return one.contains(n) ? 1 : two.contains(n) ? 2 : three.contains(n) ? 3 : 0;
}

// The same draw every time.
class ConstantRandom final : public RandomSource
{
public:
    explicit ConstantRandom(double d) : d_(d) {}
    // Never runs out, however many draws an entry takes, so one instance serves any entry.
    double next() override { return d_; }

private:
    double d_;
};

class FakeView final : public QuestView
{
public:
    void setQuestText(const QString &t) override
    {
        text = t;
        ++textCalls;
    }
    void setDiffMark(const QString &m) override
    {
        mark = m;
        ++markCalls;
    }
    // The text and mark start as leftovers of an earlier question, so a call that never comes
    // shows up as a stale value rather than as an empty string.
    QString text = QStringLiteral("前の問題");
    QString mark = QStringLiteral("難：△△△");
    // The counters let storesQuestion() tell one update from several that end with the same text.
    int textCalls = 0;
    int markCalls = 0;
};

// Everything that holds for every posing of every entry; empty when all is well.
QString invariantFault(int n, const Question &q)
{
    if (q.number != n)
        return QStringLiteral("number %1").arg(q.number);
    if (q.diff != expectedDiff(n))
        return QStringLiteral("difficulty %1").arg(q.diff);
    if (q.text.isEmpty() || q.note.isEmpty())
        return QStringLiteral("empty text or explanation");
    if (q.text.contains(u'\n') || q.text.contains(u'\r'))
        return QStringLiteral("line break in the text");
    // Index 0 sums the debit rows 0 to 3, index 1 the credit rows 4 to 7.
    qint64 total[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        const int base = side * 4;
        QSet<QString> seen;
        bool ended = false;
        for (int i = base; i < base + 4; ++i) {
            const QString &k = q.kstr[size_t(i)];
            const qint32 amount = q.kint[size_t(i)];
            if (k.isEmpty()) {
                // Once a row is empty, the rest of its side must be empty too. Names in rows 0 and
                // 2 with row 1 empty are reported at row 2.
                ended = true;
                if (amount != 0)
                    return QStringLiteral("row %1 empty with amount %2").arg(i).arg(amount);
                continue;
            }
            if (ended)
                return QStringLiteral("row %1 used after an empty row").arg(i);
            // A side has four rows but an entry here may fill just the first two: a name in row 6
            // gives "more than two rows on side 1".
            if (i >= base + 2)
                return QStringLiteral("more than two rows on side %1").arg(side);
            // Sides are checked apart, so the same account may stand once in debit and once in
            // credit.
            if (seen.contains(k))
                return QStringLiteral("%1 twice on side %2").arg(k).arg(side);
            seen.insert(k);
            if (!accountVocabulary().contains(k))
                return QStringLiteral("account %1 not in the vocabulary").arg(k);
            if (amount <= 0)
                return QStringLiteral("row %1 amount %2").arg(i).arg(amount);
            if (amount > 5000000)
                return QStringLiteral("row %1 amount %2 above 5,000,000").arg(i).arg(amount);
            total[side] += amount;
        }
        // Rows fill from the first without gaps, so an empty first row means the whole side is
        // empty.
        if (q.kstr[size_t(base)].isEmpty())
            return QStringLiteral("side %1 has no row").arg(side);
    }
    if (total[0] != total[1])
        return QStringLiteral("debit %1, credit %2").arg(total[0]).arg(total[1]);
    return {};
}

mdlMain clearedState()
{
    mdlMain m; // Syokika_Q's clearing: every row "" and 0
    return m;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name and is not a test itself.
class tst_generator : public QObject
{
    Q_OBJECT

private slots:
    void difficultyTable();
    void everyPosing_data();
    void everyPosing();
    void topDraw_data();
    void topDraw();
    void rndIntRange();
    void reviewPicksLowestFlag();
    void reviewSearchBounds();
    void practiceIgnoresFlags();
    void practiceReachesEveryNumber();
    void storesQuestion_data();
    void storesQuestion();
    void diffMarks_data();
    void diffMarks();
};

void tst_generator::difficultyTable()
{
    // Index 0 counts the numbers that expectedDiff() does not know. The other three must come to
    // 28 + 13 + 5 = 46, so adding an entry means changing both the sets and these counts.
    int counts[4] = {0, 0, 0, 0};
    for (int n = 0; n < kQuestionCount; ++n)
        ++counts[expectedDiff(n)];
    QCOMPARE(counts[0], 0);
    QCOMPARE(counts[1], 28);
    QCOMPARE(counts[2], 13);
    QCOMPARE(counts[3], 5);
}

void tst_generator::everyPosing_data()
{
    QTest::addColumn<int>("n");
    for (int n = 0; n < kQuestionCount; ++n)
        QTest::addRow("entry %d", n) << n;
}

void tst_generator::everyPosing()
{
    QFETCH(int, n);
    // The seed is fixed for each entry (entry 3 uses 20240604), so a failing posing comes back at
    // the same index on the next run. The generator is shared by the whole loop: posing i depends
    // on the draws of those before it.
    Mt19937Random rnd(20240601u + quint64(n));
    QString note;
    QSet<QString> texts;
    for (int i = 0; i < 10000; ++i) {
        const Question q = makeQuestion(qint16(n), rnd);
        const QString fault = invariantFault(n, q);
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("posing %1: %2\n%3").arg(i).arg(fault, q.text)));
        if (i == 0)
            note = q.note;
        QCOMPARE(q.note, note); // the explanation belongs to the entry, not to the draws
        texts.insert(q.text);
    }
    // fresh amounts every call: 10,000 posings cannot all read alike
    QVERIFY(texts.size() > 1);
}

void tst_generator::topDraw_data()
{
    everyPosing_data();
}

// With every draw at the largest value below 1, each draw must land in the top slot of
// its range, so the question equals the one posed with draws safely inside that slot.
void tst_generator::topDraw()
{
    QFETCH(int, n);
    ConstantRandom top(kTopDraw);
    // In a range of 10 equal slots this draw lies 9.99999999 slots in, so it picks the last one
    // without sitting on the edge.
    ConstantRandom nearTop(1.0 - 1e-9);
    const Question q = makeQuestion(qint16(n), top);
    QCOMPARE(invariantFault(n, q), QString());
    QCOMPARE(q, makeQuestion(qint16(n), nearTop));
}

void tst_generator::rndIntRange()
{
    for (qint32 count = 1; count <= 1000; ++count) {
        for (qint32 first = 0; first <= 300; ++first) {
            ConstantRandom top(kTopDraw);
            ConstantRandom bottom(0.0);
            // Rounding up at the top would give first + count, one past the range. With count 46
            // and first 0 the top draw must give 45 and the bottom draw 0.
            if (rndInt(top, count, first) != first + count - 1 ||
                rndInt(bottom, count, first) != first)
                QFAIL(qPrintable(QStringLiteral("count %1 first %2").arg(count).arg(first)));
        }
    }
    mdlMain m;
    ConstantRandom top(kTopDraw);
    // The same edge through the real caller: the last of the 46 numbers, not 46.
    QCOMPARE(pickQuestionNumber(m, top), qint16(45));
}

void tst_generator::reviewPicksLowestFlag()
{
    mdlMain m = clearedState();
    m.ReviewMode = ReviewState::On;
    m.MissFlag[3] = 1;
    m.MissFlag[17] = 1;
    FakeView view;

    // no draw for the number in review: only entry 3's v and A
    ScriptedRandom first{0.0, 0.0};
    // Flags 3 and 17 are both set and the lower one must win. Had a number been drawn first, the
    // two scripted values would not suffice for the number and the entry.
    Syutudai_Q(m, first, view);
    QCOMPARE(first.remaining(), 0);
    QCOMPARE(m.QuestNo, qint16(3));
    QCOMPARE(view.text,
             QStringLiteral("運搬用トラック１台を￥1,000,000で購入し、現金で支払った。"));

    // Without this, entry 3 would still be the lowest flag and be posed again.
    m.MissFlag[3] = 0;         // the check clears the flag of a question answered in review
    m.AnsKstr.fill(QString()); // Syokika_Q before the next question
    m.AnsKint.fill(0);
    ScriptedRandom second{0.0, 0.0};
    Syutudai_Q(m, second, view);
    QCOMPARE(second.remaining(), 0);
    QCOMPARE(m.QuestNo, qint16(17));
    QCOMPARE(view.text, QStringLiteral("Ａ商店から商品￥100,000を仕入れる契約を結び手付金として"
                                       "￥10,000を現金で支払った。"));
    QCOMPARE(m.MissFlag[17], quint8(1)); // the generator never writes the flags
}

void tst_generator::reviewSearchBounds()
{
    mdlMain m;
    m.ReviewMode = ReviewState::On;
    // Index 100 is the last one searched and lies beyond the 46 entries, so the test asks for the
    // number alone and poses nothing.
    m.MissFlag[100] = 1;
    ScriptedRandom none;
    QCOMPARE(pickQuestionNumber(m, none), qint16(100));

    // no flag at all: the search ends at 100 and the number is drawn as in practice
    m.MissFlag[100] = 0;
    // The scripted draw is the one that lands on 29 out of 46. Using it up shows that the fallback
    // takes exactly one draw.
    ScriptedRandom one{drawFor(29, 46)};
    QCOMPARE(pickQuestionNumber(m, one), qint16(29));
    QCOMPARE(one.remaining(), 0);
}

void tst_generator::practiceIgnoresFlags()
{
    mdlMain m;
    m.ReviewMode = ReviewState::Off;
    m.MissFlag[5] = 1;
    m.MissFlag[3] = 1;
    // Covers both ends, the two flagged numbers and an unflagged one between them. Each must come
    // from its single draw, whatever the flags say.
    for (int n : {0, 3, 5, 17, 45}) {
        ScriptedRandom rnd{drawFor(n, 46)};
        QCOMPARE(pickQuestionNumber(m, rnd), qint16(n));
        QCOMPARE(rnd.remaining(), 0);
    }
}

void tst_generator::practiceReachesEveryNumber()
{
    mdlMain m;
    m.MissFlag[5] = 1;
    Mt19937Random rnd(7u);
    QList<int> seen(kQuestionCount, 0);
    // Each number is expected about 20000 / 46, or 435, times, so one that stays at zero cannot be
    // reached. The seed is fixed, so the outcome does not vary between runs.
    for (int i = 0; i < 20000; ++i) {
        const qint16 n = pickQuestionNumber(m, rnd);
        // Checked before n is used as an index into seen.
        QVERIFY(n >= 0 && n < kQuestionCount);
        ++seen[n];
    }
    for (int n = 0; n < kQuestionCount; ++n)
        QVERIFY2(seen[n] > 0, qPrintable(QStringLiteral("number %1 never came").arg(n)));
}

void tst_generator::storesQuestion_data()
{
    QTest::addColumn<int>("n");
    // The draws the entry itself takes, without the one for its number, which storesQuestion()
    // puts in front.
    QTest::addColumn<QList<double>>("entryDraws");
    QTest::addColumn<QString>("mark");

    QTest::newRow("entry 10, two rows") << 10 << QList<double>{0.0, 0.0} << "難：△▲▲";
    QTest::newRow("entry 22, nothing returned") << 22 << QList<double>{0.0, 0.0} << "難：△△▲";
    QTest::newRow("entry 13, three rows") << 13 << QList<double>{kTopDraw, kTopDraw} << "難：△△▲";
    QTest::newRow("entry 19, difficulty 3") << 19 << QList<double>{0.0, 0.0} << "難：▲▲▲";
}

void tst_generator::storesQuestion()
{
    QFETCH(int, n);
    QFETCH(QList<double>, entryDraws);
    QFETCH(QString, mark);

    ScriptedRandom alone;
    for (double d : entryDraws)
        alone.push(d);
    // The expected question is posed directly from the entry's draws, so the comparison tests what
    // Syutudai_Q stores and shows, not the entry's wording.
    const Question expected = makeQuestion(qint16(n), alone);

    mdlMain m = clearedState();
    m.MissFlag[n] = 1; // ignored in practice, and left alone
    // Order matters: Syutudai_Q draws the number first, then the entry takes its own draws.
    ScriptedRandom rnd{drawFor(n, 46)};
    for (double d : entryDraws)
        rnd.push(d);
    FakeView view;
    Syutudai_Q(m, rnd, view);

    QCOMPARE(rnd.remaining(), 0);
    QCOMPARE(m.QuestNo, qint16(n));
    QCOMPARE(m.QuestDiff, expected.diff);
    QCOMPARE(m.AnsNote, expected.note);
    // All eight rows are compared, the empty ones included.
    for (size_t i = 0; i < 8; ++i) {
        QCOMPARE(m.AnsKstr[i], expected.kstr[i]);
        QCOMPARE(m.AnsKint[i], expected.kint[i]);
    }
    QCOMPARE(view.text, expected.text);
    QCOMPARE(view.mark, mark);
    QCOMPARE(view.textCalls, 1);
    QCOMPARE(view.markCalls, 1);
    QCOMPARE(m.MissFlag[size_t(n)], quint8(1));
    QCOMPARE(int(m.ReviewMode), 0);
}

void tst_generator::diffMarks_data()
{
    QTest::addColumn<int>("diff");
    QTest::addColumn<QString>("mark");
    QTest::newRow("1") << 1 << "難：△△▲";
    QTest::newRow("2") << 2 << "難：△▲▲";
    QTest::newRow("3") << 3 << "難：▲▲▲";
    // Only 1 and 2 have marks of their own. Values outside 1 to 3 get the same three filled
    // triangles as 3.
    QTest::newRow("0, any other") << 0 << "難：▲▲▲";
    QTest::newRow("4, any other") << 4 << "難：▲▲▲";
}

void tst_generator::diffMarks()
{
    QFETCH(int, diff);
    QFETCH(QString, mark);
    QCOMPARE(diffMark(quint8(diff)), mark);
}

// Runs without a GUI application, which is enough because FakeView stands in for the screen. The
// moc include below is needed since the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_generator)
#include "tst_generator.moc"
