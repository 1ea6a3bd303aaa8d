// 勘定記入: an account and its 経過勘定 over a period in the T form, read off the ledger:
// both sides adding up alike, the year's twelve months to 損益, the reversal of what the last
// year carried; over many draws, and each case at fixed draws worked out by hand.
#include "books/accountForm.h"
#include "common/numfmt.h"
#include "quest/randomSource.h"

#include <QSet>
#include <QTest>

using namespace books;

namespace {

ledger::Yen total(const std::vector<TLine> &side)
{
    ledger::Yen sum = 0;
    for (const TLine &l : side)
        sum += l.amount;
    return sum;
}

// a side as "month/day memo amount" lines
QStringList sideText(const std::vector<TLine> &side)
{
    QStringList out;
    for (const TLine &l : side)
        out << QStringLiteral("%1/%2 %3 %4")
                   .arg(l.date.month())
                   .arg(l.date.day())
                   .arg(l.memo)
                   .arg(l.amount);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(AccrualCase)

class tst_accountForm : public QObject
{
    Q_OBJECT

private slots:
    void invariants()
    {
        int cases[2] = {0, 0};
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            Mt19937Random rnd(seed);
            const AccountDraw d = drawAccrualAccounts(
                rnd, seed % 2 == 0 ? AccrualCase::InterestPayable : AccrualCase::RentReceived);
            ++cases[int(d.which)];
            for (const TAccount *a : {&d.main, &d.accrual}) {
                QCOMPARE(total(a->debit), total(a->credit));
                for (const auto *side : {&a->debit, &a->credit})
                    for (size_t i = 1; i < side->size(); ++i)
                        QVERIFY((*side)[i - 1].date <= (*side)[i].date);
            }
            const ledger::Yen carried = d.monthly * d.months;
            QVERIFY(d.months >= 1 && d.months <= 5);
            // the main account closed to 損益 with the year's twelve months
            QCOMPARE(d.ledger.balance(d.main.account), ledger::Yen(0));
            const auto &toPl =
                d.which == AccrualCase::InterestPayable ? d.main.credit : d.main.debit;
            QCOMPARE(toPl.back().memo, QStringLiteral("損益"));
            QCOMPARE(toPl.back().amount, d.monthly * 12);
            // the 経過勘定: brought forward, reversed, set up again and carried
            QCOMPARE(d.accrual.credit.front().memo, QStringLiteral("前期繰越"));
            QCOMPARE(d.accrual.credit.front().amount, carried);
            QCOMPARE(d.accrual.debit.front().amount, carried); // the reversal
            QCOMPARE(d.accrual.debit.back().memo, QStringLiteral("次期繰越"));
            QCOMPARE(d.accrual.debit.back().amount, carried);
            QCOMPARE(d.ledger.balance(d.accrual.account), -carried);
            // the form: 10 points, every blank's answer among its choices, names once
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
                        if (c.kind == CellKind::Choice)
                            QVERIFY2(c.choices.contains(c.text), qPrintable(c.text));
                        else
                            QVERIFY(c.amount > 0);
                    }
            QCOMPARE(blanks, 8 * 3);
            QCOMPARE(names.size(), blanks);
        }
        QVERIFY(cases[0] > 1000 && cases[1] > 1000);
    }

    void literalCases_data()
    {
        QTest::addColumn<AccrualCase>("which");
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QStringList>("mainDebit");
        QTest::addColumn<QStringList>("mainCredit");
        QTest::addColumn<QStringList>("accrualDebit");
        QTest::addColumn<QStringList>("accrualCredit");
        // ￥4,000,000 at 2.4 %: ￥8,000 a month; paid at the end of June and December, so
        // January to March (3 months, ￥24,000) unpaid at each year's end
        QTest::newRow("支払利息") << AccrualCase::InterestPayable
                                  << QList<double>{drawFor(3, 5, 1), drawFor(4, 6, 1),
                                                   drawFor(4, 5, 2)}
                                  << QStringList{QStringLiteral("6/30 当座預金 48000"),
                                                 QStringLiteral("12/31 当座預金 48000"),
                                                 QStringLiteral("3/31 未払利息 24000")}
                                  << QStringList{QStringLiteral("4/1 未払利息 24000"),
                                                 QStringLiteral("3/31 損益 96000")}
                                  << QStringList{QStringLiteral("4/1 支払利息 24000"),
                                                 QStringLiteral("3/31 次期繰越 24000")}
                                  << QStringList{QStringLiteral("4/1 前期繰越 24000"),
                                                 QStringLiteral("3/31 支払利息 24000")};
        // ￥50,000 a month, received on 1 July and 1 January for six months ahead: April to
        // June (3 months, ￥150,000) received ahead at each year's end
        QTest::newRow("受取家賃") << AccrualCase::RentReceived
                                  << QList<double>{drawFor(4, 5, 2), drawFor(5, 13, 3)}
                                  << QStringList{QStringLiteral("3/31 前受家賃 150000"),
                                                 QStringLiteral("3/31 損益 600000")}
                                  << QStringList{QStringLiteral("4/1 前受家賃 150000"),
                                                 QStringLiteral("7/1 当座預金 300000"),
                                                 QStringLiteral("1/1 当座預金 300000")}
                                  << QStringList{QStringLiteral("4/1 受取家賃 150000"),
                                                 QStringLiteral("3/31 次期繰越 150000")}
                                  << QStringList{QStringLiteral("4/1 前期繰越 150000"),
                                                 QStringLiteral("3/31 受取家賃 150000")};
    }
    void literalCases()
    {
        QFETCH(AccrualCase, which);
        QFETCH(QList<double>, draws);
        QFETCH(QStringList, mainDebit);
        QFETCH(QStringList, mainCredit);
        QFETCH(QStringList, accrualDebit);
        QFETCH(QStringList, accrualCredit);
        ScriptedRandom rnd;
        for (double x : draws)
            rnd.push(x);
        const AccountDraw d = drawAccrualAccounts(rnd, which);
        QCOMPARE(rnd.remaining(), 0);
        QCOMPARE(sideText(d.main.debit), mainDebit);
        QCOMPARE(sideText(d.main.credit), mainCredit);
        QCOMPARE(sideText(d.accrual.debit), accrualDebit);
        QCOMPARE(sideText(d.accrual.credit), accrualCredit);
        // the brought-forward line printed, the rest blanks named by side and line
        const Table &accrual = d.form.tables[1];
        QVERIFY(!accrual.rows[0][3].blank());
        QCOMPARE(accrual.rows[0][5].text, numfmt::yen(d.monthly * d.months));
        QCOMPARE(accrual.rows[1][4].name, d.accrual.account + QStringLiteral(" 貸方 2行目 摘要"));
        QCOMPARE(accrual.rows[1][4].text, d.main.account);
        QVERIFY(
            d.form.explanation.contains(QStringLiteral("×12＝￥") + numfmt::yen(d.monthly * 12)));
    }

    // 貸倒引当金: the write-off within the allowance, topped up to the rate on the end
    // receivables, carried forward; the charge closed to 損益
    void allowanceInvariants()
    {
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            Mt19937Random rnd(seed);
            const AllowanceDraw d = drawAllowanceAccounts(rnd);
            QVERIFY(d.writtenOff > 0 && d.writtenOff < d.before);
            QCOMPARE(d.before, d.receivablesBefore * d.percent / 100);
            QCOMPARE(d.after, d.ledger.balance(QStringLiteral("売掛金")) * d.percent / 100);
            QVERIFY(d.charge > 0);
            QCOMPARE(-d.ledger.balance(QStringLiteral("貸倒引当金")), d.after);
            QCOMPARE(d.ledger.balance(QStringLiteral("貸倒引当金繰入")), ledger::Yen(0));
            for (const TAccount *a : {&d.allowance, &d.chargeAccount})
                QCOMPARE(total(a->debit), total(a->credit));
            QCOMPARE(d.allowance.debit.back().memo, QStringLiteral("次期繰越"));
            QCOMPARE(d.chargeAccount.credit.back().memo, QStringLiteral("損益"));
            QCOMPARE(d.form.maxScore(), 10);
            for (const Table &t : d.form.tables)
                for (const auto &row : t.rows)
                    for (const Cell &c : row)
                        if (c.kind == CellKind::Choice)
                            QVERIFY2(c.choices.contains(c.text), qPrintable(c.text));
        }
    }

    // 2 % of ￥3,000,000 brought forward: ￥60,000; ￥40,000 written off at the end of October
    // leaves ￥20,000; 2 % of ￥3,500,000 at the end is ￥70,000, so ￥50,000 is charged
    void allowanceLiteral()
    {
        ScriptedRandom rnd{drawFor(2, 2, 2), drawFor(30, 21, 20), drawFor(4, 5, 1),
                           drawFor(7, 9, 2), drawFor(5, 11)};
        const AllowanceDraw d = drawAllowanceAccounts(rnd);
        QCOMPARE(rnd.remaining(), 0);
        QCOMPARE(sideText(d.allowance.debit), (QStringList{QStringLiteral("10/31 売掛金 40000"),
                                                           QStringLiteral("3/31 次期繰越 70000")}));
        QCOMPARE(sideText(d.allowance.credit),
                 (QStringList{QStringLiteral("4/1 前期繰越 60000"),
                              QStringLiteral("3/31 貸倒引当金繰入 50000")}));
        QCOMPARE(sideText(d.chargeAccount.debit),
                 QStringList{QStringLiteral("3/31 貸倒引当金 50000")});
        QCOMPARE(sideText(d.chargeAccount.credit), QStringList{QStringLiteral("3/31 損益 50000")});
        QVERIFY(d.form.question.contains(QStringLiteral(
            "当期の10月31日に、前期から繰り越した得意先の売掛金￥40,000が貸し倒れた")));
        QVERIFY(d.form.explanation.contains(QStringLiteral("￥70,000－￥20,000＝￥50,000")));
        QCOMPARE(d.form.groups.front().kind, qint16(15));
    }

    // 備品 over three periods: each period's account balanced and carried into the next, the
    // depreciation by the month, the sale's gain or loss off the book value
    void equipmentInvariants()
    {
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            Mt19937Random rnd(seed);
            const EquipmentDraw d = drawEquipmentAccounts(rnd);
            QCOMPARE(d.years.size(), size_t(3));
            QCOMPARE(d.cost, d.monthly * 12 * d.life);
            for (const std::vector<TAccount> *acct : {&d.equipment, &d.accumulated}) {
                for (int y = 0; y < 3; ++y) {
                    const TAccount &t = (*acct)[size_t(y)];
                    QCOMPARE(total(t.debit), total(t.credit));
                    if (y > 0) {
                        // brought forward what the last period carried
                        const TAccount &last = (*acct)[size_t(y) - 1];
                        const auto &carried = acct == &d.equipment ? last.credit : last.debit;
                        const auto &brought = acct == &d.equipment ? t.debit : t.credit;
                        QCOMPARE(carried.back().memo, QStringLiteral("次期繰越"));
                        QCOMPARE(brought.front().memo, QStringLiteral("前期繰越"));
                        QCOMPARE(brought.front().amount, carried.back().amount);
                    }
                }
            }
            const ledger::Yen first = d.monthly * (13 - d.boughtMonth);
            QCOMPARE(d.accumulated[0].credit.front().amount, first);
            QCOMPARE(d.accumulated[1].debit.back().amount, first + d.monthly * 12);
            QCOMPARE(d.lastDepreciation, d.monthly * d.soldMonth);
            // sold: nothing left of either account, the loss (a debit) or the gain (a credit)
            // off the book value
            const ledger::Ledger &last = d.years[2];
            QCOMPARE(last.balance(QStringLiteral("備品")), ledger::Yen(0));
            QCOMPARE(last.balance(QStringLiteral("備品減価償却累計額")), ledger::Yen(0));
            const ledger::Yen book = d.cost - first - d.monthly * 12 - d.lastDepreciation;
            QVERIFY(book > 0);
            QVERIFY(d.price != book && d.price > 0);
            QCOMPARE(last.balance(QStringLiteral("固定資産売却損"), ledger::Phase::Adjusting) +
                         last.balance(QStringLiteral("固定資産売却益"), ledger::Phase::Adjusting),
                     book - d.price);
            QCOMPARE(d.equipment[2].credit.back().memo, QStringLiteral("諸口"));
            // the other side of the sale: 備品 alone after a loss, with the gain 諸口
            QCOMPARE(d.accumulated[2].debit.back().memo,
                     d.price < book ? QStringLiteral("備品") : QStringLiteral("諸口"));
            // the form: 10 points, every blank's answer among its choices, names once
            // the periods named by their own dates, whatever the months drawn
            QVERIFY(d.form.question.contains(
                QStringLiteral("第3期（2026年4月1日から2027年3月31日まで）")));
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
                        if (c.kind == CellKind::Choice)
                            QVERIFY2(c.choices.contains(c.text), qPrintable(c.text));
                    }
            QCOMPARE(blanks, (6 + 7) * 3); // every line of the two accounts
            QCOMPARE(names.size(), blanks);
        }
    }

    // ￥600,000 over 5 years: ￥10,000 a month; bought on 1 October of the first period
    // (6 months, ￥60,000), a whole second year (￥120,000), sold at the end of September of
    // the third (6 months, ￥60,000) for ￥350,000 against a book value of ￥360,000
    void equipmentLiteral()
    {
        ScriptedRandom rnd{drawFor(1, 4), drawFor(10, 16, 5), drawFor(7, 11, 2), drawFor(6, 11, 1),
                           drawFor(2, 6)};
        const EquipmentDraw d = drawEquipmentAccounts(rnd);
        QCOMPARE(rnd.remaining(), 0);
        QCOMPARE(d.cost, 600000);
        QCOMPARE(d.price, 350000);
        const QStringList equipment[3][2] = {
            {{QStringLiteral("10/1 当座預金 600000")}, {QStringLiteral("3/31 次期繰越 600000")}},
            {{QStringLiteral("4/1 前期繰越 600000")}, {QStringLiteral("3/31 次期繰越 600000")}},
            {{QStringLiteral("4/1 前期繰越 600000")}, {QStringLiteral("9/30 諸口 600000")}}};
        const QStringList accumulated[3][2] = {
            {{QStringLiteral("3/31 次期繰越 60000")}, {QStringLiteral("3/31 減価償却費 60000")}},
            {{QStringLiteral("3/31 次期繰越 180000")},
             {QStringLiteral("4/1 前期繰越 60000"), QStringLiteral("3/31 減価償却費 120000")}},
            {{QStringLiteral("9/30 備品 180000")}, {QStringLiteral("4/1 前期繰越 180000")}}};
        for (int y = 0; y < 3; ++y) {
            QCOMPARE(sideText(d.equipment[size_t(y)].debit), equipment[y][0]);
            QCOMPARE(sideText(d.equipment[size_t(y)].credit), equipment[y][1]);
            QCOMPARE(sideText(d.accumulated[size_t(y)].debit), accumulated[y][0]);
            QCOMPARE(sideText(d.accumulated[size_t(y)].credit), accumulated[y][1]);
        }
        QCOMPARE(d.years[2].balance(QStringLiteral("固定資産売却損"), ledger::Phase::Adjusting),
                 10000);
        QCOMPARE(d.form.figures[0].cell.amount, 60000);
        // a period's 次期繰越 and the next one's 前期繰越 score together
        const Table &eq = d.form.tables[0];
        QCOMPARE(eq.rows[0][4].group, eq.rows[1][1].group);
        QCOMPARE(eq.rows[1][4].group, eq.rows[2][1].group);
        QVERIFY(eq.rows[0][1].group != eq.rows[0][4].group);
        QCOMPARE(eq.rows[2][5].name, QStringLiteral("備品 第3期 貸方 1行目 摘要"));
        QVERIFY(d.form.question.contains(QStringLiteral("2024年10月1日に備品￥600,000を購入")));
        QVERIFY(
            d.form.question.contains(QStringLiteral("2026年9月30日にこの備品を￥350,000で売却")));
        QVERIFY(d.form.question.contains(QStringLiteral(
            "第1期（2024年4月1日から）から第3期（2026年4月1日から2027年3月31日まで）")));
        QVERIFY(d.form.explanation.contains(QStringLiteral("固定資産売却損 10,000")));
    }
};

QTEST_GUILESS_MAIN(tst_accountForm)
#include "tst_accountForm.moc"
