/*
 * Lays a voucher or slip out as plain text on a grid 46 cells wide. The form picks one of four
 * layouts, which append padded lines to a shared list; blanks at the line ends are then cut, and
 * the question's text is put in front. Widths are counted in cells, not characters, so the columns
 * of a table with a heading row must add up to 46. Padding never shortens a text: a name wider
 * than its column pushes the rest of its line to the right.
 */
#include "quest/documentText.h"

#include "common/numfmt.h"

namespace {

constexpr int kWidth = kDocumentWidth;

QString padRight(const QString &t, int cells)
{
    return t + QString(qMax(0, cells - cellWidth(t)), u' ');
}

QString padLeft(const QString &t, int cells)
{
    return QString(qMax(0, cells - cellWidth(t)), u' ') + t;
}

// two texts on one line, the second flush right; on two lines when they do not fit
QStringList bothEnds(const QString &left, const QString &right)
{
    // With 20 cells at the left, a right text of 24 leaves a gap of 2 and shares the line; one of
    // 25 leaves 1 and goes to a line of its own.
    const int gap = kWidth - cellWidth(left) - cellWidth(right);
    if (gap >= 2)
        return {left + QString(gap, u' ') + right};
    return {left, QString(qMax(0, kWidth - cellWidth(right)), u' ') + right};
}

QString centred(const QString &t)
{
    return QString(qMax(0, (kWidth - cellWidth(t)) / 2), u' ') + t;
}

// the title in the middle and the date, if any, at the right end
QStringList heading(const Document &d)
{
    // The centring blanks count as part of the left text: a title of 6 cells gets 20 in front and
    // takes 26, so a date of up to 18 cells stays on its line.
    const QString title = centred(d.title);
    return d.date.isEmpty() ? QStringList{title} : bothEnds(title, d.date);
}

QString yenText(qint64 v)
{
    return QStringLiteral("￥") + numfmt::yen(v);
}

QString rule()
{
    return QString(kWidth, u'-');
}

// Also serves the form Other. The total is printed as the document gives it, even when it is 0; it
// is not worked out from the items and the tax.
void invoiceLines(const Document &d, QStringList &out)
{
    out << heading(d);
    out << bothEnds(d.receiver, d.issuer);
    out << rule();
    out << padRight(QStringLiteral("品名"), 20) + padLeft(QStringLiteral("数量"), 6) +
               padLeft(QStringLiteral("単価"), 9) + padLeft(QStringLiteral("金額"), 11);
    for (const DocumentItem &i : d.items) {
        // A quantity of 0 blanks the unit price too, whatever unitPrice holds, while the padding
        // keeps the amount in its column.
        const QString qty = i.quantity ? numfmt::yen(i.quantity) : QString();
        const QString unit = i.quantity ? numfmt::yen(i.unitPrice) : QString();
        out << padRight(i.name, 20) + padLeft(qty, 6) + padLeft(unit, 9) +
                   padLeft(numfmt::yen(i.amount), 11);
    }
    out << rule();
    if (d.tax) {
        out << padLeft(QStringLiteral("消費税（10％）"), 35) + padLeft(numfmt::yen(d.tax), 11);
    }
    // 35 is 20 + 6 + 9, the columns before the amounts, so the total stands under 金額.
    out << padLeft(QStringLiteral("合計"), 35) + padLeft(yenText(d.total), 11);
    if (!d.remark.isEmpty())
        out << d.remark;
}

void receiptLines(const Document &d, QStringList &out)
{
    out << heading(d);
    out << d.receiver;
    out << centred(yenText(d.total) + QStringLiteral("－"));
    for (const DocumentItem &i : d.items)
        out << QStringLiteral("　内訳　") + padRight(i.name, 20) +
                   padLeft(numfmt::yen(i.amount), 10);
    if (d.tax)
        out << QStringLiteral("　（うち消費税　") + yenText(d.tax) + QStringLiteral("）");
    if (!d.remark.isEmpty())
        out << QStringLiteral("　但し　") + d.remark;
    out << QStringLiteral("　上記のとおり領収いたしました。");
    out << padLeft(d.issuer, kWidth);
}

// A bank's record: an item's amount is a deposit (お預り) when positive and a payment
// (お支払) when negative; its name is the date and the bank's own words.
void bankLines(const Document &d, QStringList &out)
{
    out << heading(d);
    out << bothEnds(d.receiver, d.issuer);
    out << rule();
    out << padRight(QStringLiteral("取引日・摘要"), 24) + padLeft(QStringLiteral("お支払"), 11) +
               padLeft(QStringLiteral("お預り"), 11);
    for (const DocumentItem &i : d.items) {
        // Widened before the sign is turned, because the lowest qint32 has no positive counterpart
        // in 32 bits. An amount of 0 leaves both columns blank.
        const QString paid = i.amount < 0 ? numfmt::yen(-qint64(i.amount)) : QString();
        const QString in = i.amount > 0 ? numfmt::yen(i.amount) : QString();
        out << padRight(i.name, 24) + padLeft(paid, 11) + padLeft(in, 11);
    }
    out << rule();
    if (!d.remark.isEmpty())
        out << d.remark;
}

void slipLines(const Document &d, QStringList &out)
{
    out << centred(d.title) + (d.date.isEmpty() ? QString() : QStringLiteral("　") + d.date);
    out << rule();
    // Slips print sums of their own lines, added in 64 bits; the document's total is not used
    // here.
    qint64 total = 0;
    qint64 creditTotal = 0;
    if (d.form == Document::Form::TransferSlip) {
        out << padRight(QStringLiteral("借方科目"), 14) + padLeft(QStringLiteral("金額"), 9) +
                   QStringLiteral("  ") + padRight(QStringLiteral("貸方科目"), 12) +
                   padLeft(QStringLiteral("金額"), 9);
        for (const SlipLine &l : d.lines) {
            out << padRight(l.account, 14) + padLeft(numfmt::yen(l.amount), 9) +
                       QStringLiteral("  ") + padRight(l.creditAccount, 12) +
                       padLeft(numfmt::yen(l.creditAmount), 9);
            // The two sides are summed apart, so lines that do not balance show two different
            // totals.
            total += l.amount;
            creditTotal += l.creditAmount;
        }
        out << rule();
        out << padRight(QStringLiteral("合計"), 14) + padLeft(numfmt::yen(total), 9) +
                   QStringLiteral("  ") + padRight(QString(), 12) +
                   padLeft(numfmt::yen(creditTotal), 9);
    } else {
        out << padRight(QStringLiteral("科目"), 14) + padRight(QStringLiteral("摘要"), 22) +
                   padLeft(QStringLiteral("金額"), 10);
        for (const SlipLine &l : d.lines) {
            out << padRight(l.account, 14) + padRight(l.memo, 22) +
                       padLeft(numfmt::yen(l.amount), 10);
            total += l.amount;
        }
        out << rule();
        out << padRight(QStringLiteral("合計"), 36) + padLeft(numfmt::yen(total), 10);
    }
    // The transfer table has no column for memos, so they follow below it; the cash slips have
    // already shown theirs in the table.
    if (d.form == Document::Form::TransferSlip) {
        for (const SlipLine &l : d.lines)
            if (!l.memo.isEmpty())
                out << QStringLiteral("摘要：") + l.memo;
    }
    if (!d.remark.isEmpty())
        out << d.remark;
}

} // namespace

int cellWidth(const QString &text)
{
    int w = 0;
    // Goes by UTF-16 unit: 合計 takes 4 cells and ￥ takes 2, while a character stored as a surrogate
    // pair counts as 4.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        w += (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
    }
    return w;
}

QStringList documentLines(const Document &doc)
{
    QStringList out;
    switch (doc.form) {
    case Document::Form::Invoice:
    case Document::Form::Other:
        invoiceLines(doc, out);
        break;
    case Document::Form::Receipt:
        receiptLines(doc, out);
        break;
    case Document::Form::BankStatement:
        bankLines(doc, out);
        break;
    case Document::Form::CashInSlip:
    case Document::Form::CashOutSlip:
    case Document::Form::TransferSlip:
        slipLines(doc, out);
        break;
    }
    // Padding can leave blanks at the end, as after a bank payment whose deposit column is empty.
    // Only the ASCII space is cut; a full-width one stays.
    for (QString &l : out) {
        while (l.endsWith(u' '))
            l.chop(1);
    }
    return out;
}

// The same lineBreak parts the text from the document and the document's lines from each other.
QString questionWithDocument(const Question &q, const QString &lineBreak)
{
    if (!q.document)
        return q.text;
    return q.text + lineBreak + documentLines(*q.document).join(lineBreak);
}
