// 補助簿の選択: every row's boxes are the books its postings reach, over many draws, and one
// month drawn at fixed draws with its books worked out by hand.
#include "books/subsidiaryBooks.h"
#include "quest/randomSource.h"

#include <QSet>
#include <QTest>

using namespace books;

class tst_subsidiaryBooks : public QObject
{
    Q_OBJECT

private slots:
    void booksReadOffThePostings_data()
    {
        QTest::addColumn<QStringList>("accounts"); // debit first, then credit
        QTest::addColumn<QStringList>("books");
        QTest::newRow("sale partly in cash")
            << QStringList{QStringLiteral("現金"), QStringLiteral("売掛金"), QStringLiteral("売上")}
            << QStringList{QStringLiteral("現金出納帳"), QStringLiteral("売上帳"),
                           QStringLiteral("商品有高帳"),
                           QStringLiteral("売掛金元帳（得意先元帳）")};
        QTest::newRow("return of purchases")
            << QStringList{QStringLiteral("買掛金"), QStringLiteral("仕入")}
            << QStringList{QStringLiteral("仕入帳"), QStringLiteral("商品有高帳"),
                           QStringLiteral("買掛金元帳（仕入先元帳）")};
        QTest::newRow("an asset on account: no note register")
            << QStringList{QStringLiteral("備品"), QStringLiteral("未払金")}
            << QStringList{QStringLiteral("固定資産台帳")};
        QTest::newRow("note settled into the bank")
            << QStringList{QStringLiteral("当座預金"), QStringLiteral("受取手形")}
            << QStringList{QStringLiteral("当座預金出納帳"), QStringLiteral("受取手形記入帳")};
        QTest::newRow("carriage in cash, no book of its own")
            << QStringList{QStringLiteral("発送費"), QStringLiteral("現金")}
            << QStringList{QStringLiteral("現金出納帳")};
        QTest::newRow("a note given")
            << QStringList{QStringLiteral("支払手形"), QStringLiteral("当座預金")}
            << QStringList{QStringLiteral("当座預金出納帳"), QStringLiteral("支払手形記入帳")};
    }
    void booksReadOffThePostings()
    {
        QFETCH(QStringList, accounts);
        QFETCH(QStringList, books);
        ledger::Transaction t;
        for (qsizetype i = 0; i < accounts.size(); ++i)
            t.postings.push_back(
                {accounts[i], i + 1 < accounts.size() ? ledger::Side::Debit : ledger::Side::Credit,
                 100});
        QCOMPARE(booksOf(t), books);
    }

    // Over many months: five transactions of different kinds on days that go forward, each
    // row's boxes exactly the books of its postings, two points a row.
    void invariants()
    {
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            Mt19937Random rnd(seed);
            const SubsidiaryDraw d = drawSubsidiaryBooks(rnd);
            const auto &txs = d.ledger.transactions();
            QCOMPARE(txs.size(), size_t(5));
            QCOMPARE(d.form.tables[0].rows.size(), size_t(5));
            QCOMPARE(d.form.maxScore(), 10);
            QCOMPARE(QSet<int>(d.templates.begin(), d.templates.end()).size(), 5);
            QSet<QString> names;
            for (size_t i = 0; i < txs.size(); ++i) {
                QVERIFY(!ledger::invalidReason(txs[i]));
                if (i > 0)
                    QVERIFY(txs[i - 1].date < txs[i].date);
                QVERIFY(d.form.question.contains(txs[i].memo));
                const QStringList in = booksOf(txs[i]);
                QVERIFY2(!in.isEmpty(), qPrintable(txs[i].memo));
                const auto &row = d.form.tables[0].rows[i];
                QCOMPARE(row.size(), size_t(subsidiaryBookNames().size()) + 1);
                QCOMPARE(row[0].text, QStringLiteral("%1日").arg(txs[i].date.day()));
                for (size_t c = 1; c < row.size(); ++c) {
                    QCOMPARE(row[c].kind, CellKind::Check);
                    QCOMPARE(row[c].checked, in.contains(d.form.tables[0].columns[qsizetype(c)]));
                    QCOMPARE(row[c].group, int(i));
                    names.insert(row[c].name);
                }
                QVERIFY(d.form.groups[i].kind > 0);
            }
            QCOMPARE(names.size(), 50);
        }
    }

    // May, from the 2nd: the draws pick the kinds by their place among those left.
    void literalMonth()
    {
        ScriptedRandom rnd{
            drawFor(5, 12, 1), drawFor(2, 3, 1),
            // a sale of ￥300,000, ￥100,000 of it in cash; 3 days on
            drawFor(0, 14), drawFor(30, 41, 10), drawFor(10, 29, 1), drawFor(3, 4, 1),
            // purchases of ￥20,000 returned (the 5th of those left); 2 days on
            drawFor(4, 13), drawFor(4, 10, 1), drawFor(2, 4, 1),
            // a computer of ￥250,000 on account, fitting ￥3,000 in cash; 4 days on
            drawFor(5, 12), drawFor(25, 41, 10), drawFor(3, 9, 1), drawFor(4, 4, 1),
            // goods of ￥200,000 bought by a note, carriage ￥5,000 in cash; 1 day on
            drawFor(3, 11), drawFor(20, 41, 10), drawFor(5, 9, 1), drawFor(1, 4, 1),
            // a sale of ￥400,000 on account, its carriage ￥2,000 in cash
            drawFor(1, 10), drawFor(40, 41, 10), drawFor(2, 9, 1), drawFor(1, 4, 1)};
        const SubsidiaryDraw d = drawSubsidiaryBooks(rnd);
        QCOMPARE(rnd.remaining(), 0);
        const QString cash = QStringLiteral("現金出納帳");
        const QString purchases = QStringLiteral("仕入帳");
        const QString sales = QStringLiteral("売上帳");
        const QString stock = QStringLiteral("商品有高帳");
        const QString customers = QStringLiteral("売掛金元帳（得意先元帳）");
        const QString suppliers = QStringLiteral("買掛金元帳（仕入先元帳）");
        const struct
        {
            int day;
            const char16_t *text;
            QStringList books;
        } expected[] = {
            {2,
             u"Ａ社に商品￥300,000を売り上げ、代金のうち￥100,"
             u"000は現金で受け取り、残額は掛けとした。",
             {cash, sales, stock, customers}},
            {5,
             u"先にＢ社から掛けで仕入れた商品のうち￥20,000を、品違いのため返品した。",
             {purchases, stock, suppliers}},
            {7,
             u"事務用のパソコン￥250,000を購入し、代金は月末に支払うことにした。なお、設置費用￥3,"
             u"000は現金で支払った。",
             {cash, QStringLiteral("固定資産台帳")}},
            {11,
             u"Ｂ社から商品￥200,"
             u"000を仕入れ、代金は約束手形を振り出して支払った。なお、引取運賃￥5,"
             u"000（当社負担）は現金で支払った。",
             {cash, purchases, stock, QStringLiteral("支払手形記入帳")}},
            {12,
             u"Ａ社に商品￥400,000を売り上げ、代金は掛けとした。なお、発送費￥2,"
             u"000（当社負担）は現金で支払った。",
             {cash, sales, stock, customers}},
        };
        for (size_t i = 0; i < 5; ++i) {
            const ledger::Transaction &t = d.ledger.transactions()[i];
            QCOMPARE(t.date, QDate(2026, 5, expected[i].day));
            QCOMPARE(t.memo, QString::fromUtf16(expected[i].text));
            QStringList ticked;
            for (size_t c = 1; c < d.form.tables[0].rows[i].size(); ++c) {
                if (d.form.tables[0].rows[i][c].checked)
                    ticked << d.form.tables[0].columns[qsizetype(c)];
            }
            QCOMPARE(ticked, expected[i].books);
        }
        QCOMPARE(d.form.tables[0].rows[1][3].name, QStringLiteral("5日 仕入帳"));
        QCOMPARE(d.kinds, (std::vector<qint16>{6, 8, 10, 37, 110}));
        QVERIFY(d.form.question.startsWith(QStringLiteral("当社（商品売買は三分法で記帳）の5月")));
        QVERIFY(d.form.question.contains(QStringLiteral("\n 2日　Ａ社に商品￥300,000")));
        // the asset's purchase: the entry, and the book that the 備品 brings in
        QVERIFY(d.form.explanation.contains(
            QStringLiteral("（借）備品 253,000　（貸）未払金 250,000、現金 3,000")));
        QVERIFY(d.form.explanation.contains(QStringLiteral("備品→固定資産台帳")));
    }
};

QTEST_GUILESS_MAIN(tst_subsidiaryBooks)
#include "tst_subsidiaryBooks.moc"
