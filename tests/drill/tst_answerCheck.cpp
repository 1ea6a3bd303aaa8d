/*
 * Checks the judging of a bookkeeping answer without any window: typed and expected entries go
 * into judgeAnswer, and the verdict text, the correct flag and the colours of the sixteen boxes
 * come back. Each function ending in _data fills a table, and Qt Test runs the function of the
 * same name once for each row, fetching columns by name. Grid carries an entry through these
 * tables, with debit lines in rows 0 to 3 and credit lines in rows 4 to 7. rightAmounts passes the
 * Judgement on to rightAmountsLine, and acceptedNames adds the optional list of alternative names
 * for each row.
 */
#include "drill/answerCheck.h"

#include <QTest>

#include <initializer_list>

namespace {

// One filled row of a Grid. The row number also decides the side: 0 to 3 is debit, 4 to 7 is
// credit.
struct Line
{
    int row;
    QString account;
    qint32 amount;
};

// Eight rows of accounts and amounts, as typed or as expected.
struct Grid
{
    // The braces matter for the amounts: without them a row that a test does not list would hold
    // an indeterminate number instead of 0.
    std::array<QString, 8> kstr{};
    std::array<qint32, 8> kint{};
};

Grid grid(std::initializer_list<Line> lines)
{
    Grid g;
    for (const Line &l : lines) {
        // The row indexes both arrays directly, so it must lie in 0 to 7. A row listed twice keeps
        // its last line.
        g.kstr[size_t(l.row)] = l.account;
        g.kint[size_t(l.row)] = l.amount;
    }
    return g;
}

// 'b' blue, 'r' red for each of the eight rows
QString colourString(const std::array<QColor, 8> &colours)
{
    QString s;
    // The position in the string is the row, so "brrrbbrr" means rows 0, 4 and 5 are right. Empty
    // rows count as red too, and a '?' shows a colour that is neither of the two.
    for (const QColor &c : colours)
        s += c == kBoxRight ? u'b' : c == kBoxWrong ? u'r' : u'?';
    return s;
}

const QString kShiire = QStringLiteral("仕入");
const QString kGenkin = QStringLiteral("現金");
const QString kKaikake = QStringLiteral("買掛金");

// debit 仕入 100,000; credit 現金 50,000 and 買掛金 50,000
Grid worked()
{
    return grid({{0, kShiire, 100000}, {4, kGenkin, 50000}, {5, kKaikake, 50000}});
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, after Grid is complete
// and before the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(Grid)

class tst_answerCheck : public QObject
{
    Q_OBJECT

private slots:
    // The colour strings describe the typed boxes, not the expected rows. The rows also settle
    // which verdict wins when several faults meet: a difference between the two sides' totals is
    // reported ahead of a missing account.
    void judge_data()
    {
        QTest::addColumn<Grid>("expected");
        QTest::addColumn<Grid>("typed");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("kstrColours");
        QTest::addColumn<QString>("kintColours");

        const QString right = QStringLiteral("正解です。");
        const QString account = QStringLiteral("勘定と金額を間違えています。");
        const QString amount = QStringLiteral("金額を間違えています。");
        const QString lines = QStringLiteral("仕訳の数を間違っています。");
        // The difference is given as the finished text with its thousands separators, so the
        // grouping of the number is tested along with the sum.
        auto totals = [](const char *diff) {
            return QStringLiteral("貸借で金額が￥") + QLatin1String(diff) +
                   QStringLiteral("合いません。");
        };

        QTest::newRow("exact") << worked() << worked() << right << true << "brrrbbrr"
                               << "brrrbbrr";
        // Rows are matched by account within a side, so the order of the credit lines does not
        // matter.
        QTest::newRow("credit rows swapped")
            << worked() << grid({{0, kShiire, 100000}, {4, kKaikake, 50000}, {5, kGenkin, 50000}})
            << right << true << "brrrbbrr"
            << "brrrbbrr";
        QTest::newRow("買掛金 left out")
            << worked() << grid({{0, kShiire, 100000}, {4, kGenkin, 50000}}) << totals("50,000")
            << false << "brrrbrrr"
            << "brrrbrrr";
        QTest::newRow("extra debit row") << worked()
                                         << grid({{0, kShiire, 100000},
                                                  {1, kGenkin, 10000},
                                                  {4, kGenkin, 50000},
                                                  {5, kKaikake, 50000}})
                                         << totals("10,000") << false << "brrrbbrr"
                                         << "brrrbbrr";
        // The account, the amount and the number of lines all agree, yet the answer is refused
        // because row 1 is filled where the expected entry has nothing. The blue moves to row 1
        // with the typed text.
        QTest::newRow("debit line in row 1")
            << worked() << grid({{1, kShiire, 100000}, {4, kGenkin, 50000}, {5, kKaikake, 50000}})
            << lines << false << "rbrrbbrr"
            << "rbrrbbrr";
        // Both sides total 100,000 (30,000 + 70,000 on the credit side) and the accounts are
        // found, which leaves the amounts as the fault.
        QTest::newRow("both credit amounts wrong")
            << worked() << grid({{0, kShiire, 100000}, {4, kGenkin, 30000}, {5, kKaikake, 70000}})
            << amount << false << "brrrbbrr"
            << "brrrrrrr";
        // Debit and credit are both 50,000, so the totals agree and the missing 買掛金 decides the
        // verdict, ahead of the wrong debit amount.
        QTest::newRow("amount and account wrong")
            << worked() << grid({{0, kShiire, 50000}, {4, kGenkin, 50000}}) << account << false
            << "brrrbrrr"
            << "rrrrbrrr";
        // Names are compared exactly, without trimming. An amount is red as well when its account
        // is not found, even though 100,000 is right.
        QTest::newRow("trailing blank") << worked()
                                        << grid({{0, QStringLiteral("仕入 "), 100000},
                                                 {4, kGenkin, 50000},
                                                 {5, kKaikake, 50000}})
                                        << account << false << "rrrrbbrr"
                                        << "rrrrbbrr";
        QTest::newRow("half-width form")
            << grid({{0, QStringLiteral("ソフトウェア"), 3000}, {4, kGenkin, 3000}})
            << grid({{0, QStringLiteral("ｿﾌﾄｳｪｱ"), 3000}, {4, kGenkin, 3000}}) << account << false
            << "rrrrbrrr"
            << "rrrrbrrr";
        // The debit side comes to 150,000 and the credit side to 50,000, hence the difference of
        // 100,000.
        QTest::newRow("wrong side, row expected empty")
            << worked() << grid({{0, kShiire, 100000}, {1, kKaikake, 50000}, {4, kGenkin, 50000}})
            << totals("100,000") << false << "brrrbrrr"
            << "brrrbrrr";
        // 仕入 is an expected account, but of the debit side; typed in row 5 it matches nothing
        // there, and 買掛金 remains unfound.
        QTest::newRow("wrong side, row expected filled")
            << worked() << grid({{0, kShiire, 100000}, {4, kGenkin, 50000}, {5, kShiire, 50000}})
            << account << false << "brrrbrrr"
            << "brrrbrrr";
        // A single blank counts as text in the box, so row 7 is a line too many although its
        // amount is 0.
        QTest::newRow("blank account in an empty row") << worked()
                                                       << grid({{0, kShiire, 100000},
                                                                {4, kGenkin, 50000},
                                                                {5, kKaikake, 50000},
                                                                {7, QStringLiteral(" "), 0}})
                                                       << lines << false << "brrrbbrr"
                                                       << "brrrbbrr";
        // Zero against zero balances, so an empty answer gets the account verdict and not a
        // difference of totals.
        QTest::newRow("nothing typed") << worked() << Grid{} << account << false << "rrrrrrrr"
                                       << "rrrrrrrr";
        // one typed row is not used up by its first match
        QTest::newRow("one row serves two")
            << grid({{0, kGenkin, 50000}, {1, kGenkin, 50000}, {4, QStringLiteral("売上"), 100000}})
            << grid({{0, kGenkin, 50000}, {4, QStringLiteral("売上"), 100000}}) << totals("50,000")
            << true << "brrrbrrr"
            << "brrrbrrr";
        // The typed entry equals the expected one and is still judged wrong. The expected 60,000
        // is compared with the first typed 現金 row, which holds 50,000, and row 1 is never matched
        // and stays red.
        QTest::newRow("second row of an account checked against the first")
            << grid({{0, kGenkin, 50000}, {1, kGenkin, 60000}, {4, QStringLiteral("売上"), 110000}})
            << grid({{0, kGenkin, 50000}, {1, kGenkin, 60000}, {4, QStringLiteral("売上"), 110000}})
            << amount << false << "brrrbrrr"
            << "brrrbrrr";
        // 4 × 999,999,999 = 3,999,999,996 lies beyond the signed 32-bit range, so the totals need
        // a wider type than the amounts themselves. Repeats of 仕入 in rows 1 to 3 stay red.
        QTest::newRow("four debit amounts at the limit")
            << worked()
            << grid({{0, kShiire, 999999999},
                     {1, kShiire, 999999999},
                     {2, kShiire, 999999999},
                     {3, kShiire, 999999999}})
            << totals("3,999,999,996") << false << "brrrrrrr"
            << "rrrrrrrr";
        // The same limit from the other side: 4,000,000,000 credit less 1 debit gives
        // 3,999,999,999, printed without a sign.
        QTest::newRow("four credit amounts at the limit")
            << worked()
            << grid({{0, kShiire, 1},
                     {4, kGenkin, 1000000000},
                     {5, kKaikake, 1000000000},
                     {6, kGenkin, 1000000000},
                     {7, kGenkin, 1000000000}})
            << totals("3,999,999,999") << false << "brrrbbrr"
            << "rrrrrrrr";
    }

    void judge()
    {
        QFETCH(Grid, expected);
        QFETCH(Grid, typed);
        QFETCH(QString, verdict);
        QFETCH(bool, correct);
        QFETCH(QString, kstrColours);
        QFETCH(QString, kintColours);

        // The typed entry comes first and the expected one second. Both pairs have the same types,
        // so swapping them would still compile.
        const Judgement j = judgeAnswer(typed.kstr, typed.kint, expected.kstr, expected.kint);
        QCOMPARE(j.verdict, verdict);
        QCOMPARE(j.correct, correct);
        QCOMPARE(colourString(j.kstrColour), kstrColours);
        QCOMPARE(colourString(j.kintColour), kintColours);
    }

    // The verdict blames the amounts too where an account is not found; the line under the
    // explanation says when every amount is right all the same, naming the accounts.
    void rightAmounts_data()
    {
        QTest::addColumn<Grid>("typed");
        QTest::addColumn<QString>("line");
        const QString yuka = QStringLiteral("有価証券");
        const QString mibarai = QStringLiteral("未払金");
        QTest::newRow("one account wrong")
            << grid({{0, yuka, 100000}, {4, kGenkin, 50000}, {5, kKaikake, 50000}})
            << QStringLiteral("金額は合っています。見直す勘定科目：有価証券");
        // 現金 is found although it moved to row 5, so 未払金 alone is named for a second look.
        QTest::newRow("the right account in another row")
            << grid({{0, kShiire, 100000}, {4, mibarai, 50000}, {5, kGenkin, 50000}})
            << QStringLiteral("金額は合っています。見直す勘定科目：未払金");
        QTest::newRow("both sides")
            << grid({{0, yuka, 100000}, {4, kGenkin, 50000}, {5, mibarai, 50000}})
            << QStringLiteral("金額は合っています。見直す勘定科目：有価証券、未払金");
        // Both sides total 90,000, so balancing is not enough for the line: the amounts must be
        // those of the expected entry.
        QTest::newRow("the wrong account's amount wrong too")
            << grid({{0, yuka, 90000}, {4, kGenkin, 50000}, {5, kKaikake, 40000}}) << QString();
        // The debit total is the expected 100,000, but split into two amounts of 50,000, and so
        // the line stays empty.
        QTest::newRow("an amount on the other side") << grid({{0, yuka, 50000},
                                                              {1, kShiire, 50000},
                                                              {4, kGenkin, 50000},
                                                              {5, kKaikake, 50000}})
                                                     << QString();
        QTest::newRow("an account found, its amount wrong")
            << grid({{0, yuka, 100000}, {4, kGenkin, 40000}, {5, kKaikake, 60000}}) << QString();
        QTest::newRow("right") << worked() << QString();
        QTest::newRow("only the amounts wrong")
            << grid({{0, kShiire, 100000}, {4, kGenkin, 60000}, {5, kKaikake, 40000}}) << QString();
    }

    void rightAmounts()
    {
        QFETCH(Grid, typed);
        QFETCH(QString, line);
        const Grid expected = worked();
        const Judgement j = judgeAnswer(typed.kstr, typed.kint, expected.kstr, expected.kint);
        QCOMPARE(rightAmountsLine(j, typed.kstr, typed.kint, expected.kstr, expected.kint), line);
    }

    // A row's accepted names count as its account; another row's do not, and without
    // accepted names (the seed's questions) only the exact name does.
    void acceptedNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withAlternatives");
        QTest::addColumn<bool>("correct");
        QTest::newRow("the expected name") << QStringLiteral("社会保険料預り金") << true << true;
        QTest::newRow("an accepted name") << QStringLiteral("預り金") << true << true;
        QTest::newRow("no accepted names given") << QStringLiteral("預り金") << false << false;
        QTest::newRow("another row's accepted name") << QStringLiteral("当座") << true << false;
        QTest::newRow("a wrong name") << QStringLiteral("所得税預り金") << true << false;
    }

    void acceptedNames()
    {
        QFETCH(QString, typed);
        QFETCH(bool, withAlternatives);
        QFETCH(bool, correct);
        const Grid expected = grid({{0, QStringLiteral("社会保険料預り金"), 30000},
                                    {1, QStringLiteral("法定福利費"), 30000},
                                    {4, QStringLiteral("普通預金"), 60000}});
        // The index is that of the expected row. With all eight lists empty the exact name is
        // required.
        std::array<QStringList, 8> alt{};
        if (withAlternatives) {
            alt[0] = QStringList{QStringLiteral("預り金")};
            alt[4] = QStringList{QStringLiteral("当座")};
        }
        const Grid answer = grid({{0, typed, 30000},
                                  {1, QStringLiteral("法定福利費"), 30000},
                                  {4, QStringLiteral("普通預金"), 60000}});
        const Judgement j =
            judgeAnswer(answer.kstr, answer.kint, expected.kstr, expected.kint, alt);
        QCOMPARE(j.correct, correct);
        QCOMPARE(j.verdict, correct ? QStringLiteral("正解です。")
                                    : QStringLiteral("勘定と金額を間違えています。"));
        // Only the first letter differs between the outcomes: refusing the name in row 0 leaves
        // the other rows as they were.
        QCOMPARE(colourString(j.kstrColour),
                 correct ? QStringLiteral("bbrrbrrr") : QStringLiteral("rbrrbrrr"));
    }
};

QTEST_GUILESS_MAIN(tst_answerCheck)
#include "tst_answerCheck.moc"
