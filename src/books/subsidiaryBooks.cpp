/*
 * Draws an exercise on choosing subsidiary books and builds its form together with the answer key.
 * Five different templates from one table each give a text and postings, which are dated, posted
 * to a ledger and then read back to make the rows. Which books are right is never stored with a
 * template: it is worked out from the accounts in the postings, and the explanation asks the same
 * function again, one posting at a time. The list of book names sets both the columns of the table
 * and the positions the lookup marks, so the two have to change together.
 */
#include "books/subsidiaryBooks.h"

#include "common/numfmt.h"
#include "quest/randomSource.h"

#include <algorithm>
#include <functional>

namespace books {

using ledger::Posting;
using ledger::Side;
using ledger::Transaction;
using ledger::Yen;

namespace {

// Each transaction uses up one template, so this must not exceed the number of entries in
// makers(). The span of days drawn grows with it as well.
constexpr int kTransactions = 5;
constexpr int kPointsPerTransaction = 2;

Posting dr(const char16_t *a, Yen y)
{
    return {QString::fromUtf16(a), Side::Debit, y};
}
Posting cr(const char16_t *a, Yen y)
{
    return {QString::fromUtf16(a), Side::Credit, y};
}

QString yen(Yen v)
{
    return QStringLiteral("￥") + numfmt::yen(v);
}

// What a template produces before it has a date: the sentence shown to the student, the balanced
// entry behind it, and the kind that is copied unchanged into the draw and the answer group.
struct Posed
{
    QString text;
    std::vector<Posting> postings;
    qint16 kind = 0;
};

// Each kind of transaction: its text and postings from fresh draws. Amounts of goods from
// ￥100,000 to ￥500,000, a part paid or received otherwise at least ￥10,000 below the whole,
// carriage and fitting from ￥1,000 to ￥9,000, returns from ￥5,000 to ￥50,000.
Yen goods(RandomSource &rnd)
{
    // rndInt takes the count of values and then the first one, so 41 and 10 give 10 to 50, in
    // steps of ￥10,000.
    return Yen(rndInt(rnd, 41, 10)) * 10000;
}
Yen partOf(RandomSource &rnd, Yen whole)
{
    // The whole has to be at least ￥20,000 for a choice to exist. For ￥100,000 the count is 9 and
    // the first value 1, giving ￥10,000 to ￥90,000, so the remainder posted on account is never
    // zero.
    return Yen(rndInt(rnd, qint32(whole / 10000) - 1, 1)) * 10000;
}
Yen carriage(RandomSource &rnd)
{
    return Yen(rndInt(rnd, 9, 1)) * 1000;
}
Yen returned(RandomSource &rnd)
{
    return Yen(rndInt(rnd, 10, 1)) * 5000;
}

using Maker = std::function<Posed(RandomSource &)>;

// The position in this list is what drawSubsidiaryBooks records in templates, so an entry inserted
// in the middle renumbers those after it. Debits and credits must balance within each entry. The
// list is built on the first call and shared afterwards.
const std::vector<Maker> &makers()
{
    static const std::vector<Maker> m = {
        [](RandomSource &rnd) {
            const Yen a = goods(rnd);
            // The part is drawn after the whole because its upper limit depends on it.
            const Yen b = partOf(rnd, a);
            return Posed{QStringLiteral("Ａ社に商品%1を売り上げ、代金のうち%2は現金で受け取り、"
                                        "残額は掛けとした。")
                             .arg(yen(a), yen(b)),
                         {dr(u"現金", b), dr(u"売掛金", a - b), cr(u"売上", a)},
                         6};
        },
        [](RandomSource &rnd) {
            const Yen a = goods(rnd);
            return Posed{QStringLiteral("Ａ社に商品%1を売り上げ、代金は同社振出しの約束手形で"
                                        "受け取った。")
                             .arg(yen(a)),
                         {dr(u"受取手形", a), cr(u"売上", a)},
                         36};
        },
        [](RandomSource &rnd) {
            const Yen a = goods(rnd);
            // The company bears this cost of sending goods out, so it becomes an expense of its
            // own and 売上 stays at the price. Paying it in cash is what adds the 現金出納帳 to the books
            // of a sale on account.
            const Yen b = carriage(rnd);
            return Posed{QStringLiteral("Ａ社に商品%1を売り上げ、代金は掛けとした。なお、発送費"
                                        "%2（当社負担）は現金で支払った。")
                             .arg(yen(a), yen(b)),
                         {dr(u"売掛金", a), dr(u"発送費", b), cr(u"売上", a), cr(u"現金", b)},
                         110};
        },
        [](RandomSource &rnd) {
            const Yen a = goods(rnd);
            const Yen b = partOf(rnd, a);
            return Posed{QStringLiteral("Ｂ社から商品%1を仕入れ、代金のうち%2は小切手を振り出して"
                                        "支払い、残額は掛けとした。")
                             .arg(yen(a), yen(b)),
                         {dr(u"仕入", a), cr(u"当座預金", b), cr(u"買掛金", a - b)},
                         5};
        },
        [](RandomSource &rnd) {
            const Yen a = goods(rnd);
            // Carriage on goods bought goes into the cost of the purchase: with goods of ￥200,000
            // and carriage of ￥3,000, 仕入 is debited 203,000 against 支払手形 200,000 and 現金 3,000.
            const Yen b = carriage(rnd);
            return Posed{QStringLiteral("Ｂ社から商品%1を仕入れ、代金は約束手形を振り出して"
                                        "支払った。なお、引取運賃%2（当社負担）は現金で支払った。")
                             .arg(yen(a), yen(b)),
                         {dr(u"仕入", a + b), cr(u"支払手形", a), cr(u"現金", b)},
                         37};
        },
        [](RandomSource &rnd) {
            const Yen a = returned(rnd);
            return Posed{QStringLiteral("先にＢ社から掛けで仕入れた商品のうち%1を、品違いのため"
                                        "返品した。")
                             .arg(yen(a)),
                         {dr(u"買掛金", a), cr(u"仕入", a)},
                         8};
        },
        [](RandomSource &rnd) {
            const Yen a = returned(rnd);
            return Posed{QStringLiteral("先にＡ社に掛けで売り上げた商品のうち%1が、品違いのため"
                                        "返品された。")
                             .arg(yen(a)),
                         {dr(u"売上", a), cr(u"売掛金", a)},
                         7};
        },
        [](RandomSource &rnd) {
            const Yen a = goods(rnd);
            // The fitting cost is part of the asset's cost, so 備品 takes both amounts. The debt is
            // 未払金 and not 買掛金, as no merchandise is bought, and so the purchase ledger is not
            // among the books.
            const Yen b = carriage(rnd);
            return Posed{QStringLiteral("事務用のパソコン%1を購入し、代金は月末に支払うことにした。"
                                        "なお、設置費用%2は現金で支払った。")
                             .arg(yen(a), yen(b)),
                         {dr(u"備品", a + b), cr(u"未払金", a), cr(u"現金", b)},
                         10};
        },
        [](RandomSource &rnd) {
            // Four times a goods amount, so from ￥400,000 to ￥2,000,000 in steps of ￥40,000.
            const Yen a = goods(rnd) * 4;
            return Posed{QStringLiteral("営業用のトラック%1を購入し、代金は小切手を振り出して"
                                        "支払った。")
                             .arg(yen(a)),
                         {dr(u"車両運搬具", a), cr(u"当座預金", a)},
                         9};
        },
        [](RandomSource &rnd) {
            const Yen a = goods(rnd);
            return Posed{QStringLiteral("Ａ社に対する売掛金%1を、同社振出しの約束手形で回収した。")
                             .arg(yen(a)),
                         {dr(u"受取手形", a), cr(u"売掛金", a)},
                         40};
        },
        [](RandomSource &rnd) {
            const Yen a = goods(rnd);
            return Posed{
                QStringLiteral("Ｂ社に対する買掛金%1を、小切手を振り出して支払った。").arg(yen(a)),
                {dr(u"買掛金", a), cr(u"当座預金", a)},
                100};
        },
        [](RandomSource &rnd) {
            const Yen a = goods(rnd);
            return Posed{QStringLiteral("Ａ社から受け取っていた約束手形%1が満期となり、当座預金"
                                        "口座に入金された。")
                             .arg(yen(a)),
                         {dr(u"当座預金", a), cr(u"受取手形", a)},
                         38};
        },
        [](RandomSource &rnd) {
            const Yen a = goods(rnd);
            return Posed{QStringLiteral("Ｂ社あてに振り出していた約束手形%1が満期となり、当座預金"
                                        "口座から支払われた。")
                             .arg(yen(a)),
                         {dr(u"支払手形", a), cr(u"当座預金", a)},
                         39};
        },
        [](RandomSource &rnd) {
            // A cheque drawn by the other company counts as 現金 when received, so the answer is the
            // 現金出納帳 and not the 当座預金出納帳.
            const Yen a = goods(rnd);
            return Posed{QStringLiteral("Ａ社に対する売掛金%1を、同社振出しの小切手で回収した。")
                             .arg(yen(a)),
                         {dr(u"現金", a), cr(u"売掛金", a)},
                         99};
        },
    };
    return m;
}

QString dayName(const QDate &d)
{
    return QStringLiteral("%1日").arg(d.day());
}

// Collects the two sides separately, so debits come out before credits whatever the order of the
// postings, and within a side the order is kept.
QString entryText(const Transaction &t)
{
    QStringList debit;
    QStringList credit;
    for (const Posting &p : t.postings)
        (p.side == Side::Debit ? debit : credit)
            << p.account + QLatin1Char(' ') + numfmt::yen(p.amount);
    return QStringLiteral("（借）") + debit.join(QStringLiteral("、")) +
           QStringLiteral("　（貸）") + credit.join(QStringLiteral("、"));
}

// Why each book: the account that brings it in.
QString reasonText(const Transaction &t)
{
    QStringList parts;
    const QStringList books = booksOf(t);
    for (const Posting &p : t.postings) {
        Transaction one;
        // A transaction of one posting is enough for booksOf, which looks only at accounts. Asking
        // it here keeps the explanation in step with the checks expected in the table.
        one.postings = {p};
        const QStringList its = booksOf(one);
        // Accounts such as 発送費 or 未払金 lead to no book and are left out of the reason.
        if (its.isEmpty())
            continue;
        const QString part = p.account + QStringLiteral("→") + its.join(QStringLiteral("・"));
        // Two postings to one account would give the same text twice. Different accounts that
        // share a book both stay, since each is a reason.
        if (!parts.contains(part))
            parts << part;
    }
    if (parts.isEmpty())
        return QStringLiteral("記入する補助簿はありません。");
    return parts.join(QStringLiteral("、"));
}

} // namespace

const QStringList &subsidiaryBookNames()
{
    // booksOf marks these by position, 0 to 9, so moving or inserting a name means changing its
    // numbers too.
    static const QStringList names = {
        QStringLiteral("現金出納帳"),
        QStringLiteral("当座預金出納帳"),
        QStringLiteral("仕入帳"),
        QStringLiteral("売上帳"),
        QStringLiteral("商品有高帳"),
        QStringLiteral("売掛金元帳（得意先元帳）"),
        QStringLiteral("買掛金元帳（仕入先元帳）"),
        QStringLiteral("受取手形記入帳"),
        QStringLiteral("支払手形記入帳"),
        QStringLiteral("固定資産台帳"),
    };
    return names;
}

// Sets one flag per book and then lists the flagged names, so the result follows the order of the
// names, not of the postings, and a book reached by two postings appears once.
QStringList booksOf(const Transaction &t)
{
    const QStringList &names = subsidiaryBookNames();
    std::vector<bool> in(size_t(names.size()), false);
    for (const Posting &p : t.postings) {
        // The side of the posting plays no part: a return that credits 仕入 is written in the 仕入帳
        // and 商品有高帳 just as a purchase is.
        const QString &a = p.account;
        if (a == u"現金")
            in[0] = true;
        else if (a == u"当座預金")
            in[1] = true;
        else if (a == u"仕入")
            in[2] = in[4] = true;
        else if (a == u"売上")
            in[3] = in[4] = true;
        else if (a == u"売掛金")
            in[5] = true;
        else if (a == u"買掛金")
            in[6] = true;
        else if (a == u"受取手形")
            in[7] = true;
        else if (a == u"支払手形")
            in[8] = true;
        else if (a == u"備品" || a == u"建物" || a == u"車両運搬具" || a == u"土地")
            in[9] = true;
    }
    QStringList out;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (in[size_t(i)])
            out << names[i];
    }
    return out;
}

int subsidiaryTemplateCount()
{
    return int(makers().size());
}

SubsidiaryDraw drawSubsidiaryBooks(RandomSource &rnd)
{
    SubsidiaryDraw d;
    const int month = rndInt(rnd, 12, 1);
    // The first day is 1 to 3 and each step 1 to 4, so the fifth transaction falls on day 19 at
    // the latest (3 + 4 × 4). This is a valid date in every month, and no two transactions share a
    // day.
    int day = rndInt(rnd, 3, 1);
    std::vector<int> left(makers().size());
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = int(i);
    QStringList lines;
    for (int n = 0; n < kTransactions; ++n) {
        const size_t pick = size_t(rndInt(rnd, qint32(left.size())));
        const int which = left[pick];
        // Removing the picked index keeps a template from coming up twice in one form.
        left.erase(left.begin() + qptrdiff(pick));
        Posed p = makers()[size_t(which)](rnd);
        Transaction t;
        t.date = QDate(2026, month, day);
        t.memo = p.text;
        // Only the postings are moved out; the text and the kind of p are still read below.
        t.postings = std::move(p.postings);
        d.ledger.post(t);
        d.kinds.push_back(p.kind);
        d.templates.push_back(which);
        // the days lined up in the fixed-pitch face: " 2日", "12日"
        lines << QStringLiteral("%1日　%2").arg(t.date.day(), 2).arg(p.text);
        day += rndInt(rnd, 4, 1);
    }

    BookForm &f = d.form;
    f.form = QStringLiteral("補助簿の選択");
    f.question = QStringLiteral("当社（商品売買は三分法で記帳）の%1月の次の取引は、どの補助簿に記入"
                                "されるか。記入される補助簿の欄にチェックを付けなさい。\n\n")
                     .arg(month) +
                 lines.join(QLatin1Char('\n'));
    Table &books = f.tables.emplace_back();
    books.heading = QStringLiteral("%1月の取引と補助簿").arg(month);
    books.columns << QStringLiteral("日付");
    for (const QString &b : subsidiaryBookNames())
        books.columns << b;
    f.rule = QStringLiteral("取引ごとに、記入される補助簿にすべてチェックがあり、ほかの補助簿に"
                            "チェックがないとき%1点（%2取引で%3点）。")
                 .arg(kPointsPerTransaction)
                 .arg(kTransactions)
                 .arg(kPointsPerTransaction * kTransactions);
    QStringList notes;
    // The rows are made from the posted transactions, and d.kinds is read by the same index, so
    // both must hold the transactions in the same order.
    const std::vector<Transaction> &txs = d.ledger.transactions();
    for (size_t i = 0; i < txs.size(); ++i) {
        const Transaction &t = txs[i];
        const QString day = dayName(t.date);
        f.groups.push_back({day + QStringLiteral("の取引"), kPointsPerTransaction, d.kinds[i]});
        std::vector<Cell> row;
        row.push_back(printedCell(day));
        const QStringList in = booksOf(t);
        for (const QString &b : subsidiaryBookNames()) {
            Cell c;
            c.kind = CellKind::Check;
            c.checked = in.contains(b);
            c.name = day + QLatin1Char(' ') + b;
            // Ties the ten checks of this row to the group added above for the same transaction,
            // which carries the points for the row as a whole.
            c.group = int(i);
            row.push_back(c);
        }
        books.rows.push_back(row);
        f.items << day + QLatin1Char(' ') + t.memo;
        notes << QStringLiteral("%1　%2\n　仕訳 %3\n　%4")
                     .arg(day, t.memo, entryText(t), reasonText(t));
    }
    f.explanation = notes.join(QStringLiteral("\n"));
    return d;
}

} // namespace books
