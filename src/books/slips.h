#pragma once

// 伝票: a day's slips under the three-slip system (入金伝票, 出金伝票, 振替伝票), a sale and a
// purchase each partly in cash written one by each of the two ways, the day's 仕訳日計表 and
// its posting to the 売掛金 account.

#include "books/bookForm.h"
#include "ledger/ledger.h"

#include <vector>

class RandomSource;

namespace books {

enum class SlipKind : quint8 { Receipt, Payment, Transfer }; // 入金, 出金, 振替
// By the postings: 現金 debited is an 入金伝票, 現金 credited an 出金伝票, else a 振替伝票.
SlipKind slipOf(const ledger::Transaction &t);
QString slipName(SlipKind k);

// How a transaction partly in cash is written: split into its cash part and the rest
// (取引を分解する), or all of it first on account and the cash as its settlement
// (全額を掛取引とみなす).
enum class CashWay : quint8 { Split, AllOnAccount };

// One account's line of the 仕訳日計表: the day's debits and credits.
struct DaySummaryRow
{
    QString account;
    ledger::Yen debit = 0;
    ledger::Yen credit = 0;
};
// The 仕訳日計表 of the ledger's period, in chart order; accounts with nothing left out.
std::vector<DaySummaryRow> daySummary(const ledger::Ledger &l);

struct SlipsDraw
{
    ledger::Ledger ledger;            // the balances brought forward, then one slip each
    CashWay saleWay = CashWay::Split; // the purchase is written the other way
    std::vector<int> askedSlips;      // the transactions of the two 振替伝票 asked
    std::vector<DaySummaryRow> summary;
    ledger::Yen receivableBefore = 0; // 売掛金 brought forward
    ledger::Yen receivableAfter = 0;
    BookForm form;
};

SlipsDraw drawSlips(RandomSource &rnd);

} // namespace books
