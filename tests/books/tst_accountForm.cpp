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

class tst_accountForm : public QObject
{
    Q_OBJECT

private slots:
    void invariants()
    {
        int cases[2] = {0, 0};
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            Mt19937Random rnd(seed);
            const AccountDraw d = drawAccountForm(rnd);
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
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QStringList>("mainDebit");
        QTest::addColumn<QStringList>("mainCredit");
        QTest::addColumn<QStringList>("accrualDebit");
        QTest::addColumn<QStringList>("accrualCredit");
        // ￥4,000,000 at 2.4 %: ￥8,000 a month; paid at the end of June and December, so
        // January to March (3 months, ￥24,000) unpaid at each year's end
        QTest::newRow("支払利息") << QList<double>{drawFor(0, 2), drawFor(3, 5, 1),
                                                   drawFor(4, 6, 1), drawFor(4, 5, 2)}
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
        QTest::newRow("受取家賃") << QList<double>{drawFor(1, 2), drawFor(4, 5, 2),
                                                   drawFor(5, 13, 3)}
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
        QFETCH(QList<double>, draws);
        QFETCH(QStringList, mainDebit);
        QFETCH(QStringList, mainCredit);
        QFETCH(QStringList, accrualDebit);
        QFETCH(QStringList, accrualCredit);
        ScriptedRandom rnd;
        for (double x : draws)
            rnd.push(x);
        const AccountDraw d = drawAccountForm(rnd);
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
};

QTEST_GUILESS_MAIN(tst_accountForm)
#include "tst_accountForm.moc"
