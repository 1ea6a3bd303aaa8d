// The closing problem's generator: what holds on every seed, and one problem at fixed
// draws whose figures were worked out by hand.
#include "closing/closingProblem.h"
#include "common/edition.h"
#include "literalProblem.h"
#include "quest/kinds.h"
#include "quest/randomSource.h"

#include <QRegularExpression>
#include <QTest>

#include <map>
#include <set>

using namespace closing;
using ledger::Phase;
using ledger::Yen;

namespace {

// Seeds 1 to kSeeds each give one problem. The count also sets the floor for how often an item
// kind must come up: more than kSeeds / 50, here 60 times, so changing it moves both.
constexpr int kSeeds = 3000;

// Whether a balance lies on the side its class keeps (or is zero).
bool normalSide(const QString &account, Yen balance)
{
    // Balances are signed, debit positive and credit negative. Zero belongs to neither side, so a
    // settled account passes whatever its class.
    if (balance == 0)
        return true;
    // Dereferenced without a check: the account must be one findAccount knows.
    const ledger::AccountDef a = *ledger::findAccount(account);
    return ledger::debitNormal(a) ? balance > 0 : balance < 0;
}

// The topic expected of the catalogue kind an item sends the student to practise. The switch has
// no default, so a compiler that warns about unhandled enumerators points here when an ItemKind is
// added.
Topic topicOf(ItemKind k)
{
    switch (k) {
    case ItemKind::CashShortOver:
        return Topic::CashShortOver;
    case ItemKind::Unrecorded:
        return Topic::ReceivablesPayables; // or a correction, checked apart
    case ItemKind::Overdraft:
        return Topic::CashAndDeposits;
    case ItemKind::SuspensePayment:
    case ItemKind::SuspenseReceipt:
        return Topic::OtherClaims;
    case ItemKind::Allowance:
        return Topic::BadDebts;
    case ItemKind::CostOfSales:
        return Topic::CostOfSales;
    case ItemKind::Depreciation:
        return Topic::Depreciation;
    case ItemKind::Stores:
        return Topic::RevenuesExpenses;
    case ItemKind::ConsumptionTax:
    case ItemKind::IncomeTax:
        return Topic::Taxes;
    case ItemKind::PrepaidInsurance:
    case ItemKind::AccruedInterest:
    case ItemKind::RentOrFee:
        return Topic::AccrualsDeferrals;
    }
    // Reached just by a value without a case above, since each case returns; it gives the function
    // a result on that path too.
    return Topic::CashAndDeposits;
}

} // namespace

// QTest runs each private slot as a test of its own. Two of them generate problems from many seeds
// and check rules that hold whatever was drawn; literalProblem feeds scripted draws and compares
// exact figures.
class tst_closingProblem : public QObject
{
    Q_OBJECT

private slots:
    void invariantsOverManySeeds()
    {
        // Both collections gather over the whole run and are judged after the loop, as a single
        // problem holds at most ten items and cannot show every kind.
        std::map<ItemKind, int> seenKinds;
        std::set<qint16> practiceKinds;
        int maxItems = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            Mt19937Random rnd{std::uint64_t(seed)};
            const Problem p = generate(rnd);
            const ledger::Ledger &l = p.ledger;
            // Passed to the checks as their message, so that a failure names the seed that
            // reproduces the problem.
            const QByteArray where = "seed " + QByteArray::number(seed);

            // A phase takes in those before it: Period gives the trial balance before the
            // adjustments, Adjusting the one after them.
            const ledger::TrialBalance before = l.trialBalance(Phase::Period);
            QVERIFY2(before.debitTotal == before.creditTotal, where);
            QVERIFY2(before.rows.size() >= 20 && before.rows.size() <= 30,
                     where + " accounts " + QByteArray::number(qsizetype(before.rows.size())));
            const ledger::TrialBalance after = l.trialBalance(Phase::Adjusting);
            QVERIFY2(after.debitTotal == after.creditTotal, where);
            QVERIFY2(p.items.size() >= 7 && p.items.size() <= 10, where);

            // after the adjustments every balance on its own side, the suspense accounts
            // and the tax accounts settled
            for (const QString &a : l.accounts(Phase::Adjusting)) {
                QVERIFY2(normalSide(a, l.balance(a, Phase::Adjusting)), where + " " + a.toUtf8());
            }
            // All six are asked for on every seed, though a problem need not use them all:
            // literalProblem has no 仮払金. An account without postings has to report zero here.
            for (const char16_t *cleared : {u"現金過不足", u"仮払金", u"仮受金", u"仮払消費税",
                                            u"仮受消費税", u"仮払法人税等"})
                QVERIFY2(l.balance(QString::fromUtf16(cleared), Phase::Adjusting) == 0,
                         where + " " + QString::fromUtf16(cleared).toUtf8());
            // Zero is accepted for 当座預金, which a problem may lack, as literalProblem does; cash
            // has to be left over.
            QVERIFY2(l.balance(QStringLiteral("当座預金"), Phase::Adjusting) >= 0, where);
            QVERIFY2(l.balance(QStringLiteral("現金"), Phase::Adjusting) > 0, where);

            // every item changes the books after the adjustments; one that moves an income
            // or expense account also changes the result
            const Yen net = ledger::incomeStatement(l).netIncome;
            // A profit, not just a result: tst_closingForms looks for 当期純利益 in the worksheet's
            // debit column of the income statement, where a loss would not stand.
            QVERIFY2(net > 0, where);
            for (size_t i = 0; i < p.items.size(); ++i) {
                const ClosingItem &it = p.items[i];
                ++seenKinds[it.kind];
                practiceKinds.insert(it.practiceKind);
                QVERIFY2(!it.entries.empty(), where);
                // The same problem with the entries of item i left out. If its trial balance
                // equals the full one, the item asks for nothing that shows in the books.
                const ledger::Ledger without = ledgerWithout(p, i);
                std::vector<ledger::TrialBalanceRow> a =
                    without.trialBalance(Phase::Adjusting).rows;
                std::vector<ledger::TrialBalanceRow> b = after.rows;
                // Sizes are compared first because an item can bring in accounts of its own. Once
                // they are equal, one index is valid for both lists.
                bool differs = a.size() != b.size();
                for (size_t k = 0; !differs && k < a.size(); ++k)
                    differs = a[k].account != b[k].account || a[k].debit != b[k].debit ||
                              a[k].credit != b[k].credit;
                QVERIFY2(differs, where + " item " + it.label.toUtf8());
                bool moves = false;
                for (const ledger::Transaction &t : it.entries) {
                    QCOMPARE(t.phase, Phase::Adjusting);
                    for (const ledger::Posting &q : t.postings) {
                        const ledger::AccountClass c = ledger::findAccount(q.account)->cls;
                        moves = moves || c == ledger::AccountClass::Revenue ||
                                c == ledger::AccountClass::Expense;
                    }
                }
                // 売上原価 posts to 仕入 on both sides, so just the difference of the two stocks reaches
                // the result: in literalProblem 500,000 goes in and 600,000 comes out, lowering
                // the cost by 100,000. The equation on 仕入 below checks it instead.
                if (moves && it.kind != ItemKind::CostOfSales)
                    QVERIFY2(ledger::incomeStatement(without).netIncome != net,
                             where + " item " + it.label.toUtf8());
                // the kind practised for it is about the same topic
                const Topic t = kindInfo(Edition::Current, it.practiceKind).topic;
                if (it.kind == ItemKind::Unrecorded)
                    QVERIFY2(t == Topic::ReceivablesPayables || t == Topic::Corrections, where);
                else
                    QVERIFY2(t == topicOf(it.kind), where + " item " + it.label.toUtf8());
            }
            // 売上原価: the worksheet's 仕入 line after the adjustments
            const Yen cost = l.balance(QStringLiteral("仕入"), Phase::Adjusting);
            // Opening stock plus purchases less closing stock. This holds as long as no other
            // adjustment posts to 仕入 or 繰越商品.
            QCOMPARE(cost, l.balance(QStringLiteral("仕入"), Phase::Period) +
                               l.balance(QStringLiteral("繰越商品"), Phase::Period) -
                               l.balance(QStringLiteral("繰越商品"), Phase::Adjusting));

            // the statements and the closing entries tell the same result
            const ledger::BalanceSheet bs = ledger::balanceSheet(l);
            QVERIFY2(bs.assetTotal == bs.liabilityEquityTotal, where);
            // The closing entries go into a copy, because the checks below still read l as it
            // stands after the adjustments.
            ledger::Ledger closed = l;
            for (ledger::Transaction &t : l.closingEntries(p.periodEnd))
                closed.post(std::move(t));
            Yen retained = 0;
            for (const ledger::StatementLine &e : bs.equity) {
                if (e.account == u"繰越利益剰余金")
                    retained = e.amount;
            }
            // Negated because equity has a credit balance, which is negative in the ledger, while
            // the balance sheet shows it as a positive amount.
            QCOMPARE(-closed.balance(QStringLiteral("繰越利益剰余金")), retained);
            // The balance before the adjustments is negative, so adding it takes off what was
            // brought forward: 2,468,000 − 1,390,000 = 1,078,000 in literalProblem.
            QCOMPARE(retained + l.balance(QStringLiteral("繰越利益剰余金"), Phase::Period), net);

            // the accounts the adjustments add are exactly those not in the trial balance
            for (const QString &a : p.addedAccounts) {
                // A zero balance alone would also fit an account whose postings cancel out, so the
                // account must have no lines at all up to the end of the period.
                QVERIFY2(l.balance(a, Phase::Period) == 0 &&
                             l.lines(a, Phase::Opening, Phase::Period).empty(),
                         where + " " + a.toUtf8());
            }
            maxItems = qMax(maxItems, int(p.items.size()));
        }
        // every item and every catalogue kind it names comes up in a few thousand draws
        for (int k = 0; k <= int(ItemKind::IncomeTax); ++k)
            QVERIFY2(seenKinds[ItemKind(k)] > kSeeds / 50, QByteArray::number(k));
        // The upper limit of ten items checked above is really reached.
        QCOMPARE(maxItems, 10);
        // 61, 82, 22, 86, 89, 90, 112, 99, 34, 28, 30, 68, 72, 75, 78, 55, 53, 50
        QCOMPARE(practiceKinds.size(), size_t(18));
    }

    // The problem of literalProblem.h, its figures worked out by hand.
    void literalProblem()
    {
        closingTest::Script s;
        closingTest::literalDraws(s);
        const Problem p = generate(s.rnd);
        // The script must be used up exactly. If generate draws more, fewer or in another order,
        // literalDraws has to follow, or the figures below belong to other draws.
        QCOMPARE(s.rnd.remaining(), 0);
        QCOMPARE(p.company, QStringLiteral("株式会社みなと商事"));

        // worked out by hand from the draws above
        const std::vector<std::pair<const char16_t *, Yen>> expected = {
            {u"現金", 135000},
            {u"現金過不足", 5000},
            {u"普通預金", 2311000},
            {u"受取手形", 500000},
            {u"売掛金", 980000},
            {u"貸倒引当金", -10000},
            {u"繰越商品", 500000},
            {u"仮払法人税等", 231000},
            {u"建物", 3000000},
            {u"建物減価償却累計額", -1200000},
            {u"備品", 800000},
            {u"備品減価償却累計額", -200000},
            {u"土地", 2000000},
            {u"支払手形", -300000},
            {u"買掛金", -600000},
            {u"借入金", -1000000},
            {u"仮受金", -80000},
            {u"資本金", -4000000},
            {u"繰越利益剰余金", -1390000},
            {u"売上", -8000000},
            {u"受取家賃", -300000},
            {u"仕入", 4800000},
            {u"給料", 960000},
            {u"支払家賃", 600000},
            {u"保険料", 78000},
            {u"通信費", 100000},
            {u"租税公課", 60000},
            {u"支払利息", 20000},
        };
        const ledger::TrialBalance tb = p.ledger.trialBalance(Phase::Period);
        QCOMPARE(tb.rows.size(), expected.size());
        // Compared row by row, so the list above fixes the order of the accounts as well as their
        // amounts.
        for (size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(tb.rows[i].account, QString::fromUtf16(expected[i].first));
            QCOMPARE(tb.rows[i].debit - tb.rows[i].credit, expected[i].second);
        }
        QCOMPARE(tb.debitTotal, Yen(17080000));

        QStringList labels;
        for (const ClosingItem &it : p.items)
            labels << it.label;
        // The order counts: the checks below pick items by index, such as 4 for 減価償却 and 5 for
        // 前払保険料.
        QCOMPARE(labels, (QStringList{"現金過不足", "仮受金", "貸倒引当金", "売上原価", "減価償却",
                                      "前払保険料", "法人税等"}));
        // In the order the items first need them. 仮受金 and 売上原価 add nothing, as their accounts are
        // already in the trial balance.
        QCOMPARE(p.addedAccounts,
                 (std::vector<QString>{"雑損", "貸倒引当金繰入", "減価償却費", "前払保険料",
                                       "法人税、住民税及び事業税", "未払法人税等"}));
        const ledger::Ledger &l = p.ledger;
        const auto after = [&](const char16_t *a) {
            return l.balance(QString::fromUtf16(a), Phase::Adjusting);
        };
        QCOMPARE(after(u"仕入"), Yen(4700000));      // 500,000 + 4,800,000 − 600,000
        // The 900,000 is 売掛金 after the 仮受金 of 80,000 is taken off 980,000, so that item has to be
        // settled before the allowance is estimated. With 10,000 already there, 18,000 is added.
        QCOMPARE(after(u"貸倒引当金"), Yen(-28000)); // (500,000 + 900,000) × 2 %
        QCOMPARE(after(u"貸倒引当金繰入"), Yen(18000));
        // The last part is the new 備品: 300,000 over 5 years is 60,000 a year, and January to March
        // is 3 of 12 months, 15,000.
        QCOMPARE(after(u"減価償却費"), Yen(235000)); // 120,000 + 100,000 + 15,000
        QCOMPARE(after(u"備品減価償却累計額"), Yen(-315000));
        QCOMPARE(after(u"前払保険料"), Yen(16000)); // 4,000 × April to July
        QCOMPARE(after(u"保険料"), Yen(62000));
        QCOMPARE(after(u"通信費"), Yen(103000));
        QCOMPARE(after(u"雑損"), Yen(2000));
        QCOMPARE(after(u"売掛金"), Yen(900000));
        QCOMPARE(after(u"法人税、住民税及び事業税"), Yen(462000)); // 30 % of 1,540,000
        // The tax of 462,000 less the 231,000 already paid as 仮払法人税等.
        QCOMPARE(after(u"未払法人税等"), Yen(-231000));
        QCOMPARE(ledger::incomeStatement(l).netIncome, Yen(1078000));
        const ledger::BalanceSheet bs = ledger::balanceSheet(l);
        QCOMPARE(bs.equity.back().account, QStringLiteral("繰越利益剰余金"));
        QCOMPARE(bs.equity.back().amount, Yen(2468000));

        QVERIFY(p.items[5].text.contains(QStringLiteral("×１年８月１日")));
        QCOMPARE(p.items[5].working,
                 QStringLiteral(
                     "￥48,000 × ４か月／１２か月 ＝ ￥16,000（次期の４月から７月までの分）"));
        QVERIFY(
            p.items[4].text.contains(QStringLiteral("備品のうち￥300,000は×２年１月１日に購入")));
        // Both debits share one line with the single credit: of the 5,000 short, 3,000 is
        // explained and the remaining 2,000 becomes 雑損.
        QCOMPARE(entryLines(p.items[0]),
                 QStringList{"通信費 3,000、雑損 2,000 ／ 現金過不足 5,000"});
        QCOMPARE(p.items[6].practiceKind, qint16(50));
    }

    void textsAreWhole()
    {
        // The multiplier takes these seeds beyond the range of invariantsOverManySeeds, so other
        // problems are read here.
        for (int seed = 1; seed <= 300; ++seed) {
            Mt19937Random rnd(std::uint64_t(seed) * 7919);
            const Problem p = generate(rnd);
            for (const ClosingItem &it : p.items) {
                for (const QString &s : {it.text, it.working, it.label}) {
                    QVERIFY2(!s.isEmpty(), qPrintable(it.label));
                    // A half-width % would be a placeholder such as %1 that QString::arg did not
                    // fill. A rate in a text therefore has to be written without that character.
                    QVERIFY2(!s.contains(u'%'), qPrintable(s));
                    // figures in texts are written with separators, never as bare long digits
                    QVERIFY2(!s.contains(QRegularExpression(QStringLiteral("[0-9]{4}"))),
                             qPrintable(s));
                }
                QVERIFY(!entryLines(it).isEmpty());
            }
        }
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(tst_closingProblem)
#include "tst_closingProblem.moc"
