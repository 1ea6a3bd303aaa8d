#include "grades/chart.h"

#include "common/correctRate.h"
#include "common/fonts.h"
#include "common/numfmt.h"
#include "grades/chartArt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace chart {

namespace {

constexpr int kLevels[] = {25, 50, 75, 100};

// A one-pixel solid line as the picture box draws it: from the first point up to, not
// including, the last.
void line(QImage &img, int x1, int y1, int x2, int y2, QRgb colour)
{
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    const QRect bounds = img.rect();
    while (x1 != x2 || y1 != y2) {
        if (bounds.contains(x1, y1))
            reinterpret_cast<QRgb *>(img.scanLine(y1))[x1] = colour;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// The columns of one sprite row that the two raster operations can change: elsewhere
// the mask is white and the sprite black, which leaves the destination as it was.
struct Span
{
    int from = 0;
    int to = 0; // one past the last
};

// Stamps a sprite at (x, y): destination AND mask, then XOR sprite, pixel by pixel.
void stamp(QImage &dst, int x, int y, const QImage &art, const QRect &maskRect,
           const QRect &spriteRect, const Span *spans)
{
    for (int r = 0; r < maskRect.height(); ++r) {
        const int dy = y + r;
        if (dy < 0 || dy >= dst.height())
            continue;
        const int from = std::max(spans[r].from, -x);
        const int to = std::min(spans[r].to, dst.width() - x);
        if (from >= to)
            continue;
        auto *d = reinterpret_cast<QRgb *>(dst.scanLine(dy)) + x;
        const auto *m =
            reinterpret_cast<const QRgb *>(art.constScanLine(maskRect.top() + r)) + maskRect.left();
        const auto *s = reinterpret_cast<const QRgb *>(art.constScanLine(spriteRect.top() + r)) +
                        spriteRect.left();
        // the colour bits only: RGB32 keeps its top byte at 0xff
        for (int i = from; i < to; ++i)
            d[i] = (d[i] & m[i]) ^ (s[i] & 0x00ffffffu);
    }
}

void spansOf(const QImage &art, const QRect &maskRect, const QRect &spriteRect, Span *spans)
{
    for (int r = 0; r < maskRect.height(); ++r) {
        const auto *m =
            reinterpret_cast<const QRgb *>(art.constScanLine(maskRect.top() + r)) + maskRect.left();
        const auto *s = reinterpret_cast<const QRgb *>(art.constScanLine(spriteRect.top() + r)) +
                        spriteRect.left();
        Span span{maskRect.width(), 0};
        for (int i = 0; i < maskRect.width(); ++i) {
            if ((m[i] & 0x00ffffffu) != 0x00ffffffu || (s[i] & 0x00ffffffu) != 0) {
                span.from = std::min(span.from, i);
                span.to = i + 1;
            }
        }
        spans[r] = span;
    }
}

void text(QPainter &p, const QFontMetrics &fm, int x, int y, const QString &s)
{
    // (x, y) is the top-left corner of the text's line box
    p.drawText(QPoint(x, y + fm.ascent()), s);
}

} // namespace

std::array<QString, 3> recordTexts(const PlayerRow &row)
{
    return {
        QStringLiteral("正解数 (前回)：%1 (%2)").arg(row[2]).arg(row[0]),
        QStringLiteral("誤答数 (前回)：%1 (%2)").arg(row[3]).arg(row[1]),
        QStringLiteral("正解率 (前回)：%1% (%2%)")
            .arg(numfmt::rate(correctRate(row[2], row[3])),
                 numfmt::rate(correctRate(row[0], row[1]))),
    };
}

QString ratesText(const PlayerRow &row)
{
    QStringList parts;
    for (int k = 0; k < 3; ++k) {
        parts << QStringLiteral("Lv%1 正解率 %2%")
                     .arg(k + 1)
                     .arg(numfmt::rate(correctRate(row[5 + k], row[8 + k])));
    }
    return parts.join(u'、');
}

int barHeight(double rate)
{
    // counters the program never writes (negative ones) could give rates beyond 0..100
    if (!(rate > 0.0))
        return 0;
    return int(std::floor(std::min(rate, 100.0)));
}

QImage atScale(const QImage &chart, int factor)
{
    if (factor <= 1)
        return chart;
    const QImage src = chart.convertToFormat(QImage::Format_RGB32);
    QImage out(src.width() * factor, src.height() * factor, QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *first = reinterpret_cast<QRgb *>(out.scanLine(y * factor));
        for (int x = 0; x < src.width(); ++x)
            std::fill_n(first + x * factor, factor, in[x]);
        for (int r = 1; r < factor; ++r)
            std::memcpy(out.scanLine(y * factor + r), first, size_t(out.bytesPerLine()));
    }
    out.setDevicePixelRatio(factor);
    return out;
}

ChartDrawing drawChart(const QImage &artwork, const PlayerRow *row, const QColor &textColour)
{
    const QImage art = artwork.format() == QImage::Format_RGB32
                           ? artwork
                           : artwork.convertToFormat(QImage::Format_RGB32);
    ChartDrawing out;
    out.image = QImage(kWidth, kHeight, QImage::Format_RGB32);
    out.image.fill(Qt::black);
    QImage &img = out.image;

    const QRect bg = chartArt::kBackground;
    for (int y = 0; y < bg.height(); ++y) {
        std::memcpy(img.scanLine(20 + y) + 20 * 4, art.constScanLine(bg.top() + y) + bg.left() * 4,
                    size_t(bg.width()) * 4);
    }
    if (!row)
        return out;
    const PlayerRow &pd = *row;
    out.labData = recordTexts(pd);

    // The scale lines, texts and names touch no pixel of one another, so the lines go
    // first and the texts share one painter.
    for (int v : kLevels) {
        line(img, 45, 145 - v, 245, 145 - v, qRgb(200, 200, 200));
        line(img, 44, 145 - v, 20, 169 - v, qRgb(220, 220, 220));
    }
    {
        QPainter p(&img);
        QFont font = appFont(kGothic, 6.75);
        // 6.75 pt at the design resolution of 96 dots an inch
        font.setPixelSize(9);
        p.setFont(font);
        p.setPen(textColour);
        const QFontMetrics fm(font);
        for (int v : kLevels)
            text(p, fm, 5, 169 - v, numfmt::mask(v, u"#00"));
        text(p, fm, 6, 35, QStringLiteral("％"));
        for (int k = 0; k < 3; ++k)
            text(p, fm, 75 + 50 * k, 172, QStringLiteral("Lv%1").arg(k + 1));
    }

    Span spans[25];
    for (int k = 0; k < 3; ++k) {
        const int h = barHeight(correctRate(pd[5 + k], pd[8 + k]));
        if (h == 0)
            continue;
        const QRect sprite = chartArt::barSprite(k + 1);
        spansOf(art, chartArt::kBarMask, sprite, spans);
        for (int i = 1; i <= h; ++i)
            stamp(img, 45 + 50 * k, 145 - i, art, chartArt::kBarMask, sprite, spans);
        for (int v : kLevels) {
            if (h >= v) {
                line(img, 63 + 50 * k, 164 - v, 93 + 50 * k, 164 - v, qRgb(255, 255, 255));
                line(img, 110 + 50 * k, 146 - v, 92 + 50 * k, 164 - v, qRgb(235, 235, 235));
            }
        }
    }
    return out;
}

} // namespace chart
