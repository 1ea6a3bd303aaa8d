// The books' core: what may be posted, and the reports folded over one small company's
// postings (the figures worked out by hand beside each check).
#include "ledger/ledger.h"

#include <QTest>

using namespace ledger;

namespace {

// Every test date falls in March 2026, so `day` must stay within 1 to 31 for the QDate to be
// valid; the opening entry takes the default, the 1st.
Transaction tx(Phase phase, std::vector<Posting> postings, int day = 1)
{
    return {QDate(2026, 3, day), phase, QString(), std::move(postings)};
}

// The account name must end in a null, as a u"" literal does, because fromUtf16 is given no length
// and reads up to it.
Posting dr(const char16_t *a, Yen y)
{
    return {QString::fromUtf16(a), Side::Debit, y};
}

Posting cr(const char16_t *a, Yen y)
{
    return {QString::fromUtf16(a), Side::Credit, y};
}

// Brought forward: 現金 300,000, 売掛金 200,000, 備品 400,000 less 備品減価償却累計額
// 100,000, 貸倒引当金 2,000; 買掛金 150,000, 資本金 500,000, 繰越利益剰余金 148,000.
// The period: sales 500,000 on credit, purchases 320,000 on credit, salaries 90,000 in cash.
// Adjustments: closing stock 0 (none brought forward), depreciation 80,000, allowance raised
// to 2 % of 売掛金 700,000 = 14,000 (12,000 more).
Ledger company()
{
    Ledger l;
    // Each transaction has to balance by itself: here both sides come to 900,000.
    l.post(tx(Phase::Opening,
              {dr(u"現金", 300000), dr(u"売掛金", 200000), dr(u"備品", 400000),
               cr(u"備品減価償却累計額", 100000), cr(u"貸倒引当金", 2000), cr(u"買掛金", 150000),
               cr(u"資本金", 500000), cr(u"繰越利益剰余金", 148000)}));
    l.post(tx(Phase::Period, {dr(u"売掛金", 500000), cr(u"売上", 500000)}, 5));
    l.post(tx(Phase::Period, {dr(u"仕入", 320000), cr(u"買掛金", 320000)}, 8));
    l.post(tx(Phase::Period, {dr(u"給料", 90000), cr(u"現金", 90000)}, 25));
    l.post(tx(Phase::Adjusting, {dr(u"減価償却費", 80000), cr(u"備品減価償却累計額", 80000)}, 31));
    l.post(tx(Phase::Adjusting, {dr(u"貸倒引当金繰入", 12000), cr(u"貸倒引当金", 12000)}, 31));
    // Returned by value, so a test can post further entries to its own books without touching
    // another test's.
    return l;
}

} // namespace

// The slots share no state: each one that needs books builds its own Ledger. The _data slot
// supplies the rows for the test of the same name.
class tst_ledger : public QObject
{
    Q_OBJECT

private slots:
    void invalidTransactions_data()
    {
        QTest::addColumn<bool>("valid");
        // An index into `cases` in the test below, so the rows and that list must be kept in step.
        QTest::addColumn<int>("which");
        QTest::newRow("balanced") << true << 0;
        QTest::newRow("sides differ") << false << 1;
        QTest::newRow("no credit") << false << 2;
        QTest::newRow("zero amount") << false << 3;
        QTest::newRow("negative amount") << false << 4;
        QTest::newRow("unknown account") << false << 5;
    }
    void invalidTransactions()
    {
        QFETCH(bool, valid);
        QFETCH(int, which);
        // The zero, negative and unknown-account cases have equal sides on purpose, so that a
        // balance check alone cannot reject them. The first case shows that several debits may
        // face one credit: 100 + 50 = 150.
        const std::vector<std::vector<Posting>> cases = {
            {dr(u"現金", 100), dr(u"売掛金", 50), cr(u"売上", 150)},
            {dr(u"現金", 100), cr(u"売上", 99)},
            {dr(u"現金", 100)},
            {dr(u"現金", 0), cr(u"売上", 0)},
            {dr(u"現金", -5), cr(u"売上", -5)},
            {dr(u"げんきん", 100), cr(u"売上", 100)},
        };
        // An empty result from invalidReason means the transaction may be posted. Only the
        // presence of a reason is compared, not which one it is.
        QCOMPARE(!invalidReason(tx(Phase::Period, cases[size_t(which)])).has_value(), valid);
    }

    void trialBalancesByPhase()
    {
        const Ledger l = company();
        // The phase is an upper limit: opening and period postings count, adjustments do not. The
        // credit side is 100,000 + 2,000 + 470,000 + 500,000 + 148,000 + 500,000 = 1,720,000.
        const TrialBalance before = l.trialBalance(Phase::Period);
        QCOMPARE(before.debitTotal, before.creditTotal);
        // 現金 210,000 + 売掛金 700,000 + 備品 400,000 + 仕入 320,000 + 給料 90,000
        QCOMPARE(before.debitTotal, Yen(1720000));
        QCOMPARE(before.rows.front().account, QStringLiteral("現金"));
        QCOMPARE(before.rows.back().account, QStringLiteral("給料"));
        // chart order: the allowance right after the receivables, the accumulated
        // depreciation right after its asset
        QStringList order;
        for (const TrialBalanceRow &r : before.rows)
            order << r.account;
        // Eleven accounts: 減価償却費 and 貸倒引当金繰入 are absent because only the adjusting entries touch
        // them.
        QCOMPARE(order,
                 (QStringList{"現金", "売掛金", "貸倒引当金", "備品", "備品減価償却累計額",
                              "買掛金", "資本金", "繰越利益剰余金", "売上", "仕入", "給料"}));
        const TrialBalance after = l.trialBalance(Phase::Adjusting);
        QCOMPARE(after.debitTotal, after.creditTotal);
        // Each adjustment debits an expense and credits an account already in credit, so both
        // totals grow by its full amount, to 1,812,000.
        QCOMPARE(after.debitTotal, Yen(1720000 + 80000 + 12000));
        // Balances are signed, debit positive and credit negative: 2,000 brought forward and
        // 12,000 added give -14,000.
        QCOMPARE(l.balance(QStringLiteral("貸倒引当金"), Phase::Adjusting), Yen(-14000));
        QCOMPARE(l.balance(QStringLiteral("貸倒引当金"), Phase::Period), Yen(-2000));
    }

    void ledgerLinesNameTheOtherSide()
    {
        const Ledger l = company();
        const std::vector<LedgerLine> cash = l.lines(QStringLiteral("現金"));
        // Only the opening entry and the salaries touch cash; the sale and the purchases were on
        // credit.
        QCOMPARE(cash.size(), size_t(2));
        QCOMPARE(cash[0].counterpart, QStringLiteral("諸口")); // the opening entry's many credits
        QCOMPARE(cash[0].side, Side::Debit);
        QCOMPARE(cash[1].counterpart, QStringLiteral("給料"));
        QCOMPARE(cash[1].side, Side::Credit);
        QCOMPARE(cash[1].date, QDate(2026, 3, 25));
        // The two phases bound the range at both ends, which drops the opening line and leaves the
        // salaries.
        QCOMPARE(l.lines(QStringLiteral("現金"), Phase::Period, Phase::Period).size(), size_t(1));
    }

    void statementsAgreeWithTheClosingEntries()
    {
        Ledger l = company();
        const IncomeStatement is = incomeStatement(l);
        // 500,000 − (320,000 + 90,000 + 80,000 + 12,000)
        QCOMPARE(is.netIncome, Yen(-2000));
        QCOMPARE(is.revenueTotal, Yen(500000));
        const BalanceSheet bs = balanceSheet(l);
        QCOMPARE(bs.assetTotal, bs.liabilityEquityTotal);
        // 現金 210,000 + 売掛金 700,000 − 14,000 + 備品 400,000 − 180,000
        QCOMPARE(bs.assetTotal, Yen(1116000));
        const auto receivable = std::find_if(bs.assets.begin(), bs.assets.end(),
                                             [](const auto &a) { return a.account == "売掛金"; });
        // QVERIFY leaves the test on failure, so the end iterator is not dereferenced below.
        QVERIFY(receivable != bs.assets.end());
        QCOMPARE(receivable->contra, QStringLiteral("貸倒引当金"));
        QCOMPARE(receivable->net(), Yen(686000));
        QCOMPARE(bs.equity.back().account, QStringLiteral("繰越利益剰余金"));
        QCOMPARE(bs.equity.back().amount, Yen(146000)); // 148,000 less the loss

        // The closing entries empty every revenue, expense and 損益, and leave 繰越利益剰余金
        // where the balance sheet shows it.
        for (Transaction &t : l.closingEntries(QDate(2026, 3, 31)))
            l.post(t);
        for (const QString &name : l.accounts()) {
            const AccountClass c = findAccount(name)->cls;
            if (c == AccountClass::Revenue || c == AccountClass::Expense ||
                c == AccountClass::Closing)
                QCOMPARE(l.balance(name), Yen(0));
        }
        // The ledger holds this credit balance as a negative number, while the balance sheet row
        // above shows it as positive.
        QCOMPARE(l.balance(QStringLiteral("繰越利益剰余金")), Yen(-146000));
        const std::vector<LedgerLine> pl = l.lines(QStringLiteral("損益"));
        QCOMPARE(pl.size(), size_t(6)); // 売上 in; 仕入, 給料, 減価償却費, 繰入 out; the loss
        QCOMPARE(pl.back().counterpart, QStringLiteral("繰越利益剰余金"));
        // 損益 receives 500,000 in credit and 502,000 in debit, so a credit of 2,000 empties it and
        // the loss is debited to 繰越利益剰余金.
        QCOMPARE(pl.back().side, Side::Credit);
    }

    void allowanceDividedOverTheReceivables()
    {
        Ledger l;
        l.post(tx(Phase::Opening, {dr(u"受取手形", 300000), dr(u"売掛金", 500000),
                                   cr(u"貸倒引当金", 16000), cr(u"資本金", 784000)}));
        const BalanceSheet bs = balanceSheet(l);
        // The allowance is shared in proportion to the receivables: 16,000 on 800,000 is 2 %, so
        // 300,000 carries 6,000 and 500,000 carries 10,000.
        QCOMPARE(bs.assets[0].contraAmount, Yen(6000));
        QCOMPARE(bs.assets[1].contraAmount, Yen(10000));
        QCOMPARE(bs.assetTotal, Yen(784000));
    }
};

// Supplies a main() without a GUI application. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ledger)
#include "tst_ledger.moc"
