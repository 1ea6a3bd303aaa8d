// 伝票: the two ways of writing a transaction partly in cash, the 仕訳日計表 summed from every
// slip of the day and its posting to the 売掛金 account, over many draws, and one day at
// fixed draws worked out by hand.
#include "books/slips.h"
#include "common/numfmt.h"
#include "quest/randomSource.h"

#include <QSet>
#include <QTest>

using namespace books;

class tst_slips : public QObject
{
    Q_OBJECT

private slots:
    void invariants()
    {
        int ways[2] = {0, 0};
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            Mt19937Random rnd(seed);
            const SlipsDraw d = drawSlips(rnd);
            ++ways[int(d.saleWay)];
            const auto &txs = d.ledger.transactions();
            QCOMPARE(txs.size(), size_t(9)); // brought forward, then eight slips
            ledger::Yen all = 0;
            ledger::Yen receipts = 0;
            ledger::Yen payments = 0;
            for (size_t i = 1; i < txs.size(); ++i) {
                QVERIFY(!ledger::invalidReason(txs[i]));
                QCOMPARE(txs[i].postings.size(), size_t(2)); // one account a side on a slip
                all += txs[i].debitTotal();
                if (slipOf(txs[i]) == SlipKind::Receipt)
                    receipts += txs[i].debitTotal();
                if (slipOf(txs[i]) == SlipKind::Payment)
                    payments += txs[i].debitTotal();
            }
            // each transaction partly in cash: a cash slip and a 振替伝票, one way each
            for (int k = 0; k < 2; ++k) {
                const int asked = d.askedSlips[size_t(k)];
                QCOMPARE(slipOf(txs[size_t(asked)]), SlipKind::Transfer);
                const int pair = 1 + 2 * k;
                const ledger::Transaction &a = txs[size_t(pair)];
                const ledger::Transaction &b = txs[size_t(pair + 1)];
                QCOMPARE(a.memo, b.memo);
                QVERIFY(slipOf(a) == SlipKind::Transfer || slipOf(b) == SlipKind::Transfer);
                QVERIFY(slipOf(a) != slipOf(b));
                const CashWay way =
                    k == 0 ? d.saleWay
                           : (d.saleWay == CashWay::Split ? CashWay::AllOnAccount : CashWay::Split);
                // split: the two amounts make the whole; on account: the 振替 is the whole
                const ledger::Yen transfer = txs[size_t(asked)].debitTotal();
                const ledger::Yen cash = (slipOf(a) == SlipKind::Transfer ? b : a).debitTotal();
                QVERIFY(a.memo.contains(QStringLiteral("￥") + numfmt::yen(cash) +
                                        QStringLiteral("は現金")));
                const ledger::Yen whole = way == CashWay::Split ? transfer + cash : transfer;
                QVERIFY(a.memo.startsWith(QStringLiteral("商品￥") + numfmt::yen(whole)));
                QVERIFY(cash < whole);
            }
            // the day's summary: every slip once on each side
            ledger::Yen debit = 0;
            ledger::Yen credit = 0;
            for (const DaySummaryRow &r : d.summary) {
                debit += r.debit;
                credit += r.credit;
                if (r.account == u"現金") {
                    QCOMPARE(r.debit, receipts);
                    QCOMPARE(r.credit, payments);
                }
                if (r.account == u"売掛金")
                    QCOMPARE(d.receivableBefore + r.debit - r.credit, d.receivableAfter);
            }
            QCOMPARE(debit, all);
            QCOMPARE(credit, all);
            QVERIFY(d.receivableAfter > 0);
            QCOMPARE(d.receivableAfter, d.ledger.balance(QStringLiteral("売掛金")));
            // the form: 10 points, every blank named once
            QCOMPARE(d.form.maxScore(), 10);
            QSet<QString> names;
            int blanks = 0;
            for (const Table &t : d.form.tables)
                for (const auto &row : t.rows)
                    for (const Cell &c : row) {
                        if (!c.blank())
                            continue;
                        ++blanks;
                        names.insert(c.name);
                        QVERIFY(c.group >= 0 && c.group < int(d.form.groups.size()));
                        if (c.kind == CellKind::Choice)
                            QVERIFY(c.choices.contains(c.text));
                    }
            QCOMPARE(names.size(), blanks);
            QCOMPARE(blanks, 8 + 8 + 4);
        }
        QVERIFY(ways[0] > 1000 && ways[1] > 1000);
    }

    void literalDay()
    {
        ScriptedRandom rnd{drawFor(6, 12, 1),  drawFor(0, 2),       drawFor(30, 21, 10),
                           drawFor(10, 29, 1), drawFor(20, 21, 10), drawFor(5, 19, 1),
                           drawFor(8, 10, 5),  drawFor(5, 9, 1),    drawFor(7, 10, 5),
                           drawFor(15, 16, 5), drawFor(40, 31, 20), drawFor(25, 31, 20)};
        const SlipsDraw d = drawSlips(rnd);
        QCOMPARE(rnd.remaining(), 0);
        // the sale split: 入金伝票 売上 100,000 given, 振替伝票 売掛金 200,000 / 売上 200,000
        // asked; the purchase on account: 振替伝票 仕入 200,000 / 買掛金 200,000 asked,
        // 出金伝票 買掛金 50,000 given
        const Table &sale = d.form.tables[0];
        QCOMPARE(sale.rows[0][0].text, QStringLiteral("売掛金"));
        QCOMPARE(sale.rows[0][1].amount, 200000);
        QCOMPARE(sale.rows[0][2].text, QStringLiteral("売上"));
        const Table &purchase = d.form.tables[1];
        QCOMPARE(purchase.rows[0][0].text, QStringLiteral("仕入"));
        QCOMPARE(purchase.rows[0][1].amount, 200000);
        QCOMPARE(purchase.rows[0][2].text, QStringLiteral("買掛金"));
        QVERIFY(d.form.question.contains(QStringLiteral("入金伝票を「売上 ￥100,000」として")));
        QVERIFY(d.form.question.contains(QStringLiteral("出金伝票を「買掛金 ￥50,000」として")));
        QVERIFY(d.form.question.contains(
            QStringLiteral("　振替伝票　（借）売掛金 ￥150,000　（貸）売上 ￥150,000")));
        // 現金 100,000 + 80,000 | 50,000 + 5,000 + 70,000; 売掛金 200,000 + 150,000 | 80,000;
        // 買掛金 50,000 + 70,000 | 200,000; 売上 450,000; 仕入 200,000; 消耗品費 5,000
        const std::vector<std::tuple<QString, ledger::Yen, ledger::Yen>> expected = {
            {QStringLiteral("現金"), 180000, 125000},   {QStringLiteral("売掛金"), 350000, 80000},
            {QStringLiteral("買掛金"), 120000, 200000}, {QStringLiteral("売上"), 0, 450000},
            {QStringLiteral("仕入"), 200000, 0},        {QStringLiteral("消耗品費"), 5000, 0}};
        // practised as the catalogue's 振替伝票 kinds: the sale partly in cash, then any
        QCOMPARE(d.form.groups[0].kind, qint16(145));
        QCOMPARE(d.form.groups[1].kind, qint16(126));
        QCOMPARE(d.summary.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(d.summary[i].account, std::get<0>(expected[i]));
            QCOMPARE(d.summary[i].debit, std::get<1>(expected[i]));
            QCOMPARE(d.summary[i].credit, std::get<2>(expected[i]));
        }
        const Table &sum = d.form.tables[2];
        QCOMPARE(sum.rows.back()[0].amount, 855000);
        QCOMPARE(sum.rows.back()[2].amount, 855000);
        QCOMPARE(sum.rows[3][2].text, QStringLiteral("450,000")); // 売上, printed
        // 売掛金: 400,000 + 350,000 = 750,000, less 80,000 = 670,000
        const Table &acct = d.form.tables[3];
        QCOMPARE(acct.rows[1][4].amount, 750000);
        QCOMPARE(acct.rows[2][4].amount, 670000);
        QCOMPARE(acct.rows[2][3].name, QStringLiteral("売掛金 仕訳日計表からの貸方"));
        QVERIFY(d.form.explanation.contains(QStringLiteral(
            "　現金：借方 100,000＋80,000＝180,000、貸方 50,000＋5,000＋70,000＝125,000")));
        QVERIFY(d.form.explanation.contains(QStringLiteral("いったん全額を掛けの取引とし")));
    }
};

QTEST_GUILESS_MAIN(tst_slips)
#include "tst_slips.moc"
