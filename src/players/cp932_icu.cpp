#include "players/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The ICU converter behind this name is Microsoft's table except for three control
// codes, which it swaps (IBM's arrangement); the file must hold code page 932 bytes.
constexpr const char *kCodec = "windows-31j";

char icuToCp932(char b)
{
    switch (b) {
    case '\x7f':
        return '\x1a';
    case '\x1a':
        return '\x1c';
    case '\x1c':
        return '\x7f';
    default:
        return b;
    }
}

char cp932ToIcu(char b)
{
    switch (b) {
    case '\x1a':
        return '\x7f';
    case '\x1c':
        return '\x1a';
    case '\x7f':
        return '\x1c';
    default:
        return b;
    }
}

// These bytes never occur inside a double-byte character, so a byte-wise swap is safe.
QByteArray remap(QByteArray bytes, char (*map)(char))
{
    for (char &b : bytes)
        b = map(b);
    return bytes;
}

} // namespace

// A fresh converter for every check: an ICU converter keeps its error after resetState().
std::optional<QByteArray> cp932FromText(const QString &text)
{
    QStringEncoder enc(kCodec);
    const QByteArray bytes = enc.encode(text);
    if (!enc.isValid() || enc.hasError())
        return std::nullopt;
    QStringDecoder dec(kCodec, QStringDecoder::Flag::Stateless);
    const QString back = dec.decode(bytes);
    if (dec.hasError() || back != text)
        return std::nullopt;
    return remap(bytes, icuToCp932);
}

std::optional<QString> cp932ToText(const QByteArray &bytes)
{
    QStringDecoder dec(kCodec, QStringDecoder::Flag::Stateless);
    const QString text = dec.decode(remap(bytes, cp932ToIcu));
    if (!dec.isValid() || dec.hasError())
        return std::nullopt;
    return text;
}
