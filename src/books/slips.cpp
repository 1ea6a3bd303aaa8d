/*
 * Draws one day of business, posts each slip as a two-sided ledger transaction, and builds a form
 * in three parts: two transfer slips to fill in, a day summary by account, and the posting of that
 * summary to 売掛金. A slip's kind isn't stored; slipOf reads it from the side cash stands on.
 * drawSlips posts in a fixed order and finds slips again by position, so the order of the post
 * calls is part of the logic. The summary, the closing balance, the cells and the notes depend on
 * the ledger and come after the last post.
 */
#include "books/slips.h"

#include "common/numfmt.h"
#include "ledger/chart.h"
#include "quest/randomSource.h"

#include <QStringList>

namespace books {

using ledger::Phase;
using ledger::Posting;
using ledger::Side;
using ledger::Transaction;
using ledger::Yen;

namespace {

// The marks make 2 × 2 + 4 × 1 + 2 = 10: two slips, four summary rows and one account.
constexpr int kSlipPoints = 2;
constexpr int kSummaryRowPoints = 1;
constexpr int kPostingPoints = 2;
// the catalogue's kinds for practising them: the 振替伝票 of a sale partly in cash, and
// 振替伝票 at large for the purchase
constexpr qint16 kSaleSlipKind = 145;
constexpr qint16 kTransferSlipKind = 126;

// Accounts are matched by name, so postings, choices and lookups share these constants. A
// different spelling in one place would be a different account.
const QString kCash = QStringLiteral("現金");
const QString kReceivable = QStringLiteral("売掛金");
const QString kPayable = QStringLiteral("買掛金");
const QString kSales = QStringLiteral("売上");
const QString kPurchases = QStringLiteral("仕入");
const QString kSupplies = QStringLiteral("消耗品費");

QString yen(Yen v)
{
    return QStringLiteral("￥") + numfmt::yen(v);
}

// The debit is postings[0] and the credit postings[1]; slipText and the answer cells index them in
// that order. Both carry the same amount, so either one gives the amount of the slip.
Transaction slip(const QDate &date, const QString &debit, const QString &credit, Yen amount,
                 const QString &memo)
{
    Transaction t;
    t.date = date;
    t.memo = memo;
    t.postings = {{debit, Side::Debit, amount}, {credit, Side::Credit, amount}};
    return t;
}

// the account a slip names: an 入金伝票 its credit, an 出金伝票 its debit
QString slipAccount(const Transaction &t)
{
    // The slip's kind already implies the cash side, so the account to name is on the opposite
    // one. For 現金 debited and 売掛金 credited, that is 売掛金. If that side has no posting, the result
    // is an empty string.
    const Side other = slipOf(t) == SlipKind::Receipt ? Side::Credit : Side::Debit;
    for (const Posting &p : t.postings) {
        if (p.side == other)
            return p.account;
    }
    return {};
}

QString slipText(const Transaction &t)
{
    const SlipKind k = slipOf(t);
    // A transfer slip has to show both sides, while a cash slip needs only its kind, the other
    // account and the amount.
    if (k == SlipKind::Transfer) {
        return QStringLiteral("振替伝票　（借）%1 %2　（貸）%3 %4")
            .arg(t.postings[0].account, yen(t.postings[0].amount), t.postings[1].account,
                 yen(t.postings[1].amount));
    }
    return QStringLiteral("%1　%2 %3").arg(slipName(k), slipAccount(t), yen(t.postings[0].amount));
}

// The right answer has to be one of these six names or it couldn't be chosen. They are the
// accounts the day's slips post to, so a slip with a new account needs that account added here.
Cell choice(const QString &right, const QString &name, int group)
{
    Cell c;
    c.kind = CellKind::Choice;
    c.text = right;
    c.choices = {kCash, kReceivable, kPayable, kSales, kPurchases, kSupplies};
    c.name = name;
    c.group = group;
    return c;
}

// group is a position in the form's groups. Cells that share one are marked together, as the rule
// text puts it.
Cell amountCell(Yen v, const QString &name, int group)
{
    Cell c;
    c.kind = CellKind::Amount;
    c.amount = v;
    c.name = name;
    c.group = group;
    return c;
}

// the amounts of an account's postings of the day on one side, as a sum
QString sumText(const ledger::Ledger &l, const QString &account, Side side)
{
    QStringList parts;
    Yen total = 0;
    // Asking for Phase::Period alone keeps the balances brought forward out of the day's sums.
    for (const ledger::LedgerLine &line : l.lines(account, Phase::Period, Phase::Period)) {
        if (line.side == side) {
            parts << numfmt::yen(line.amount);
            total += line.amount;
        }
    }
    // One amount prints alone and none prints as zero. Two or more print as a sum with its total,
    // such as 150,000 plus 80,000 equals 230,000.
    if (parts.size() <= 1)
        return numfmt::yen(total);
    return parts.join(QStringLiteral("＋")) + QStringLiteral("＝") + numfmt::yen(total);
}

} // namespace

SlipKind slipOf(const Transaction &t)
{
    // The first cash posting decides: debited means money in, credited means money out. Without
    // cash the loop runs through and the slip is a transfer. The slips drawn here have at most one
    // cash posting, so the order of postings doesn't matter for them.
    for (const Posting &p : t.postings) {
        if (p.account == kCash)
            return p.side == Side::Debit ? SlipKind::Receipt : SlipKind::Payment;
    }
    return SlipKind::Transfer;
}

QString slipName(SlipKind k)
{
    switch (k) {
    case SlipKind::Receipt:
        return QStringLiteral("入金伝票");
    case SlipKind::Payment:
        return QStringLiteral("出金伝票");
    case SlipKind::Transfer:
        return QStringLiteral("振替伝票");
    }
    // The listed kinds have returned by now; this covers any other value.
    return {};
}

// Totals each account's debits and credits separately without netting them, since the summary
// shows both sides. The rows keep the order in which the ledger lists its accounts.
std::vector<DaySummaryRow> daySummary(const ledger::Ledger &l)
{
    std::vector<DaySummaryRow> rows;
    for (const QString &a : l.accounts(Phase::Period)) {
        DaySummaryRow r{a, 0, 0};
        for (const ledger::LedgerLine &line : l.lines(a, Phase::Period, Phase::Period))
            (line.side == Side::Debit ? r.debit : r.credit) += line.amount;
        // Leaves out accounts that didn't move in the day, such as 資本金, which only the opening
        // entry touches.
        if (r.debit != 0 || r.credit != 0)
            rows.push_back(r);
    }
    return rows;
}

SlipsDraw drawSlips(RandomSource &rnd)
{
    SlipsDraw d;
    const int month = rndInt(rnd, 12, 1);
    const QDate day(2026, month, 1);
    d.saleWay = rndInt(rnd, 2) == 0 ? CashWay::Split : CashWay::AllOnAccount;
    // The purchase takes the way the sale didn't, so each form asks for both ways of writing a
    // partly paid transaction.
    const CashWay purchaseWay =
        d.saleWay == CashWay::Split ? CashWay::AllOnAccount : CashWay::Split;
    // a sale and a purchase of ￥100,000 to ￥300,000, ￥10,000 up to ￥10,000 below it in cash
    const Yen sale = Yen(rndInt(rnd, 21, 10)) * 10000;
    // Cash stays at least ￥10,000 short of the whole, so neither part is zero: a sale of ￥150,000
    // has ￥10,000 to ￥140,000 in cash. A zero part would leave a slip without an amount.
    const Yen saleCash = Yen(rndInt(rnd, qint32(sale / 10000) - 1, 1)) * 10000;
    const Yen purchase = Yen(rndInt(rnd, 21, 10)) * 10000;
    const Yen purchaseCash = Yen(rndInt(rnd, qint32(purchase / 10000) - 1, 1)) * 10000;
    // the day's other slips
    const Yen collected = Yen(rndInt(rnd, 10, 5)) * 10000;
    const Yen supplies = Yen(rndInt(rnd, 9, 1)) * 1000;
    const Yen paid = Yen(rndInt(rnd, 10, 5)) * 10000;
    const Yen onAccount = Yen(rndInt(rnd, 16, 5)) * 10000;
    // brought forward
    d.receivableBefore = Yen(rndInt(rnd, 31, 20)) * 10000;
    // Receivables and payables both start at ￥200,000 or more, above the ￥140,000 that can at most
    // be collected or paid, so neither balance changes sides.
    const Yen payableBefore = Yen(rndInt(rnd, 31, 20)) * 10000;
    // Enough for the most expensive day: ￥290,000 in cash for the purchase, ￥140,000 paid and
    // ￥9,000 of supplies come to ￥439,000.
    const Yen cashBefore = 600000;

    // Posted first, so it is transaction 0 and the day's slips start at 1. 資本金 takes the
    // difference that balances the entry, at least 600,000 + 200,000 - 500,000 = ￥300,000.
    Transaction open;
    open.date = day;
    open.phase = Phase::Opening;
    open.memo = QStringLiteral("前月繰越");
    open.postings = {
        {kCash, Side::Debit, cashBefore},
        {kReceivable, Side::Debit, d.receivableBefore},
        {kPayable, Side::Credit, payableBefore},
        {QStringLiteral("資本金"), Side::Credit, cashBefore + d.receivableBefore - payableBefore}};
    d.ledger.post(open);

    const QString saleText = QStringLiteral("商品%1を売り上げ、代金のうち%2は現金で受け取り、"
                                            "残額は掛けとした。")
                                 .arg(yen(sale), yen(saleCash));
    const QString purchaseText = QStringLiteral("商品%1を仕入れ、代金のうち%2は現金で支払い、"
                                                "残額は掛けとした。")
                                     .arg(yen(purchase), yen(purchaseCash));
    // (1) the sale: its cash slip given, its 振替伝票 asked
    int saleTransfer = 0;
    // For a sale of ￥200,000 with ￥50,000 in cash, this way credits 売上 twice, with 50,000 and
    // 150,000. The transfer slip is the second one posted.
    if (d.saleWay == CashWay::Split) {
        d.ledger.post(slip(day, kCash, kSales, saleCash, saleText));
        d.ledger.post(slip(day, kReceivable, kSales, sale - saleCash, saleText));
        saleTransfer = 2;
    } else {
        // Here the same sale goes to 売掛金 whole, ￥200,000, and the ￥50,000 in cash then settles
        // part of it. The transfer slip comes first, and saleTransfer has to follow if these two
        // posts change places.
        d.ledger.post(slip(day, kReceivable, kSales, sale, saleText));
        d.ledger.post(slip(day, kCash, kReceivable, saleCash, saleText));
        saleTransfer = 1;
    }
    // (2) the purchase, the other way
    int purchaseTransfer = 0;
    // Mirrors the sale with cash going out, at positions 3 and 4, which holds because either
    // branch above posts exactly two slips.
    if (purchaseWay == CashWay::Split) {
        d.ledger.post(slip(day, kPurchases, kCash, purchaseCash, purchaseText));
        d.ledger.post(slip(day, kPurchases, kPayable, purchase - purchaseCash, purchaseText));
        purchaseTransfer = 4;
    } else {
        d.ledger.post(slip(day, kPurchases, kPayable, purchase, purchaseText));
        d.ledger.post(slip(day, kPayable, kCash, purchaseCash, purchaseText));
        purchaseTransfer = 3;
    }
    d.askedSlips = {saleTransfer, purchaseTransfer};
    // The given cash slip is the other one of each pair: 2 when 1 is asked, 3 when 4 is asked.
    const int givenCash[2] = {saleTransfer == 1 ? 2 : 1, purchaseTransfer == 3 ? 4 : 3};
    // (3) the rest of the day
    d.ledger.post(slip(day, kCash, kReceivable, collected, QStringLiteral("売掛金の回収")));
    d.ledger.post(slip(day, kSupplies, kCash, supplies, QStringLiteral("消耗品の購入")));
    d.ledger.post(slip(day, kPayable, kCash, paid, QStringLiteral("買掛金の支払い")));
    d.ledger.post(slip(day, kReceivable, kSales, onAccount, QStringLiteral("掛けによる売上")));

    // Needs all eight slips of the day in the ledger; one posted later would be missing from the
    // summary and from the cells built on it.
    d.summary = daySummary(d.ledger);
    d.receivableAfter = d.ledger.balance(kReceivable, Phase::Period);

    const auto &txs = d.ledger.transactions();
    BookForm &f = d.form;
    f.form = QStringLiteral("伝票");
    QStringList rest;
    // Positions 0 to 4 hold the opening and the two pairs already described in the question, so
    // the remaining slips start at 5.
    for (size_t i = 5; i < txs.size(); ++i)
        rest << QStringLiteral("　") + slipText(txs[i]);
    // The account named on the cash slip is what settles the answer: 売上 means the sale was split,
    // 売掛金 that it was first booked whole, and 仕入 or 買掛金 tell the same for the purchase. The month
    // fills %1, and the second call fills %2 to %8 in order.
    f.question =
        QStringLiteral("当社は入金伝票・出金伝票・振替伝票の３伝票制を採用している。%1月1日の"
                       "取引と伝票について、次の問いに答えなさい。\n\n"
                       "(1) %2この取引で、入金伝票を「%3 %4」として作成したとき、振替伝票の"
                       "記入を答えなさい。\n"
                       "(2) %5この取引で、出金伝票を「%6 %7」として作成したとき、振替伝票の"
                       "記入を答えなさい。\n"
                       "(3) この日の伝票は、(1)(2)の伝票のほかは次のとおりである。すべての"
                       "伝票から仕訳日計表を作成し、売掛金勘定に転記しなさい。売掛金の前月繰越"
                       "は%8である。\n")
            .arg(month)
            .arg(saleText, slipAccount(txs[size_t(givenCash[0])]),
                 yen(txs[size_t(givenCash[0])].postings[0].amount), purchaseText,
                 slipAccount(txs[size_t(givenCash[1])]),
                 yen(txs[size_t(givenCash[1])].postings[0].amount), yen(d.receivableBefore)) +
        rest.join(QLatin1Char('\n'));

    // (1) and (2): the two 振替伝票
    const QString labels[2] = {QStringLiteral("(1)"), QStringLiteral("(2)")};
    for (int k = 0; k < 2; ++k) {
        const Transaction &t = txs[size_t(d.askedSlips[size_t(k)])];
        // These are the first groups pushed, so the loop index k is also the group index given to
        // the cells.
        f.groups.push_back({labels[k] + QStringLiteral(" 振替伝票"), kSlipPoints,
                            k == 0 ? kSaleSlipKind : kTransferSlipKind});
        Table &tb = f.tables.emplace_back();
        tb.heading = labels[k] + QStringLiteral(" 振替伝票");
        tb.columns = {QStringLiteral("借方科目"), QStringLiteral("金額"),
                      QStringLiteral("貸方科目"), QStringLiteral("金額")};
        tb.besidePrevious = k == 1;
        const QString name = labels[k] + QStringLiteral(" 振替伝票 ");
        tb.rows.push_back({choice(t.postings[0].account, name + QStringLiteral("借方科目"), k),
                           amountCell(t.postings[0].amount, name + QStringLiteral("借方金額"), k),
                           choice(t.postings[1].account, name + QStringLiteral("貸方科目"), k),
                           amountCell(t.postings[1].amount, name + QStringLiteral("貸方金額"), k)});
    }

    // (3) the 仕訳日計表: 現金, 売掛金 and 買掛金 and the totals asked, the rest printed
    Table &sum = f.tables.emplace_back();
    sum.heading = QStringLiteral("仕訳日計表　%1月1日").arg(month);
    sum.columns = {QStringLiteral("借方"), QStringLiteral("勘定科目"), QStringLiteral("貸方")};
    Yen debitTotal = 0;
    Yen creditTotal = 0;
    for (const DaySummaryRow &r : d.summary) {
        // Added before the test below, so the totals cover the printed rows as well as the asked
        // ones.
        debitTotal += r.debit;
        creditTotal += r.credit;
        // These three accounts move on every day drawn, through the collection, the payment and
        // the supplies. That makes three asked rows, and the total row is the fourth the marks
        // count on.
        const bool asked = r.account == kCash || r.account == kReceivable || r.account == kPayable;
        if (!asked) {
            // A side without movement prints as a blank, such as the debit of 売上.
            sum.rows.push_back({printedCell(r.debit ? numfmt::yen(r.debit) : QString(), true),
                                printedCell(r.account),
                                printedCell(r.credit ? numfmt::yen(r.credit) : QString(), true)});
            continue;
        }
        // The size before the push is the index the new group gets.
        const int g = int(f.groups.size());
        f.groups.push_back({QStringLiteral("仕訳日計表 ") + r.account, kSummaryRowPoints, 0});
        sum.rows.push_back(
            {amountCell(r.debit, r.account + QStringLiteral(" 仕訳日計表 借方"), g),
             printedCell(r.account),
             amountCell(r.credit, r.account + QStringLiteral(" 仕訳日計表 貸方"), g)});
    }
    {
        // The block keeps this g apart from the one declared for the 売掛金 account below.
        const int g = int(f.groups.size());
        f.groups.push_back({QStringLiteral("仕訳日計表 合計"), kSummaryRowPoints, 0});
        sum.rows.push_back({amountCell(debitTotal, QStringLiteral("合計 仕訳日計表 借方"), g),
                            printedCell(QStringLiteral("合計")),
                            amountCell(creditTotal, QStringLiteral("合計 仕訳日計表 貸方"), g)});
    }

    // the posting to 売掛金
    Yen receivableDebit = 0;
    Yen receivableCredit = 0;
    // The posting is made from the summary's totals, not slip by slip, so both figures are looked
    // up in its row.
    for (const DaySummaryRow &r : d.summary) {
        if (r.account == kReceivable) {
            receivableDebit = r.debit;
            receivableCredit = r.credit;
        }
    }
    // The summary table is finished at this point. Adding a table may move the earlier ones, so
    // sum shouldn't be used after this.
    Table &acct = f.tables.emplace_back();
    acct.heading = QStringLiteral("総勘定元帳　売掛金");
    acct.columns = {QStringLiteral("日付"), QStringLiteral("摘要"), QStringLiteral("借方"),
                    QStringLiteral("貸方"), QStringLiteral("残高")};
    acct.besidePrevious = true;
    const int g = int(f.groups.size());
    f.groups.push_back({QStringLiteral("売掛金勘定への転記"), kPostingPoints, 0});
    const QString dayText = QStringLiteral("%1月1日").arg(month);
    acct.rows.push_back({printedCell(dayText), printedCell(QStringLiteral("前月繰越")),
                         printedCell(numfmt::yen(d.receivableBefore), true), printedCell(QString()),
                         printedCell(numfmt::yen(d.receivableBefore), true)});
    // The debit is posted before the credit, and each balance builds on the row above: ￥300,000
    // brought forward plus 350,000 makes 650,000, and less 100,000 makes 550,000. The four amounts
    // asked in these two rows share group g and so earn their points together.
    acct.rows.push_back(
        {printedCell(dayText), printedCell(QStringLiteral("仕訳日計表")),
         amountCell(receivableDebit, QStringLiteral("売掛金 仕訳日計表からの借方"), g),
         printedCell(QString()),
         amountCell(d.receivableBefore + receivableDebit,
                    QStringLiteral("売掛金 借方を転記した後の残高"), g)});
    // The last balance is the ledger's own. It agrees with the rows above because the summary adds
    // up the same postings.
    acct.rows.push_back(
        {printedCell(dayText), printedCell(QStringLiteral("仕訳日計表")), printedCell(QString()),
         amountCell(receivableCredit, QStringLiteral("売掛金 仕訳日計表からの貸方"), g),
         amountCell(d.receivableAfter, QStringLiteral("売掛金 貸方を転記した後の残高"), g)});

    f.rule = QStringLiteral("(1)(2)の振替伝票は科目と金額がすべて正しいとき各%1点、仕訳日計表は"
                            "現金・売掛金・買掛金・合計の行ごとに%2点、売掛金勘定は転記の金額と"
                            "残高がすべて正しいとき%3点（合計%4点）。")
                 .arg(kSlipPoints)
                 .arg(kSummaryRowPoints)
                 .arg(kPostingPoints)
                 .arg(2 * kSlipPoints + 4 * kSummaryRowPoints + kPostingPoints);
    f.items << saleText << purchaseText << rest;

    // where each figure comes from
    QStringList notes;
    // The wording depends on the way and not on whether it is a sale or a purchase, so one lambda
    // serves both. It opens with the account on the given cash slip, from which the way is
    // recognised.
    const auto wayNote = [&](const QString &label, const QString &text, CashWay way,
                             const Transaction &cashSlip, const Transaction &transfer) {
        const QString given =
            slipName(slipOf(cashSlip)) + QStringLiteral("の科目が") + slipAccount(cashSlip);
        // Only the part on account goes on the transfer slip: ￥150,000 of ￥200,000 when ￥50,000
        // was paid in cash.
        if (way == CashWay::Split) {
            return QStringLiteral(
                       "%1 %2\n　%3なので、取引を現金の部分と掛けの部分に分けて書く"
                       "方法。振替伝票には掛けの部分だけを書く：（借）%4 %5（貸）%6 %7。")
                .arg(label, text, given, transfer.postings[0].account,
                     numfmt::yen(transfer.postings[0].amount), transfer.postings[1].account,
                     numfmt::yen(transfer.postings[1].amount));
        }
        return QStringLiteral(
                   "%1 %2\n　%3なので、いったん全額を掛けの取引とし、現金の部分はその"
                   "決済として書く方法。振替伝票には全額を書く：（借）%4 %5（貸）%6 %7。")
            .arg(label, text, given, transfer.postings[0].account,
                 numfmt::yen(transfer.postings[0].amount), transfer.postings[1].account,
                 numfmt::yen(transfer.postings[1].amount));
    };
    notes << wayNote(labels[0], saleText, d.saleWay, txs[size_t(givenCash[0])],
                     txs[size_t(d.askedSlips[0])]);
    notes << wayNote(labels[1], purchaseText, purchaseWay, txs[size_t(givenCash[1])],
                     txs[size_t(d.askedSlips[1])]);
    notes << QStringLiteral(
        "(3) 仕訳日計表は、その日のすべての伝票の金額を勘定科目ごとに借方・貸方に"
        "集計する。");
    // The same accounts as the rows asked in the summary. Keep the two lists in step, or an asked
    // row goes without its explanation.
    for (const QString &a : {kCash, kReceivable, kPayable}) {
        notes << QStringLiteral("　%1：借方 %2、貸方 %3")
                     .arg(a, sumText(d.ledger, a, Side::Debit), sumText(d.ledger, a, Side::Credit));
    }
    // One figure stands for both sides, because each slip debits and credits the same amount and
    // debitTotal therefore equals creditTotal.
    notes << QStringLiteral("　合計：借方・貸方とも %1（一致する）").arg(numfmt::yen(debitTotal));
    notes << QStringLiteral("　売掛金勘定：前月繰越 %1＋借方 %2＝%3、－貸方 %4＝%5。")
                 .arg(numfmt::yen(d.receivableBefore), numfmt::yen(receivableDebit),
                      numfmt::yen(d.receivableBefore + receivableDebit),
                      numfmt::yen(receivableCredit), numfmt::yen(d.receivableAfter));
    f.explanation = notes.join(QLatin1Char('\n'));
    return d;
}

} // namespace books
