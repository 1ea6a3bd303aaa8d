/*
 * Turns a player table into the bytes of its text file and back. Decoding walks the lines with one
 * shared index, in the order encodePlayers writes them, and stops at the first fault with a reason
 * and a line number. No line says what it holds, its place alone decides that, so the two
 * directions have to change together.
 */
#include "players/pdataCodec.h"

#include "players/cp932.h"
#include "players/playerTable.h"

#include <QList>

#include <optional>

namespace {

// The place before the digits holds either a blank or the minus sign, and parseNumber strips the
// blanks again.
QByteArray numberLine(qint32 v)
{
    QByteArray s = QByteArray::number(v) + ' ';
    if (v >= 0)
        s.prepend(' ');
    return s;
}

// A whole number within 32 bits, blanks around it ignored, an optional minus sign.
std::optional<qint32> parseNumber(const QString &line)
{
    qsizetype b = 0, e = line.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (b < e && blank(line[b]))
        ++b;
    while (e > b && blank(line[e - 1]))
        --e;
    const QStringView s = QStringView(line).mid(b, e - b);
    const qsizetype digitsFrom = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Blanks alone, or a lone "-", leave no digits and are refused.
    if (s.size() == digitsFrom)
        return std::nullopt;
    // toInt by itself would also take a leading plus sign. After this check it has just the range
    // left to judge: 2147483647 passes, 2147483648 does not.
    for (qsizetype i = digitsFrom; i < s.size(); ++i) {
        if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint32 v = s.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // a final line end starts no further line
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return lines;
}

// A name as read from the file (storable by the reading itself).
std::optional<QString> nameFault(const QString &name)
{
    switch (checkName(name, true)) {
    case NameCheck::Ok:
        return std::nullopt;
    case NameCheck::Empty:
        return QStringLiteral("名前が空です。");
    case NameCheck::TooLong:
        return QStringLiteral("名前が%1文字を超えています。").arg(kMaxNameLength);
    case NameCheck::LineEnd:
        return QStringLiteral("名前に改行の文字があります。");
    case NameCheck::NotStorable:
        break;
    }
    return QStringLiteral("名前にShift_JISで書けない文字があります。");
}

DecodedPlayers failure(const QString &why, int line)
{
    DecodedPlayers d;
    d.error = why;
    d.line = line;
    return d;
}

} // namespace

bool isShiftJisText(const QString &text)
{
    return cp932FromText(text).has_value();
}

QByteArray toShiftJis(const QString &text)
{
    if (auto whole = cp932FromText(text))
        return *whole;
    QByteArray out;
    // Going by code point turns an unstorable surrogate pair into one "?" instead of two.
    const QList<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        const auto one =
            cp932FromText(QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1));
        out += one ? *one : QByteArray("?");
    }
    return out;
}

QByteArray encodePlayers(const PlayerTable &t)
{
    static const QByteArray crlf("\r\n");
    // Each player takes 13 lines, two texts and eleven numbers, so two players make a file of 27
    // lines.
    QByteArray out = numberLine(t.PCount) + crlf;
    for (int r = 1; r <= t.PCount; ++r) {
        out += toShiftJis(t.PInfo[r].Name) + crlf;
        out += toShiftJis(t.PInfo[r].LastDay) + crlf;
        for (int c = 0; c <= 10; ++c)
            out += numberLine(t.PData[r][c]) + crlf;
    }
    return out;
}

DecodedPlayers decodePlayers(const QByteArray &bytes)
{
    const QList<QByteArray> raw = splitLines(bytes);
    int next = 0; // index of the next line to read

    auto readText = [&](QString &out) -> std::optional<DecodedPlayers> {
        if (next >= raw.size())
            return failure(QStringLiteral("ファイルが途中で終わっています。"), next + 1);
        const auto text = cp932ToText(raw[next]);
        if (!text)
            return failure(QStringLiteral("Shift_JISとして読めないバイトがあります。"), next + 1);
        out = *text;
        ++next;
        return std::nullopt;
    };
    // readText has already moved past the line when the number is checked, so the 1-based line of
    // the fault is next itself, while readText's own errors need next + 1.
    auto readNumber = [&](qint32 &out, const QString &what) -> std::optional<DecodedPlayers> {
        QString line;
        if (auto err = readText(line))
            return err;
        const auto v = parseNumber(line);
        if (!v)
            return failure(what, next);
        out = *v;
        return std::nullopt;
    };

    qint32 count = 0;
    if (auto err = readNumber(count, QStringLiteral("人数の行が整数ではありません。")))
        return *err;
    // Checked before the loop because count is narrowed to quint8 and then bounds the row index
    // into PInfo and PData.
    if (count < 0 || count > 10)
        return failure(QStringLiteral("人数が0～10の範囲にありません。"), 1);

    DecodedPlayers d;
    d.table.PCount = quint8(count);
    for (int r = 1; r <= count; ++r) {
        QString &name = d.table.PInfo[r].Name;
        if (auto err = readText(name))
            return *err;
        // the rule of registration: a name of another length would not fit the screens
        if (const auto why = nameFault(name))
            return failure(*why, next);
        if (auto err = readText(d.table.PInfo[r].LastDay))
            return *err;
        for (int c = 0; c <= 10; ++c) {
            qint32 &v = d.table.PData[r][c];
            if (auto err =
                    readNumber(v, QStringLiteral("数値の行が32ビットの整数ではありません。")))
                return *err;
        }
    }
    // Anything after the last player is not read; the caller keeps the file so that the
    // closing write, which drops it, loses nothing.
    for (int i = next; i < raw.size(); ++i) {
        if (!raw[i].trimmed().isEmpty()) {
            d.extraLine = i + 1;
            break;
        }
    }
    qsizetype readEnd = bytes.size();
    if (d.extraLine) {
        // Steps over one line end for each line read, so that undecodable bytes in the extra lines
        // cannot fail a table that was read whole.
        readEnd = 0;
        for (int i = 0; i < next; ++i)
            readEnd = bytes.indexOf('\n', readEnd) + 1;
    }
    // one call over all that was read, so that a lead byte cut off at the very end shows
    if (!cp932ToText(bytes.left(readEnd)))
        return failure(QStringLiteral("Shift_JISとして読めないバイトがあります。"),
                       d.extraLine ? next : int(raw.size()));
    d.ok = true;
    return d;
}
