#pragma once

#include <QRect>
#include <QtGlobal>

// Screen layouts are given in twips, 15 to a pixel at the design resolution.
constexpr int twips(int t)
{
    return (t >= 0 ? t + 7 : t - 7) / 15;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

inline QPoint twipsPoint(int x, int y)
{
    return QPoint(twips(x), twips(y));
}
