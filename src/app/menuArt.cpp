#include "app/menuArt.h"

#include "common/fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QColor kPale(250, 246, 236);
const QColor kPaleLow(241, 232, 212);
const QColor kTan(210, 180, 140);
const QColor kBrown(120, 86, 48);
const QColor kDeep(74, 50, 24);

struct Circle
{
    int x, y, r, alpha;
};

// Placed by eye: clustered behind the name, clear of the item column and of the
// cut corners (so no clipping is needed).
constexpr Circle kCircles[] = {
    {58, 70, 46, 70},  {150, 184, 56, 55}, {236, 58, 30, 60}, {28, 196, 24, 60}, {262, 202, 18, 70},
    {118, 40, 14, 80}, {204, 124, 10, 90}, {86, 150, 8, 90},  {448, 22, 18, 45}, {20, 120, 6, 100},
};

// A tan disc whose last 1.6 pixels turn to a stronger tan, its edge smoothed by the
// share of each pixel it covers. Blended by hand: the painter's smoothed ellipses with
// a gradient were the slowest part of the start-up. Sizes are logical pixels; the
// image's pixels are dpr times smaller.
void drawCircle(QImage &img, const Circle &c, double dpr)
{
    const double outer = c.r + 0.6;
    const double rampFrom = c.r - 2.2;
    const double rampTo = c.r - 1.6;
    const int fill = c.alpha * 3 / 4; // in whole steps of alpha
    const double fillAlpha = fill / 255.0;
    const double edgeAlpha = (c.alpha + 60) / 255.0;
    const int x0 = qMax(0, int((c.x - outer) * dpr) - 1);
    const int x1 = qMin(img.width() - 1, int((c.x + outer) * dpr) + 1);
    const int y0 = qMax(0, int((c.y - outer) * dpr) - 1);
    const int y1 = qMin(img.height() - 1, int((c.y + outer) * dpr) + 1);
    const int tanR = kTan.red();
    const int tanG = kTan.green();
    const int tanB = kTan.blue();
    const auto blend = [](int under, int over, double a) {
        return int(under + (over - under) * a + 0.5);
    };
    // Inside the ramp every pixel is wholly covered at the fill's alpha: each channel's
    // result depends on the colour under it alone, so it is looked up, not worked out.
    std::array<std::array<uchar, 256>, 3> inner{};
    for (int v = 0; v < 256; ++v) {
        inner[0][size_t(v)] = uchar(blend(v, tanR, fillAlpha));
        inner[1][size_t(v)] = uchar(blend(v, tanG, fillAlpha));
        inner[2][size_t(v)] = uchar(blend(v, tanB, fillAlpha));
    }
    const double solid = qMin(rampFrom, outer - 0.5 / dpr); // cover 1 and no ramp within
    const double reach = outer + 0.5 / dpr;                 // cover 0 beyond
    for (int y = y0; y <= y1; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        const double dy = (y + 0.5) / dpr - c.y;
        if (dy * dy >= reach * reach)
            continue;
        // the pixels of the row the disc can reach, one more each side for rounding
        const double half = std::sqrt(reach * reach - dy * dy);
        const int from = qMax(x0, int(std::floor((c.x - half) * dpr - 0.5)) - 1);
        const int to = qMin(x1, int(std::ceil((c.x + half) * dpr - 0.5)) + 1);
        for (int x = from; x <= to; ++x) {
            const double dx = (x + 0.5) / dpr - c.x;
            const double d2 = dx * dx + dy * dy;
            const QRgb under = line[x];
            if (d2 <= solid * solid) {
                line[x] = qRgb(inner[0][size_t(qRed(under))], inner[1][size_t(qGreen(under))],
                               inner[2][size_t(qBlue(under))]);
                continue;
            }
            const double d = std::sqrt(d2);
            const double cover = std::clamp((outer - d) * dpr + 0.5, 0.0, 1.0);
            if (cover <= 0.0)
                continue;
            const double t = std::clamp((d - rampFrom) / (rampTo - rampFrom), 0.0, 1.0);
            const double a = cover * (fillAlpha + (edgeAlpha - fillAlpha) * t);
            line[x] = qRgb(blend(qRed(under), tanR, a), blend(qGreen(under), tanG, a),
                           blend(qBlue(under), tanB, a));
        }
    }
}

QFont titleFont(int pixels)
{
    QFont f;
    // one family, present wherever fontconfig is: every family named costs a font lookup
    // at start-up, and the title looks the same on every machine
    f.setFamily(QStringLiteral("DejaVu Serif"));
    f.setStyleHint(QFont::Serif);
    f.setWeight(QFont::DemiBold);
    f.setPixelSize(pixels);
    // the name is in Latin letters, all of them in the face: no other family is looked
    // for to stand in for missing ones
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

// Raised letters: a light edge up-left, a dark edge down-right, a warm face.
// Drawn as text, not as outlines, so the glyphs are rasterised only once.
void emboss(QPainter &p, QPointF at, const QFont &font, const QString &text, int depth)
{
    p.setFont(font);
    const QFontMetricsF fm(font);
    p.setPen(QColor(255, 255, 255, 230));
    p.drawText(at - QPointF(1, 1), text);
    p.setPen(QColor(kDeep.red(), kDeep.green(), kDeep.blue(), 150));
    p.drawText(at + QPointF(depth, depth), text);
    QLinearGradient g(0, at.y() - fm.ascent(), 0, at.y());
    g.setColorAt(0.0, QColor(196, 156, 98));
    g.setColorAt(0.5, QColor(160, 116, 62));
    g.setColorAt(1.0, QColor(118, 80, 40));
    p.setPen(QPen(QBrush(g), 1));
    p.drawText(at, text);
}

// Qt's raster engine hands a blend of more than 95 spans to its thread pool, which at
// start-up means starting threads and waiting for them to be scheduled. The artwork's
// large smoothed shapes that are not opaque are drawn in bands of rows few enough to stay
// on this thread (at most about five spans a row), each clipped to its band, which gives
// the same pixels; rows is the part of the picture the shape covers.
template <class Draw> void inBands(QPainter &p, qreal dpr, const QRectF &rows, Draw draw)
{
    constexpr int kRows = 16; // pixels of the image
    const int last =
        qMin(int(std::ceil(kMenuSize.height() * dpr)), int(std::ceil((rows.bottom() + 1) * dpr)));
    for (int y = qMax(0, int(std::floor((rows.top() - 1) * dpr))); y < last; y += kRows) {
        p.save();
        p.setClipRect(QRectF(0, y / dpr, kMenuSize.width(), kRows / dpr));
        draw();
        p.restore();
    }
}

} // namespace

QPolygon menuOutline()
{
    return QPolygon({QPoint(40, 0), QPoint(460, 0), QPoint(460, 200), QPoint(420, 240),
                     QPoint(0, 240), QPoint(0, 40)});
}

QImage menuBackground(qreal dpr)
{
    QImage img((QSizeF(kMenuSize) * dpr).toSize(), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath outline;
    outline.addPolygon(QPolygonF(menuOutline()));
    outline.closeSubpath();
    QLinearGradient ground(0, 0, 0, kMenuSize.height());
    ground.setColorAt(0.0, kPale);
    ground.setColorAt(1.0, kPaleLow);
    inBands(p, dpr, outline.boundingRect(), [&] { p.fillPath(outline, ground); });

    p.end();
    for (const Circle &c : kCircles)
        drawCircle(img, c, dpr);
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // the item column: a quiet panel so the captions read on an even ground
    const QRectF column(286.5, 38.5, 148, 160);
    p.setPen(QPen(QColor(kTan.red(), kTan.green(), kTan.blue(), 150), 1));
    p.setBrush(QColor(255, 253, 248, 200));
    inBands(p, dpr, column.adjusted(-1, -1, 1, 1), [&] { p.drawRoundedRect(column, 6, 6); });

    emboss(p, QPointF(22, 118), titleFont(54), QStringLiteral("Tomeril"), 2);

    p.setPen(QPen(kBrown, 1));
    p.drawLine(QPointF(26, 134.5), QPointF(262, 134.5));

    QFont sub = appFont(kGothic, 11);
    sub.setPixelSize(15);
    sub.setWeight(QFont::Bold);
    // The family that stands in for ＭＳ ゴシック, by its own name and alone: asked for by
    // the screens' name, each script of the line (kanji, kana, the rest) would first look
    // for families to stand in for a face the system lacks, the slowest step of
    // start-up; the stand-in has every letter of the line.
    const QStringList standIns = QFont::substitutes(kGothic);
    if (!standIns.isEmpty()) {
        sub.setFamilies({standIns.first()});
        sub.setStyleStrategy(QFont::NoFontMerging);
    }
    p.setFont(sub);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRectF(27, 143, 240, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("簿記３級　仕訳ドリル"));
    p.setPen(kBrown);
    p.drawText(QRectF(26, 142, 240, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("簿記３級　仕訳ドリル"));

    // a thin tan rim along the outline, since the window has no frame
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kTan, 2));
    // an opaque colour: laid on as it is (the same pixels as blending it), which Qt does on
    // this thread however many spans
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPath(outline);
    p.end();
    return img;
}

QImage menuIconImage(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    // the menu's outline in small: a square with two corners cut
    const QPolygonF shape({QPointF(7, 1), QPointF(31, 1), QPointF(31, 25), QPointF(25, 31),
                           QPointF(1, 31), QPointF(1, 7)});
    p.setPen(QPen(kDeep, 1.2));
    QLinearGradient ground(0, 0, 0, 32);
    ground.setColorAt(0.0, kPale);
    ground.setColorAt(1.0, kPaleLow);
    p.setBrush(ground);
    p.drawPolygon(shape);

    QColor fill = kTan;
    fill.setAlpha(200);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QPointF(20, 12), 9, 9);

    emboss(p, QPointF(7, 26), titleFont(24), QStringLiteral("T"), 1);
    p.end();
    return img;
}

QIcon menuIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 96})
        icon.addPixmap(QPixmap::fromImage(menuIconImage(size)));
    return icon;
}
