/*
 * Checks the rules of a whole exam that need no window: which two book forms are drawn, what is
 * asked when blanks remain, and how three part scores become a total and a pass. Each test gets
 * its rows from its data slot and builds its own inputs, so no state passes between them. The
 * draws take scripted numbers instead of chance, which makes every run the same.
 */
#include "exam/wholeExam.h"
#include "quest/randomSource.h"

#include <QTest>

#include <set>

using books::FormKind;
using Three = std::array<int, 3>;

// Qt Test stores column values in QVariant, so both types need declaring before addColumn and
// QFETCH use them. The macro takes one argument, and the comma in std::array<int, 3> would split
// it, hence the alias Three.
Q_DECLARE_METATYPE(std::vector<FormKind>)
Q_DECLARE_METATYPE(Three)

class tst_wholeExam : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its data by the _data suffix; renaming one without the other loses
    // the rows.
    void booksFormsVary_data();
    void booksFormsVary();
    void blanksQuestion_data();
    void blanksQuestion();
    void result_data();
    void result();
};

void tst_wholeExam::booksFormsVary_data()
{
    QTest::addColumn<std::vector<FormKind>>("last");
    QTest::addColumn<int>("pairs");
    QTest::newRow("first exam") << std::vector<FormKind>{} << 6;
    QTest::newRow("after 伝票 and 勘定記入")
        << std::vector<FormKind>{FormKind::Slips, FormKind::Account} << 5;
    QTest::newRow("after a pair given in the other order")
        << std::vector<FormKind>{FormKind::InventoryBook, FormKind::SubsidiaryBooks} << 5;
}

// every allowed pair is reached over the whole range of the draw, in either order, the last
// one never
void tst_wholeExam::booksFormsVary()
{
    QFETCH(std::vector<FormKind>, last);
    QFETCH(int, pairs);
    std::set<std::pair<int, int>> seen;
    for (int step = 0; step < 100; ++step) {
        for (double order : {0.0, 0.9999999}) {
            // A fresh source for each draw, so that each starts at the first scripted number.
            ScriptedRandom rnd({step / 100.0, order});
            const auto forms = whole::drawBooksForms(rnd, last);
            QVERIFY(forms[0] != forms[1]);
            // Only both forms together are barred; one form of the last exam may come again. With
            // an empty last nothing is barred.
            QVERIFY(!(std::find(last.begin(), last.end(), forms[0]) != last.end() &&
                      std::find(last.begin(), last.end(), forms[1]) != last.end()));
            seen.insert({int(forms[0]), int(forms[1])});
        }
    }
    // The set keeps order, so each pair counts twice: 6 pairs give 12 entries, 5 give 10.
    QCOMPARE(int(seen.size()), 2 * pairs);
    // the top of the range stays within the pairs
    ScriptedRandom top({0.9999999, 0.5});
    const auto forms = whole::drawBooksForms(top, last);
    QVERIFY(size_t(forms[1]) < books::formKinds().size());
    // the record's names lead back to the forms
    QCOMPARE(whole::booksFormsNamed(
                 {books::formName(forms[0]), QStringLiteral("仕訳"), books::formName(forms[1])}),
             (std::vector<FormKind>{forms[0], forms[1]}));
}

void tst_wholeExam::blanksQuestion_data()
{
    QTest::addColumn<Three>("blanks");
    QTest::addColumn<QString>("question");
    QTest::newRow("nothing blank") << Three{0, 0, 0} << QString();
    QTest::newRow("entries and cells")
        << Three{3, 0, 5}
        << QStringLiteral("未解答があります（第1問 3問、第3問 5か所）。終了しますか？");
    QTest::newRow("第2問 alone") << Three{0, 12, 0}
                                 << QStringLiteral(
                                        "未解答があります（第2問 12か所）。終了しますか？");
}

void tst_wholeExam::blanksQuestion()
{
    QFETCH(Three, blanks);
    QFETCH(QString, question);
    // The braces zero the fields the test leaves unset.
    std::array<whole::PartState, 3> parts{};
    for (size_t i = 0; i < 3; ++i)
        parts[i].blanks = blanks[i];
    QCOMPARE(whole::blanksQuestion(parts), question);
}

void tst_wholeExam::result_data()
{
    QTest::addColumn<Three>("scores");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("passed");
    QTest::newRow("full marks") << Three{45, 20, 35} << 100 << true;
    // 36 + 10 + 24 = 70 passes and the next row's 39 + 10 + 20 = 69 does not, which pins the pass
    // mark from both sides.
    QTest::newRow("just passed") << Three{36, 10, 24} << 70 << true;
    QTest::newRow("one short") << Three{39, 10, 20} << 69 << false;
    QTest::newRow("nothing") << Three{0, 0, 0} << 0 << false;
    // a part never counts beyond its maximum
    QTest::newRow("kept within the maxima") << Three{48, 25, 40} << 100 << true;
}

void tst_wholeExam::result()
{
    QFETCH(Three, scores);
    QFETCH(int, total);
    QFETCH(bool, passed);
    std::array<whole::PartState, 3> parts{};
    for (size_t i = 0; i < 3; ++i)
        parts[i].score = scores[i];
    // The 3000 seconds must come back unchanged, whatever the scores.
    const whole::Result r = whole::result(parts, 3000);
    QCOMPARE(r.total, total);
    QCOMPARE(r.passed, passed);
    QCOMPARE(r.usedSeconds, 3000);
    QCOMPARE(whole::totalText(r.total), QStringLiteral("合計 %1点／100点").arg(total));
}

QTEST_GUILESS_MAIN(tst_wholeExam)
#include "tst_wholeExam.moc"
