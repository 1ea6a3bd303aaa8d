/*
 * Turns the text of an amount box into the amount to commit, and tells when that reading leaves
 * part of the text out. Reading tries the strict comma-grouped form first and falls back to the
 * numeric prefix. The slip test instead wants the whole text to be an amount, once yen marks are
 * stripped. Nothing is kept between calls: the caller passes in the earlier amount and stores the
 * result.
 */
#include "drill/amountCommit.h"

#include "common/numfmt.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A Japanese input method types these instead of their ASCII forms.
char16_t asciiForm(char16_t c)
{
    if (c >= u'０' && c <= u'９')
        return char16_t(c - u'０' + u'0');
    switch (c) {
    case u'－':
        return u'-';
    case u'．':
        return u'.';
    case u'，':
        return u',';
    case u'\u3000':
        return u' ';
    default:
        return c;
    }
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<double> readGroupedAmount(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(asciiForm(text[first].unicode())))
        ++first;
    while (last > first && isBlank(asciiForm(text[last - 1].unicode())))
        --last;
    // One sign is skipped but no blank after it: "￥ 1,000" fails at the blank in the loop.
    if (first < last && (text[first] == u'￥' || text[first] == u'¥'))
        ++first;

    double value = 0.0;
    int groupDigits = 0;
    int groups = 1;
    for (qsizetype i = first; i < last; ++i) {
        const char16_t c = asciiForm(text[i].unicode());
        if (c == u',') {
            // the first group has one to three digits, every later one three
            if (groupDigits == 0 || (groups > 1 && groupDigits != 3))
                return std::nullopt;
            ++groups;
            groupDigits = 0;
        } else if (isDigit(c)) {
            // Only the very first digit may not be 0, so "0,100" is refused while "1,000" passes.
            if (groups == 1 && groupDigits == 0 && c == u'0')
                return std::nullopt;
            if (++groupDigits > 3)
                return std::nullopt;
            value = value * 10 + (c - u'0');
        } else {
            return std::nullopt;
        }
    }
    // Text without a comma ends with one group and is refused here, as is a short last group such
    // as "1,50".
    if (groups < 2 || groupDigits != 3)
        return std::nullopt;
    return value;
}

double readAmount(QStringView text)
{
    // The grouped form must go first: the prefix reading stops at a comma and would make 4 of
    // "4,100".
    if (const std::optional<double> grouped = readGroupedAmount(text))
        return *grouped;
    return readLeadingNumber(text);
}

double readLeadingNumber(QStringView text)
{
    // Gather the blank-free characters first; the number is then a prefix of them.
    std::u16string s;
    s.reserve(size_t(text.size()));
    for (QChar qc : text) {
        const char16_t c = asciiForm(qc.unicode());
        if (!isBlank(c))
            s.push_back(c);
    }

    std::string number;
    size_t i = 0;
    // std::from_chars accepts no leading plus, so only a minus is copied.
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-')
            number.push_back('-');
        ++i;
    }
    bool anyDigit = false;
    for (; i < s.size() && isDigit(s[i]); ++i, anyDigit = true)
        number.push_back(char(s[i]));
    if (i < s.size() && s[i] == u'.') {
        number.push_back('.');
        for (++i; i < s.size() && isDigit(s[i]); ++i, anyDigit = true)
            number.push_back(char(s[i]));
    }
    // A lone sign or point is no number. Past this check the string is never empty, which front()
    // below relies on.
    if (!anyDigit)
        return 0.0;

    bool negativeExponent = false;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        size_t j = i + 1;
        // std::from_chars knows no D exponent, so the letter is written as e: "1D3" becomes "1e3",
        // 1000.
        std::string exponent = "e";
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) {
            negativeExponent = s[j] == u'-';
            exponent.push_back(char(s[j]));
            ++j;
        }
        const size_t firstDigit = j;
        for (; j < s.size() && isDigit(s[j]); ++j)
            exponent.push_back(char(s[j]));
        // "1e" or "1e+" reads as 1: the letter does not continue the number
        if (j > firstDigit)
            number += exponent;
    }

    double value = 0.0;
    const char *first = number.data();
    const char *last = first + number.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    Q_UNUSED(ptr);
    // An out-of-range result leaves value untouched, so the exponent's sign decides: "1e-999"
    // gives 0, "1e999" infinity.
    if (ec == std::errc::result_out_of_range) {
        const bool negative = number.front() == '-';
        if (negativeExponent)
            return negative ? -0.0 : 0.0;
        const double inf = std::numeric_limits<double>::infinity();
        return negative ? -inf : inf;
    }
    return value;
}

AmountCommit commitAmount(QStringView typed, qint32 earlier)
{
    const double v = readAmount(typed);
    // The upper bound shuts out infinity and keeps the cast in range: 999999999.5 rounds to
    // 1000000000, which still fits 32 bits.
    if (v > 0.0 && v < 1000000000.0) {
        // the default rounding mode sends halves to the even neighbour
        const auto amount = qint32(std::nearbyint(v));
        return {amount, numfmt::grid(amount), false};
    }
    // The raw text is compared, so "00" or a 0 with a blank beside it does not delete the row.
    if (typed == u"0" || typed == u"０")
        return {0, QString(), true};
    // Other unusable text, an emptied box included, brings the earlier amount back.
    if (earlier > 0)
        return {earlier, numfmt::grid(earlier), false};
    return {0, QString(), false};
}

namespace {

// Digits alone, with blanks only around them: what readLeadingNumber reads whole.
std::optional<double> plainDigits(QStringView text)
{
    const QString t = text.toString().trimmed();
    double value = 0.0;
    bool any = false;
    for (QChar qc : t) {
        const char16_t c = asciiForm(qc.unicode());
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - u'0');
        any = true;
    }
    return any ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> wholeAmount(QStringView text)
{
    if (const std::optional<double> g = readGroupedAmount(text))
        return g;
    return plainDigits(text);
}

} // namespace

AmountSlip amountSlip(QStringView typed)
{
    QString t = typed.toString().replace(QChar(0x3000), u' ').trimmed();
    if (t.isEmpty() || wholeAmount(t))
        return {};
    // a minus, a decimal point or an exponent is the commit rule's own reading
    if (t.startsWith(u'-') || t.startsWith(u'－'))
        return {};
    // From here the text is a slip whatever follows; stripping only decides whether meant can be
    // given. "￥205,200円" loses both marks and gives 205200.
    AmountSlip s{true, std::nullopt};
    while (!t.isEmpty() &&
           (t.front() == u'\\' || t.front() == u'＼' || t.front() == u'￥' || t.front() == u'¥'))
        t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == u'円' || t.back().isSpace()))
        t.chop(1);
    // The bound protects the cast to qint32. It is wider than the range commitAmount takes, so
    // 2,000,000,000 can be meant and still not be committed.
    if (const std::optional<double> v = wholeAmount(t.trimmed());
        v && *v > 0 && *v <= double(std::numeric_limits<qint32>::max()))
        s.meant = qint32(*v);
    return s;
}

QString amountSlipText(const QString &typed, qint32 read)
{
    // Both places are filled in one call, so a %2 inside the typed text is not replaced.
    return QStringLiteral("「%1」は %2 と読みました。金額は数字だけで入力します。")
        .arg(typed.trimmed(), numfmt::grid(read));
}
