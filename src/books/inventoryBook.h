#pragma once

// 商品有高帳: a month of one article's receipts and issues, the book kept by 先入先出法 or
// 移動平均法, and the month's 売上原価 and 売上総利益.

#include "books/bookForm.h"
#include "ledger/ledger.h"

#include <QDate>
#include <QString>

#include <vector>

class RandomSource;

namespace books {

enum class CostMethod : quint8 { FirstInFirstOut, MovingAverage };
QString methodName(CostMethod m); // 「先入先出法」, 「移動平均法」

// The goods of one transaction of the ledger: the amounts are the ledger's (繰越商品 brought
// forward, 仕入 for a receipt, 売上 for an issue), the quantity is kept here.
struct StockMovement
{
    int transaction = 0; // index in Ledger::transactions()
    qint64 quantity = 0;
};

struct StockFigures
{
    qint64 quantity = 0;
    ledger::Yen unitPrice = 0;
    ledger::Yen amount = 0;
    bool empty() const { return quantity == 0; }
};

// One line of the book. A movement takes more than one line where it meets goods of several
// unit prices (先入先出法): its receipt or issues from the top, the balance's layers ending
// on its last line.
struct StockLine
{
    int movement = 0;  // index into the movements
    bool first = true; // the movement's first line (date and 摘要 printed)
    QDate date;
    QString memo; // 前月繰越, 仕入, 売上
    StockFigures in, out, balance;
};

// The book folded over the movements, by the method. A movement's kind comes from its
// transaction: brought forward (Phase::Opening), a purchase (仕入 debited), a sale (売上
// credited).
std::vector<StockLine> inventoryBook(const ledger::Ledger &l,
                                     const std::vector<StockMovement> &moves, CostMethod m);

struct InventoryDraw
{
    ledger::Ledger ledger;
    std::vector<StockMovement> moves;
    CostMethod method = CostMethod::FirstInFirstOut;
    QString article;
    std::vector<StockLine> book;
    ledger::Yen sales = 0;       // the 売上 credited
    ledger::Yen costOfSales = 0; // the issues' amounts
    ledger::Yen grossProfit = 0;
    ledger::Yen closingStock = 0;
    BookForm form;
};

// The stock brought forward on the 1st, then three movements (a sale, a purchase, a sale, or
// a purchase and two sales), the method drawn.
InventoryDraw drawInventoryBook(RandomSource &rnd);

} // namespace books
