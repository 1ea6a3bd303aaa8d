// 商品有高帳: the book by each method over many draws (units and amounts carried, each
// method's unit costs, the book agreeing with the ledger's 仕入 and 売上), and months drawn
// at fixed draws worked out by hand.
#include "books/inventoryBook.h"
#include "quest/randomSource.h"

#include <QSet>
#include <QTest>

using namespace books;

namespace {

// a line as "in | out | balance", each "quantity price amount" or "-"
QString lineText(const StockLine &l)
{
    // An empty side becomes "-", so an expected line shows outright which of the three sides must
    // have nothing on it.
    const auto part = [](const StockFigures &f) {
        return f.empty()
                   ? QStringLiteral("-")
                   : QStringLiteral("%1 %2 %3").arg(f.quantity).arg(f.unitPrice).arg(f.amount);
    };
    // All five texts go into one arg call, which replaces the markers in a single pass, so nothing
    // inside a memo can be taken for a marker. A continuation line has dots for its day and memo,
    // as in ". . | - | - | 40 560 22400".
    return QStringLiteral("%1 %2 | %3 | %4 | %5")
        .arg(l.first ? QString::number(l.date.day()) : QStringLiteral("."),
             l.first ? l.memo : QStringLiteral("."), part(l.in), part(l.out), part(l.balance));
}

} // namespace

// The two tests complement each other: the first holds rules over thousands of seeded draws
// without knowing any result, the second compares whole books with figures worked out beforehand.
class tst_inventoryBook : public QObject
{
    Q_OBJECT

private slots:
    void invariants()
    {
        // Indexed by the method's enum value, which therefore has to be 0 or 1.
        int methods[2] = {0, 0};
        int crossing = 0;
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            // A fresh generator for each seed makes every draw repeatable on its own.
            Mt19937Random rnd(seed);
            const InventoryDraw d = drawInventoryBook(rnd);
            ++methods[int(d.method)];
            for (const ledger::Transaction &t : d.ledger.transactions())
                QVERIFY(!ledger::invalidReason(t));
            QCOMPARE(d.moves.size(), size_t(4));
            // Units and value run through the whole book and are not reset between movements, so a
            // slip in an early line shows up in the later balances too.
            qint64 units = 0;
            ledger::Yen value = 0;
            // No movement has the number -1, so the very first line counts as the start of one.
            int lastMove = -1;
            std::vector<ledger::Yen> layerPrices;
            for (const StockLine &l : d.book) {
                for (const StockFigures *f : {&l.in, &l.out, &l.balance}) {
                    if (!f->empty()) {
                        QVERIFY(f->quantity > 0 && f->unitPrice > 0);
                        // The product must be exact, which also means that a moving average has to
                        // come out in whole yen: 42,400 for 80 units is 530 with nothing left
                        // over.
                        QCOMPARE(f->amount, ledger::Yen(f->quantity) * f->unitPrice);
                    }
                }
                // Added for continuation lines as well; an empty side has to count as zero here.
                units += l.in.quantity - l.out.quantity;
                value += l.in.amount - l.out.amount;
                // A movement may take several lines, and only the one that opens it may be marked
                // first. The prices gathered so far belong to the movement before, so they are
                // dropped.
                if (l.movement != lastMove) {
                    lastMove = l.movement;
                    QVERIFY(l.first);
                    layerPrices.clear();
                }
                if (!l.balance.empty())
                    layerPrices.push_back(l.balance.unitPrice);
                // the balance after each movement is what came in less what went out
                const bool last = &l == &d.book.back() || (&l + 1)->movement != l.movement;
                // The condition above tests for the book's last line first, so the following line
                // is looked at only where there is one.
                if (last) {
                    // First-in first-out spreads a balance over one line per layer, so the
                    // movement's lines are summed: 40 at 500 and 40 at 560 make 80 units and
                    // 42,400.
                    qint64 q = 0;
                    ledger::Yen a = 0;
                    for (const StockLine &m : d.book) {
                        if (m.movement == l.movement) {
                            q += m.balance.quantity;
                            a += m.balance.amount;
                        }
                    }
                    QCOMPARE(q, units);
                    QCOMPARE(a, value);
                    QVERIFY(q > 0);
                    // The average leaves a single layer after each movement. The other method may
                    // leave several, but no two at the same price; a repeated price would make the
                    // set smaller than the list.
                    if (d.method == CostMethod::MovingAverage)
                        QCOMPARE(layerPrices.size(), size_t(1));
                    else
                        QCOMPARE(QSet<ledger::Yen>(layerPrices.begin(), layerPrices.end()).size(),
                                 qsizetype(layerPrices.size()));
                }
                // A continuation line with goods going out means that the sale used up one layer
                // and went on into the next, as 60 sold from layers of 40 and 40 does.
                if (d.method == CostMethod::FirstInFirstOut && !l.first && !l.out.empty())
                    ++crossing;
            }
            // the cost of sales agrees with the ledger: brought forward + purchases − closing
            QCOMPARE(d.costOfSales,
                     d.ledger.balance(QStringLiteral("繰越商品"), ledger::Phase::Opening) +
                         d.ledger.debits(QStringLiteral("仕入")) - d.closingStock);
            QCOMPARE(d.closingStock, value);
            // The ledger gives a credit balance as a negative number, hence the sign.
            QCOMPARE(d.sales, -d.ledger.balance(QStringLiteral("売上")));
            QVERIFY(d.grossProfit > 0);
            QCOMPARE(d.grossProfit, d.sales - d.costOfSales);
            // the form: every blank one of the book's figures, 10 points
            QCOMPARE(d.form.maxScore(), 10);
            // One row per book line, which lets the loop below use r for both.
            QCOMPARE(d.form.tables[0].rows.size(), d.book.size());
            QSet<QString> names;
            for (size_t r = 0; r < d.form.tables[0].rows.size(); ++r) {
                const StockLine &l = d.book[r];
                const StockFigures *parts[3] = {&l.in, &l.out, &l.balance};
                // Columns 2 to 10 hold three sides of three figures. The division picks the side
                // and the remainder the figure: column 6 gives 4 / 3 = 1, out, and 4 % 3 = 1, the
                // unit price.
                for (int c = 2; c < 11; ++c) {
                    const Cell &cell = d.form.tables[0].rows[r][size_t(c)];
                    const StockFigures &f = *parts[(c - 2) / 3];
                    const ledger::Yen v[3] = {ledger::Yen(f.quantity), f.unitPrice, f.amount};
                    // Movement 0 is the stock brought forward. It is given rather than asked, and
                    // would otherwise fall into group -1 below.
                    if (f.empty() || l.movement == 0) {
                        QVERIFY(!cell.blank());
                        continue;
                    }
                    QCOMPARE(cell.kind, CellKind::Amount);
                    QCOMPARE(cell.amount, v[(c - 2) % 3]);
                    QCOMPARE(cell.group, l.movement - 1);
                    QVERIFY(!names.contains(cell.name));
                    names.insert(cell.name);
                }
            }
            QCOMPARE(d.form.figures[0].cell.amount, d.costOfSales);
            QCOMPARE(d.form.figures[1].cell.amount, d.grossProfit);
        }
        // both methods drawn, and sales reaching past the oldest goods
        QVERIFY(methods[0] > 1000 && methods[1] > 1000);
        // Without this the checks on several layers could pass while hardly ever being exercised.
        QVERIFY(crossing > 500);
    }

    void literalMonths_data()
    {
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QStringList>("book");
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<qint64>("profit");
        // 40 @500 brought forward; 40 bought @560 on the 5th; 60 sold @900 on the 12th,
        // 10 @1,000 on the 20th: 64,000 of sales
        const QList<double> first = {drawFor(6, 12, 1), drawFor(0, 2),       drawFor(1, 2),
                                     drawFor(4, 4, 3),  drawFor(50, 21, 40), drawFor(0, 2),
                                     drawFor(5, 7),     drawFor(6, 2, 5),    drawFor(9, 5, 8),
                                     drawFor(1, 1, 1),  drawFor(10, 5, 8),   drawFor(4, 8, 2),
                                     drawFor(7, 8, 2),  drawFor(8, 8, 2)};
        QTest::newRow("先入先出法")
            << first
            << QStringList{QStringLiteral("1 前月繰越 | 40 500 20000 | - | 40 500 20000"),
                           QStringLiteral("5 仕入 | 40 560 22400 | - | 40 500 20000"),
                           QStringLiteral(". . | - | - | 40 560 22400"),
                           QStringLiteral("12 売上 | - | 40 500 20000 | -"),
                           QStringLiteral(". . | - | 20 560 11200 | 20 560 11200"),
                           QStringLiteral("20 売上 | - | 10 560 5600 | 10 560 5600")}
            << qint64(20000 + 11200 + 5600) << qint64(64000 - 36800);
        // The second draw decides the method, so replacing it alone keeps the month. The average
        // of 530 gives a cost of 37,100 against 36,800, and a closing stock of 5,300 against
        // 5,600.
        QList<double> average = first;
        average[1] = drawFor(1, 2);
        QTest::newRow("移動平均法, the same month")
            << average
            << QStringList{QStringLiteral("1 前月繰越 | 40 500 20000 | - | 40 500 20000"),
                           QStringLiteral("5 仕入 | 40 560 22400 | - | 80 530 42400"),
                           QStringLiteral("12 売上 | - | 60 530 31800 | 20 530 10600"),
                           QStringLiteral("20 売上 | - | 10 530 5300 | 10 530 5300")}
            << qint64(31800 + 5300) << qint64(64000 - 37100);
        // 60 @450; 20 sold @800; 20 bought @360 (half the 40 left: the average falls by 30 to
        // (18,000 + 7,200) ÷ 60 = 420); 50 sold @1,200
        QTest::newRow("移動平均法, a half bought")
            << QList<double>{drawFor(11, 12, 1), drawFor(1, 2),       drawFor(0, 2),
                             drawFor(6, 4, 3),   drawFor(45, 21, 40), drawFor(2, 5, 1),
                             drawFor(8, 5, 8),   drawFor(1, 2),       drawFor(0, 7),
                             drawFor(5, 1, 5),   drawFor(12, 5, 8),   drawFor(2, 8, 2),
                             drawFor(9, 8, 2),   drawFor(9, 8, 2)}
            << QStringList{QStringLiteral("1 前月繰越 | 60 450 27000 | - | 60 450 27000"),
                           QStringLiteral("3 売上 | - | 20 450 9000 | 40 450 18000"),
                           QStringLiteral("12 仕入 | 20 360 7200 | - | 60 420 25200"),
                           QStringLiteral("21 売上 | - | 50 420 21000 | 10 420 4200")}
            << qint64(9000 + 21000) << qint64(16000 + 60000 - 30000);
    }
    void literalMonths()
    {
        QFETCH(QList<double>, draws);
        QFETCH(QStringList, book);
        QFETCH(qint64, cost);
        QFETCH(qint64, profit);
        ScriptedRandom rnd;
        for (double d : draws)
            rnd.push(d);
        const InventoryDraw d = drawInventoryBook(rnd);
        // The script must be used up exactly. A change in how many draws a month takes, or in
        // their order, means the lists above have to be worked out again.
        QCOMPARE(rnd.remaining(), 0);
        QStringList got;
        for (const StockLine &l : d.book)
            got << lineText(l);
        QCOMPARE(got, book);
        QCOMPARE(d.costOfSales, cost);
        QCOMPARE(d.grossProfit, profit);
        QCOMPARE(d.form.figures[0].cell.amount, cost);
        // the second line's balance blank is named by its line
        if (d.method == CostMethod::FirstInFirstOut) {
            // Row 0 is the stock brought forward and row 1 the first line of the 5th; column 10 is
            // the amount of the balance.
            QCOMPARE(d.form.tables[0].rows[2][10].name, QStringLiteral("5日 2行目 残高 金額"));
            QVERIFY(d.form.explanation.contains(QStringLiteral(
                "12日 売上 60個は先に受け入れたものから払い出す：40個×￥500＝￥20,000、"
                "20個×￥560＝￥11,200。")));
        } else if (d.book[1].memo == u"仕入") {
            // Reached only by the month that buys on the 5th. Where a sale comes first, the
            // average is checked through the book alone.
            QVERIFY(d.form.explanation.contains(
                QStringLiteral("平均単価は（￥20,000＋￥22,400）÷（40個＋40個）＝￥530。")));
        }
        QVERIFY(d.form.question.contains(QStringLiteral("売上原価と売上総利益を答えなさい")));
    }
};

// No widget is used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_inventoryBook)
#include "tst_inventoryBook.moc"
