#include "grades/chartArt.h"

#include <QtGlobal>

#include <algorithm>

namespace chartArt {

namespace {

// Positions below are those of the chart, where the background lands at (20, 20).
constexpr int kOffset = 20;
constexpr int kWallTop = 30;    // top rim of both walls
constexpr int kFloorBack = 145; // the back wall's lowest row; the floor begins below it
constexpr int kDepth = 24;      // the floor's depth, drawn at 45 degrees to the lower left
constexpr int kBackLeft = 45;
constexpr int kBackRight = 244;
// where the lane lines meet the back wall: halfway between neighbouring bars
constexpr int kLaneLines[] = {72, 122, 172, 222};

QRgb grey(int v)
{
    v = std::clamp(v, 0, 255);
    return qRgb(v, v, v);
}

// a small fixed pattern of speckles for the back wall, the same on every run
int speckle(int x, int y)
{
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h >> 24) & 15u) - 8;
}

QRgb backgroundPixel(int x, int y)
{
    if (x >= kBackLeft && x <= kBackRight && y >= kWallTop && y <= kFloorBack) {
        if (y == kWallTop)
            return grey(190);
        if (x == kBackRight)
            return grey(120);
        if (x == kBackLeft)
            return grey(44);
        // a touch darker near the floor, where the walls meet
        return grey(72 + speckle(x, y) - (y > kFloorBack - 4 ? 10 : 0));
    }
    const int wallDepth = kBackLeft - 1 - x; // 0 at the corner, 24 at the front
    if (wallDepth >= 0 && wallDepth <= kDepth && y >= kWallTop + wallDepth &&
        y <= kFloorBack + wallDepth) {
        if (y == kWallTop + wallDepth)
            return grey(205);
        if (wallDepth == kDepth)
            return grey(175);
        return grey(118 + wallDepth * 2);
    }
    const int floorDepth = y - kFloorBack;
    if (floorDepth >= 1 && floorDepth <= kDepth && x >= kBackLeft - floorDepth &&
        x <= kBackRight - floorDepth) {
        for (int lane : kLaneLines) {
            if (x == lane - floorDepth)
                return grey(222);
        }
        if (floorDepth == kDepth || x == kBackRight - floorDepth)
            return grey(200);
        return grey(150 + floorDepth);
    }
    return qRgb(0, 0, 0);
}

QRgb shade(QRgb c, int percent)
{
    return qRgb(qRed(c) * percent / 100, qGreen(c) * percent / 100, qBlue(c) * percent / 100);
}

bool inBar(int x, int r)
{
    return r >= 0 && r < kBarRows && x >= kBarLeftTop - r && x < kBarLeftTop + kBarWidth - r;
}

QRgb barPixel(QRgb fill, int x, int r)
{
    if (!inBar(x, r))
        return qRgb(0, 0, 0);
    if (x == kBarLeftTop + kBarWidth - 1 - r)
        return shade(fill, 62); // right edge: the side face
    if (r == kBarRows - 1)
        return shade(fill, 80); // bottom row: the front face
    if (r == 0 || x == kBarLeftTop - r)
        return shade(fill, 92); // the top face's far edges
    return fill;
}

} // namespace

QImage chartArtwork()
{
    QImage art(kWidth, kHeight, QImage::Format_RGB32);
    art.fill(Qt::black);
    for (int y = 0; y < kBackground.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(art.scanLine(y));
        for (int x = 0; x < kBackground.width(); ++x)
            line[x] = backgroundPixel(x + kOffset, y + kOffset);
    }
    const QRgb fills[3] = {qRgb(255, 181, 181), qRgb(231, 231, 132), qRgb(156, 247, 156)};
    for (int r = 0; r < kBarMask.height(); ++r) {
        auto *line = reinterpret_cast<QRgb *>(art.scanLine(kBarMask.top() + r));
        for (int x = 0; x < kBarMask.width(); ++x) {
            line[kBarMask.left() + x] = inBar(x, r) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            for (int d = 1; d <= 3; ++d)
                line[barSprite(d).left() + x] = barPixel(fills[d - 1], x, r);
        }
    }
    return art;
}

} // namespace chartArt
