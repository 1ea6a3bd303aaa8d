#include "players/cp932.h"

#include <windows.h>

#include <limits>

namespace {

constexpr UINT kCodePage = 932;

bool fitsInt(qsizetype n)
{
    return n <= std::numeric_limits<int>::max();
}

std::optional<QString> decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (!fitsInt(bytes.size()))
        return std::nullopt;
    const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.constData(),
                                      int(bytes.size()), nullptr, 0);
    if (n <= 0)
        return std::nullopt;
    QString text(n, Qt::Uninitialized);
    if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.constData(), int(bytes.size()),
                            reinterpret_cast<wchar_t *>(text.data()), n) != n)
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QByteArray> cp932FromText(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    if (!fitsInt(text.size()))
        return std::nullopt;
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    // No best fit: "¥" must not quietly become "\" nor "é" become "e".
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                      nullptr, 0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(n, Qt::Uninitialized);
    if (WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(),
                            n, nullptr, &usedDefault) != n ||
        usedDefault)
        return std::nullopt;
    // Some characters are written to bytes that do not read back (U+F8F3 becomes a
    // lone 0xFF, say): only a text that survives the trip can be stored.
    if (decode(bytes) != text)
        return std::nullopt;
    return bytes;
}

std::optional<QString> cp932ToText(const QByteArray &bytes)
{
    return decode(bytes);
}
