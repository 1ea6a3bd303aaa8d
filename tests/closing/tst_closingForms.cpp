// The three forms read off a problem's ledger: blanks and points, the scoring, the names
// a screen reader gives the cells, and the forms agreeing with one another.
#include "closing/closingForms.h"
#include "common/numfmt.h"
#include "literalProblem.h"

#include <QTest>

using namespace closing;
using ledger::Yen;

namespace {

Problem literal()
{
    closingTest::Script s;
    closingTest::literalDraws(s);
    return generate(s.rnd);
}

// What a student who knows every answer writes, names where the form asks for them.
Answer perfect(const Form &f)
{
    Answer a = emptyAnswer(f);
    for (size_t r = 0; r < f.rows.size(); ++r) {
        if (f.rows[r].nameBlank)
            a.names[r] = f.rows[r].account;
        for (size_t c = 0; c < f.rows[r].cells.size(); ++c) {
            const Cell &cell = f.rows[r].cells[c];
            if (cell.state == Cell::State::Blank && cell.value != 0)
                a.texts[r][c] = numfmt::yen(cell.value);
        }
    }
    return a;
}

// The figure of the cell named by account and column side in a form's rows.
Yen figure(const Form &f, const QString &account, size_t col)
{
    for (const Row &r : f.rows) {
        if (r.account == account && !r.heading)
            return r.cells.at(col).value;
    }
    return -1;
}

} // namespace

class tst_closingForms : public QObject
{
    Q_OBJECT

private slots:
    void everySeedScoresOutOf35()
    {
        for (int seed = 1; seed <= 1000; ++seed) {
            Mt19937Random rnd{std::uint64_t(seed) * 104729};
            const Problem p = generate(rnd);
            const QByteArray where = "seed " + QByteArray::number(seed);
            const Yen net = ledger::incomeStatement(p.ledger).netIncome;
            for (FormKind k :
                 {FormKind::Worksheet, FormKind::Statements, FormKind::AdjustedTrialBalance}) {
                const Form f = makeForm(p, k);
                QVERIFY2(f.scoredCount() >= 10 && f.scoredCount() <= 16, where);
                QCOMPARE(f.pointsTotal(), 35);
                QCOMPARE(scoreForm(f, perfect(f)).points, 35);
                QCOMPARE(scoreForm(f, emptyAnswer(f)).points, 0);
                // every scored cell is a blank with a figure, and every name blank is offered
                for (const Row &r : f.rows) {
                    for (const Cell &c : r.cells)
                        QVERIFY2(c.points == 0 || (c.state == Cell::State::Blank && c.value > 0),
                                 where);
                    if (r.nameBlank)
                        QVERIFY2(f.accountChoices.contains(r.account), where);
                }
                QCOMPARE(figure(f, QStringLiteral("当期純利益"), k == FormKind::Worksheet ? 4 : 1),
                         net);
            }
            // the worksheet's columns balance, and its final figures are the adjusted trial
            // balance's
            const Form w = makeForm(p, FormKind::Worksheet);
            const Row &total = w.rows.back();
            for (size_t c = 0; c < 8; c += 2)
                QVERIFY2(total.cells[c].value == total.cells[c + 1].value, where);
            const Form t = makeForm(p, FormKind::AdjustedTrialBalance);
            for (const Row &r : t.rows) {
                if (r.total || r.single)
                    continue;
                const Yen dr = r.cells[0].value;
                const Yen cr = r.cells[1].value;
                for (const Row &wr : w.rows) {
                    if (wr.account != r.account)
                        continue;
                    QVERIFY2(wr.cells[4].value + wr.cells[6].value == dr, where);
                    QVERIFY2(wr.cells[5].value + wr.cells[7].value == cr, where);
                }
            }
            const Form s = makeForm(p, FormKind::Statements);
            QCOMPARE(figure(s, QStringLiteral("資産合計"), 1),
                     figure(s, QStringLiteral("負債及び純資産合計"), 1));
        }
    }

    // Points go 3 to the first eleven cells chosen, 2 to the last: 当期純利益, then each
    // item's first figure, then the second round.
    void literalWorksheetBlanks()
    {
        const Form f = makeForm(literal(), FormKind::Worksheet);
        QStringList scored;
        std::vector<int> points;
        for (const Row &r : f.rows) {
            for (size_t c = 0; c < r.cells.size(); ++c) {
                if (r.cells[c].points > 0)
                    scored
                        << QStringLiteral("%1 %2 %3").arg(r.account).arg(c).arg(r.cells[c].value);
            }
        }
        scored.sort();
        QStringList expected{"仕入 4 4700000",
                             "前払保険料 6 16000",
                             "売掛金 6 900000",
                             "建物減価償却累計額 7 1320000",
                             "当期純利益 4 1078000",
                             "法人税、住民税及び事業税 4 462000",
                             "減価償却費 4 235000",
                             "貸倒引当金 7 28000",
                             "貸倒引当金繰入 4 18000",
                             "通信費 4 103000",
                             "雑損 4 2000",
                             "繰越商品 6 600000"};
        expected.sort();
        QCOMPARE(scored, expected);
        QCOMPARE(f.rows[size_t(std::find_if(f.rows.begin(), f.rows.end(),
                                            [](const Row &r) {
                                                return r.account == u"建物減価償却累計額";
                                            }) -
                               f.rows.begin())]
                     .cells[7]
                     .points,
                 2);
        // the trial balance is printed, the untouched lines' final figures too
        QCOMPARE(f.rows[0].account, QStringLiteral("現金"));
        QCOMPARE(f.rows[0].cells[0].state, Cell::State::Printed);
        const auto land = std::find_if(f.rows.begin(), f.rows.end(),
                                       [](const Row &r) { return r.account == u"土地"; });
        QCOMPARE(land->cells[6].state, Cell::State::Printed);
        QCOMPARE(land->cells[2].state, Cell::State::None);
        // 雑損 and 前払保険料 are chosen from the list; 減価償却費 is printed
        for (const Row &r : f.rows) {
            if (r.account == u"雑損" || r.account == u"前払保険料" || r.account == u"未払法人税等")
                QVERIFY(r.nameBlank);
            if (r.account == u"減価償却費" || r.account == u"貸倒引当金繰入")
                QVERIFY(!r.nameBlank);
        }
    }

    void literalStatements()
    {
        const Form f = makeForm(literal(), FormKind::Statements);
        QCOMPARE(figure(f, QStringLiteral("売上原価"), 1), Yen(4700000));
        QCOMPARE(figure(f, QStringLiteral("売上高"), 1), Yen(8000000));
        QCOMPARE(figure(f, QStringLiteral("商品"), 1), Yen(600000));
        QCOMPARE(figure(f, QStringLiteral("前払費用"), 1), Yen(16000));
        QCOMPARE(figure(f, QStringLiteral("繰越利益剰余金"), 1), Yen(2468000));
        // each receivable with its own deduction: 2 % of 500,000 and of 900,000
        std::vector<std::pair<QString, Yen>> under;
        for (size_t r = 1; r < f.rows.size(); ++r) {
            if (f.rows[r].account == u"貸倒引当金")
                under.push_back({f.rows[r - 1].account, f.rows[r].cells[0].value});
        }
        QCOMPARE(under,
                 (std::vector<std::pair<QString, Yen>>{{"受取手形", 10000}, {"売掛金", 18000}}));
        QCOMPARE(figure(f, QStringLiteral("売掛金"), 0), Yen(900000));
    }

    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qlonglong>("value"); // -1: not an amount
        QTest::newRow("grouped") << "4,100" << 4100LL;
        QTest::newRow("plain") << "4100" << 4100LL;
        QTest::newRow("full-width") << "４，１００" << 4100LL;
        QTest::newRow("yen sign") << "￥4,100" << 4100LL;
        QTest::newRow("blanks around") << "  1,078,000 " << 1078000LL;
        QTest::newRow("empty") << "" << -1LL;
        QTest::newRow("blank") << "　" << -1LL;
        QTest::newRow("decimal") << "4.5" << -1LL;
        QTest::newRow("negative") << "-4100" << -1LL;
        QTest::newRow("zero") << "0" << -1LL;
        QTest::newRow("letters") << "abc" << -1LL;
    }
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(qlonglong, value);
        const std::optional<Yen> got = readTypedAmount(typed);
        QCOMPARE(got.has_value() ? qlonglong(*got) : -1LL, value);
    }

    // The points of the cells typed right, a figure with separators among them; a chosen
    // line scored wherever the student put the account, and not without its name.
    void scoring()
    {
        const Form f = makeForm(literal(), FormKind::Worksheet);
        Answer a = emptyAnswer(f);
        size_t net = 0;
        size_t miscLoss = 0;
        size_t prepaid = 0;
        for (size_t r = 0; r < f.rows.size(); ++r) {
            if (f.rows[r].account == u"当期純利益")
                net = r;
            if (f.rows[r].account == u"雑損")
                miscLoss = r;
            if (f.rows[r].account == u"前払保険料")
                prepaid = r;
        }
        a.texts[net][4] = QStringLiteral("１，０７８，０００");
        QCOMPARE(scoreForm(f, a).points, 3);
        // 雑損 written on the line meant for 前払保険料, and the other way round
        a.names[prepaid] = QStringLiteral("雑損");
        a.texts[prepaid][4] = QStringLiteral("2,000");
        a.names[miscLoss] = QStringLiteral("前払保険料");
        a.texts[miscLoss][6] = QStringLiteral("16000");
        QCOMPARE(scoreForm(f, a).points, 3 + 3 + 3);
        // the figure without its account's name scores nothing
        a.names[miscLoss].clear();
        QCOMPARE(scoreForm(f, a).points, 3 + 3);
        // a figure on the wrong side
        a.texts[net][4].clear();
        a.texts[net][5] = QStringLiteral("1,078,000");
        const Score s = scoreForm(f, a);
        QCOMPARE(s.points, 3);
        QCOMPARE(int(s.cells.size()), f.scoredCount());
    }

    void accessibleNames()
    {
        const Problem p = literal();
        const Form w = makeForm(p, FormKind::Worksheet);
        const Form s = makeForm(p, FormKind::Statements);
        const Form t = makeForm(p, FormKind::AdjustedTrialBalance);
        const auto rowOf = [](const Form &f, const char16_t *account) {
            for (size_t r = 0; r < f.rows.size(); ++r) {
                if (f.rows[r].account == QString::fromUtf16(account))
                    return r;
            }
            return size_t(0);
        };
        QCOMPARE(cellName(w, rowOf(w, u"売掛金"), 6), QStringLiteral("売掛金 貸借対照表 借方"));
        QCOMPARE(cellName(w, rowOf(w, u"当期純利益"), 4),
                 QStringLiteral("当期純利益 損益計算書 借方"));
        QCOMPARE(cellName(w, rowOf(w, u"仕入"), 3), QStringLiteral("仕入 修正記入 貸方"));
        QCOMPARE(cellName(s, rowOf(s, u"売掛金"), 0), QStringLiteral("売掛金 貸借対照表 内訳"));
        QCOMPARE(cellName(s, rowOf(s, u"売上原価"), 1), QStringLiteral("売上原価 損益計算書 金額"));
        QCOMPARE(cellName(t, rowOf(t, u"現金"), 0),
                 QStringLiteral("現金 決算整理後残高試算表 借方"));
        QCOMPARE(cellName(t, rowOf(t, u"当期純利益"), 1), QStringLiteral("当期純利益 金額"));
        // a line whose account the student chooses is named by its place until chosen
        const size_t added = rowOf(w, u"雑損");
        QCOMPARE(cellName(w, added, 4),
                 QStringLiteral("追加の勘定%1 損益計算書 借方").arg(added + 1));
    }
};

QTEST_GUILESS_MAIN(tst_closingForms)
#include "tst_closingForms.moc"
