#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ledger {

// Where an account's balance goes on the statements.
enum class AccountClass : quint8 {
    Asset,
    Liability,
    Equity,
    Revenue,
    Expense,
    Closing, // 損益: opened and closed by the closing entries only
};

struct AccountDef
{
    QString name;
    AccountClass cls = AccountClass::Asset;
    // A valuation account with a credit balance shown under the assets it reduces
    // (貸倒引当金 under the receivables, 減価償却累計額 under its asset).
    bool contra = false;
    // 現金過不足 and the like: a balance on either side, cleared at closing.
    bool suspense = false;
    int order = 0; // the printing order of trial balances and ledgers
};

// The accounts the books know, in the order a trial balance prints them: assets,
// liabilities, equity, revenue, expense. A name outside it is a fault of the caller.
const std::vector<AccountDef> &chartOfAccounts();
std::optional<AccountDef> findAccount(QStringView name);

// Whether a balance of this class is normally on the debit side.
inline bool debitNormal(const AccountDef &a)
{
    if (a.contra)
        return false;
    return a.cls == AccountClass::Asset || a.cls == AccountClass::Expense;
}

} // namespace ledger
