/*
 * Draws bookkeeping exercises in which the learner fills in T accounts, each with its expected
 * entries, marking groups and a worked explanation. A draw picks amounts and dates from the random
 * source, posts the resulting transactions to a ledger, reads the asked accounts back through
 * tAccount and turns their lines into table cells, so the expected entries come from the postings
 * and not from a second calculation. The question and the notes are written from the same drawn
 * values and have to change together with the postings. All entries, the closing ones included,
 * must be posted before tAccount reads a ledger, since it adds the carry line from the balance it
 * finds.
 */
#include "books/accountForm.h"

#include "common/numfmt.h"
#include "quest/randomSource.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace books {

using ledger::Phase;
using ledger::Side;
using ledger::Transaction;
using ledger::Yen;

namespace {

// In the accrual forms the main account has four ordinary lines and the transfer to 損益, 4 × 1 + 3
// = 7 points, and the accrual account three lines to write, which makes 10.
constexpr int kLinePoints = 1;
constexpr int kTransferPoints = 3;
// The allowance form has five lines to write, three in 貸倒引当金 and two in 貸倒引当金繰入, so 5 × 2 = 10
// points.
constexpr int kAllowanceLinePoints = 2;

// the period beginning on 4月1日 of `year` (2026 unless told); its months counted from April
// as 1
QDate fiscalDate(int fiscalMonth, bool monthEnd, int year = 2026)
{
    // Month 1 gives (1 + 2) % 12 + 1 = 4, April; month 10 gives 12 % 12 + 1 = 1, January, which is
    // why months above 9 take the next calendar year below. Callers pass 1 to 12.
    const int month = (fiscalMonth + 2) % 12 + 1;
    const QDate first(fiscalMonth <= 9 ? year : year + 1, month, 1);
    // Stepping back one day from the first of the next month leaves month lengths and leap years
    // to QDate: month 11 of 2026 ends on 28 February 2027.
    return monthEnd ? first.addMonths(1).addDays(-1) : first;
}

// The text leaves out the year, so dates a whole year apart read alike; code that has to tell
// periods apart compares the QDate values.
QString dateText(const QDate &d)
{
    return QStringLiteral("%1月%2日").arg(d.month()).arg(d.day());
}

QString yen(Yen v)
{
    return QStringLiteral("￥") + numfmt::yen(v);
}

// Builds a transaction of two postings with one amount, so it balances whatever is passed in. The
// memo describes the transaction; it is not the 摘要 of the T account, which tAccount takes from the
// counterpart.
Transaction entry(const QDate &date, Phase phase, const QString &debit, const QString &credit,
                  Yen amount, const QString &memo)
{
    Transaction t;
    t.date = date;
    t.phase = phase;
    t.memo = memo;
    t.postings = {{debit, Side::Debit, amount}, {credit, Side::Credit, amount}};
    return t;
}

// What a line written is worth, and the catalogue kind of its entry.
struct LineScore
{
    int points = 0;
    // Stays 0 for lines that the scoring functions tie to no kind, such as 次期繰越.
    qint16 kind = 0;
};

// Accounts of one period side by side in the T form: the brought-forward lines printed,
// every other line three blanks (date and 摘要 from the lists, the amount typed) scored as one.
void addPeriodTables(BookForm &f, const std::vector<const TAccount *> &accounts,
                     const QStringList &dateChoices, const QStringList &memoChoices,
                     const std::function<LineScore(const TAccount &, const TLine &)> &score)
{
    const QString sideNames[2] = {QStringLiteral("借方"), QStringLiteral("貸方")};
    for (const TAccount *a : accounts) {
        // A further emplace_back could move the tables and leave this reference dangling, so each
        // table is filled completely before the next is added.
        Table &tb = f.tables.emplace_back();
        tb.heading = a->account;
        tb.bands = {{QStringLiteral("借方"), 3}, {QStringLiteral("貸方"), 3}};
        tb.columns = {QStringLiteral("日付"), QStringLiteral("摘要"), QStringLiteral("金額"),
                      QStringLiteral("日付"), QStringLiteral("摘要"), QStringLiteral("金額")};
        tb.besidePrevious = a != accounts.front();
        // The longer side sets the number of rows. The shorter one is filled up with three empty
        // printed cells a row, so that the 貸方 cells stay in columns four to six.
        const size_t n = std::max(a->debit.size(), a->credit.size());
        for (size_t r = 0; r < n; ++r) {
            std::vector<Cell> row;
            for (int s = 0; s < 2; ++s) {
                const std::vector<TLine> &side = s == 0 ? a->debit : a->credit;
                if (r >= side.size()) {
                    for (int c = 0; c < 3; ++c)
                        row.push_back(printedCell(QString()));
                    continue;
                }
                const TLine &line = side[r];
                // Lines brought forward are given, not asked: no group is made for them, so they
                // add no points.
                if (line.broughtForward) {
                    row.push_back(printedCell(dateText(line.date)));
                    row.push_back(printedCell(line.memo));
                    row.push_back(printedCell(numfmt::yen(line.amount), true));
                    continue;
                }
                const LineScore worth = score(*a, line);
                // Taken before the push, the size is the index of the group about to be added. The
                // three cells of the line carry the same index, which ties date, 摘要 and amount to
                // one score.
                const int g = int(f.groups.size());
                f.groups.push_back(
                    {QStringLiteral("%1 %2 %3 %4")
                         .arg(a->account, sideNames[s], dateText(line.date), line.memo),
                     worth.points, worth.kind});
                // The line number counts from the top of the side with printed lines included, so
                // the first blank below a 前期繰越 is called 2行目.
                const QString name =
                    QStringLiteral("%1 %2 %3行目 ").arg(a->account, sideNames[s]).arg(r + 1);
                Cell date;
                date.kind = CellKind::Choice;
                date.text = dateText(line.date);
                date.choices = dateChoices;
                date.name = name + QStringLiteral("日付");
                date.group = g;
                Cell memo;
                memo.kind = CellKind::Choice;
                memo.text = line.memo;
                memo.choices = memoChoices;
                memo.name = name + QStringLiteral("摘要");
                memo.group = g;
                Cell amount;
                amount.kind = CellKind::Amount;
                amount.amount = line.amount;
                amount.name = name + QStringLiteral("金額");
                amount.group = g;
                row.push_back(date);
                row.push_back(memo);
                row.push_back(amount);
            }
            tb.rows.push_back(row);
        }
    }
}

// The dates of the accounts' lines, in their order, each once.
QStringList datesOf(const std::vector<const TAccount *> &accounts)
{
    // The dates are sorted as QDate because as text 10月1日 would come before 4月1日. A date shared by
    // several lines or by both accounts, such as the closing day, is entered once.
    std::vector<QDate> sorted;
    for (const TAccount *a : accounts)
        for (const auto *side : {&a->debit, &a->credit})
            for (const TLine &line : *side)
                if (std::find(sorted.begin(), sorted.end(), line.date) == sorted.end())
                    sorted.push_back(line.date);
    std::sort(sorted.begin(), sorted.end());
    QStringList out;
    for (const QDate &dt : sorted)
        out << dateText(dt);
    return out;
}

} // namespace

// Reads one account out of a ledger as it looks when closed in the books. Opening lines are
// labelled 前期繰越, the others show the counterpart of their entry. The ledger must already hold its
// closing entries: without them an expense or revenue account would end with a 次期繰越 where its
// transfer to 損益 belongs.
TAccount tAccount(const ledger::Ledger &l, const QString &account, const QDate &closeDate)
{
    TAccount t;
    t.account = account;
    for (const ledger::LedgerLine &line : l.lines(account, Phase::Opening, Phase::Closing)) {
        TLine out;
        out.date = line.date;
        out.amount = line.amount;
        out.broughtForward = line.phase == Phase::Opening;
        out.memo = out.broughtForward ? QStringLiteral("前期繰越") : line.counterpart;
        (line.side == Side::Debit ? t.debit : t.credit).push_back(out);
    }
    // A positive balance is a debit balance and is written on the credit side, a negative one the
    // other way round, so that both sides add up: a balance of -30,000 in 未払利息 gives 次期繰越 30,000
    // under 借方. An account closed to zero, as 支払利息 is after its transfer, gets no such line.
    const Yen left = l.balance(account, Phase::Closing);
    if (left != 0)
        (left > 0 ? t.credit : t.debit)
            .push_back({closeDate, QStringLiteral("次期繰越"), qAbs(left), false});
    return t;
}

// Builds one year for either of two mirrored cases, interest paid afterwards or rent received
// beforehand. In both the accrual is a liability, so the opening, the reversal and the adjustment
// have the same debit and credit sides, and only the two cash entries swap theirs.
AccountDraw drawAccrualAccounts(RandomSource &rnd, AccrualCase which)
{
    AccountDraw d;
    d.which = which;
    const bool interest = d.which == AccrualCase::InterestPayable;
    const QString main = interest ? QStringLiteral("支払利息") : QStringLiteral("受取家賃");
    const QString accrual = interest ? QStringLiteral("未払利息") : QStringLiteral("前受家賃");
    const QString bank = QStringLiteral("当座預金");
    const QString pl = QStringLiteral("損益");
    const QDate start = fiscalDate(1, false);
    const QDate end = fiscalDate(12, true);
    // the first of the two dates of a year, in months from April: the other six months on
    int first = 0;
    Yen loan = 0;
    QString rate;
    if (interest) {
        // interest paid at the end of months 1–5 and six months later, for the six months
        // ending then: 5 to 1 months unpaid at each year's end; a loan of ￥1,000,000 to
        // ￥6,000,000 at 1.2 % to 3.6 %, so that a month's interest is whole yen
        first = rndInt(rnd, 5, 1);
        // The months after the second payment are unpaid at the year's end. With first = 2 the
        // payments fall at the end of May and November, months 2 and 8, and December to March, 12
        // - 8 = 4 months, stay open.
        d.months = 6 - first;
        loan = Yen(rndInt(rnd, 6, 1)) * 1000000;
        const int tenths = (rndInt(rnd, 5, 2)) * 6; // 12, 18, 24, 30, 36 tenths of a per cent
        // A rate in tenths of a per cent, spread over twelve months, is divided by 10 × 100 × 12 =
        // 12,000. Multiplying first keeps the result exact: 2,000,000 × 18 / 12,000 = 3,000. Each
        // product is a multiple of 6,000,000, so no fraction is lost.
        d.monthly = loan * tenths / 12000;
        // Written from the integer tenths, 18 giving 1.8, so that no floating-point rounding
        // reaches the question.
        rate = QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    } else {
        // rent received on the first of months 2–6 and six months later, for the six months
        // beginning then: 1 to 5 months received ahead at each year's end; ￥30,000 to
        // ￥150,000 a month
        first = rndInt(rnd, 5, 2);
        // The second receipt covers months first + 6 to first + 11, and those past 12 belong to
        // the next year. With first = 4 it covers months 10 to 15, so 3 months are received ahead.
        d.months = first - 1;
        d.monthly = Yen(rndInt(rnd, 13, 3)) * 10000;
    }
    // The payment dates are the same every year, so one amount serves at both ends: last year's
    // accrual, reversed in April, and this year's, set up in March.
    const Yen carried = d.monthly * d.months;
    const Yen six = d.monthly * 6;

    Transaction open;
    open.date = start;
    open.phase = Phase::Opening;
    open.memo = QStringLiteral("前期繰越");
    if (interest) {
        // The bank balance is the sum of the credit side, loan, accrual and capital, so the
        // opening transaction balances for every draw.
        open.postings = {{bank, Side::Debit, loan + carried + 1000000},
                         {QStringLiteral("借入金"), Side::Credit, loan},
                         {accrual, Side::Credit, carried},
                         {QStringLiteral("資本金"), Side::Credit, 1000000}};
    } else {
        open.postings = {{bank, Side::Debit, carried + 1000000},
                         {accrual, Side::Credit, carried},
                         {QStringLiteral("資本金"), Side::Credit, 1000000}};
    }
    d.ledger.post(open);
    // the reversal at the start: the accrual's side taken back (未払利息 debited, 前受家賃
    // debited alike, each against its own account)
    d.ledger.post(entry(start, Phase::Period, accrual, main, carried, QStringLiteral("再振替")));
    // In the main account the reversal and the adjustment are equal and opposite, so these two
    // half-years leave exactly 12 months to transfer to 損益. Interest is paid at a month's end for
    // the months behind it and rent received on the first for the months ahead, hence the
    // different flag to fiscalDate.
    for (const int m : {first, first + 6}) {
        if (interest)
            d.ledger.post(entry(fiscalDate(m, true), Phase::Period, main, bank, six,
                                QStringLiteral("利息の支払い")));
        else
            d.ledger.post(entry(fiscalDate(m, false), Phase::Period, bank, main, six,
                                QStringLiteral("家賃の受取り")));
    }
    // the end: the unpaid interest added to the expense, the rent received ahead taken out
    d.ledger.post(entry(end, Phase::Adjusting, main, accrual, carried,
                        interest ? QStringLiteral("未払分") : QStringLiteral("前受分")));
    // The memo is all that marks the transfer of the net result here, so the text compared must
    // match the one the ledger writes; if they differed, that entry would be posted too.
    for (const Transaction &t : d.ledger.closingEntries(end)) {
        // only the account's own transfer to 損益: the company's result is not asked
        if (t.memo != u"当期純損益の振替")
            d.ledger.post(t);
    }
    d.main = tAccount(d.ledger, main, end);
    d.accrual = tAccount(d.ledger, accrual, end);

    // the form
    BookForm &f = d.form;
    f.form = QStringLiteral("勘定記入");
    if (interest) {
        // The number of months accrued is not stated, since finding it is part of the exercise.
        // Each arg call fills the lowest place numbers still open, so loan and rate have to come
        // before the two payment months.
        f.question =
            QStringLiteral("当社（会計期間は4月1日から3月31日までの1年）は、前期以前から銀行より"
                           "%1を年利率%2％で借り入れている。利息は毎年%3月末と%4月末に、その日"
                           "までの6か月分を当座預金口座から支払っている。決算では利息の未払分を"
                           "月割で計上し、翌期首に再振替を行っている。\n"
                           "当期（2026年4月1日から2027年3月31日まで）の支払利息勘定と未払利息"
                           "勘定に記入しなさい。支払利息勘定は損益勘定への振替まで、未払利息勘定は"
                           "次期繰越まで書くこと。")
                .arg(yen(loan), rate)
                .arg(fiscalDate(first, true).month())
                .arg(fiscalDate(first + 6, true).month());
    } else {
        f.question = QStringLiteral(
                         "当社（会計期間は4月1日から3月31日までの1年）は、所有する建物の一部を"
                         "月額%1で賃貸している。家賃は毎年%2月1日と%3月1日に、その日からの6か月"
                         "分を当座預金口座に受け取っている。決算では家賃の前受分を月割で繰り延べ、"
                         "翌期首に再振替を行っている。\n"
                         "当期（2026年4月1日から2027年3月31日まで）の受取家賃勘定と前受家賃勘定"
                         "に記入しなさい。受取家賃勘定は損益勘定への振替まで、前受家賃勘定は次期"
                         "繰越まで書くこと。")
                         .arg(yen(d.monthly))
                         .arg(fiscalDate(first, false).month())
                         .arg(fiscalDate(first + 6, false).month());
    }
    // Taken from the finished accounts, the list holds the right date for every blank, and the
    // answer to one line serves as a wrong choice for another.
    const QStringList dateChoices = datesOf({&d.main, &d.accrual});
    // Every 摘要 the two accounts can show has to be in this list, or the right answer could not be
    // chosen. 現金 is offered although no posting here uses it.
    const QStringList memoChoices = {QStringLiteral("前期繰越"),
                                     QStringLiteral("次期繰越"),
                                     pl,
                                     bank,
                                     QStringLiteral("現金"),
                                     main,
                                     accrual};

    // which transaction each line of the main account comes from, for its kind
    const auto kindOf = [&](const TLine &line) {
        if (line.memo == pl)
            return qint16(interest ? 65 : 64);
        // The reversal and the year-end adjustment both show the accrual account as 摘要, so the
        // date decides: on the first day of the year it is the reversal, otherwise the adjustment.
        // What is left after this test is a payment or a receipt.
        if (line.memo == accrual)
            return qint16(line.date == start ? (interest ? 74 : 76) : (interest ? 72 : 75));
        return qint16(interest ? 0 : 114);
    };
    // The score function recognises the main account by its address, so the members of d
    // themselves must be passed; with copies every line would get kind 0. Lines of the accrual
    // account earn points but carry no kind.
    addPeriodTables(f, {&d.main, &d.accrual}, dateChoices, memoChoices,
                    [&](const TAccount &a, const TLine &line) {
                        return LineScore{line.memo == pl ? kTransferPoints : kLinePoints,
                                         &a == &d.main ? kindOf(line) : qint16(0)};
                    });
    // Written after addPeriodTables, which adds the groups and their points; before that there
    // would be no groups for the total.
    f.rule = QStringLiteral("記入する行ごとに、日付・摘要・金額がすべて正しいとき%1点、損益勘定へ"
                            "振り替える行は%2点（合計%3点）。行は日付の順に上から書く。")
                 .arg(kLinePoints)
                 .arg(kTransferPoints)
                 .arg(f.maxScore());
    // Only the paragraph before the line break is kept, which describes the company's case; the
    // instructions on what to fill in are left out.
    f.items << f.question.section(QLatin1Char('\n'), 0, 0);

    QStringList notes;
    const QString what = interest ? QStringLiteral("利息") : QStringLiteral("家賃");
    if (interest) {
        notes << QStringLiteral("1か月分の利息：%1×%2％÷12＝%3。")
                     .arg(yen(loan), rate, yen(d.monthly));
    } else {
        notes << QStringLiteral("1か月分の家賃：%1。").arg(yen(d.monthly));
    }
    notes << QStringLiteral("期首 %1：前期末に%2した%3か月分 %4 を再振替する（%5）。")
                 .arg(dateText(start), interest ? QStringLiteral("未払として計上")
                                                : QStringLiteral("前受として繰り延べ"))
                 .arg(d.months)
                 .arg(yen(carried), interest ? QStringLiteral("（借）未払利息（貸）支払利息")
                                             : QStringLiteral("（借）前受家賃（貸）受取家賃"));
    for (const int m : {first, first + 6}) {
        // The case doubles as the month-end flag: true gives the last day for an interest payment,
        // false the first day for a rent receipt, the same dates as those posted.
        const QDate dt = fiscalDate(m, interest);
        notes << QStringLiteral("%1：6か月分の%2 %3（%4）。")
                     .arg(dateText(dt), what, yen(six),
                          interest ? QStringLiteral("（借）支払利息（貸）当座預金")
                                   : QStringLiteral("（借）当座預金（貸）受取家賃"));
    }
    notes << QStringLiteral("決算 %1：%2の%3か月分 %4（%5）。")
                 .arg(dateText(end), interest ? QStringLiteral("最後の支払いから決算日までの未払")
                                              : QStringLiteral("決算日の翌日からの前受"))
                 .arg(d.months)
                 .arg(yen(carried), interest ? QStringLiteral("（借）支払利息（貸）未払利息")
                                             : QStringLiteral("（借）受取家賃（貸）前受家賃"));
    notes << QStringLiteral("損益への振替：当期の%1は12か月分 %2×12＝%3。%4で損益勘定へ。")
                 .arg(what, yen(d.monthly), yen(d.monthly * 12),
                      interest ? QStringLiteral("貸方") : QStringLiteral("借方"));
    // 未払利息 and 前受家賃 both end with a credit balance, so one sentence fits both cases.
    notes << QStringLiteral("%1の貸方残高 %2 は、次期繰越として借方に書いて締め切る。")
                 .arg(accrual, yen(carried));
    f.explanation = notes.join(QLatin1Char('\n'));
    return d;
}

namespace {

// The balance-sheet balances after a period's closing, brought forward to the next.
Transaction broughtForward(const ledger::Ledger &last, const QDate &date)
{
    // The ledger passed in must be closed already: revenue, expense and 損益 accounts then stand at
    // zero and are skipped, and what remains is what the next period opens with.
    Transaction t;
    t.date = date;
    t.phase = Phase::Opening;
    t.memo = QStringLiteral("前期繰越");
    for (const ledger::TrialBalanceRow &r : last.trialBalance(Phase::Closing).rows) {
        if (r.debit != 0)
            t.postings.push_back({r.account, Side::Debit, r.debit});
        if (r.credit != 0)
            t.postings.push_back({r.account, Side::Credit, r.credit});
    }
    return t;
}

// Posts the transfer of the net result as well, unlike the accrual exercise. Left out, the result
// would stay in 損益 and be brought forward as if it belonged to the balance sheet.
void close(ledger::Ledger &l, const QDate &date)
{
    for (const Transaction &t : l.closingEntries(date))
        l.post(t);
}

} // namespace

// Follows one piece of equipment through three yearly ledgers, each opened from the closing
// balances of the one before, so the periods have to be built in order. The two accounts are then
// read from all three ledgers and laid out as one table each.
EquipmentDraw drawEquipmentAccounts(RandomSource &rnd)
{
    EquipmentDraw d;
    const QString equipment = QStringLiteral("備品");
    const QString accumulated = QStringLiteral("備品減価償却累計額");
    const QString expense = QStringLiteral("減価償却費");
    const QString bank = QStringLiteral("当座預金");
    const QString receivable = QStringLiteral("未収入金");
    // a life of 4, 5, 6 or 8 years and a cost of 12,000 × life × 5 to 20 yen, so that a
    // month's depreciation is whole thousands; bought on the 1st of a month from May to
    // March of the first period, sold at the end of a month from April to February of the
    // third: never wholly depreciated (at most 34 of 48 months)
    const int lives[4] = {4, 5, 6, 8};
    d.life = lives[rndInt(rnd, 4)];
    d.monthly = Yen(rndInt(rnd, 16, 5)) * 1000;
    // Building the cost up from the monthly amount avoids any remainder: 8,000 × 12 × 5 years =
    // 480,000.
    d.cost = d.monthly * 12 * d.life;
    d.boughtMonth = rndInt(rnd, 11, 2);
    d.soldMonth = rndInt(rnd, 11, 1);
    // The month of purchase counts in full: bought in May, month 2, gives 11 months, and bought in
    // March, month 12, gives 1.
    const int firstMonths = 13 - d.boughtMonth;
    const Yen first = d.monthly * firstMonths;
    const Yen second = d.monthly * 12;
    // The sale is at a month's end, so that month counts too and the fiscal month is itself the
    // number of months: sold at the end of August, month 5, gives 5.
    d.lastDepreciation = d.monthly * d.soldMonth;
    // The smallest case is a 4-year life at 5,000 a month, bought in May and sold in February: 48
    // - 34 = 14 months are left, 70,000, so the book value is always positive.
    const Yen book = d.cost - first - second - d.lastDepreciation;
    // the price near the book value, in ten thousands, never the book value itself: a gain
    // or a loss
    const Yen near = (book + 5000) / 10000 * 10000;
    qint32 step = rndInt(rnd, 6);
    // Draws 0, 1, 2 become -3, -2, -1 and draws 3, 4, 5 become 1, 2, 3. Rounding moves the value
    // by at most 5,000 and a step by at least 10,000, so the price always misses the book value:
    // 75,000 rounds to 80,000, and step -1 gives 70,000, a loss of 5,000.
    step = step < 3 ? step - 3 : step - 2; // -3 … +3, never 0
    d.price = std::max<Yen>(near + Yen(step) * 10000, 10000);
    if (d.price == book)
        d.price += 10000;

    // Each period goes by the calendar year of its April; its dates from January to March fall in
    // the year after.
    const int years[3] = {2024, 2025, 2026};
    // the first period: the purchase by cheque and its months' depreciation
    {
        ledger::Ledger l;
        Transaction open;
        open.date = fiscalDate(1, false, years[0]);
        open.phase = Phase::Opening;
        open.memo = QStringLiteral("前期繰越");
        open.postings = {{bank, Side::Debit, d.cost + 1000000},
                         {QStringLiteral("資本金"), Side::Credit, d.cost + 1000000}};
        l.post(open);
        l.post(entry(fiscalDate(d.boughtMonth, false, years[0]), Phase::Period, equipment, bank,
                     d.cost, QStringLiteral("備品の購入")));
        l.post(entry(fiscalDate(12, true, years[0]), Phase::Adjusting, expense, accumulated, first,
                     QStringLiteral("減価償却")));
        close(l, fiscalDate(12, true, years[0]));
        // Stored only once it is closed, because the next period takes its opening balances from
        // the last ledger in the list.
        d.years.push_back(std::move(l));
    }
    // the second: a whole year's depreciation
    {
        ledger::Ledger l;
        l.post(broughtForward(d.years.back(), fiscalDate(1, false, years[1])));
        l.post(entry(fiscalDate(12, true, years[1]), Phase::Adjusting, expense, accumulated, second,
                     QStringLiteral("減価償却")));
        close(l, fiscalDate(12, true, years[1]));
        d.years.push_back(std::move(l));
    }
    // the third: sold on account, with the months' depreciation to the sale
    {
        ledger::Ledger l;
        l.post(broughtForward(d.years.back(), fiscalDate(1, false, years[2])));
        Transaction sale;
        sale.date = fiscalDate(d.soldMonth, true, years[2]);
        sale.memo = QStringLiteral("備品の売却");
        // 備品減価償却累計額 holds the first two periods only; the third period's months go straight to
        // expense here. For example, cost 480,000, accumulated 144,000 and 40,000 for this year
        // leave a book value of 296,000. Sold for 310,000, the debits are 144,000 + 40,000 +
        // 310,000 = 494,000, equal to the cost plus the gain of 14,000.
        sale.postings = {{accumulated, Side::Debit, first + second},
                         {expense, Side::Debit, d.lastDepreciation},
                         {receivable, Side::Debit, d.price}};
        if (d.price < book)
            sale.postings.push_back(
                {QStringLiteral("固定資産売却損"), Side::Debit, book - d.price});
        sale.postings.push_back({equipment, Side::Credit, d.cost});
        if (d.price > book)
            sale.postings.push_back(
                {QStringLiteral("固定資産売却益"), Side::Credit, d.price - book});
        l.post(sale);
        close(l, fiscalDate(12, true, years[2]));
        d.years.push_back(std::move(l));
    }
    // In the third period the sale clears both accounts, so tAccount gives them no 次期繰越 there.
    for (int y = 0; y < 3; ++y) {
        d.equipment.push_back(
            tAccount(d.years[size_t(y)], equipment, fiscalDate(12, true, years[y])));
        d.accumulated.push_back(
            tAccount(d.years[size_t(y)], accumulated, fiscalDate(12, true, years[y])));
    }

    BookForm &f = d.form;
    f.form = QStringLiteral("勘定記入");
    const QDate bought = fiscalDate(d.boughtMonth, false, years[0]);
    const QDate sold = fiscalDate(d.soldMonth, true, years[2]);
    // The places are filled in number order, not in reading order: the last two arg calls put 2027
    // into %9, the end of the third period, and 2026 into %10, its beginning, although %10 comes
    // first in the sentence.
    f.question =
        QStringLiteral("当社（会計期間は4月1日から3月31日までの1年）は、%1年%2に備品%3を購入し、"
                       "代金は小切手を振り出して支払った。この備品は定額法（耐用年数%4年、残存価額"
                       "ゼロ）により間接法で減価償却し、購入と売却の年は月割で計算する。%5年%6に"
                       "この備品を%7で売却し、代金は月末に受け取ることとした。\n"
                       "第1期（%8年4月1日から）から第3期（%10年4月1日から%9年3月31日まで）までの"
                       "備品勘定と備品減価償却累計額勘定に記入し（各期末に英米式で締め切る）、"
                       "第3期の減価償却費の金額を答えなさい。")
            .arg(bought.year())
            .arg(dateText(bought), yen(d.cost))
            .arg(d.life)
            .arg(sold.year())
            .arg(dateText(sold), yen(d.price))
            .arg(years[0])
            .arg(years[2] + 1)
            .arg(years[2]);
    // dates without the year: the period's label stands beside them
    QStringList dateChoices;
    // The default year 2026 is also the year in which the third period begins, so a sale at the
    // end of February reads the same here as in the account. With other years a leap year could
    // make the right date missing from the list.
    for (const QDate &dt : {fiscalDate(1, false), fiscalDate(d.boughtMonth, false),
                            fiscalDate(d.soldMonth, true), fiscalDate(12, true)})
        if (!dateChoices.contains(dateText(dt)))
            dateChoices << dateText(dt);
    // 諸口 must be among the choices because the sale has several accounts facing 備品; 損益 appears in
    // neither of the two accounts.
    const QStringList memoChoices = {QStringLiteral("前期繰越"),
                                     QStringLiteral("次期繰越"),
                                     bank,
                                     QStringLiteral("諸口"),
                                     equipment,
                                     expense,
                                     accumulated,
                                     receivable,
                                     QStringLiteral("損益")};
    const QString periods[3] = {QStringLiteral("第1期"), QStringLiteral("第2期"),
                                QStringLiteral("第3期")};
    const QString sideNames[2] = {QStringLiteral("借方"), QStringLiteral("貸方")};
    for (const std::vector<TAccount> *acct : {&d.equipment, &d.accumulated}) {
        const QString name = acct->front().account;
        Table &tb = f.tables.emplace_back();
        tb.heading = name;
        tb.bands = {{QString(), 1}, {QStringLiteral("借方"), 3}, {QStringLiteral("貸方"), 3}};
        tb.columns = {QStringLiteral("期"),   QStringLiteral("日付"), QStringLiteral("摘要"),
                      QStringLiteral("金額"), QStringLiteral("日付"), QStringLiteral("摘要"),
                      QStringLiteral("金額")};
        // one above the other: the two accounts' names make the lists too wide to stand side
        // by side
        int carryGroup = -1; // the 次期繰越 just written, whose 前期繰越 the next period takes
        for (int y = 0; y < 3; ++y) {
            const TAccount &t = (*acct)[size_t(y)];
            const size_t n = std::max(t.debit.size(), t.credit.size());
            // Kept apart from carryGroup until the period is finished. In the second period of the
            // accumulated account the first row holds the new 次期繰越 under 借方 and the old 前期繰越 under
            // 貸方; overwriting carryGroup at once would tie the latter to the wrong group.
            int nextCarry = -1;
            for (size_t r = 0; r < n; ++r) {
                std::vector<Cell> row;
                row.push_back(printedCell(r == 0 ? periods[y] : QString()));
                for (int s = 0; s < 2; ++s) {
                    const std::vector<TLine> &side = s == 0 ? t.debit : t.credit;
                    if (r >= side.size()) {
                        for (int c = 0; c < 3; ++c)
                            row.push_back(printedCell(QString()));
                        continue;
                    }
                    const TLine &line = side[r];
                    int g = -1;
                    // Lines brought forward are blanks here, unlike in addPeriodTables, but they
                    // join the group of the 次期繰越 they continue, so the pair earns one point
                    // together. The first period has none, since both accounts start empty.
                    if (line.broughtForward && carryGroup >= 0) {
                        g = carryGroup;
                    } else {
                        g = int(f.groups.size());
                        qint16 kind = 0;
                        // Depreciation in the first period covers part of a year and gets another
                        // kind than the full year after it. The sale is found by its whole QDate,
                        // so a line with the same day and month in an earlier period is not
                        // mistaken for it.
                        if (line.memo == expense)
                            kind = y == 0 ? 84 : 22;
                        else if (line.date == sold)
                            kind = 87;
                        // A 次期繰越 group is labelled with both lines it covers. The index of the
                        // following period is capped at 2, the last of the three names.
                        f.groups.push_back(
                            {line.memo == u"次期繰越"
                                 ? QStringLiteral("%1 %2の次期繰越と%3の前期繰越")
                                       .arg(name, periods[y], periods[std::min(y + 1, 2)])
                                 : QStringLiteral("%1 %2 %3 %4")
                                       .arg(name, periods[y], dateText(line.date), line.memo),
                             1, kind});
                        if (line.memo == u"次期繰越")
                            nextCarry = g;
                    }
                    const QString spoken = QStringLiteral("%1 %2 %3 %4行目 ")
                                               .arg(name, periods[y], sideNames[s])
                                               .arg(r + 1);
                    Cell date;
                    date.kind = CellKind::Choice;
                    date.text = dateText(line.date);
                    date.choices = dateChoices;
                    date.name = spoken + QStringLiteral("日付");
                    date.group = g;
                    Cell memo;
                    memo.kind = CellKind::Choice;
                    memo.text = line.memo;
                    memo.choices = memoChoices;
                    memo.name = spoken + QStringLiteral("摘要");
                    memo.group = g;
                    Cell amount;
                    amount.kind = CellKind::Amount;
                    amount.amount = line.amount;
                    amount.name = spoken + QStringLiteral("金額");
                    amount.group = g;
                    row.push_back(date);
                    row.push_back(memo);
                    row.push_back(amount);
                }
                tb.rows.push_back(row);
            }
            carryGroup = nextCarry;
        }
    }
    {
        const QString label = QStringLiteral("第3期の減価償却費");
        // The third period's depreciation shows in neither account, because the sale entry charges
        // it directly, so it is asked as a separate figure. 備品 brings 4 groups and the accumulated
        // account 5, which with this one makes 10 points.
        f.groups.push_back({label, 1, 87});
        Cell c;
        c.kind = CellKind::Amount;
        c.amount = d.lastDepreciation;
        c.name = label;
        c.group = int(f.groups.size()) - 1;
        f.figures.push_back({label, c});
    }
    f.rule = QStringLiteral("記入する行ごとに、日付・摘要・金額がすべて正しいとき1点（次期繰越と"
                            "次の期の前期繰越は2行で1点）、第3期の減価償却費1点（合計%1点）。"
                            "行は日付の順に上から書く。")
                 .arg(f.maxScore());
    f.items << f.question.section(QLatin1Char('\n'), 0, 0);

    QStringList notes;
    notes << QStringLiteral("1か月の減価償却費：%1÷%2年÷12か月＝%3。")
                 .arg(yen(d.cost))
                 .arg(d.life)
                 .arg(yen(d.monthly));
    notes << QStringLiteral(
                 "第1期：%1から3月31日まで%2か月分 %3×%2＝%4（減価償却費／備品減価償却累計額）。")
                 .arg(dateText(bought))
                 .arg(firstMonths)
                 .arg(yen(d.monthly), yen(first));
    notes << QStringLiteral("第2期：12か月分 %1。累計額は %2＋%1＝%3 を次期繰越とする。")
                 .arg(yen(second), yen(first), yen(first + second));
    notes << QStringLiteral(
                 "第3期：4月1日から%1まで%2か月分 %3×%2＝%4 を売却の仕訳で減価償却費とする。")
                 .arg(dateText(sold))
                 .arg(d.soldMonth)
                 .arg(yen(d.monthly), yen(d.lastDepreciation));
    // The clause for a loss or a gain is completed before it is inserted, and the one that does
    // not apply is an empty string. The last place takes the 摘要 of the sale from the account
    // itself, where it is the only debit line of the third period, so the note names what the form
    // expects.
    notes << QStringLiteral(
                 "売却の仕訳：（借）備品減価償却累計額 %1、減価償却費 %2、未収入金 %3%4"
                 "（貸）備品 %5%6。備品勘定の貸方は相手が複数なので「諸口」、累計額勘定の"
                 "借方は相手の科目（複数なら諸口）で%7。")
                 .arg(numfmt::yen(first + second), numfmt::yen(d.lastDepreciation),
                      numfmt::yen(d.price),
                      d.price < book
                          ? QStringLiteral("、固定資産売却損 %1").arg(numfmt::yen(book - d.price))
                          : QString(),
                      numfmt::yen(d.cost),
                      d.price > book
                          ? QStringLiteral("、固定資産売却益 %1").arg(numfmt::yen(d.price - book))
                          : QString())
                 .arg(QStringLiteral("「%1」").arg(d.accumulated[2].debit.back().memo));
    notes << QStringLiteral("売却時の帳簿価額：%1－%2－%3＝%4。")
                 .arg(yen(d.cost), yen(first + second), yen(d.lastDepreciation), yen(book));
    f.explanation = notes.join(QLatin1Char('\n'));
    return d;
}

// Builds a year in which the allowance brought forward absorbs one bad debt and is then topped up
// to the percentage of the closing receivables. Only the missing difference is charged to expense,
// which links the two accounts asked.
AllowanceDraw drawAllowanceAccounts(RandomSource &rnd)
{
    AllowanceDraw d;
    const QString allowance = QStringLiteral("貸倒引当金");
    const QString charge = QStringLiteral("貸倒引当金繰入");
    const QString receivable = QStringLiteral("売掛金");
    const QString bank = QStringLiteral("当座預金");
    const QString pl = QStringLiteral("損益");
    // 2 or 3 % of receivables of ￥2,000,000 to ￥4,000,000 (in hundred thousands) brought
    // forward; a receivable of the last period of ￥10,000 up to less than the allowance written
    // off at the end of a month from May to January; at the end at least the receivables
    // brought forward, so that the allowance is topped up (差額補充), never reversed
    d.percent = rndInt(rnd, 2, 2);
    d.receivablesBefore = Yen(rndInt(rnd, 21, 20)) * 100000;
    d.before = d.receivablesBefore * d.percent / 100;
    // The number of choices is one less than the whole ten thousands in the allowance: 42,000
    // gives 4 - 1 = 3, so 10,000 to 30,000 is written off. The smallest allowance, 40,000, also
    // leaves three choices.
    d.writtenOff = Yen(rndInt(rnd, qint32(d.before / 10000) - 1, 1)) * 10000;
    d.writtenOffMonth = rndInt(rnd, 9, 2);
    d.receivablesAfter = d.receivablesBefore + Yen(rndInt(rnd, 11)) * 100000;
    d.after = d.receivablesAfter * d.percent / 100;
    // At 2 %, receivables of 2,000,000 bring 40,000 forward; 30,000 written off leaves 10,000.
    // Closing receivables of 2,500,000 need 50,000, so 40,000 is charged. As the new allowance is
    // at least the old one, the charge is never less than the amount written off.
    d.charge = d.after - (d.before - d.writtenOff);
    const QDate start = fiscalDate(1, false);
    const QDate end = fiscalDate(12, true);
    const QDate off = fiscalDate(d.writtenOffMonth, true);

    Transaction open;
    open.date = start;
    open.phase = Phase::Opening;
    open.memo = QStringLiteral("前期繰越");
    // The capital takes up whatever the drawn amounts leave, so the opening transaction balances
    // for every draw.
    open.postings = {
        {bank, Side::Debit, 1000000},
        {receivable, Side::Debit, d.receivablesBefore},
        {allowance, Side::Credit, d.before},
        {QStringLiteral("資本金"), Side::Credit, 1000000 + d.receivablesBefore - d.before}};
    d.ledger.post(open);
    d.ledger.post(
        entry(off, Phase::Period, allowance, receivable, d.writtenOff, QStringLiteral("貸倒れ")));
    // the rest of last period's receivables collected; this period's sales all still owed
    d.ledger.post(entry(end, Phase::Period, bank, receivable, d.receivablesBefore - d.writtenOff,
                        QStringLiteral("売掛金の回収")));
    // The write-off and the collection have brought 売掛金 to zero, so this one posting makes its
    // closing balance the very figure stated in the question.
    d.ledger.post(entry(end, Phase::Period, receivable, QStringLiteral("売上"), d.receivablesAfter,
                        QStringLiteral("掛けによる売上")));
    d.ledger.post(entry(end, Phase::Adjusting, charge, allowance, d.charge,
                        QStringLiteral("貸倒引当金の設定")));
    // The transfer of the net result need not be filtered out, because it touches neither of the
    // two accounts read next.
    for (const Transaction &t : d.ledger.closingEntries(end))
        d.ledger.post(t);
    d.allowance = tAccount(d.ledger, allowance, end);
    d.chargeAccount = tAccount(d.ledger, charge, end);

    BookForm &f = d.form;
    f.form = QStringLiteral("勘定記入");
    f.question =
        QStringLiteral("当社（会計期間は4月1日から3月31日までの1年）は、売掛金の期末残高に対して"
                       "%1％の貸倒引当金を差額補充法により設定している。前期末の売掛金は%2、"
                       "貸倒引当金は%3であった。当期の%4に、前期から繰り越した得意先の売掛金%5が"
                       "貸し倒れた。当期末の売掛金残高は%6である。\n"
                       "当期（2026年4月1日から2027年3月31日まで）の貸倒引当金勘定と貸倒引当金"
                       "繰入勘定に記入しなさい。貸倒引当金勘定は次期繰越まで、貸倒引当金繰入勘定"
                       "は損益勘定への振替まで書くこと。")
            .arg(d.percent)
            .arg(yen(d.receivablesBefore), yen(d.before), dateText(off), yen(d.writtenOff),
                 yen(d.receivablesAfter));
    // 貸倒損失 is a wrong choice close to the right one: a receivable from the last period is covered
    // by the allowance, so the write-off is not an expense here.
    const QStringList memoChoices = {QStringLiteral("前期繰越"),
                                     QStringLiteral("次期繰越"),
                                     pl,
                                     receivable,
                                     QStringLiteral("貸倒損失"),
                                     allowance,
                                     charge};
    addPeriodTables(f, {&d.allowance, &d.chargeAccount}, datesOf({&d.allowance, &d.chargeAccount}),
                    memoChoices, [&](const TAccount &a, const TLine &line) {
                        // The year-end entry shows up once in each account, with the other account
                        // as its 摘要, and both lines get the same kind. 次期繰越 matches none of the
                        // tests and keeps 0.
                        qint16 kind = 0;
                        if (line.memo == receivable)
                            kind = 15; // 貸倒れ（前期の売掛金）
                        else if (line.memo == charge ||
                                 (&a == &d.chargeAccount && line.memo == allowance))
                            kind = 14; // 差額補充法
                        else if (line.memo == pl)
                            kind = 65;
                        return LineScore{kAllowanceLinePoints, kind};
                    });
    f.rule = QStringLiteral("記入する行ごとに、日付・摘要・金額がすべて正しいとき%1点（合計%2点）。"
                            "行は日付の順に上から書く。")
                 .arg(kAllowanceLinePoints)
                 .arg(f.maxScore());
    f.items << f.question.section(QLatin1Char('\n'), 0, 0);
    QStringList notes;
    notes << QStringLiteral("%1：前期の売掛金の貸倒れは貸倒引当金で埋める（（借）貸倒引当金 %2"
                            "（貸）売掛金 %2）。残る引当金 %3－%2＝%4。")
                 .arg(dateText(off), yen(d.writtenOff), yen(d.before),
                      yen(d.before - d.writtenOff));
    notes << QStringLiteral("決算 %1：設定額 %2×%3％＝%4。差額補充で %4－%5＝%6 を繰り入れる"
                            "（（借）貸倒引当金繰入（貸）貸倒引当金）。")
                 .arg(dateText(end), yen(d.receivablesAfter))
                 .arg(d.percent)
                 .arg(yen(d.after), yen(d.before - d.writtenOff), yen(d.charge));
    notes << QStringLiteral("貸倒引当金繰入 %1 は損益勘定の借方へ振り替え、貸倒引当金の残高 %2 は"
                            "次期繰越として借方に書いて締め切る。")
                 .arg(yen(d.charge), yen(d.after));
    f.explanation = notes.join(QLatin1Char('\n'));
    return d;
}

// Draws the exercise first and its values after it from the same source, so adding a case or a
// draw changes what a given sequence of random numbers produces. Only the form is returned; the
// ledgers and amounts behind it are dropped.
BookForm drawAccountForm(RandomSource &rnd)
{
    switch (rndInt(rnd, 4)) {
    case 0:
        return drawAccrualAccounts(rnd, AccrualCase::InterestPayable).form;
    case 1:
        return drawAccrualAccounts(rnd, AccrualCase::RentReceived).form;
    case 2:
        return drawEquipmentAccounts(rnd).form;
    // The draw gives 0 to 3, so this is case 3; as the default it also makes every path return a
    // form.
    default:
        return drawAllowanceAccounts(rnd).form;
    }
}

} // namespace books
