/*
 * Turns numbers into display text. yen and grid are fixed masks over mask, which pads first, then
 * groups, then adds the sign; rate and fullWidth format on their own.
 */
#include "common/numfmt.h"

#include <cmath>

namespace numfmt {

QString mask(qint64 value, QStringView digitMask)
{
    const bool grouped = digitMask.contains(u',');
    const qsizetype minDigits = digitMask.count(u'0');
    const bool negative = value < 0;
    // magnitude in unsigned arithmetic: -INT64_MIN does not fit
    quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    // Zero starts as no digits, so only a '0' in the mask makes it visible.
    QString digits = magnitude == 0 ? QString() : QString::number(magnitude);
    while (digits.size() < minDigits)
        digits.prepend(u'0');
    if (grouped) {
        // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567,
        // then 1,234,567.
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, u',');
    }
    if (negative)
        digits.prepend(u'-');
    return digits;
}

QString yen(qint64 value)
{
    return mask(value, u"#,###,##0");
}

QString grid(qint64 value)
{
    return mask(value, u"###,###,###");
}

QString rate(double percent)
{
    QString s = QString::number(percent, 'f', 2);
    // A tiny negative such as -0.001 rounds to "-0.00"; the sign is dropped.
    if (s == u"-0.00")
        s = QStringLiteral("0.00");
    return s;
}

QString fullWidth(qint64 value)
{
    QString s = QString::number(value);
    for (QChar &c : s) {
        if (c >= u'0' && c <= u'9')
            c = QChar(c.unicode() - u'0' + 0xFF10);
        else if (c == u'-')
            c = QChar(0xFF0D);
    }
    return s;
}

} // namespace numfmt
