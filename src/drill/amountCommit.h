#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// What leaving an amount box does with the text that the user typed into it.
struct AmountCommit
{
    qint32 amount = 0;       // the row's committed amount (InKint) afterwards
    QString display;         // what the amount box shows afterwards
    bool deletesRow = false; // "0" typed: the account box is emptied too

    bool operator==(const AmountCommit &) const = default;
};

// The number at the start of a text, read the way the Basic Val function reads it:
// blanks anywhere are skipped, an optional sign, digits with an optional decimal point
// and an optional exponent (E or D); reading stops at the first character that cannot
// continue the number, and a text without a leading number gives 0. Full-width digits,
// minus, point and the ideographic space count as their ASCII forms. Radix prefixes
// (&H, &O) are not read. Overflow gives infinity.
double readLeadingNumber(QStringView text);

// An amount written as the questions print it: digits grouped by three with commas
// ("4,100", "1,234,567", full-width "１，５００"), the first group without a leading zero,
// optionally after a yen sign (￥ or ¥), with blanks only around the whole. Its value;
// nothing for any other text, which is read by readLeadingNumber.
std::optional<double> readGroupedAmount(QStringView text);

// The value the commit rule reads from a box's text: the grouped amount, else the
// leading number.
double readAmount(QStringView text);

// The commit rule of an amount box. `earlier` is the amount committed before.
AmountCommit commitAmount(QStringView typed, qint32 earlier);

// Text that the commit rule does not read as the whole amount, as a student types it with
// the input method on: 円 after the digits, a backslash or yen sign it does not take before
// them, or other text around them. `meant` is the amount without that text, where the
// rest is an amount; none when it is not, or when the text reads whole as typed.
struct AmountSlip
{
    bool slip = false;
    std::optional<qint32> meant;

    bool operator==(const AmountSlip &) const = default;
};
AmountSlip amountSlip(QStringView typed);

// What an amount box with such text says: 「205,200円」は 205,200
// と読みました。金額は数字だけで入力します。
QString amountSlipText(const QString &typed, qint32 read);
