/*
 * Checks the forecast arithmetic against fixed numbers in two table-driven tests: the Student t
 * distribution by itself, then the pass forecast made from a list of exam totals. Each `_data`
 * slot fills the rows that the slot of the same name fetches, one row per run. Column names and
 * types must therefore agree between the two, since QFETCH looks them up at run time.
 */
#include "record/forecast.h"

#include <QTest>

#include <vector>

// Lets a vector of totals be a test column that QFETCH can read back.
Q_DECLARE_METATYPE(std::vector<int>)

class tst_forecast : public QObject
{
    Q_OBJECT

private slots:
    void studentT_data();
    void studentT();
    void fromTotals_data();
    void fromTotals();
};

void tst_forecast::studentT_data()
{
    QTest::addColumn<int>("degrees");
    QTest::addColumn<double>("t");
    // The area below t, one-sided: 2.920 at 2 degrees leaves 5 % above it.
    QTest::addColumn<double>("expected");
    // the 95 % points of the printed tables, and values integrated numerically
    QTest::newRow("2 df, 95 %") << 2 << 2.920 << 0.95;
    QTest::newRow("3 df, 95 %") << 3 << 2.353 << 0.95;
    QTest::newRow("4 df, 95 %") << 4 << 2.132 << 0.95;
    QTest::newRow("3 df, -1") << 3 << -1.0 << 0.19550;
    QTest::newRow("4 df, 0.7") << 4 << 0.7 << 0.73875;
    QTest::newRow("4 df, centre") << 4 << 0.0 << 0.5;
}

void tst_forecast::studentT()
{
    QFETCH(int, degrees);
    QFETCH(double, t);
    QFETCH(double, expected);
    // The table's t values are rounded to three decimals, which shifts the area by less than this
    // tolerance.
    QVERIFY2(qAbs(forecast::studentT(t, degrees) - expected) < 5e-5,
             qPrintable(QString::number(forecast::studentT(t, degrees), 'f', 6)));
    // symmetric about zero
    QVERIFY(qAbs(forecast::studentT(-t, degrees) - (1.0 - expected)) < 5e-5);
}

void tst_forecast::fromTotals_data()
{
    QTest::addColumn<std::vector<int>>("totals");
    QTest::addColumn<bool>("available");
    QTest::addColumn<int>("used");
    QTest::addColumn<double>("mean");
    QTest::addColumn<int>("chance");

    QTest::newRow("none") << std::vector<int>{} << false << 0 << 0.0 << 0;
    QTest::newRow("two are not enough") << std::vector<int>{95, 100} << false << 0 << 0.0 << 0;
    // equal scores: the spread floor keeps it near even, not certain
    QTest::newRow("three at the mark") << std::vector<int>{70, 70, 70} << true << 3 << 70.0 << 53;
    QTest::newRow("three high") << std::vector<int>{90, 95, 100} << true << 3 << 95.0 << 98;
    QTest::newRow("perfect is still not certain")
        << std::vector<int>{100, 100, 100, 100, 100} << true << 5 << 100.0 << 99;
    QTest::newRow("four rising, still short")
        << std::vector<int>{55, 60, 65, 70} << true << 4 << 62.5 << 20;
    // (62 + 66 + 70 + 74 + 78) / 5 = 70; counting the three early totals would pull the mean down.
    QTest::newRow("only the last five count")
        << std::vector<int>{10, 20, 30, 62, 66, 70, 74, 78} << true << 5 << 70.0 << 53;
    QTest::newRow("far below is not impossible")
        << std::vector<int>{0, 0, 0} << true << 3 << 0.0 << 1;
}

void tst_forecast::fromTotals()
{
    QFETCH(std::vector<int>, totals);
    QFETCH(bool, available);
    QFETCH(int, used);
    QFETCH(double, mean);
    QFETCH(int, chance);
    const forecast::Forecast f = forecast::fromTotals(totals);
    // Counts every total given, even those not used: 8 against `used` 5 in the last-five row.
    QCOMPARE(f.exams, static_cast<int>(totals.size()));
    QCOMPARE(f.available, available);
    // Without a forecast the remaining columns are mere fillers and stay unchecked.
    if (!available)
        return;
    QCOMPARE(f.used, used);
    QCOMPARE(f.mean, mean);
    QCOMPARE(f.passChance, chance);
}

QTEST_GUILESS_MAIN(tst_forecast)
#include "tst_forecast.moc"
