/*
 * Builds a random year-end closing problem for a small company and keeps one ledger that holds its
 * whole year. generate() repeats draft() until the year shows a clear profit. draft() draws the
 * figures, gathers the period's transactions in a Flow and the adjusting entries in the closing
 * items, then works backwards: the year-end balances come first, the settlements that lead to them
 * next, and the opening balances last. A transaction must therefore be in the Flow before the net
 * of its accounts is read. ledgerWithout() and entryLines() only read a finished problem.
 */
#include "closing/closingProblem.h"

#include "common/numfmt.h"
#include "quest/randomSource.h"

#include <algorithm>
#include <array>

namespace closing {

using ledger::Phase;
using ledger::Posting;
using ledger::Side;
using ledger::Transaction;
using ledger::Yen;

namespace {

// The postings need real dates, while the texts write the years as ×１ and ×２. The two dates must
// stay twelve months apart and agree with the fixed period text and with the month arithmetic
// below, which takes April as month 1.
const QDate kStart(2026, 4, 1);
const QDate kEnd(2027, 3, 31);

// step × an integer drawn evenly from lo/step to hi/step
Yen pick(RandomSource &rnd, Yen lo, Yen hi, Yen step)
{
    // Both ends can be drawn: 3,000 to 20,000 in steps of 100 gives 171 values starting at 30. lo
    // should be a multiple of step, because lo / step is cut down and the lowest amount would
    // otherwise fall below lo. The two quotients must fit in 32 bits.
    return step * rndInt(rnd, qint32((hi - lo) / step + 1), qint32(lo / step));
}

QString yen(Yen v)
{
    return QStringLiteral("￥") + numfmt::yen(v);
}

QString fw(qint64 v)
{
    return numfmt::fullWidth(v);
}

// Month i of the period (1 = April … 12 = March) as the exam writes a date in it.
QString monthDate(int i)
{
    // Adding 2 before the remainder moves April to the front: i = 1 gives 3 + 1 = 4, and i = 10
    // gives 0 + 1 = 1, which is January. Months 10 to 12 lie in the second calendar year, hence
    // the change of year after 9.
    const int month = (i + 2) % 12 + 1;
    return QStringLiteral("×%1年%2月１日").arg(fw(i <= 9 ? 1 : 2), fw(month));
}

QString monthName(int i)
{
    return QStringLiteral("%1月").arg(fw((i + 2) % 12 + 1));
}

// Counts from the same month 1 = April as monthDate(), so a month number drawn once serves both
// the text and the posting.
QDate dateOfMonth(int i)
{
    return kStart.addMonths(i - 1);
}

// The amount is given without a sign, since the side carries the direction; Flow::net() turns the
// pair back into a signed figure.
Posting dr(const QString &a, Yen y)
{
    return {a, Side::Debit, y};
}

Posting cr(const QString &a, Yen y)
{
    return {a, Side::Credit, y};
}

// Every entry of a closing item is made here, so it falls on the last day and in the adjusting
// phase. ledgerWithout() depends on that phase to tell these entries from the rest.
Transaction adjusting(const QString &memo, std::vector<Posting> postings)
{
    return {kEnd, Phase::Adjusting, memo, std::move(postings)};
}

// The draw uses the array's size, so a name can be added by raising the count in the type along
// with the list.
constexpr std::array<const char16_t *, 8> kCompanies = {
    u"株式会社みなと商事", u"株式会社さくら商会", u"株式会社あおば物産",   u"株式会社ひかり商店",
    u"株式会社つばさ商事", u"株式会社かえで商会", u"株式会社しらかば物産", u"株式会社ほくと商店",
};

// The items beside the three every problem has, drawn 4 to 7 of.
constexpr std::array<ItemKind, 11> kOptional = {
    ItemKind::CashShortOver,   ItemKind::Stores,          ItemKind::Overdraft,
    ItemKind::SuspensePayment, ItemKind::SuspenseReceipt, ItemKind::ConsumptionTax,
    ItemKind::IncomeTax,       ItemKind::Unrecorded,      ItemKind::PrepaidInsurance,
    ItemKind::AccruedInterest, ItemKind::RentOrFee,
};

// The running totals of the period's transactions through one account, to settle the
// brought-forward balances afterwards.
struct Flow
{
    std::vector<Transaction> tx;
    void add(int month, const QString &memo, std::vector<Posting> postings)
    {
        // Fourteen days after the first puts the posting on the 15th, so month 12 still falls
        // inside the period.
        tx.push_back({dateOfMonth(month).addDays(14), Phase::Period, memo, std::move(postings)});
    }
    // Debits count as plus and credits as minus, so a liability that grew comes out negative. The
    // balance brought forward is not part of it, and an account without postings gives 0.
    Yen net(const QString &account) const
    {
        Yen n = 0;
        for (const Transaction &t : tx) {
            for (const Posting &p : t.postings) {
                if (p.account == account)
                    n += p.side == Side::Debit ? p.amount : -p.amount;
            }
        }
        return n;
    }
};

// Rounds down by integer division: 1,234,567 with a step of 10,000 becomes 1,230,000. A negative
// amount would move towards zero instead.
Yen roundTo(Yen v, Yen step)
{
    return v / step * step;
}

// The result before tax travels beside the problem because generate() judges the draft by it, and
// it is not kept in the problem itself.
struct Draft
{
    Problem p;
    Yen pretax = 0;
};

bool has(const std::vector<ItemKind> &kinds, ItemKind k)
{
    return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// Makes one complete candidate, including those generate() will throw away. Amounts are fixed
// before the texts that quote them, and each item's wording, working and entries are built from
// the same variables, so a changed figure has to be changed at its draw and not in one of the
// three.
Draft draft(RandomSource &rnd)
{
    Draft d;
    Problem &p = d.p;
    p.company = QString::fromUtf16(kCompanies[size_t(rndInt(rnd, qint32(kCompanies.size())))]);
    p.periodStart = kStart;
    p.periodEnd = kEnd;
    p.periodText = QStringLiteral("×１年４月１日から×２年３月３１日まで");

    // Three independent choices vary the account names: the main bank account, the kind of notes
    // receivable, and rent or fees as the other revenue.
    const bool checkingMain = rndInt(rnd, 2) == 0;
    const bool electronic = rndInt(rnd, 2) == 1;
    const bool rentRevenue = rndInt(rnd, 2) == 0;

    std::vector<ItemKind> kinds{ItemKind::Allowance, ItemKind::CostOfSales, ItemKind::Depreciation};
    {
        // Drawing from a copy and erasing what was taken keeps a kind from appearing twice. The
        // draw must use the shrinking pool's size, or the index could run past its end.
        std::vector<ItemKind> pool(kOptional.begin(), kOptional.end());
        const int count = rndInt(rnd, 4, 4);
        for (int i = 0; i < count; ++i) {
            const auto at = size_t(rndInt(rnd, qint32(pool.size())));
            kinds.push_back(pool[at]);
            pool.erase(pool.begin() + qsizetype(at));
        }
    }
    // Sorted so that the two loops over the kinds work in the order of the enum, whatever order
    // they were drawn in.
    std::sort(kinds.begin(), kinds.end());
    // The trial balance holds 25 accounts before the items add theirs; past 30, the notes
    // payable and then the rent paid are left out (the company owns its shop).
    int extra = 0;
    // Only accounts that stand in the trial balance before adjustment count here: the two
    // consumption tax accounts, or one each for the cash difference, the separate checking
    // account, the suspense accounts and the prepaid income tax. The other kinds bring new
    // accounts only through their adjusting entries and add 0.
    for (ItemKind k : kinds) {
        extra += k == ItemKind::ConsumptionTax ? 2
                 : (k == ItemKind::CashShortOver || k == ItemKind::Overdraft ||
                    k == ItemKind::SuspensePayment || k == ItemKind::SuspenseReceipt ||
                    k == ItemKind::IncomeTax)
                     ? 1
                     : 0;
    }
    // With extra = 5 both accounts stay and the total is 30. With 6 the notes payable go, leaving
    // 24 + 6 = 30. With 7, the most that can be drawn, the rent goes as well and 23 + 7 is again
    // 30.
    const bool notesPayableKept = 25 + extra <= 30;
    const bool rentKept = 24 + extra <= 30;

    // the overdraft needs a checking account beside the main one
    const bool overdraft = has(kinds, ItemKind::Overdraft);
    // With an overdraft the everyday receipts and payments must stay out of 当座預金, or its credit
    // balance would no longer be the amount the item transfers. The main account is then 普通預金
    // whatever was drawn.
    const QString deposit =
        checkingMain && !overdraft ? QStringLiteral("当座預金") : QStringLiteral("普通預金");
    const QString checking = QStringLiteral("当座預金");
    const QString notes = electronic ? QStringLiteral("電子記録債権") : QStringLiteral("受取手形");
    const QString revenue = rentRevenue ? QStringLiteral("受取家賃") : QStringLiteral("受取手数料");
    const QString cash = QStringLiteral("現金");
    const QString ar = QStringLiteral("売掛金");
    const QString ap = QStringLiteral("買掛金");
    const QString notesPayable = QStringLiteral("支払手形");
    const QString loan = QStringLiteral("借入金");

    // the period's trade
    const Yen sales = pick(rnd, 6000000, 12000000, 10000);
    // The second argument of rndInt is the number of values and the third the lowest, so this is
    // 15 to 30 percent of sales. The purchases below are 58 to 66 percent of sales, which leaves a
    // gross margin for the other expenses.
    const Yen salesOnNotes = roundTo(sales * rndInt(rnd, 16, 15) / 100, 10000);
    const Yen purchases = roundTo(sales * rndInt(rnd, 9, 58) / 100, 10000);
    // Zero when the notes payable are left out; the purchase entry then has no line for them and
    // the whole amount goes to 買掛金.
    const Yen purchasesOnNotes =
        notesPayableKept ? roundTo(purchases * rndInt(rnd, 11, 10) / 100, 10000) : 0;
    const Yen openingStock = pick(rnd, 300000, 900000, 1000);
    Yen closingStock = pick(rnd, 300000, 900000, 1000);
    if (closingStock == openingStock)
        closingStock += 1000; // the same figures would leave the worksheet's rows unchanged
    const Yen salaries = roundTo(sales * rndInt(rnd, 7, 10) / 100, 10000);
    // A monthly rent times twelve, so the year's figure is whole months; 0 means the account does
    // not appear at all.
    const Yen rentPaid = rentKept ? 12 * pick(rnd, 40000, 90000, 1000) : 0;
    const Yen communication = pick(rnd, 60000, 200000, 1000);
    const Yen taxesDues = pick(rnd, 40000, 150000, 1000);
    const Yen interestPaid = pick(rnd, 5000, 40000, 1000);

    // the fixed assets
    const Yen buildingDep = pick(rnd, 80000, 250000, 10000);
    const int buildingLife = 20 + 5 * rndInt(rnd, 3);
    const Yen buildingCost = buildingDep * buildingLife;
    // Between 2 and life − 3 years are already written off, so this year's full charge still
    // leaves book value. The equipment below has 1 to life − 2 years behind it for the same
    // reason.
    const Yen buildingAcc = buildingDep * rndInt(rnd, buildingLife - 4, 2);
    const Yen equipmentDep = pick(rnd, 50000, 200000, 10000);
    const int equipmentLife = rndInt(rnd, 5, 4);
    const Yen equipmentCost = equipmentDep * equipmentLife;
    const Yen equipmentAcc = equipmentDep * rndInt(rnd, equipmentLife - 2, 1);
    const bool newEquipment = rndInt(rnd, 2) == 1;
    Yen newCost = 0;
    Yen newDep = 0;
    int newMonth = 0;
    int newMonths = 0;
    if (newEquipment) {
        const int j = rndInt(rnd, 10, 3);
        // The cost is a multiple of life × 12 months, which makes the monthly charge exactly 1,000
        // × j. With a life of 5, j = 4 and newMonth = 7 (October), the cost is 240,000, six months
        // are used and newDep is 24,000.
        newCost = Yen(equipmentLife) * 12 * 1000 * j;
        newMonth = rndInt(rnd, 11, 2);
        // The month of purchase counts in full: bought in month 2 gives 11 months, in month 12
        // gives 1.
        newMonths = 13 - newMonth;
        newDep = Yen(1000) * j * newMonths;
    }
    const Yen land = pick(rnd, 1000000, 5000000, 100000);
    const int ratePercent = rndInt(rnd, 2, 2);

    Flow f;
    std::vector<ClosingItem> items;
    // Collects an item without posting it. The entries reach the problem's ledger only at the end,
    // after the items have been sorted, but the income tax reads them earlier from this list.
    const auto item = [&](ItemKind k, const QString &label, const QString &text,
                          const QString &working, std::vector<Transaction> entries,
                          qint16 practice) {
        items.push_back({k, label, text, working, std::move(entries), practice});
    };

    // --- the optional items' figures and their period transactions ---
    Yen suspenseReceipt = 0;
    // This and suspenseReceipt are collections not yet taken off 売掛金 in the books. They are set in
    // the first loop and read when the year-end receivables are fixed, so that loop has to come
    // before the trade.
    Yen unrecordedCollection = 0;
    Yen checkingStart = 0;
    Yen allowanceStart = 0;
    // Handles the kinds whose period transactions or amounts the trade and the settlements need.
    // The remaining kinds fall to default here and get their item in the second loop or, for the
    // income tax, after the settlements.
    for (ItemKind k : kinds) {
        switch (k) {
        case ItemKind::CashShortOver: {
            const bool shortage = rndInt(rnd, 2) == 0;
            const Yen diff = pick(rnd, 3000, 20000, 100);
            // The explained part runs from 500 to diff − 500, so neither it nor the unexplained
            // rest is ever zero. For a difference of 3,000 it lies between 500 and 2,500.
            const Yen known = 100 * rndInt(rnd, qint32(diff / 100 - 9), 5);
            const QString over = QStringLiteral("現金過不足");
            if (shortage) {
                f.add(10, QStringLiteral("現金の不足"), {dr(over, diff), cr(cash, diff)});
                item(k, QStringLiteral("現金過不足"),
                     QStringLiteral("現金過不足の借方残高のうち%1は、郵便切手代の支払いの"
                                    "記入漏れであることが判明したが、残額は原因が不明である。")
                         .arg(yen(known)),
                     QStringLiteral(
                         "不足額 %1 のうち %2 を通信費に、残りの %1 − %2 ＝ %3 を雑損とする。")
                         .arg(yen(diff), yen(known), yen(diff - known)),
                     {adjusting(QStringLiteral("現金過不足の整理"),
                                {dr(QStringLiteral("通信費"), known),
                                 dr(QStringLiteral("雑損"), diff - known), cr(over, diff)})},
                     89);
            } else {
                f.add(10, QStringLiteral("現金の過剰"), {dr(cash, diff), cr(over, diff)});
                item(k, QStringLiteral("現金過不足"),
                     QStringLiteral("現金過不足の貸方残高のうち%1は、手数料の受取りの"
                                    "記入漏れであることが判明したが、残額は原因が不明である。")
                         .arg(yen(known)),
                     QStringLiteral(
                         "過剰額 %1 のうち %2 を受取手数料に、残りの %1 − %2 ＝ %3 を雑益とする。")
                         .arg(yen(diff), yen(known), yen(diff - known)),
                     {adjusting(QStringLiteral("現金過不足の整理"),
                                {dr(over, diff), cr(QStringLiteral("受取手数料"), known),
                                 cr(QStringLiteral("雑益"), diff - known)})},
                     90);
            }
            break;
        }
        case ItemKind::Unrecorded: {
            const bool wrongEntry = rndInt(rnd, 2) == 1;
            // Drawn before the two cases part, since both reduce 売掛金 by this amount in their
            // adjusting entry. They differ in what the books already hold: a wrong credit to
            // sales, or nothing.
            unrecordedCollection = pick(rnd, 50000, 200000, 1000);
            const Yen x = unrecordedCollection;
            if (wrongEntry) {
                // the wrong entry is in the books: the period's sales hold it
                f.add(9, QStringLiteral("売掛金の回収（誤記帳）"),
                      {dr(cash, x), cr(QStringLiteral("売上"), x)});
                item(k, QStringLiteral("訂正仕訳"),
                     QStringLiteral("得意先から売掛金%1を現金で回収した際に、誤って貸方を"
                                    "売上として記帳していたことが判明した。")
                         .arg(yen(x)),
                     QStringLiteral("誤った貸方の売上 %1 を取り消し、売掛金を %1 減らす。")
                         .arg(yen(x)),
                     {adjusting(QStringLiteral("訂正仕訳"),
                                {dr(QStringLiteral("売上"), x), cr(ar, x)})},
                     112);
            } else {
                item(k, QStringLiteral("未処理事項"),
                     QStringLiteral("得意先から売掛金%1が%2口座に振り込まれていたが、未記帳で"
                                    "あった。")
                         .arg(yen(x), deposit),
                     QStringLiteral("%1を %2 増やし、売掛金を %2 減らす。").arg(deposit, yen(x)),
                     {adjusting(QStringLiteral("売掛金の回収の記帳"), {dr(deposit, x), cr(ar, x)})},
                     99);
            }
            break;
        }
        case ItemKind::Overdraft: {
            const Yen over = pick(rnd, 100000, 500000, 10000);
            // The cheques exceed the balance brought forward by exactly the overdraft: 100,000 at
            // the start and 400,000 paid out leave a credit balance of 300,000. The payment also
            // reduces 買掛金, which the settlement below takes into account through Flow::net().
            const Yen opening = pick(rnd, 50000, 250000, 10000);
            // checks drawn beyond the balance: brought forward below
            f.add(11, QStringLiteral("買掛金の小切手による支払い"),
                  {dr(ap, opening + over), cr(checking, opening + over)});
            item(k, QStringLiteral("当座借越"),
                 QStringLiteral("当座預金勘定の貸方残高は、全額が銀行との当座借越契約による"
                                "借越しであるため、当座借越勘定に振り替える。"),
                 QStringLiteral("当座預金の貸方残高 %1 を当座借越（負債）に振り替える。")
                     .arg(yen(over)),
                 {adjusting(QStringLiteral("当座借越への振替"),
                            {dr(checking, over), cr(QStringLiteral("当座借越"), over)})},
                 34);
            // Kept for the opening entry; without this balance the account would end with a larger
            // credit than the item's text and entry state.
            checkingStart = opening;
            break;
        }
        case ItemKind::SuspensePayment: {
            const Yen advance = pick(rnd, 20000, 60000, 1000);
            // At most 5,000 against an advance of at least 20,000, so the travel expense that is
            // reported stays positive.
            const Yen refund = pick(rnd, 500, 5000, 100);
            const QString susp = QStringLiteral("仮払金");
            f.add(12, QStringLiteral("旅費の概算払い"), {dr(susp, advance), cr(cash, advance)});
            item(k, QStringLiteral("仮払金"),
                 QStringLiteral("仮払金は、全額が従業員の出張旅費の概算払いである。出張から戻った"
                                "従業員から旅費交通費%1の報告を受け、残額は現金で受け取ったが、"
                                "未記帳である。")
                     .arg(yen(advance - refund)),
                 QStringLiteral(
                     "仮払金 %1 のうち %2 を旅費交通費に、残りの %1 − %2 ＝ %3 を現金とする。")
                     .arg(yen(advance), yen(advance - refund), yen(refund)),
                 {adjusting(QStringLiteral("仮払金の精算"),
                            {dr(QStringLiteral("旅費交通費"), advance - refund), dr(cash, refund),
                             cr(susp, advance)})},
                 28);
            break;
        }
        case ItemKind::SuspenseReceipt: {
            // Stored outside the case because the receivables at the year's end must be raised by
            // it, and the allowance must leave it out again.
            suspenseReceipt = pick(rnd, 50000, 200000, 1000);
            const QString susp = QStringLiteral("仮受金");
            f.add(12, QStringLiteral("内容不明の入金"),
                  {dr(deposit, suspenseReceipt), cr(susp, suspenseReceipt)});
            item(k, QStringLiteral("仮受金"),
                 QStringLiteral("仮受金は、全額が得意先からの売掛金の回収であることが判明した。"),
                 QStringLiteral("仮受金 %1 を売掛金の減少とする。").arg(yen(suspenseReceipt)),
                 {adjusting(QStringLiteral("仮受金の振替"),
                            {dr(susp, suspenseReceipt), cr(ar, suspenseReceipt)})},
                 30);
            break;
        }
        default:
            break;
        }
    }

    // --- the trade, posted once the items that move 売掛金 are known ---
    const bool vat = has(kinds, ItemKind::ConsumptionTax);
    // Ten percent comes out even because sales and purchases are multiples of 10,000. Purchases
    // stay below sales, so the tax payable is positive.
    const Yen salesTax = vat ? sales / 10 : 0;
    const Yen purchaseTax = vat ? purchases / 10 : 0;
    const QString outTax = QStringLiteral("仮受消費税");
    const QString inTax = QStringLiteral("仮払消費税");
    {
        // The tax is charged wholly to 売掛金 and the notes carry none. Sales of 8,000,000 with
        // 1,600,000 on notes give receivables of 8,000,000 − 1,600,000 + 800,000 = 7,200,000 with
        // tax, and the entry balances at 8,800,000.
        std::vector<Posting> s{dr(ar, sales - salesOnNotes + salesTax), dr(notes, salesOnNotes),
                               cr(QStringLiteral("売上"), sales)};
        if (vat)
            s.push_back(cr(outTax, salesTax));
        f.add(12, QStringLiteral("当期の売上"), s);
        std::vector<Posting> b{dr(QStringLiteral("仕入"), purchases)};
        if (vat)
            b.push_back(dr(inTax, purchaseTax));
        b.push_back(cr(ap, purchases - purchasesOnNotes + purchaseTax));
        if (purchasesOnNotes > 0)
            b.push_back(cr(notesPayable, purchasesOnNotes));
        f.add(12, QStringLiteral("当期の仕入"), b);
    }
    // the receivables and payables at the period's end, and what was brought forward
    const Yen notesEnd = pick(rnd, 300000, 1000000, 1000);
    // This is the balance in the books before the adjustments. If 600,000 is drawn with a suspense
    // receipt of 80,000 and an unrecorded collection of 100,000, the books show 780,000 and the
    // adjusting entries bring it back to 600,000.
    const Yen arEnd = pick(rnd, 400000, 1500000, 1000) + suspenseReceipt + unrecordedCollection;
    const Yen apEnd = pick(rnd, 300000, 1200000, 1000);
    const Yen notesPayableEnd = notesPayableKept ? pick(rnd, 100000, 600000, 1000) : 0;
    const Yen notesStart = pick(rnd, 200000, 800000, 1000);
    const Yen arStart = pick(rnd, 400000, 1500000, 1000);
    const Yen apStart = pick(rnd, 300000, 1200000, 1000);
    const Yen notesPayableStart = notesPayableKept ? pick(rnd, 100000, 600000, 1000) : 0;

    // --- the accruals, the deferrals and the taxes ---
    Yen insurance = pick(rnd, 50000, 200000, 1000);
    Yen revenueReceived = pick(rnd, 200000, 800000, 1000);
    Yen loanStart = pick(rnd, 500000, 3000000, 100000);
    for (ItemKind k : kinds) {
        switch (k) {
        case ItemKind::PrepaidInsurance: {
            const Yen monthly = pick(rnd, 3000, 9000, 500);
            const int paidIn = rndInt(rnd, 11, 2);
            // A year paid from month paidIn runs paidIn − 1 months into the next period. Paid in
            // month 5 (August) at 5,000 a month, 60,000 covers up to the following July, and 4
            // months, 20,000, are deferred. Month 1 is not drawn, as nothing would then be left
            // over.
            const int ahead = paidIn - 1;
            const Yen yearly = 12 * monthly;
            // Another policy is added to the yearly premium, so the balance of 保険料 is larger than
            // the part the text speaks of.
            insurance = yearly + pick(rnd, 20000, 120000, 1000);
            item(k, QStringLiteral("前払保険料"),
                 QStringLiteral("保険料のうち%1は、%2に向こう１年分を支払ったものである。"
                                "前払分を月割で次期に繰り延べる。")
                     .arg(yen(yearly), monthDate(paidIn)),
                 QStringLiteral("%1 × %2か月／１２か月 ＝ %3（次期の４月から%4までの分）")
                     .arg(yen(yearly), fw(ahead), yen(monthly * ahead), monthName(paidIn - 1)),
                 {adjusting(QStringLiteral("保険料の繰延べ"),
                            {dr(QStringLiteral("前払保険料"), monthly * ahead),
                             cr(QStringLiteral("保険料"), monthly * ahead)})},
                 68);
            break;
        }
        case ItemKind::AccruedInterest: {
            const Yen principal = 600000 * rndInt(rnd, 6, 1);
            const int rate = rndInt(rnd, 4, 1);
            const int borrowedIn = rndInt(rnd, 10, 2);
            const int months = 13 - borrowedIn;
            // A principal in multiples of 600,000 makes the division by 1200 (percent times
            // months) exact. For 1,200,000 at 3 percent borrowed in month 8, five months give
            // 1,200,000 × 3 × 5 / 1200 = 15,000.
            const Yen interest = principal * rate * months / 1200;
            // The item's text describes the whole loan account as this one borrowing, so no older
            // loan may be brought forward.
            loanStart = 0;
            f.add(borrowedIn, QStringLiteral("借入れ"),
                  {dr(deposit, principal), cr(loan, principal)});
            item(k, QStringLiteral("未払利息"),
                 QStringLiteral("借入金は、%1に借入期間１年、年利率%2％で借り入れたもので、"
                                "利息は元金の返済時に支払うことになっている。当期分の利息を"
                                "月割で計上する。")
                     .arg(monthDate(borrowedIn), fw(rate)),
                 QStringLiteral("%1 × %2％ × %3か月／１２か月 ＝ %4")
                     .arg(yen(principal), fw(rate), fw(months), yen(interest)),
                 {adjusting(QStringLiteral("利息の見越し"),
                            {dr(QStringLiteral("支払利息"), interest),
                             cr(QStringLiteral("未払利息"), interest)})},
                 72);
            break;
        }
        case ItemKind::RentOrFee: {
            const bool deferral = rndInt(rnd, 2) == 0;
            if (rentRevenue && deferral) {
                const Yen monthly = pick(rnd, 20000, 60000, 1000);
                const int receivedIn = rndInt(rnd, 5, 8);
                // Six months from receivedIn end in month receivedIn + 5, which is receivedIn − 7
                // beyond the year's end. Received in month 10 (January), 3 of the 6 months belong
                // to the next period; the drawn months 8 to 12 give 1 to 5.
                const int ahead = receivedIn - 7;
                // The six months' rent is only part of the account: twelve months of another rent
                // are added, so revenue remains after the deferral.
                revenueReceived = 6 * monthly + 12 * pick(rnd, 10000, 40000, 1000);
                item(k, QStringLiteral("前受家賃"),
                     QStringLiteral("受取家賃のうち%1は、%2に向こう６か月分を受け取ったもので"
                                    "ある。前受分を月割で次期に繰り延べる。")
                         .arg(yen(6 * monthly), monthDate(receivedIn)),
                     QStringLiteral("%1 × %2か月／６か月 ＝ %3")
                         .arg(yen(6 * monthly), fw(ahead), yen(monthly * ahead)),
                     {adjusting(QStringLiteral("家賃の繰延べ"),
                                {dr(revenue, monthly * ahead),
                                 cr(QStringLiteral("前受家賃"), monthly * ahead)})},
                     75);
            } else if (rentRevenue) {
                const Yen monthly = pick(rnd, 20000, 60000, 1000);
                const int owed = rndInt(rnd, 3, 1);
                // Only the months already received are in the books. At 30,000 a month with 2
                // owed, 300,000 was received and the adjusting entry of 60,000 completes the
                // year's 360,000.
                revenueReceived = monthly * (12 - owed);
                const QString months = owed == 1   ? QStringLiteral("３月分")
                                       : owed == 2 ? QStringLiteral("２月分と３月分")
                                                   : QStringLiteral("１月分から３月分まで");
                item(k, QStringLiteral("未収家賃"),
                     QStringLiteral("建物の一部を月額%1で賃貸しており、家賃は毎月末にその月の分を"
                                    "受け取る約束であるが、%2の家賃がまだ受け取られていない。")
                         .arg(yen(monthly), months),
                     QStringLiteral("%1 × %2か月 ＝ %3")
                         .arg(yen(monthly), fw(owed), yen(monthly * owed)),
                     {adjusting(QStringLiteral("家賃の見越し"),
                                {dr(QStringLiteral("未収家賃"), monthly * owed),
                                 cr(revenue, monthly * owed)})},
                     78);
            } else if (deferral) {
                // At most 80,000, while the fees received are at least 200,000, so the deferral
                // cannot use up the revenue.
                const Yen ahead = pick(rnd, 10000, 80000, 1000);
                item(k, QStringLiteral("前受手数料"),
                     QStringLiteral("受取手数料のうち%1は、次期に行う業務の分を前もって受け取った"
                                    "ものである。")
                         .arg(yen(ahead)),
                     QStringLiteral("次期の分 %1 を前受手数料（負債）として繰り延べる。")
                         .arg(yen(ahead)),
                     {adjusting(QStringLiteral("手数料の繰延べ"),
                                {dr(revenue, ahead), cr(QStringLiteral("前受手数料"), ahead)})},
                     75);
            } else {
                const Yen owed = pick(rnd, 10000, 80000, 1000);
                item(k, QStringLiteral("未収手数料"),
                     QStringLiteral("当期に行った業務の手数料%1がまだ受け取られておらず、"
                                    "未記帳である。")
                         .arg(yen(owed)),
                     QStringLiteral("当期の分 %1 を未収手数料（資産）として計上する。")
                         .arg(yen(owed)),
                     {adjusting(QStringLiteral("手数料の見越し"),
                                {dr(QStringLiteral("未収手数料"), owed), cr(revenue, owed)})},
                     78);
            }
            break;
        }
        case ItemKind::Stores: {
            // Both amounts are small beside the year's 通信費 and 租税公課, which start at 60,000 and
            // 40,000, so taking them off leaves an expense in each account.
            const Yen stamps = pick(rnd, 1000, 8000, 100);
            const Yen revenueStamps = pick(rnd, 1000, 6000, 200);
            item(k, QStringLiteral("貯蔵品"),
                 QStringLiteral("郵便切手%1と収入印紙%2が未使用のまま残っている。郵便切手は通信費、"
                                "収入印紙は租税公課として処理している。")
                     .arg(yen(stamps), yen(revenueStamps)),
                 QStringLiteral("%1 ＋ %2 ＝ %3 を貯蔵品とし、通信費と租税公課から差し引く。")
                     .arg(yen(stamps), yen(revenueStamps), yen(stamps + revenueStamps)),
                 {adjusting(QStringLiteral("貯蔵品への振替"),
                            {dr(QStringLiteral("貯蔵品"), stamps + revenueStamps),
                             cr(QStringLiteral("通信費"), stamps),
                             cr(QStringLiteral("租税公課"), revenueStamps)})},
                 55);
            break;
        }
        case ItemKind::ConsumptionTax:
            item(k, QStringLiteral("消費税"), QStringLiteral("消費税の処理（税抜方式）を行う。"),
                 QStringLiteral("仮受消費税 %1 − 仮払消費税 %2 ＝ %3 を未払消費税とする。")
                     .arg(yen(salesTax), yen(purchaseTax), yen(salesTax - purchaseTax)),
                 {adjusting(QStringLiteral("消費税の整理"),
                            {dr(outTax, salesTax), cr(inTax, purchaseTax),
                             cr(QStringLiteral("未払消費税"), salesTax - purchaseTax)})},
                 53);
            break;
        default:
            break;
        }
    }

    // --- the three items every problem has ---
    {
        const Yen notesAfter = notesEnd;
        // The estimate rests on the receivables after the adjustments, so the collections added to
        // arEnd are taken out again. The working shows this figure first whenever it differs from
        // the trial balance.
        const Yen arAfter = arEnd - suspenseReceipt - unrecordedCollection;
        const Yen required = (notesAfter + arAfter) * ratePercent / 100;
        // Places the existing allowance between about 20 and 80 percent of the required one, so
        // that an addition is always due. For a required 20,000 the draw is 41 to 160, that is
        // 4,100 to 16,000.
        const Yen existing =
            100 * rndInt(rnd, qint32(required * 6 / 1000), qint32(required / 500) + 1);
        QString working = QStringLiteral("（%1 ＋ %2）× %3％ ＝ %4、%4 − %5 ＝ %6")
                              .arg(yen(notesAfter), yen(arAfter), fw(ratePercent), yen(required),
                                   yen(existing), yen(required - existing));
        if (arAfter != arEnd)
            working.prepend(QStringLiteral("売掛金は整理後の %1。").arg(yen(arAfter)));
        item(ItemKind::Allowance, QStringLiteral("貸倒引当金"),
             QStringLiteral("%1および売掛金の期末残高に対して%2％の貸倒れを見積もり、差額補充法"
                            "により貸倒引当金を設定する。")
                 .arg(notes, fw(ratePercent)),
             working,
             {adjusting(QStringLiteral("貸倒引当金の設定"),
                        {dr(QStringLiteral("貸倒引当金繰入"), required - existing),
                         cr(QStringLiteral("貸倒引当金"), required - existing)})},
             82);
        // No period transaction touches the allowance, so the balance before adjustment is also
        // the one brought forward.
        allowanceStart = existing;

        item(ItemKind::CostOfSales, QStringLiteral("売上原価"),
             QStringLiteral("期末商品棚卸高は%1である。売上原価は「仕入」の行で計算する。")
                 .arg(yen(closingStock)),
             QStringLiteral("期首 %1 を繰越商品から仕入へ、期末 %2 を仕入から繰越商品へ振り替える。"
                            "売上原価 ＝ %1 ＋ %3 − %2 ＝ %4")
                 .arg(yen(openingStock), yen(closingStock), yen(purchases),
                      yen(openingStock + purchases - closingStock)),
             {adjusting(QStringLiteral("期首商品の振替"),
                        {dr(QStringLiteral("仕入"), openingStock),
                         cr(QStringLiteral("繰越商品"), openingStock)}),
              adjusting(QStringLiteral("期末商品の振替"),
                        {dr(QStringLiteral("繰越商品"), closingStock),
                         cr(QStringLiteral("仕入"), closingStock)})},
             61);

        QString text =
            QStringLiteral("建物および備品について、定額法（残存価額ゼロ）により減価償却を"
                           "行う。耐用年数は建物%1年、備品%2年とし、記帳は間接法による。")
                .arg(fw(buildingLife), fw(equipmentLife));
        QString working2 = QStringLiteral("建物 %1 ÷ %2年 ＝ %3、備品 %4 ÷ %5年 ＝ %6")
                               .arg(yen(buildingCost), fw(buildingLife), yen(buildingDep),
                                    yen(equipmentCost), fw(equipmentLife), yen(equipmentDep));
        // Equipment bought during the year extends the text and replaces the working. Its cost is
        // posted here, apart from the equipment brought forward, and its charge joins the older
        // equipment's in one entry.
        if (newEquipment) {
            text += QStringLiteral("なお、備品のうち%1は%2に購入し、同日から使用しているもので、"
                                   "その減価償却費は月割計算による。")
                        .arg(yen(newCost), monthDate(newMonth));
            working2 = QStringLiteral("建物 %1 ÷ %2年 ＝ %3、備品（従来分）%4 ÷ %5年 ＝ %6、"
                                      "備品（当期取得分）%7 ÷ %5年 × %8か月／１２か月 ＝ %9")
                           .arg(yen(buildingCost), fw(buildingLife), yen(buildingDep),
                                yen(equipmentCost), fw(equipmentLife), yen(equipmentDep),
                                yen(newCost), fw(newMonths), yen(newDep));
            f.add(newMonth, QStringLiteral("備品の購入"),
                  {dr(QStringLiteral("備品"), newCost), cr(deposit, newCost)});
        }
        const QString dep = QStringLiteral("減価償却費");
        item(ItemKind::Depreciation, QStringLiteral("減価償却"), text, working2,
             {adjusting(
                  QStringLiteral("建物の減価償却"),
                  {dr(dep, buildingDep), cr(QStringLiteral("建物減価償却累計額"), buildingDep)}),
              adjusting(QStringLiteral("備品の減価償却"),
                        {dr(dep, equipmentDep + newDep),
                         cr(QStringLiteral("備品減価償却累計額"), equipmentDep + newDep)})},
             newEquipment ? qint16(86) : qint16(22));
    }

    // --- the period's payments and receipts through the deposit and the cash ---
    f.add(12, QStringLiteral("給料の支払い"),
          {dr(QStringLiteral("給料"), salaries), cr(deposit, salaries)});
    if (rentPaid > 0)
        f.add(12, QStringLiteral("家賃の支払い"),
              {dr(QStringLiteral("支払家賃"), rentPaid), cr(deposit, rentPaid)});
    f.add(12, QStringLiteral("保険料の支払い"),
          {dr(QStringLiteral("保険料"), insurance), cr(deposit, insurance)});
    f.add(12, QStringLiteral("通信費の支払い"),
          {dr(QStringLiteral("通信費"), communication), cr(cash, communication)});
    f.add(12, QStringLiteral("租税公課の支払い"),
          {dr(QStringLiteral("租税公課"), taxesDues), cr(cash, taxesDues)});
    f.add(12, QStringLiteral("利息の支払い"),
          {dr(QStringLiteral("支払利息"), interestPaid), cr(deposit, interestPaid)});
    f.add(12, QStringLiteral("%1の受取り").arg(revenue),
          {dr(deposit, revenueReceived), cr(revenue, revenueReceived)});
    // what settles the receivables and payables at the figures chosen for the period's end
    {
        // What was brought forward plus the year's movement less the chosen end balance is what
        // must have been collected: 500,000 + 1,600,000 − 700,000 = 1,400,000. Every other posting
        // to the account has to be in the Flow by now, or the end balance will miss its figure.
        const Yen collected = notesStart + f.net(notes) - notesEnd;
        f.add(12, QStringLiteral("手形代金の回収"), {dr(deposit, collected), cr(notes, collected)});
        const Yen arCollected = arStart + f.net(ar) - arEnd;
        f.add(12, QStringLiteral("売掛金の回収"), {dr(deposit, arCollected), cr(ar, arCollected)});
        // The net of a liability is negative, so it is subtracted. If the result is not positive,
        // no payment is posted and the notes end below the drawn figure: 100,000 + 340,000 −
        // 600,000 is −160,000, and the balance stays at 440,000.
        const Yen npPaid = notesPayableStart - f.net(notesPayable) - notesPayableEnd;
        if (npPaid > 0)
            f.add(12, QStringLiteral("手形代金の支払い"),
                  {dr(notesPayable, npPaid), cr(deposit, npPaid)});
        const Yen apPaid = apStart - f.net(ap) - apEnd;
        f.add(12, QStringLiteral("買掛金の支払い"), {dr(ap, apPaid), cr(deposit, apPaid)});
    }

    // the income tax is drawn on the result before it, so it waits for every other item
    const bool incomeTax = has(kinds, ItemKind::IncomeTax);
    Yen interim = 0;
    Yen tax = 0;
    {
        // A throwaway ledger with the period and the adjusting entries but no opening balances.
        // Those concern only assets, liabilities and equity and do not change the result.
        ledger::Ledger scratch;
        for (const Transaction &t : f.tx) {
            if (t.phase == Phase::Period)
                scratch.post(t);
        }
        for (const ClosingItem &it : items) {
            for (const Transaction &t : it.entries)
                scratch.post(t);
        }
        d.pretax = ledger::incomeStatement(scratch).netIncome;
        if (incomeTax && d.pretax > 0) {
            // Thirty percent, cut to hundreds, with 40 to 60 percent of it paid in advance, cut to
            // thousands. A result of 1,234,567 gives a tax of 370,300; at 50 percent the advance
            // is 185,000 and 185,300 remains payable.
            tax = roundTo(d.pretax * 3 / 10, 100);
            interim = roundTo(tax * rndInt(rnd, 3, 4) / 10, 1000);
            // A very small tax can round the advance down to zero; half the tax in hundreds is
            // used then. A tax of 1,500 at 40 percent gives 600, which becomes 0 and is replaced
            // by 700.
            if (interim <= 0 || interim >= tax)
                interim = tax / 2 / 100 * 100;
            // Moves only a prepaid asset and the deposit, so the result just computed still holds.
            // It must be posted before the opening deposit is set below, which has to cover it.
            f.add(11, QStringLiteral("法人税等の中間納付"),
                  {dr(QStringLiteral("仮払法人税等"), interim), cr(deposit, interim)});
            item(ItemKind::IncomeTax, QStringLiteral("法人税等"),
                 QStringLiteral("法人税、住民税及び事業税が%1と計算されたので、中間納付額との差額を"
                                "未払法人税等として計上する。")
                     .arg(yen(tax)),
                 QStringLiteral("%1 − 仮払法人税等 %2 ＝ %3 を未払法人税等とする。")
                     .arg(yen(tax), yen(interim), yen(tax - interim)),
                 {adjusting(QStringLiteral("法人税等の計上"),
                            {dr(QStringLiteral("法人税、住民税及び事業税"), tax),
                             cr(QStringLiteral("仮払法人税等"), interim),
                             cr(QStringLiteral("未払法人税等"), tax - interim)})},
                 50);
        }
    }

    // --- the balances brought forward: the money so that neither runs dry, the equity last ---
    Yen cashStart = pick(rnd, 100000, 400000, 10000);
    // Raises the opening cash to the next 100,000 that leaves at least 100,000 at the year's end.
    // If the year takes 350,000 out, 450,000 is needed, so 500,000 is brought forward and 150,000
    // remains. The deposit follows the same rule with a floor of 300,000.
    if (cashStart + f.net(cash) < 100000)
        cashStart = (100000 - f.net(cash) + 99999) / 100000 * 100000;
    Yen depositStart = pick(rnd, 500000, 2000000, 100000);
    if (depositStart + f.net(deposit) < 300000)
        depositStart = (300000 - f.net(deposit) + 99999) / 100000 * 100000;
    // Opening assets less opening liabilities, which is the equity at the start. An account added
    // to the opening entry must be added here too, or that entry will not balance.
    Yen net = cashStart + depositStart + checkingStart + notesStart + arStart + openingStock +
              buildingCost + equipmentCost + land - buildingAcc - equipmentAcc - allowanceStart -
              notesPayableStart - apStart - loanStart;
    // a company worth less than its capital of a million and some reserves had more money
    if (net < 1500000) {
        // The shortfall is rounded up to a multiple of 100,000. A net of 1,230,000 lacks 270,000,
        // so 300,000 is added to the deposit and to the net together, keeping the two in step.
        const Yen more = (1500000 - net + 99999) / 100000 * 100000;
        depositStart += more;
        net += more;
    }
    std::vector<Posting> opening{dr(cash, cashStart),
                                 dr(deposit, depositStart),
                                 dr(notes, notesStart),
                                 dr(ar, arStart),
                                 dr(QStringLiteral("繰越商品"), openingStock),
                                 dr(QStringLiteral("建物"), buildingCost),
                                 dr(QStringLiteral("備品"), equipmentCost),
                                 dr(QStringLiteral("土地"), land),
                                 cr(QStringLiteral("建物減価償却累計額"), buildingAcc),
                                 cr(QStringLiteral("備品減価償却累計額"), equipmentAcc),
                                 cr(ap, apStart)};
    // The next three balances may be zero, and a zero balance gets no posting, so an account left
    // out of this problem is not named in the opening entry.
    if (notesPayableStart > 0)
        opening.push_back(cr(notesPayable, notesPayableStart));
    if (loanStart > 0)
        opening.push_back(cr(loan, loanStart));
    if (checkingStart > 0)
        opening.push_back(dr(checking, checkingStart));
    opening.push_back(cr(QStringLiteral("貸倒引当金"), allowanceStart));
    // what is left is the shareholders' equity, the capital in round millions
    const Yen capital = (net - 500000) / 1000000 * 1000000;
    opening.push_back(cr(QStringLiteral("資本金"), capital));
    opening.push_back(cr(QStringLiteral("繰越利益剰余金"), net - capital));
    p.ledger.post({kStart, Phase::Opening, QStringLiteral("前期繰越"), opening});
    for (const Transaction &t : f.tx)
        p.ledger.post(t);

    // The items were added in three places, so they are brought into the order of the enum before
    // posting; the ledger and the list of items then agree.
    std::stable_sort(items.begin(), items.end(),
                     [](const ClosingItem &a, const ClosingItem &b) { return a.kind < b.kind; });
    for (const ClosingItem &it : items) {
        for (const Transaction &t : it.entries)
            p.ledger.post(t);
    }
    // Taken after the adjusting entries are posted, so it counts on accounts() leaving out those
    // met only in the adjusting phase. What the items use beyond this list is recorded once each,
    // in order of first use.
    const std::vector<QString> before = p.ledger.accounts(Phase::Period);
    for (const ClosingItem &it : items) {
        for (const Transaction &t : it.entries) {
            for (const Posting &q : t.postings) {
                if (std::find(before.begin(), before.end(), q.account) == before.end() &&
                    std::find(p.addedAccounts.begin(), p.addedAccounts.end(), q.account) ==
                        p.addedAccounts.end())
                    p.addedAccounts.push_back(q.account);
            }
        }
    }
    p.items = std::move(items);
    return d;
}

} // namespace

Problem generate(RandomSource &rnd)
{
    // a year whose result before tax is not clearly a profit is drawn again: the income
    // tax needs one, and the exam's companies make one
    for (;;) {
        // A rejected draft leaves nothing behind but the random numbers it used up. The number of
        // attempts has no limit, so changes to the ranges in draft() must keep profitable years
        // common.
        Draft d = draft(rnd);
        if (d.pretax >= 100000)
            return std::move(d.p);
    }
}

// Builds the books as they stand if one item is forgotten. The other items keep their amounts as
// they are: the income tax, for one, is not worked out again from the changed result.
ledger::Ledger ledgerWithout(const Problem &p, size_t item)
{
    ledger::Ledger l;
    std::vector<Transaction> own;
    for (const ClosingItem &it : p.items) {
        // Compares addresses, so it skips the item at that index even if another had the same
        // contents. An index past the end makes at() throw as soon as the loop runs.
        if (&it == &p.items.at(item))
            continue;
        for (const Transaction &t : it.entries)
            own.push_back(t);
    }
    for (const Transaction &t : p.ledger.transactions()) {
        // The adjusting entries in the ledger do not say which item they came from, so all are
        // left out here and those of the remaining items are posted from the copies.
        if (t.phase != Phase::Adjusting)
            l.post(t);
    }
    // Moving is allowed because these are local copies; the problem passed in stays unchanged.
    for (Transaction &t : own)
        l.post(std::move(t));
    return l;
}

// Gives one line per transaction, not per item, so the cost of sales and the depreciation give two
// each. Debits stand before the ／ and credits after it, each in posting order.
QStringList entryLines(const ClosingItem &item)
{
    QStringList out;
    for (const Transaction &t : item.entries) {
        QStringList debit;
        QStringList credit;
        // The conditional yields one of the two lists itself, not a copy, so the text is appended
        // to the right side.
        for (const Posting &q : t.postings)
            (q.side == Side::Debit ? debit : credit)
                << q.account + QLatin1Char(' ') + numfmt::yen(q.amount);
        out << debit.join(QStringLiteral("、")) + QStringLiteral(" ／ ") +
                   credit.join(QStringLiteral("、"));
    }
    return out;
}

} // namespace closing
