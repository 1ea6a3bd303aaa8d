#pragma once

// The books' core: a transaction is a value of postings that must balance; the ledger is
// the list of them in the order they were made; every report (an account's ledger, a trial
// balance, the statements) is a fold over the same postings, so that no two forms read off
// one ledger can disagree.

#include "ledger/chart.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ledger {

using Yen = qint64;

enum class Side : quint8 { Debit, Credit };

// When in the period a transaction was made; reports fold the postings up to a phase.
enum class Phase : quint8 {
    Opening = 0,   // 前期繰越: the balances brought forward
    Period = 1,    // the period's transactions
    Adjusting = 2, // 決算整理
    Closing = 3,   // 決算振替: revenues and expenses to 損益, 損益 to 繰越利益剰余金
};

struct Posting
{
    QString account;
    Side side = Side::Debit;
    Yen amount = 0; // positive, whole yen
};

struct Transaction
{
    QDate date;
    Phase phase = Phase::Period;
    QString memo; // what happened, for explanations (not printed in the books)
    std::vector<Posting> postings;

    Yen debitTotal() const;
    Yen creditTotal() const;
};

// Why a transaction cannot be posted, or nothing when it can: at least one posting on each
// side, every amount positive, every account in the chart, the two sides equal.
std::optional<QString> invalidReason(const Transaction &t);

// One line of an account's ledger: the posting and, as the books write it, the other side
// of its transaction: the one account there, or 諸口 for several.
struct LedgerLine
{
    QDate date;
    Phase phase = Phase::Period;
    Side side = Side::Debit;
    QString counterpart;
    Yen amount = 0;
    int transaction = 0; // index in Ledger::transactions()
};

struct TrialBalanceRow
{
    QString account;
    Yen debit = 0;  // the balance when on the debit side
    Yen credit = 0; // the balance when on the credit side
};

struct TrialBalance
{
    std::vector<TrialBalanceRow> rows; // chart order; accounts with a zero balance left out
    Yen debitTotal = 0;
    Yen creditTotal = 0;
};

class Ledger
{
public:
    // Posts a transaction; an invalid one is a fault of the caller (the generators), never
    // of a user, and ends the program with the reason.
    void post(Transaction t);

    const std::vector<Transaction> &transactions() const { return transactions_; }

    // Debits minus credits of `account` over the transactions up to and including `upTo`.
    Yen balance(const QString &account, Phase upTo = Phase::Closing) const;
    // Debit and credit totals of `account` up to `upTo`.
    Yen debits(const QString &account, Phase upTo = Phase::Closing) const;
    Yen credits(const QString &account, Phase upTo = Phase::Closing) const;

    // Every account posted to up to `upTo`, in chart order.
    std::vector<QString> accounts(Phase upTo = Phase::Closing) const;

    // The postings of `account`, in the order made, from `from` to `upTo`.
    std::vector<LedgerLine> lines(const QString &account, Phase from = Phase::Opening,
                                  Phase upTo = Phase::Closing) const;

    TrialBalance trialBalance(Phase upTo) const;

    // The closing entries (決算振替) of the balances after adjustments, dated `date`:
    // each revenue and each expense to 損益, then 損益 to 繰越利益剰余金. Not posted.
    std::vector<Transaction> closingEntries(const QDate &date) const;

private:
    std::vector<Transaction> transactions_;
};

// The statements from the balances after the adjustments (Phase::Adjusting).
struct StatementLine
{
    QString account;
    Yen amount = 0;
};

struct IncomeStatement
{
    std::vector<StatementLine> revenues; // chart order, zero balances left out
    std::vector<StatementLine> expenses;
    Yen revenueTotal = 0;
    Yen expenseTotal = 0;
    Yen netIncome = 0; // negative: a net loss
};

struct BalanceSheetAsset
{
    QString account;
    Yen amount = 0;       // the asset's own balance
    QString contra;       // the valuation account deducted under it, if any
    Yen contraAmount = 0; // its credit balance
    Yen net() const { return amount - contraAmount; }
};

struct BalanceSheet
{
    std::vector<BalanceSheetAsset> assets;
    std::vector<StatementLine> liabilities;
    std::vector<StatementLine> equity; // 繰越利益剰余金 including this period's result
    Yen assetTotal = 0;                // after the deductions
    Yen liabilityEquityTotal = 0;
};

IncomeStatement incomeStatement(const Ledger &l);
BalanceSheet balanceSheet(const Ledger &l);

// The valuation account deducted under `asset` in the balance sheet, or empty.
QString contraOf(const QString &asset);

} // namespace ledger
