/*
 * Draws a month of trade in one article, keeps its stock book by the chosen cost method, and turns
 * the result into a question form with answer cells, marks and a worked explanation.
 * drawInventoryBook first plans quantities and prices, then posts them to a ledger while recording
 * each quantity in the moves. inventoryBook reads both back, kinds and amounts from the ledger and
 * quantities from the moves, matched by transaction index. The cost figures, the form's cells and
 * the notes are taken from the lines it returns, so the ledger and the moves have to be complete
 * before it runs.
 */
#include "books/inventoryBook.h"

#include "common/numfmt.h"
#include "quest/randomSource.h"

#include <QStringList>

#include <deque>

namespace books {

using ledger::Phase;
using ledger::Posting;
using ledger::Side;
using ledger::Transaction;
using ledger::Yen;

namespace {

// Marks for one movement and for one of the two closing figures: 3 × 2 + 2 × 2 = 10 in all. The
// rule text prints a single number for both, so the two constants have to stay equal.
constexpr int kMovementPoints = 2;
constexpr int kFigurePoints = 2;

enum class MoveKind { Opening, Receipt, Issue };

// The phase is tested first, so an opening entry is an opening whatever it debits. After that a
// debit to 仕入 makes a receipt, and everything else falls through to an issue, even a transaction
// that doesn't touch 売上.
MoveKind kindOf(const Transaction &t)
{
    if (t.phase == Phase::Opening)
        return MoveKind::Opening;
    for (const Posting &p : t.postings) {
        if (p.account == u"仕入" && p.side == Side::Debit)
            return MoveKind::Receipt;
    }
    return MoveKind::Issue;
}

// the amount of the account the movement is read from
Yen amountOf(const Transaction &t, const char16_t *account, Side side)
{
    // Matching postings are added up, so an amount split over several postings comes out whole,
    // and an account that isn't there gives 0.
    Yen sum = 0;
    for (const Posting &p : t.postings) {
        if (p.account == account && p.side == side)
            sum += p.amount;
    }
    return sum;
}

// Derives the amount from the price, as an issue needs. A receipt goes the other way and gets its
// price from the ledger's amount.
StockFigures figures(qint64 q, Yen price)
{
    return {q, price, Yen(q) * price};
}

QString yen(Yen v)
{
    return QStringLiteral("￥") + numfmt::yen(v);
}

QString pieces(qint64 q)
{
    return QStringLiteral("%1個").arg(q);
}

} // namespace

QString methodName(CostMethod m)
{
    return m == CostMethod::FirstInFirstOut ? QStringLiteral("先入先出法")
                                            : QStringLiteral("移動平均法");
}

// Plays the movements in the order given over a queue of layers that carries the balance from one
// to the next. Both methods share the issue branch and differ only in whether a receipt is pooled
// into the front layer or queued behind it. Each movement then writes its own figures beside the
// layers left after it.
std::vector<StockLine> inventoryBook(const ledger::Ledger &l,
                                     const std::vector<StockMovement> &moves, CostMethod m)
{
    std::vector<StockLine> out;
    // the layers on hand, oldest first; one layer at the average under 移動平均法
    std::deque<StockFigures> layers;
    for (size_t i = 0; i < moves.size(); ++i) {
        const Transaction &t = l.transactions()[size_t(moves[i].transaction)];
        const qint64 q = moves[i].quantity;
        std::vector<StockFigures> io;
        bool isIn = true;
        QString memo;
        switch (kindOf(t)) {
        case MoveKind::Opening:
        case MoveKind::Receipt: {
            const bool opening = kindOf(t) == MoveKind::Opening;
            memo = opening ? QStringLiteral("前月繰越") : QStringLiteral("仕入");
            // The opening stock is debited to 繰越商品 and a purchase to 仕入, so the account to read
            // depends on the kind.
            const Yen amount = amountOf(t, opening ? u"繰越商品" : u"仕入", Side::Debit);
            // The unit price is worked back from the ledger's amount by whole division, so q must
            // not be 0: ￥8,600 for 20 pieces gives ￥430.
            const StockFigures in{q, amount / q, amount};
            io.push_back(in);
            // Pooled goods lose their own price: 30 at ￥500 plus 30 at ￥540 make ￥31,200 for 60,
            // so ￥520 each. With nothing on hand the receipt becomes the only layer instead.
            if (m == CostMethod::MovingAverage && !layers.empty()) {
                StockFigures &all = layers.front();
                all.quantity += q;
                all.amount += amount;
                // Has to follow both additions, since it divides the new totals. drawInventoryBook
                // picks purchase prices that leave no fraction of a yen here.
                all.unitPrice = all.amount / all.quantity;
            } else {
                layers.push_back(in);
            }
            break;
        }
        case MoveKind::Issue: {
            memo = QStringLiteral("売上");
            isIn = false;
            qint64 left = q;
            // Takes from the oldest layer until the quantity is met, with one out figure for each
            // layer touched. From 20 at ￥400 and 10 at ￥430, an issue of 25 gives 20 at ￥400 and 5
            // at ￥430. It also ends when the layers run out, so the out figures never exceed the
            // stock.
            while (left > 0 && !layers.empty()) {
                StockFigures &front = layers.front();
                const qint64 take = std::min(left, front.quantity);
                io.push_back(figures(take, front.unitPrice));
                front.quantity -= take;
                front.amount -= Yen(take) * front.unitPrice;
                left -= take;
                // An emptied layer has to go before the next round: left in front, it would make
                // take 0 and the loop would not end.
                if (front.quantity == 0)
                    layers.pop_front();
            }
            break;
        }
        }
        // Enough lines for the longer of the movement's own figures and the balance. A purchase
        // under 先入先出法 on top of older goods has one in figure but two layers, so it takes two
        // lines.
        const size_t n = std::max(io.size(), layers.size());
        for (size_t k = 0; k < n; ++k) {
            StockLine line;
            line.movement = int(i);
            line.first = k == 0;
            line.date = t.date;
            line.memo = memo;
            if (k < io.size())
                (isIn ? line.in : line.out) = io[k];
            // the balance's layers end on the movement's last line
            const size_t from = n - layers.size();
            // An issue in two parts that leaves one layer has n = 2 and from = 1, so the balance
            // stands beside the second part. With no layers left, from equals n and the balance
            // stays blank. n is at least layers.size(), so the unsigned subtraction can't wrap.
            if (k >= from)
                line.balance = layers[k - from];
            out.push_back(line);
        }
    }
    return out;
}

// Quantities and prices are planned before anything is posted, because each step depends on the
// stock the last one left. The draws share one random source, so changing their order changes what
// a given sequence produces.
InventoryDraw drawInventoryBook(RandomSource &rnd)
{
    InventoryDraw d;
    d.article = QStringLiteral("Ａ商品");
    // The second argument of rndInt is how many values there are and the third the lowest, so this
    // gives 1 to 12.
    const int month = rndInt(rnd, 12, 1);
    d.method = rndInt(rnd, 2) == 0 ? CostMethod::FirstInFirstOut : CostMethod::MovingAverage;
    const bool saleFirst = rndInt(rnd, 2) == 0;
    // quantities in tens; the stock brought forward 30 to 60 at ￥400 to ￥600
    const qint64 q0 = qint64(rndInt(rnd, 4, 3)) * 10;
    const Yen c0 = Yen(rndInt(rnd, 21, 40)) * 10;

    qint64 onHand = q0;
    // Kept up whichever method was drawn, since the purchase price is set from it.
    Yen average = c0;
    qint64 firstLayer = q0; // the oldest goods still on hand, for a sale reaching past them
    std::vector<std::pair<bool, std::pair<qint64, Yen>>> steps; // receipt?, (quantity, price)

    // a sale of tens, at ￥800 to ￥1,200: past the oldest goods where it can be, and always
    // leaving at least `keep` units on hand
    const auto sale = [&](qint64 keep) {
        // Both bounds count tens. With 40 on hand, 20 of them old, and keep at 10, top is 3 and
        // past is 3, so 30 are sold and both layers are met. While there is one layer, past is
        // above top and the draw runs from 1 to top, which therefore has to be at least 1.
        const qint32 top = qint32((onHand - keep) / 10);
        const qint32 past = qint32(firstLayer / 10) + 1;
        const qint32 m = past <= top ? rndInt(rnd, top - past + 1, past) : rndInt(rnd, top, 1);
        const qint64 q = qint64(m) * 10;
        // The lowest selling price, ￥800, is above the dearest possible purchase, 600 + 40 × 4 =
        // ￥760, so the gross profit stays positive.
        const Yen price = Yen(rndInt(rnd, 5, 8)) * 100;
        steps.push_back({false, {q, price}});
        // Selling exactly the first layer counts as using it up. onHand must still be the stock
        // before the sale here, and the result is right only for two layers at most, which a
        // single purchase guarantees.
        if (q >= firstLayer)
            firstLayer = onHand - q; // the older layer is gone: what is left is the newest
        else
            firstLayer -= q;
        onHand -= q;
    };
    // A purchase of 1/k of the goods on hand (k of 1, 2 or 3 dividing it in tens) at a price
    // that moves the average by d: p = a + d(k + 1), so that the moving average
    // (onHand·a + q·p) / (onHand + q) = a + d is whole yen.
    const auto purchase = [&] {
        std::vector<qint64> ks;
        for (qint64 k = 1; k <= 3; ++k) {
            // 1 divides any stock, so ks is never empty: 20 on hand allows 1 and 2, 30 allows 1
            // and 3.
            if ((onHand / 10) % k == 0)
                ks.push_back(k);
        }
        const qint64 k = ks[size_t(rndInt(rnd, qint32(ks.size())))];
        // Draws 0 to 2 become -3 to -1 and draws 3 to 6 become 1 to 4. With no shift the new goods
        // would cost the same as the old, and both methods would give the same figures.
        const qint32 v = rndInt(rnd, 7);
        const Yen shift = Yen(v < 3 ? v - 3 : v - 2) * 10; // -30 … +40, never 0
        const qint64 q = onHand / k;
        // With 20 on hand at ￥400, k = 2 and a shift of 10, the 10 bought cost 400 + 10 × 3 =
        // ￥430, and ￥12,300 for 30 gives ￥410.
        const Yen price = average + shift * Yen(k + 1);
        steps.push_back({true, {q, price}});
        // Set before the new goods are added: all that was on hand becomes the older layer.
        firstLayer = onHand;
        onHand += q;
        average += shift;
    };
    if (saleFirst) {
        sale(10);
        purchase();
        sale(10);
    } else {
        purchase();
        // Two sales run without a purchase between them, so the first leaves 20, ten to sell and
        // ten to keep. If only 10 were left, top would be 0 in the next sale.
        sale(20);
        sale(10);
    }

    // the ledger: the stock brought forward, purchases on account, sales on account
    const auto date = [month](int day) { return QDate(2026, month, day); };
    // Posted first, so it is transaction 0 and movement 0, which the form prints as given and the
    // notes pass over.
    Transaction open;
    open.date = date(1);
    open.phase = Phase::Opening;
    open.memo = QStringLiteral("前月繰越");
    open.postings = {{QStringLiteral("繰越商品"), Side::Debit, Yen(q0) * c0},
                     {QStringLiteral("資本金"), Side::Credit, Yen(q0) * c0}};
    d.ledger.post(open);
    d.moves.push_back({0, q0});
    QStringList facts;
    // the dates lined up in the fixed-pitch face under 「6月 1日」 or 「12月 1日」
    const QString monthText = QStringLiteral("%1月").arg(month);
    // One blank more than the month's characters, because 月 is two columns wide: 3 blanks under
    // 6月, 4 under 12月.
    const QString under(monthText.size() + 1, QLatin1Char(' '));
    facts << QStringLiteral("%1 1日　前月繰越　%2　＠%3").arg(monthText, pieces(q0), yen(c0));
    int day = 1;
    for (const auto &[receipt, qp] : steps) {
        // Gaps of 2 to 9 days keep the dates rising, and three of them reach 1 + 27 = 28 at most,
        // a day found in every month.
        day += rndInt(rnd, 8, 2);
        const auto [q, price] = qp;
        const Yen amount = Yen(q) * price;
        Transaction t;
        t.date = date(day);
        if (receipt) {
            t.memo = QStringLiteral("仕入");
            t.postings = {{QStringLiteral("仕入"), Side::Debit, amount},
                          {QStringLiteral("買掛金"), Side::Credit, amount}};
        } else {
            t.memo = QStringLiteral("売上");
            t.postings = {{QStringLiteral("売掛金"), Side::Debit, amount},
                          {QStringLiteral("売上"), Side::Credit, amount}};
        }
        d.ledger.post(t);
        // Read after the post, so the index is that of the transaction just added.
        d.moves.push_back({int(d.ledger.transactions().size()) - 1, q});
        facts << QStringLiteral("%1%2日　%3　%4　＠%5%6")
                     .arg(under)
                     .arg(day, 2)
                     .arg(t.memo, pieces(q), yen(price),
                          receipt ? QStringLiteral("（仕入単価）") : QStringLiteral("（売価）"));
    }

    d.book = inventoryBook(d.ledger, d.moves, d.method);
    d.sales = d.ledger.credits(QStringLiteral("売上"));
    // Lines without an issue carry an out amount of 0, so the whole book can be summed.
    for (const StockLine &line : d.book)
        d.costOfSales += line.out.amount;
    d.grossProfit = d.sales - d.costOfSales;
    // Walks back over the last movement's lines only, since the closing stock may be spread over
    // several layers there.
    for (auto it = d.book.rbegin(); it != d.book.rend() && it->movement == d.book.back().movement;
         ++it)
        d.closingStock += it->balance.amount;

    // the form
    BookForm &f = d.form;
    f.form = QStringLiteral("商品有高帳");
    const QString method = methodName(d.method);
    f.question = QStringLiteral("次の資料にもとづいて、%1によって商品有高帳（%2）に記入し、%3月の"
                                "売上原価と売上総利益を答えなさい。なお、商品有高帳は締め切らなくて"
                                "よい。\n\n")
                     .arg(method, d.article)
                     .arg(month) +
                 facts.join(QLatin1Char('\n'));
    Table &book = f.tables.emplace_back();
    book.heading = QStringLiteral("商品有高帳（%1）　%2").arg(d.article, method);
    book.bands = {{QString(), 1},
                  {QString(), 1},
                  {QStringLiteral("受入"), 3},
                  {QStringLiteral("払出"), 3},
                  {QStringLiteral("残高"), 3}};
    book.columns = {QStringLiteral("日付"), QStringLiteral("摘要"), QStringLiteral("数量"),
                    QStringLiteral("単価"), QStringLiteral("金額"), QStringLiteral("数量"),
                    QStringLiteral("単価"), QStringLiteral("金額"), QStringLiteral("数量"),
                    QStringLiteral("単価"), QStringLiteral("金額")};
    // arg fills the lowest number left, so the total of 10 for %2 is passed before the 6 for %3,
    // although the text shows them the other way round.
    f.rule = QStringLiteral("取引ごとに、その行の空欄がすべて正しいとき%1点（3取引で%3点）、"
                            "売上原価%1点、売上総利益%1点（合計%2点）。")
                 .arg(kMovementPoints)
                 .arg(3 * kMovementPoints + 2 * kFigurePoints)
                 .arg(3 * kMovementPoints);
    const QString bandNames[3] = {QStringLiteral("受入"), QStringLiteral("払出"),
                                  QStringLiteral("残高")};
    int lineOfMove = 0;
    for (const StockLine &line : d.book) {
        lineOfMove = line.first ? 1 : lineOfMove + 1;
        const bool given = line.movement == 0;
        // Movement 1 owns group 0. This holds because no group is pushed before this loop and each
        // movement pushes one on its first line; a group added earlier would shift the indices.
        const int group = line.movement - 1;
        if (!given && line.first) {
            f.groups.push_back({QStringLiteral("%1日 %2").arg(line.date.day()).arg(line.memo),
                                kMovementPoints, 0});
        }
        std::vector<Cell> row;
        row.push_back(
            printedCell(line.first ? QStringLiteral("%1日").arg(line.date.day()) : QString()));
        row.push_back(printedCell(line.first ? line.memo : QString()));
        const StockFigures *parts[3] = {&line.in, &line.out, &line.balance};
        for (int b = 0; b < 3; ++b) {
            const StockFigures &fig = *parts[b];
            const Yen values[3] = {Yen(fig.quantity), fig.unitPrice, fig.amount};
            for (int c = 0; c < 3; ++c) {
                // A part without quantity is printed blank instead of asked, such as the out
                // columns of a purchase.
                if (fig.empty()) {
                    row.push_back(printedCell(QString()));
                    continue;
                }
                if (given) {
                    row.push_back(printedCell(numfmt::yen(values[c]), true));
                    continue;
                }
                Cell cell;
                cell.kind = CellKind::Amount;
                cell.amount = values[c];
                // The column titles repeat in each band, so the band is part of the name, and from
                // a movement's second line on the line number too, as in 12日 2行目 払出 単価. Index 2
                // skips the date and 摘要 columns.
                cell.name =
                    QStringLiteral("%1日 %2%3 %4")
                        .arg(line.date.day())
                        .arg(lineOfMove > 1 ? QStringLiteral("%1行目 ").arg(lineOfMove) : QString())
                        .arg(bandNames[b], book.columns[2 + c]);
                cell.group = group;
                row.push_back(cell);
            }
        }
        book.rows.push_back(row);
    }
    for (const QString &label : {QStringLiteral("売上原価"), QStringLiteral("売上総利益")}) {
        f.groups.push_back({label, kFigurePoints, 0});
        Cell c;
        c.kind = CellKind::Amount;
        c.amount = label == u"売上原価" ? d.costOfSales : d.grossProfit;
        c.name = label;
        // The group just pushed, 3 or 4, after the three movements.
        c.group = int(f.groups.size()) - 1;
        f.figures.push_back({label, c});
    }
    f.items = facts;

    // where each figure comes from
    QStringList notes;
    QStringList issued;
    QStringList sold;
    for (size_t i = 1; i < d.moves.size(); ++i) {
        const Transaction &t = d.ledger.transactions()[size_t(d.moves[i].transaction)];
        const qint64 q = d.moves[i].quantity;
        const QString head = QStringLiteral("%1日 %2 %3").arg(t.date.day()).arg(t.memo, pieces(q));
        std::vector<const StockLine *> lines;
        for (const StockLine &line : d.book) {
            if (line.movement == int(i))
                lines.push_back(&line);
        }
        QStringList balance;
        for (const StockLine *line : lines) {
            if (!line->balance.empty())
                balance << QStringLiteral("%1 ＠%2").arg(pieces(line->balance.quantity),
                                                         yen(line->balance.unitPrice));
        }
        if (kindOf(t) == MoveKind::Receipt) {
            const StockFigures &in = lines.front()->in;
            QString note =
                head + QStringLiteral("×%1＝%2。").arg(yen(in.unitPrice), yen(in.amount));
            if (d.method == CostMethod::MovingAverage) {
                // the balance before it: the movement before's last line
                const StockLine *before = nullptr;
                // Keeps overwriting, so it ends on the previous movement's last line, where the
                // pooled balance stands. The pointer is set because i starts at 1 and each drawn
                // movement has at least one line.
                for (const StockLine &line : d.book) {
                    if (line.movement == int(i) - 1)
                        before = &line;
                }
                note += QStringLiteral("平均単価は（%1＋%2）÷（%3＋%4）＝%5。")
                            .arg(yen(before->balance.amount), yen(in.amount),
                                 pieces(before->balance.quantity), pieces(in.quantity),
                                 yen(lines.back()->balance.unitPrice));
            } else {
                note += QStringLiteral("残高は単価ごとに分けて、先に受け入れたものから書く：") +
                        balance.join(QStringLiteral("、")) + QStringLiteral("。");
            }
            notes << note;
        } else {
            QStringList parts;
            for (const StockLine *line : lines) {
                if (line->out.empty())
                    continue;
                parts << QStringLiteral("%1×%2＝%3")
                             .arg(pieces(line->out.quantity), yen(line->out.unitPrice),
                                  yen(line->out.amount));
                issued << yen(line->out.amount);
            }
            // Divides exactly, since the amount was posted as quantity times selling price.
            const Yen price = amountOf(t, u"売上", Side::Credit) / q;
            sold << QStringLiteral("%1×%2").arg(pieces(q), yen(price));
            notes << head +
                         (d.method == CostMethod::FirstInFirstOut
                              ? QStringLiteral("は先に受け入れたものから払い出す：")
                              : QStringLiteral("はその時の平均単価で払い出す：")) +
                         parts.join(QStringLiteral("、")) + QStringLiteral("。残高 ") +
                         balance.join(QStringLiteral("、")) + QStringLiteral("。");
        }
    }
    // issued holds one amount for each out figure, the same amounts costOfSales adds up, so the
    // printed sum and its total agree.
    notes << QStringLiteral("売上原価＝払出欄の金額の合計＝%1＝%2。")
                 .arg(issued.join(QStringLiteral("＋")), yen(d.costOfSales));
    notes << QStringLiteral("売上高＝%1＝%2（売価で、商品有高帳には書かない）。")
                 .arg(sold.join(QStringLiteral("＋")), yen(d.sales));
    notes << QStringLiteral("売上総利益＝売上高－売上原価＝%1－%2＝%3。")
                 .arg(yen(d.sales), yen(d.costOfSales), yen(d.grossProfit));
    f.explanation = notes.join(QLatin1Char('\n'));
    return d;
}

} // namespace books
