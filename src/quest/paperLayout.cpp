/*
 * Turns a Document into a PaperLayout: a title, left and right header blocks, a table with one
 * numeric flag per column, and notes. paperLayout picks one builder by the document's form, and
 * that builder fills the layout passed to it by reference; blank header entries are dropped
 * afterwards. Each builder must keep column headings, numeric flags and row cells in the same
 * order and number. paperTexts then flattens a finished layout into a plain list of its strings.
 */
#include "quest/paperLayout.h"

#include "common/numfmt.h"

#include <algorithm>

namespace {

// Gives the figure without a currency mark; callers put ￥ in front where they want one, as on
// total rows.
QString yen(qint64 v)
{
    return numfmt::yen(v);
}

// The rate is fixed text. No tax is computed here; the figure beside the label comes from the
// document.
QString taxLabel()
{
    return QStringLiteral("消費税（10％）");
}

// a foot row: its label in the first cell, the figure in the last
QStringList footRow(int columns, const QString &label, const QString &figure)
{
    // The list starts as empty strings, so middle cells stay blank. It needs at least one column,
    // and with exactly one the figure would replace the label.
    QStringList row(columns);
    row[0] = label;
    row[columns - 1] = figure;
    return row;
}

void invoice(const Document &d, PaperLayout &p)
{
    p.left = {d.receiver};
    p.right = {d.date, d.issuer};
    if (!d.registration.isEmpty())
        p.right << QStringLiteral("登録番号　") + d.registration;
    // a paper whose items have no quantity (a deposit asked for) has no quantity columns
    const bool quantities = std::any_of(d.items.begin(), d.items.end(),
                                        [](const DocumentItem &i) { return i.quantity; });
    // The choice is made once for the whole paper, since every row has to match the same headings.
    if (quantities) {
        p.columns = {QStringLiteral("品名"), QStringLiteral("数量"), QStringLiteral("単価"),
                     QStringLiteral("金額")};
        p.numeric = {false, true, true, true};
    } else {
        p.columns = {QStringLiteral("品名"), QStringLiteral("金額")};
        p.numeric = {false, true};
    }
    const int columns = int(p.columns.size());
    qint64 sum = 0;
    for (const DocumentItem &i : d.items) {
        // On a paper with quantities, an item whose quantity is 0 leaves quantity and unit price
        // blank but still shows its amount.
        if (quantities)
            p.rows.push_back({i.name, i.quantity ? yen(i.quantity) : QString(),
                              i.quantity ? yen(i.unitPrice) : QString(), yen(i.amount)});
        else
            p.rows.push_back({i.name, yen(i.amount)});
        sum += i.amount;
    }
    // Taken before any foot row is added, so it is the index of the first one: with two items it
    // is 2, and rows 2 onward are the foot.
    p.footFrom = int(p.rows.size());
    // Subtotal and tax appear only when there is tax. The subtotal is summed from the items, while
    // the total below is the document's own figure.
    if (d.tax) {
        p.rows.push_back(footRow(columns, QStringLiteral("小計"), yen(sum)));
        p.rows.push_back(footRow(columns, taxLabel(), yen(d.tax)));
    }
    p.rows.push_back(footRow(columns, QStringLiteral("合計"), QStringLiteral("￥") + yen(d.total)));
    if (!d.remark.isEmpty())
        p.notes << d.remark;
}

void receipt(const Document &d, PaperLayout &p)
{
    p.left = {d.receiver};
    p.right = {d.date};
    // The total is also set apart from the table, closed with a dash after the figure.
    p.amountLine = QStringLiteral("金額　￥") + yen(d.total) + QStringLiteral("－");
    p.columns = {QStringLiteral("内訳"), QStringLiteral("金額")};
    p.numeric = {false, true};
    qint64 sum = 0;
    for (const DocumentItem &i : d.items) {
        p.rows.push_back({i.name, yen(i.amount)});
        sum += i.amount;
    }
    p.footFrom = int(p.rows.size());
    if (d.tax) {
        p.rows.push_back({QStringLiteral("小計（税抜）"), yen(sum)});
        p.rows.push_back({taxLabel(), yen(d.tax)});
    }
    p.rows.push_back({QStringLiteral("合計"), QStringLiteral("￥") + yen(d.total)});
    if (!d.remark.isEmpty())
        p.notes << QStringLiteral("但し　") + d.remark;
    p.notes << QStringLiteral("上記正に領収いたしました。");
    // The issuer goes last, beneath the acknowledgement, instead of in the right-hand block as on
    // an invoice.
    p.notes << d.issuer;
}

void report(const Document &d, PaperLayout &p)
{
    p.left = {d.receiver};
    p.right = {d.date, d.issuer};
    // A tax payment uses the same three cells differently: the name comes first, and the item's
    // when field fills the second column, 申告の区分. Headings and rows both switch on this flag and
    // must change together.
    const bool tax = d.form == Document::Form::TaxPayment;
    p.columns =
        tax ? QStringList{QStringLiteral("税目"), QStringLiteral("申告の区分"),
                          QStringLiteral("納付額")}
            : QStringList{QStringLiteral("月日"), QStringLiteral("内容"), QStringLiteral("金額")};
    p.numeric = {false, false, true};
    for (const DocumentItem &i : d.items)
        p.rows.push_back(tax ? QStringList{i.name, i.when, yen(i.amount)}
                             : QStringList{i.when, i.name, yen(i.amount)});
    p.footFrom = int(p.rows.size());
    p.rows.push_back(footRow(3, QStringLiteral("合計"), QStringLiteral("￥") + yen(d.total)));
    if (!d.remark.isEmpty())
        p.notes << d.remark;
}

void statement(const Document &d, PaperLayout &p)
{
    p.left = {d.receiver};
    p.right = {d.issuer};
    if (!d.account.isEmpty())
        p.right << d.account;
    if (!d.period.isEmpty())
        p.right << QStringLiteral("期間　") + d.period;
    p.columns = {QStringLiteral("日付"), QStringLiteral("摘要"), QStringLiteral("お支払金額"),
                 QStringLiteral("お預り金額")};
    p.numeric = {false, false, true, true};
    // A passbook differs from a bank statement only in these two headings.
    if (d.form == Document::Form::Passbook) {
        p.columns[0] = QStringLiteral("年月日");
        p.columns[1] = QStringLiteral("お取引内容");
    }
    // The balance column adds a heading, a flag and a fifth cell to each row, starting with the
    // opening balance carried forward.
    if (d.balances) {
        p.columns << QStringLiteral("差引残高");
        p.numeric.push_back(true);
        p.rows.push_back(
            {QString(), QStringLiteral("前回繰越"), QString(), QString(), yen(d.opening)});
    }
    qint64 balance = d.opening;
    for (const DocumentItem &i : d.items) {
        // Amounts are signed: negative is money out, positive is money in. From an opening 10000,
        // items of -3000 and 500 give balances of 7000 and 7500.
        balance += i.amount;
        // A payment is shown without its sign, widened to 64 bits before it is negated. An amount
        // of 0 leaves both money columns blank.
        QStringList row = {i.when, i.name, i.amount < 0 ? yen(-qint64(i.amount)) : QString(),
                           i.amount > 0 ? yen(i.amount) : QString()};
        if (d.balances)
            row << yen(balance);
        p.rows.push_back(row);
    }
    if (!d.remark.isEmpty())
        p.notes << d.remark;
}

void slip(const Document &d, PaperLayout &p)
{
    // A slip has no receiver or issuer block, only the date.
    p.right = {d.date};
    qint64 total = 0;
    qint64 creditTotal = 0;
    if (d.form == Document::Form::TransferSlip) {
        p.columns = {QStringLiteral("借方科目"), QStringLiteral("金額"), QStringLiteral("貸方科目"),
                     QStringLiteral("金額")};
        p.numeric = {false, true, false, true};
        for (const SlipLine &l : d.lines) {
            p.rows.push_back({l.account, yen(l.amount), l.creditAccount, yen(l.creditAmount)});
            total += l.amount;
            creditTotal += l.creditAmount;
            // The transfer table has no memo column, so each memo becomes a note, in line order.
            if (!l.memo.isEmpty())
                p.notes << QStringLiteral("摘要　") + l.memo;
        }
        p.footFrom = int(p.rows.size());
        // Debit and credit are summed separately and shown side by side without being compared.
        // With two figures to place, footRow does not fit here.
        p.rows.push_back({QStringLiteral("合計"), yen(total), QString(), yen(creditTotal)});
    } else {
        p.columns = {QStringLiteral("科目"), QStringLiteral("摘要"), QStringLiteral("金額")};
        p.numeric = {false, false, true};
        for (const SlipLine &l : d.lines) {
            p.rows.push_back({l.account, l.memo, yen(l.amount)});
            total += l.amount;
        }
        p.footFrom = int(p.rows.size());
        p.rows.push_back(footRow(3, QStringLiteral("合計"), yen(total)));
    }
    if (!d.remark.isEmpty())
        p.notes << d.remark;
}

} // namespace

PaperLayout paperLayout(const Document &doc)
{
    PaperLayout p;
    p.title = doc.title;
    switch (doc.form) {
    case Document::Form::Invoice:
    case Document::Form::Other:
        invoice(doc, p);
        break;
    case Document::Form::Receipt:
        receipt(doc, p);
        break;
    case Document::Form::BankStatement:
    case Document::Form::Passbook:
        statement(doc, p);
        break;
    case Document::Form::Report:
    case Document::Form::TaxPayment:
        report(doc, p);
        break;
    case Document::Form::CashInSlip:
    case Document::Form::CashOutSlip:
    case Document::Form::TransferSlip:
        slip(doc, p);
        break;
    }
    // Builders add receiver, date and issuer without checking them; removing blanks here keeps
    // empty lines out of both header blocks.
    p.left.removeAll(QString());
    p.right.removeAll(QString());
    return p;
}

QStringList paperTexts(const PaperLayout &p)
{
    QStringList out{p.title};
    if (!p.amountLine.isEmpty())
        out << p.amountLine;
    out << p.left << p.right << p.columns;
    for (const QStringList &row : p.rows)
        out << row;
    out << p.notes;
    // Blank cells are dropped, so a position in the result does not tell which cell a text came
    // from. Repeated texts stay.
    out.removeAll(QString());
    return out;
}
