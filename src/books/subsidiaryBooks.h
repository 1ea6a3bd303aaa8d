#pragma once

// 補助簿の選択: a few days of a company's transactions, and for each the subsidiary books it
// is written in, read off its postings.

#include "books/bookForm.h"
#include "ledger/ledger.h"

#include <QStringList>

#include <vector>

class RandomSource;

namespace books {

// The books the form asks about, in the exam's order.
const QStringList &subsidiaryBookNames();

// The books a transaction is written in, by the accounts it posts to: 現金 in the
// 現金出納帳, 当座預金 in the 当座預金出納帳, 仕入 in the 仕入帳 and the 商品有高帳, 売上 in the
// 売上帳 and the 商品有高帳, 売掛金 and 買掛金 in their party ledgers, the notes in their
// registers, a tangible fixed asset in the 固定資産台帳. In the order of subsidiaryBookNames.
QStringList booksOf(const ledger::Transaction &t);

struct SubsidiaryDraw
{
    ledger::Ledger ledger;      // the transactions, in date order
    std::vector<qint16> kinds;  // per transaction: the catalogue kind of its entry
    std::vector<int> templates; // per transaction: which of the form's transactions it is
    BookForm form;
};

// How many kinds of transaction the form draws from.
int subsidiaryTemplateCount();

// Five transactions of different kinds on days of one month, drawn fresh.
SubsidiaryDraw drawSubsidiaryBooks(RandomSource &rnd);

} // namespace books
