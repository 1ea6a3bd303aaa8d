#include "exam/wholeExam.h"
#include "quest/randomSource.h"

#include <QTest>

#include <set>

using whole::BooksForm;
using Three = std::array<int, 3>;

Q_DECLARE_METATYPE(std::vector<BooksForm>)
Q_DECLARE_METATYPE(Three)

class tst_wholeExam : public QObject
{
    Q_OBJECT

private slots:
    void booksFormsVary_data();
    void booksFormsVary();
    void blanksQuestion_data();
    void blanksQuestion();
    void result_data();
    void result();
};

void tst_wholeExam::booksFormsVary_data()
{
    QTest::addColumn<std::vector<BooksForm>>("last");
    QTest::addColumn<int>("pairs");
    QTest::newRow("first exam") << std::vector<BooksForm>{} << 6;
    QTest::newRow("after 伝票 and 勘定記入")
        << std::vector<BooksForm>{BooksForm::Slips, BooksForm::AccountEntry} << 5;
    QTest::newRow("after a pair given in the other order")
        << std::vector<BooksForm>{BooksForm::InventoryBook, BooksForm::SubsidiaryBooks} << 5;
}

// every allowed pair is reached over the whole range of the draw, the last one never
void tst_wholeExam::booksFormsVary()
{
    QFETCH(std::vector<BooksForm>, last);
    QFETCH(int, pairs);
    std::set<std::pair<int, int>> seen;
    for (int step = 0; step < 100; ++step) {
        ScriptedRandom rnd({step / 100.0});
        const auto forms = whole::drawBooksForms(rnd, last);
        QVERIFY(int(forms[0]) < int(forms[1]));
        QVERIFY(!(std::find(last.begin(), last.end(), forms[0]) != last.end() &&
                  std::find(last.begin(), last.end(), forms[1]) != last.end()));
        seen.insert({int(forms[0]), int(forms[1])});
    }
    QCOMPARE(int(seen.size()), pairs);
    // the top of the range stays within the pairs
    ScriptedRandom top({0.9999999});
    const auto forms = whole::drawBooksForms(top, last);
    QVERIFY(int(forms[1]) < whole::kBooksForms);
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
    const whole::Result r = whole::result(parts, 3000);
    QCOMPARE(r.total, total);
    QCOMPARE(r.passed, passed);
    QCOMPARE(r.usedSeconds, 3000);
    QCOMPARE(whole::totalText(r.total), QStringLiteral("合計 %1点／100点").arg(total));
}

QTEST_GUILESS_MAIN(tst_wholeExam)
#include "tst_wholeExam.moc"
