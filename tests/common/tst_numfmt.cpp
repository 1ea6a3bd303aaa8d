/*
 * Checks number formatting and twip conversion against fixed expected texts and sizes. A slot
 * ending in _data fills a table, and Qt Test then runs the slot of the same name once per row,
 * which fetches the columns by name. The remaining slots keep their few cases inline. The slots
 * share no state and need no window, so a guiless main is enough.
 */
#include "common/numfmt.h"
#include "common/twips.h"

#include <QTest>

class tst_numfmt : public QObject
{
    Q_OBJECT

private slots:
    void masks_data()
    {
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("out");
        QTest::newRow("yen 0") << 0LL << "#,###,##0"
                               << "0";
        QTest::newRow("yen 500") << 500LL << "#,###,##0"
                                 << "500";
        QTest::newRow("yen 9500") << 9500LL << "#,###,##0"
                                  << "9,500";
        QTest::newRow("yen 1250000") << 1250000LL << "#,###,##0"
                                     << "1,250,000";
        QTest::newRow("yen 2400000") << 2400000LL << "#,###,##0"
                                     << "2,400,000";
        QTest::newRow("shares") << 12000LL << "#,##0"
                                << "12,000";
        QTest::newRow("face value") << 5000000LL << "#,#,###,##0"
                                    << "5,000,000";
        QTest::newRow("## 95") << 95LL << "##"
                               << "95";
        // A mask made of # alone shows 0 as an empty text, while a final 0 in the mask, as in #0,
        // keeps one digit.
        QTest::newRow("## 0 empty") << 0LL << "##"
                                    << "";
        QTest::newRow("#0 92") << 92LL << "#0"
                               << "92";
        QTest::newRow("#0 0") << 0LL << "#0"
                              << "0";
        QTest::newRow("grid 0 empty") << 0LL << "###,###,###"
                                      << "";
        QTest::newRow("grid 50000") << 50000LL << "###,###,###"
                                    << "50,000";
        QTest::newRow("grid max") << 999999999LL << "###,###,###"
                                  << "999,999,999";
        // Four times 999,999,999: the sum is beyond a signed 32-bit integer, hence the qlonglong
        // column.
        QTest::newRow("diff 4 billion") << 3999999996LL << "#,###,###,###"
                                        << "3,999,999,996";
        QTest::newRow("negative") << -1500LL << "#,###,##0"
                                  << "-1,500";
    }
    void masks()
    {
        QFETCH(qlonglong, value);
        QFETCH(QString, mask);
        QFETCH(QString, out);
        QCOMPARE(numfmt::mask(value, mask), out);
    }

    void rates_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("out");
        QTest::newRow("zero") << 0.0 << "0.00";
        // 66.666... must round up to 66.67, and one third of 100, 33.333..., must round down to
        // 33.33.
        QTest::newRow("two thirds") << 200.0 / 3.0 << "66.67";
        QTest::newRow("hundred") << 100.0 << "100.00";
        QTest::newRow("75") << 75.0 << "75.00";
        QTest::newRow("24.99") << 24.99 << "24.99";
        QTest::newRow("one third") << 100.0 / 3.0 << "33.33";
    }
    void rates()
    {
        QFETCH(double, value);
        QFETCH(QString, out);
        QCOMPARE(numfmt::rate(value), out);
    }

    void fullWidth()
    {
        QCOMPARE(numfmt::fullWidth(2), QStringLiteral("２"));
        QCOMPARE(numfmt::fullWidth(1234), QStringLiteral("１２３４"));
        QCOMPARE(numfmt::fullWidth(10), QStringLiteral("１０"));
    }

    void twipsToPixels()
    {
        QCOMPARE(twips(9000), 600);
        // At 15 twips to the pixel, 2520 + 1080 = 3600 twips give 240 pixels.
        QCOMPARE(twips(2520 + 360 * 3), 240);
        QCOMPARE(twips(255), 17);
        // Position and size are converted alike: 120 / 15 = 8, 6615 / 15 = 441 and 1935 / 15 =
        // 129.
        QCOMPARE(twipsRect(120, 120, 6615, 1935), QRect(8, 8, 441, 129));
    }
};

QTEST_GUILESS_MAIN(tst_numfmt)
#include "tst_numfmt.moc"
