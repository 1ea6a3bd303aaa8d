#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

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

// The commit rule of an amount box. `earlier` is the amount committed before.
AmountCommit commitAmount(QStringView typed, qint32 earlier);
