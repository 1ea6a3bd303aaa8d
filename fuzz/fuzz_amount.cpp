// The commit rule of an amount box against any typed text (the input read as UTF-8).
// A committed amount is 0 or a whole number of yen in range, the box shows exactly that
// amount with separators, and the amount read back from what the box shows (without
// its separators, as the box gives it back for editing, and as shown, with them) is the
// same amount. A text grouped by three with commas is read whole, any other by its
// leading number.
#include "common/numfmt.h"
#include "drill/amountCommit.h"
#include "property.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr qint32 kEarlier = 7000;

// The amount as the box shows it after the commit, and what committing that shown
// text again (with the separators taken out) gives.
void checkShown(const AmountCommit &c)
{
    static const QRegularExpression grouped(QStringLiteral("^[1-9][0-9]{0,2}(,[0-9]{3})*$"));
    EXPECT(c.display == numfmt::grid(c.amount));
    if (c.amount == 0) {
        EXPECT(c.display.isEmpty());
        return;
    }
    EXPECT(grouped.match(c.display).hasMatch());
    QString plain = c.display;
    plain.remove(QLatin1Char(','));
    EXPECT(plain.toLongLong() == c.amount);
    // Leaving the box again commits what it holds. Only 1,000,000,000 (reached by
    // rounding) is not taken as typed; the box's own earlier amount then keeps it.
    const bool takenAsTyped = c.amount < 1000000000;
    for (const qint32 earlier : {0, kEarlier, c.amount}) {
        if (!takenAsTyped && earlier != c.amount)
            continue;
        for (const QString &text : {plain, c.display}) {
            const AmountCommit back = commitAmount(text, earlier);
            EXPECT(back.amount == c.amount);
            EXPECT(back.display == c.display);
            EXPECT(!back.deletesRow);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double v = readAmount(typed);
    const std::optional<double> grouped = readGroupedAmount(typed);
    if (grouped) {
        // the digits of the groups, the commas and the yen sign dropped
        static const QRegularExpression notDigit(QStringLiteral("[^0-9０-９]"));
        QString digits = typed;
        digits.remove(notDigit);
        for (QChar &ch : digits) {
            if (ch.unicode() >= u'０')
                ch = QChar(ch.unicode() - u'０' + u'0');
        }
        EXPECT(!digits.startsWith(QLatin1Char('0')));
        EXPECT(digits.size() > 3);
        // exact while the digits fit a double's mantissa; beyond, far above the limit
        if (digits.size() <= 15)
            EXPECT(*grouped == digits.toDouble());
        else
            EXPECT(*grouped >= 1e15);
        EXPECT(v == *grouped);
    } else {
        EXPECT(v == readLeadingNumber(typed));
    }
    const AmountCommit fresh = commitAmount(typed, 0);
    const AmountCommit after = commitAmount(typed, kEarlier);

    for (const AmountCommit &c : {fresh, after}) {
        EXPECT(c.amount == 0 || (c.amount >= 1 && c.amount <= 1000000000));
        // the one amount above 999,999,999: a value just below the limit rounded up
        EXPECT(c.amount != 1000000000 || v >= 999999999.5);
        checkShown(c);
    }

    if (v > 0.0 && v < 1000000000.0) {
        // taken: the earlier amount does not matter, and the amount is v rounded
        EXPECT(fresh == after);
        EXPECT(std::fabs(double(fresh.amount) - v) <= 0.5);
        EXPECT(!fresh.deletesRow);
    } else if (fresh.deletesRow) {
        EXPECT(after.deletesRow);
        EXPECT(typed == QStringLiteral("0") || typed == QStringLiteral("０"));
        EXPECT(fresh.amount == 0 && after.amount == 0);
    } else {
        // refused: the earlier amount comes back, or nothing
        EXPECT(fresh.amount == 0);
        EXPECT(after.amount == kEarlier);
        EXPECT(!after.deletesRow);
    }
    return 0;
}
