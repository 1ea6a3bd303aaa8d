#include "players/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>

#include <cstdint>
#include <iconv.h>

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

namespace {

std::optional<QString> icuToText(const QByteArray &bytes)
{
    QStringDecoder dec(kCodec, QStringDecoder::Flag::Stateless);
    const QString text = dec.decode(remap(bytes, cp932ToIcu));
    if (!dec.isValid() || dec.hasError())
        return std::nullopt;
    return text;
}

} // namespace

// Reading goes through the C library's table of code page 932 (Microsoft's, which reads
// every byte and every pair of bytes as the ICU converter does once its three swapped
// control codes are put back): start-up reads the player file before the menu shows,
// and loading ICU's converter costs over a megabyte of memory, the C library's a fifth
// of that. ICU still reads where the C library has no such table.
std::optional<QString> cp932ToText(const QByteArray &bytes)
{
    const char *utf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
    iconv_t cd = iconv_open(utf16, "CP932");
    if (reinterpret_cast<std::intptr_t>(cd) == -1) // (iconv_t)-1: no such table
        return icuToText(bytes);
    // one UTF-16 unit at most for every byte: each character of the code page is in the
    // Basic Multilingual Plane and takes one or two bytes
    QString text(bytes.size(), Qt::Uninitialized);
    // iconv() does not write through its input, whatever its type says
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *out = reinterpret_cast<char *>(text.data());
    size_t outLeft = size_t(text.size()) * sizeof(QChar);
    // a byte that is no character, or a lead byte cut off at the end, is an error
    const size_t converted = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    if (converted == size_t(-1) || inLeft != 0)
        return std::nullopt;
    text.truncate(qsizetype((size_t(text.size()) * sizeof(QChar) - outLeft) / sizeof(QChar)));
    return text;
}
