/*
 * Records double-entry transactions and derives every figure from them on request, so no running
 * balance can fall out of step. post() refuses a faulty transaction, which is why later code can
 * look up a posted account without testing the result. Balances are debits minus credits, so
 * liabilities, equity and revenues normally come out negative and are negated for display. The
 * statements and closing entries read balances up to Phase::Adjusting; closingEntries() only
 * returns its transactions, and posting them is left to the caller.
 */
#include "ledger/ledger.h"

#include <QtGlobal>

#include <algorithm>

namespace ledger {

namespace {

// Phases are compared by their numeric value, so the enum has to list them in the order of the
// period. The limit itself is included.
bool upTo(Phase p, Phase limit)
{
    return quint8(p) <= quint8(limit);
}

// Both ends are included; a start later than the limit matches nothing.
bool within(Phase p, Phase from, Phase limit)
{
    return quint8(p) >= quint8(from) && quint8(p) <= quint8(limit);
}

// A name not in the chart gets 1 << 20 (1,048,576), far beyond any chart position, and so sorts
// last.
int orderOf(const QString &name)
{
    const std::optional<AccountDef> a = findAccount(name);
    return a ? a->order : 1 << 20;
}

// The accounts that share 貸倒引当金. contraOf() and balanceSheet() both use this list, so an account
// added here takes part in the split of the allowance.
const QStringList &receivables()
{
    static const QStringList names{QStringLiteral("受取手形"), QStringLiteral("電子記録債権"),
                                   QStringLiteral("売掛金"), QStringLiteral("クレジット売掛金")};
    return names;
}

} // namespace

Yen Transaction::debitTotal() const
{
    Yen t = 0;
    for (const Posting &p : postings) {
        if (p.side == Side::Debit)
            t += p.amount;
    }
    return t;
}

Yen Transaction::creditTotal() const
{
    Yen t = 0;
    for (const Posting &p : postings) {
        if (p.side == Side::Credit)
            t += p.amount;
    }
    return t;
}

// Returns the first problem found, or nothing when the transaction may be posted. The accounts and
// amounts come first, so that the totals are compared only for sound postings.
std::optional<QString> invalidReason(const Transaction &t)
{
    bool debit = false;
    bool credit = false;
    for (const Posting &p : t.postings) {
        if (!findAccount(p.account))
            return QStringLiteral("unknown account %1").arg(p.account);
        // A decrease is expressed by posting to the other side, never by a minus sign, and a
        // posting of zero is refused too.
        if (p.amount <= 0)
            return QStringLiteral("amount %1 of %2 is not positive").arg(p.amount).arg(p.account);
        (p.side == Side::Debit ? debit : credit) = true;
    }
    // Catches the empty transaction as well, which would pass the comparison of totals with 0 on
    // each side.
    if (!debit || !credit)
        return QStringLiteral("a side has no posting");
    if (t.debitTotal() != t.creditTotal()) {
        return QStringLiteral("debits %1 and credits %2 differ")
            .arg(t.debitTotal())
            .arg(t.creditTotal());
    }
    return std::nullopt;
}

// A refused transaction is a programming error, not user input: qFatal() ends the program with the
// reason and the memo.
void Ledger::post(Transaction t)
{
    if (const std::optional<QString> why = invalidReason(t))
        qFatal("ledger: %s (%s)", qPrintable(*why), qPrintable(t.memo));
    transactions_.push_back(std::move(t));
}

Yen Ledger::debits(const QString &account, Phase limit) const
{
    Yen sum = 0;
    for (const Transaction &t : transactions_) {
        if (!upTo(t.phase, limit))
            continue;
        for (const Posting &p : t.postings) {
            if (p.account == account && p.side == Side::Debit)
                sum += p.amount;
        }
    }
    return sum;
}

Yen Ledger::credits(const QString &account, Phase limit) const
{
    Yen sum = 0;
    for (const Transaction &t : transactions_) {
        if (!upTo(t.phase, limit))
            continue;
        for (const Posting &p : t.postings) {
            if (p.account == account && p.side == Side::Credit)
                sum += p.amount;
        }
    }
    return sum;
}

// Positive means a debit balance. 現金 debited 500 and credited 200 gives 300; 買掛金 credited 400
// gives -400. An account without postings gives 0.
Yen Ledger::balance(const QString &account, Phase limit) const
{
    return debits(account, limit) - credits(account, limit);
}

// Lists each account with a posting up to the limit once, even when its balance has returned to
// zero; callers skip those where needed.
std::vector<QString> Ledger::accounts(Phase limit) const
{
    std::vector<QString> names;
    for (const Transaction &t : transactions_) {
        if (!upTo(t.phase, limit))
            continue;
        for (const Posting &p : t.postings) {
            if (std::find(names.begin(), names.end(), p.account) == names.end())
                names.push_back(p.account);
        }
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return orderOf(a) < orderOf(b); });
    return names;
}

// Gives one line per posting, so an account posted twice in a transaction gets two lines, in
// posting order.
std::vector<LedgerLine> Ledger::lines(const QString &account, Phase from, Phase limit) const
{
    std::vector<LedgerLine> out;
    for (size_t i = 0; i < transactions_.size(); ++i) {
        const Transaction &t = transactions_[i];
        if (!within(t.phase, from, limit))
            continue;
        for (const Posting &p : t.postings) {
            if (p.account != account)
                continue;
            // Looks for the account on the opposite side. If 仕入 300 is paid by 現金 100 and 買掛金 200,
            // the line of 仕入 says 諸口, while the lines of 現金 and 買掛金 both name 仕入. Neighbouring
            // postings to the same account count once.
            QString other;
            int others = 0;
            for (const Posting &q : t.postings) {
                if (q.side != p.side && q.account != other) {
                    other = q.account;
                    ++others;
                }
            }
            // The last value is the transaction's position in the store, which lets lines of
            // different accounts be traced to the same entry.
            out.push_back({t.date, t.phase, p.side, others == 1 ? other : QStringLiteral("諸口"),
                           p.amount, int(i)});
        }
    }
    return out;
}

// Shows each account's net balance in one column. Since each posted transaction balances, the two
// column totals agree.
TrialBalance Ledger::trialBalance(Phase limit) const
{
    TrialBalance tb;
    for (const QString &name : accounts(limit)) {
        const Yen b = balance(name, limit);
        if (b == 0)
            continue;
        TrialBalanceRow row{name, b > 0 ? b : 0, b < 0 ? -b : 0};
        tb.debitTotal += row.debit;
        tb.creditTotal += row.credit;
        tb.rows.push_back(row);
    }
    return tb;
}

std::vector<Transaction> Ledger::closingEntries(const QDate &date) const
{
    // One transfer per account, so that the 損益 account's ledger names each revenue and
    // expense as the books write it; then the period's result to 繰越利益剰余金.
    const QString pl = QStringLiteral("損益");
    std::vector<Transaction> out;
    // The result with a profit as positive: each balance is subtracted, so 売上 at -1000 and 仕入 at
    // 700 leave 300.
    Yen net = 0;
    for (const QString &name : accounts(Phase::Adjusting)) {
        const AccountClass c = findAccount(name)->cls;
        const Yen b = balance(name, Phase::Adjusting);
        if (b == 0 || (c != AccountClass::Revenue && c != AccountClass::Expense))
            continue;
        // a debit balance is taken out by a credit, and 損益 takes the other side
        const Side takenOut = b > 0 ? Side::Credit : Side::Debit;
        // The side follows the sign of the balance, not the class, so an expense with a credit
        // balance is closed correctly and the amounts stay positive, as post() demands.
        const Side plSide = b > 0 ? Side::Debit : Side::Credit;
        out.push_back({date,
                       Phase::Closing,
                       c == AccountClass::Revenue ? QStringLiteral("収益の振替")
                                                  : QStringLiteral("費用の振替"),
                       {{pl, plSide, qAbs(b)}, {name, takenOut, qAbs(b)}}});
        net -= b;
    }
    // A result of exactly zero needs no transfer, and one with zero amounts would be refused by
    // post().
    if (net != 0) {
        const QString retained = QStringLiteral("繰越利益剰余金");
        Transaction transfer{date, Phase::Closing, QStringLiteral("当期純損益の振替"), {}};
        // A profit of 300 debits 損益 and credits 繰越利益剰余金; a loss turns the sides round and is
        // negated to a positive amount.
        if (net > 0)
            transfer.postings = {{pl, Side::Debit, net}, {retained, Side::Credit, net}};
        else
            transfer.postings = {{retained, Side::Debit, -net}, {pl, Side::Credit, -net}};
        out.push_back(transfer);
    }
    return out;
}

// The name is built and then tested against the chart: 備品 leads to 備品減価償却累計額, while 土地 has no such
// account and gives an empty string.
QString contraOf(const QString &asset)
{
    if (receivables().contains(asset))
        return QStringLiteral("貸倒引当金");
    QString accumulated = asset + QStringLiteral("減価償却累計額");
    if (findAccount(accumulated))
        return accumulated;
    return QString();
}

IncomeStatement incomeStatement(const Ledger &l)
{
    IncomeStatement is;
    for (const QString &name : l.accounts(Phase::Adjusting)) {
        const AccountDef a = *findAccount(name);
        const Yen b = l.balance(name, Phase::Adjusting);
        if (b == 0)
            continue;
        // Revenues are negated to read as positive figures. One with a debit balance would appear
        // as a negative line and lower the total.
        if (a.cls == AccountClass::Revenue) {
            is.revenues.push_back({name, -b});
            is.revenueTotal -= b;
        } else if (a.cls == AccountClass::Expense) {
            is.expenses.push_back({name, b});
            is.expenseTotal += b;
        }
    }
    is.netIncome = is.revenueTotal - is.expenseTotal;
    return is;
}

BalanceSheet balanceSheet(const Ledger &l)
{
    BalanceSheet bs;
    const std::vector<QString> names = l.accounts(Phase::Adjusting);
    const QString allowance = QStringLiteral("貸倒引当金");
    // The allowance is deducted under the receivables in proportion to their balances
    // (one rate for all in these problems), the remainder of the division under the last.
    Yen receivableTotal = 0;
    for (const QString &name : names) {
        if (receivables().contains(name))
            receivableTotal += l.balance(name, Phase::Adjusting);
    }
    const Yen allowanceTotal = -l.balance(allowance, Phase::Adjusting);
    Yen allowanceLeft = allowanceTotal;
    // The names are in chart order, so this ends on the last receivable with a balance. One at
    // zero gets no line and could not carry the remainder.
    const QString lastReceivable = [&] {
        QString last;
        for (const QString &name : names) {
            if (receivables().contains(name) && l.balance(name, Phase::Adjusting) != 0)
                last = name;
        }
        return last;
    }();

    for (const QString &name : names) {
        const AccountDef a = *findAccount(name);
        const Yen b = l.balance(name, Phase::Adjusting);
        // Contra accounts get no line of their own; they are deducted in the line of their asset.
        if (a.cls == AccountClass::Asset && !a.contra) {
            if (b == 0)
                continue;
            BalanceSheetAsset line{name, b, contraOf(name), 0};
            if (line.contra == allowance) {
                // Without an allowance the name is cleared, so that the line shows no deduction.
                if (allowanceTotal == 0) {
                    line.contra.clear();
                } else if (name == lastReceivable) {
                    line.contraAmount = allowanceLeft;
                } else {
                    // Multiplying first keeps the precision: an allowance of 100 over 受取手形 1000
                    // and 売掛金 2000 gives 100 * 1000 / 3000 = 33, and the last line takes the
                    // remaining 67. The zero test covers balances that cancel out.
                    line.contraAmount =
                        receivableTotal == 0 ? 0 : allowanceTotal * b / receivableTotal;
                    allowanceLeft -= line.contraAmount;
                }
            } else if (!line.contra.isEmpty()) {
                line.contraAmount = -l.balance(line.contra, Phase::Adjusting);
                if (line.contraAmount == 0)
                    line.contra.clear();
            }
            bs.assets.push_back(line);
            bs.assetTotal += line.net();
        } else if (a.cls == AccountClass::Liability && b != 0) {
            bs.liabilities.push_back({name, -b});
            bs.liabilityEquityTotal -= b;
        }
    }
    // The equity balances are read before closing, so the period's result is not in them yet and
    // is added to 繰越利益剰余金 here: 500 brought forward and a profit of 300 show as 800.
    const Yen net = incomeStatement(l).netIncome;
    bool retainedSeen = false;
    for (const QString &name : names) {
        const AccountDef a = *findAccount(name);
        if (a.cls != AccountClass::Equity)
            continue;
        Yen amount = -l.balance(name, Phase::Adjusting);
        if (name == QStringLiteral("繰越利益剰余金")) {
            amount += net;
            retainedSeen = true;
        }
        bs.equity.push_back({name, amount});
        bs.liabilityEquityTotal += amount;
    }
    // With no posting to 繰越利益剰余金 so far, the loop above had no line to add the result to. Without
    // this one it would be missing from the total.
    if (!retainedSeen && net != 0) {
        bs.equity.push_back({QStringLiteral("繰越利益剰余金"), net});
        bs.liabilityEquityTotal += net;
    }
    return bs;
}

} // namespace ledger
