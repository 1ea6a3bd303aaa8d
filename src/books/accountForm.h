#pragma once

// 勘定記入, in the exam's T form: a revenue or an expense paid or received ahead of or after
// its time over one period (the reversal at the start, the receipts or payments, the accrual
// or deferral at the end, the transfer to 損益) beside its 経過勘定; or 備品 and its
// 減価償却累計額 over three periods, from the purchase during the first to the sale during
// the third.

#include "books/bookForm.h"
#include "ledger/ledger.h"

#include <QDate>
#include <QString>

#include <vector>

class RandomSource;

namespace books {

// One line of an account in the T form.
struct TLine
{
    QDate date;
    QString memo; // the other account, 前期繰越 or 次期繰越
    ledger::Yen amount = 0;
    bool broughtForward = false;
};
struct TAccount
{
    QString account;
    std::vector<TLine> debit;
    std::vector<TLine> credit;
};

// The account as the books write it over a period, read off the ledger: the balance
// brought forward as 前期繰越, every posting of the period, its adjustments and its closing
// with the other side's account (諸口 for several), and a balance left after the closing
// carried as 次期繰越 on `closeDate`. Both sides then add up the same.
TAccount tAccount(const ledger::Ledger &l, const QString &account, const QDate &closeDate);

enum class AccrualCase : quint8 {
    InterestPayable, // 支払利息 paid every six months after its time, 未払利息 at the end
    RentReceived,    // 受取家賃 received every six months ahead, 前受家賃 at the end
};

struct AccountDraw
{
    ledger::Ledger ledger;
    AccrualCase which = AccrualCase::InterestPayable;
    ledger::Yen monthly = 0; // a month's interest or rent
    int months = 0;          // the months accrued or deferred at each year's end
    TAccount main;           // 支払利息 or 受取家賃
    TAccount accrual;        // 未払利息 or 前受家賃
    BookForm form;
};

AccountDraw drawAccrualAccounts(RandomSource &rnd, AccrualCase which);

struct EquipmentDraw
{
    std::vector<ledger::Ledger> years; // one a period, each brought forward from the last
    ledger::Yen cost = 0;
    int life = 0;                      // years, 定額法 to nothing left
    ledger::Yen monthly = 0;           // a month's depreciation
    int boughtMonth = 0;               // of the first period, counted from April as 1
    int soldMonth = 0;                 // of the third, the sale at its end
    ledger::Yen price = 0;             // the sale's
    ledger::Yen lastDepreciation = 0;  // the third period's, to the sale
    std::vector<TAccount> equipment;   // 備品, a period each
    std::vector<TAccount> accumulated; // 備品減価償却累計額
    BookForm form;
};
EquipmentDraw drawEquipmentAccounts(RandomSource &rnd);

// 貸倒引当金 and 貸倒引当金繰入 over a period: a receivable of the last period written off, the
// allowance topped up on the period's end receivables (差額補充法).
struct AllowanceDraw
{
    ledger::Ledger ledger;
    int percent = 0;
    ledger::Yen receivablesBefore = 0;
    ledger::Yen before = 0; // the allowance brought forward
    ledger::Yen writtenOff = 0;
    int writtenOffMonth = 0; // counted from April as 1, at its end
    ledger::Yen receivablesAfter = 0;
    ledger::Yen after = 0;  // the allowance at the end
    ledger::Yen charge = 0; // 貸倒引当金繰入
    TAccount allowance;
    TAccount chargeAccount;
    BookForm form;
};
AllowanceDraw drawAllowanceAccounts(RandomSource &rnd);

// A 勘定記入 form: one of 支払利息, 受取家賃, 備品 or 貸倒引当金 drawn.
BookForm drawAccountForm(RandomSource &rnd);

} // namespace books
