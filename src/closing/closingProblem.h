#pragma once

// A whole closing problem: a small company's year posted to one ledger (the balances
// brought forward and the period's transactions give the pre-closing trial balance), and
// the closing items the exam lists under it, each with its adjusting entries posted in
// Phase::Adjusting of the same ledger. The rules are written down in docs/closing.md.

#include "ledger/ledger.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class RandomSource;

namespace closing {

// The closing items a problem draws from; the numbers are the order the exam lists them.
enum class ItemKind : quint8 {
    CashShortOver,    // 現金過不足, part of it explained
    Unrecorded,       // a transaction not yet recorded, or a wrong entry to correct
    Overdraft,        // 当座預金's credit balance to 当座借越
    SuspensePayment,  // 仮払金 resolved (travel advance settled)
    SuspenseReceipt,  // 仮受金 resolved (a collection of 売掛金)
    Allowance,        // 貸倒引当金 by 差額補充
    CostOfSales,      // 売上原価 in the 仕入 account
    Depreciation,     // 定額法, 残存価額ゼロ, 間接法; a new asset by the month
    Stores,           // unused stamps to 貯蔵品
    ConsumptionTax,   // 仮受消費税 − 仮払消費税 → 未払消費税
    PrepaidInsurance, // 前払保険料 by the month
    AccruedInterest,  // 未払利息 by the month
    RentOrFee,        // 前受 or 未収 of the company's other revenue
    IncomeTax,        // 法人税等 with 仮払法人税等 → 未払法人税等
};

struct ClosingItem
{
    ItemKind kind = ItemKind::CostOfSales;
    QString label;   // in a few words: 「売上原価」, 「前払保険料」
    QString text;    // the sentence(s) the problem prints, without its number
    QString working; // the adjusting entry's arithmetic, for the end
    std::vector<ledger::Transaction> entries; // posted in Phase::Adjusting
    qint16 practiceKind = 0;                  // the current edition's catalogue kind that trains it
};

struct Problem
{
    QString company;    // 「株式会社みなと商事」
    QString periodText; // 「×１年４月１日から×２年３月31日まで」
    QDate periodStart;
    QDate periodEnd;
    ledger::Ledger ledger;              // opening, period and adjusting transactions
    std::vector<ClosingItem> items;     // in the order printed
    std::vector<QString> addedAccounts; // accounts the adjustments add, in order of first use
};

// Draws a fresh problem from rnd.
Problem generate(RandomSource &rnd);

// The same problem with the adjustments of `item` left out (the other items unchanged):
// what the invariant "every item matters" compares against.
ledger::Ledger ledgerWithout(const Problem &p, size_t item);

// The adjusting entry of an item as the exam's answer writes it, one line per transaction:
// 「仕入 300,000 ／ 繰越商品 300,000」.
QStringList entryLines(const ClosingItem &item);

} // namespace closing
