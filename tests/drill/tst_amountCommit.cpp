/*
 * Checks two ways of reading a typed amount. amountSlip tells whether there is stray text around
 * the digits and which amount is left without it; commitAmount turns the text and the earlier
 * amount into an amount, its display text and a flag for deleting the row. Qt Test fills each
 * table from the _data slot first, then calls the slot of the same name once per row. The tests
 * share no state, so a row can be added or run alone.
 */
#include "drill/amountCommit.h"

#include <QTest>

class tst_amountCommit : public QObject
{
    Q_OBJECT

private slots:
    // Text around the digits is found, and the amount without it read where it is one.
    void slips_data()
    {
        // The values streamed into each row must follow the order and types of these columns, and
        // QFETCH finds them by these names.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("slip");
        QTest::addColumn<int>("meant"); // 0: none
        QTest::newRow("円 after") << "205,200円" << true << 205200;
        QTest::newRow("円 after plain digits") << "5000円" << true << 5000;
        QTest::newRow("円 after a blank") << "1,000 円" << true << 1000;
        QTest::newRow("backslash before") << "\\22,800" << true << 22800;
        QTest::newRow("full-width backslash") << "＼22800" << true << 22800;
        QTest::newRow("yen sign and 円") << "￥3,000円" << true << 3000;
        // Not a slip, though the same sign with 円 behind the figure is one. With slip false there
        // is no amount to offer, so meant stays 0 even for a readable figure.
        QTest::newRow("yen sign alone reads whole") << "￥22,800" << false << 0;
        QTest::newRow("grouped") << "22,800" << false << 0;
        QTest::newRow("plain") << "22800" << false << 0;
        QTest::newRow("full-width digits") << "２２８００" << false << 0;
        QTest::newRow("blanks around") << " 22800　" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        // From here a slip can also come without an amount: what remains after the stray text has
        // to be one well-formed figure.
        QTest::newRow("a letter inside") << "12a34" << true << 0;
        QTest::newRow("円 alone") << "円" << true << 0;
        // Without 円 this leaves 22,80, which is not grouped by three, so nothing is meant;
        // 205,200円 above leaves a proper figure.
        QTest::newRow("bad grouping") << "22,80円" << true << 0;
        QTest::newRow("minus: the rule's own") << "-5" << false << 0;
        // Still a slip, but 9,999,999,999 is beyond both the limit in the commit table and a
        // 32-bit integer, so no amount is offered.
        QTest::newRow("too large") << "9,999,999,999円" << true << 0;
    }

    void slips()
    {
        QFETCH(QString, typed);
        QFETCH(bool, slip);
        QFETCH(int, meant);
        const AmountSlip s = amountSlip(typed);
        QCOMPARE(s.slip, slip);
        // An empty meant becomes 0 here, so a row with 0 cannot tell "no amount" from an amount of
        // zero.
        QCOMPARE(s.meant.value_or(0), meant);
    }

    // Every text is tried with no earlier amount and with 7,000 committed before;
    // a rejected text brings the earlier amount back or leaves the box empty.
    void commit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint32>("earlier");
        QTest::addColumn<qint32>("amount");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("deletesRow");

        struct Case
        {
            const char *name;
            QString typed;
            // Picks how the expected values are built below. In a rejected case the amount and
            // display fields are not used.
            bool accepted;
            qint32 amount;
            const char *display;
        };
        // Commas count only when the whole text is grouped by three: "1,234,567" is read entire,
        // but "4,100円" stops at the first comma and gives 4, while "300円" gives 300. A leading yen
        // sign passes only before such groups, so "￥5000" is rejected. Halves round to even (12.5
        // to 12, 13.5 to 14). The limit applies before rounding: 999999999.6 is accepted and
        // becomes 1,000,000,000, which is rejected when typed. "0.4" is accepted as 0 with an
        // empty display and keeps the row, whereas "00" is rejected.
        const Case cases[] = {
            {"plain", QStringLiteral("50000"), true, 50000, "50,000"},
            {"grouped by three", QStringLiteral("4,100"), true, 4100, "4,100"},
            {"grouped millions", QStringLiteral("1,234,567"), true, 1234567, "1,234,567"},
            {"grouped full-width", QStringLiteral("１，５００"), true, 1500, "1,500"},
            {"grouped mixed widths", QStringLiteral("１,５００，０００"), true, 1500000,
             "1,500,000"},
            {"grouped after yen sign", QStringLiteral("￥4,100"), true, 4100, "4,100"},
            {"grouped after half-width yen", QStringLiteral("\u00a54,100"), true, 4100, "4,100"},
            {"grouped, blanks around", QStringLiteral(" ￥12,000\u3000"), true, 12000, "12,000"},
            {"grouped below the limit", QStringLiteral("999,999,999"), true, 999999999,
             "999,999,999"},
            {"grouped at the limit", QStringLiteral("1,000,000,000"), false, 0, ""},
            {"grouped zeros", QStringLiteral("0,000"), false, 0, ""},
            {"comma ends a short group", QStringLiteral("1,5"), true, 1, "1"},
            {"comma ends groups of two", QStringLiteral("12,34"), true, 12, "12"},
            {"comma ends a decimal", QStringLiteral("1,500.5"), true, 1, "1"},
            {"comma ends a long group", QStringLiteral("1,5000"), true, 1, "1"},
            {"comma after four digits", QStringLiteral("1234,567"), true, 1234, "1,234"},
            {"comma after a leading zero", QStringLiteral("01,500"), true, 1, "1"},
            {"trailing comma", QStringLiteral("4,100,"), true, 4, "4"},
            {"blank inside the groups", QStringLiteral("4, 100"), true, 4, "4"},
            {"grouped then text", QStringLiteral("4,100円"), true, 4, "4"},
            {"yen sign, blank, groups", QStringLiteral("￥ 4,100"), false, 0, ""},
            {"two yen signs", QStringLiteral("￥￥4,100"), false, 0, ""},
            {"half down to even", QStringLiteral("12.5"), true, 12, "12"},
            {"half up to even", QStringLiteral("13.5"), true, 14, "14"},
            {"below a half", QStringLiteral("0.4"), true, 0, ""},
            {"a half of zero", QStringLiteral("0.5"), true, 0, ""},
            {"just below the limit", QStringLiteral("999999999.6"), true, 1000000000,
             "1,000,000,000"},
            {"exponent", QStringLiteral("1e3"), true, 1000, "1,000"},
            {"exponent D", QStringLiteral("2D2"), true, 200, "200"},
            {"bare exponent letter", QStringLiteral("7e"), true, 7, "7"},
            {"leading point", QStringLiteral(".5e1"), true, 5, "5"},
            {"plus sign", QStringLiteral("+25"), true, 25, "25"},
            {"blanks anywhere", QStringLiteral(" 2 0 0 "), true, 200, "200"},
            {"trailing garbage", QStringLiteral("300円"), true, 300, "300"},
            {"full-width digits", QStringLiteral("５００００"), true, 50000, "50,000"},
            {"full-width point, ideographic space", QStringLiteral("１２\u3000．５"), true, 12,
             "12"},
            {"limit", QStringLiteral("1000000000"), false, 0, ""},
            {"huge exponent", QStringLiteral("1e400"), false, 0, ""},
            {"negative", QStringLiteral("-5"), false, 0, ""},
            {"full-width negative", QStringLiteral("－５"), false, 0, ""},
            {"letters", QStringLiteral("abc"), false, 0, ""},
            {"yen sign first", QStringLiteral("￥5000"), false, 0, ""},
            {"radix prefix", QStringLiteral("&H10"), false, 0, ""},
            {"blank zero", QStringLiteral(" 0"), false, 0, ""},
            {"double zero", QStringLiteral("00"), false, 0, ""},
            {"empty", QString(), false, 0, ""},
        };
        for (const Case &c : cases) {
            for (const qint32 earlier : {0, 7000}) {
                // The suffix keeps the two rows of a case apart in the test output.
                const QByteArray name = QByteArray(c.name) + (earlier ? " / 7000 before" : "");
                if (c.accepted) {
                    // The expected values leave the earlier amount out: "1e3" gives 1,000 after 0
                    // and after 7,000 alike.
                    QTest::newRow(name.constData())
                        << c.typed << earlier << c.amount << QString::fromUtf8(c.display) << false;
                } else {
                    // The earlier amount goes in twice, as input and as expected result: "abc"
                    // after 7,000 gives 7,000 again, and after 0 an empty display, not "0".
                    QTest::newRow(name.constData())
                        << c.typed << earlier << earlier
                        << (earlier ? QStringLiteral("7,000") : QString()) << false;
                }
            }
        }
        // Only a lone zero, in either width, asks for the row to be deleted; " 0" and "00" above
        // do not. The amount is 0 even when 7,000 stood before.
        for (const qint32 earlier : {0, 7000}) {
            const QByteArray tail = earlier ? " / 7000 before" : "";
            QTest::newRow("zero deletes" + tail)
                << QStringLiteral("0") << earlier << 0 << QString() << true;
            QTest::newRow("full-width zero deletes" + tail)
                << QStringLiteral("０") << earlier << 0 << QString() << true;
        }
    }

    void commit()
    {
        QFETCH(QString, typed);
        QFETCH(qint32, earlier);
        QFETCH(qint32, amount);
        QFETCH(QString, display);
        QFETCH(bool, deletesRow);

        const AmountCommit c = commitAmount(typed, earlier);
        // QCOMPARE leaves the function at the first mismatch, so a wrong amount hides the display
        // and the flag for that row.
        QCOMPARE(c.amount, amount);
        QCOMPARE(c.display, display);
        QCOMPARE(c.deletesRow, deletesRow);
    }
};

// Runs without a GUI application, which is enough while the tests handle only strings and numbers;
// a test with widgets would need QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_amountCommit)
#include "tst_amountCommit.moc"
