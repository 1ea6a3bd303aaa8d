/*
 * Checks the generated artwork that the chart is cut from: the size and shades of the open box,
 * and for each difficulty that the bar sprite and the shared mask fit together pixel for pixel.
 */
#include "grades/chartArt.h"

#include <QtTest>

class tst_chartArt : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void maskMatchesSprite_data();
    void maskMatchesSprite();
};

void tst_chartArt::layout()
{
    const QImage art = chartArt::chartArtwork();
    QCOMPARE(art.size(), QSize(305, 180));
    // the open box: black above the walls, grey inside
    QCOMPARE(art.pixel(5, 2), qRgb(0, 0, 0));
    const QRgb backWall = art.pixel(120, 60);
    // The shades are held to ranges and differences, not exact values, so they may be tuned as
    // long as the walls stay distinct.
    QVERIFY(qRed(backWall) > 20 && qRed(backWall) < 110);
    QCOMPARE(qRed(backWall), qBlue(backWall));
    // left wall and floor lighter than the back wall
    QVERIFY(qRed(art.pixel(10, 80)) > qRed(backWall) + 20);
    QVERIFY(qRed(art.pixel(120, 140)) > qRed(backWall) + 20);
}

void tst_chartArt::maskMatchesSprite_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<QRgb>("fill");
    QTest::newRow("Lv1 pink") << 1 << qRgb(255, 181, 181);
    QTest::newRow("Lv2 yellow") << 2 << qRgb(231, 231, 132);
    QTest::newRow("Lv3 green") << 3 << qRgb(156, 247, 156);
}

// The mask must be pure black or white, and white exactly where the sprite is black. A black pixel
// inside the bar would therefore count as background and fail.
void tst_chartArt::maskMatchesSprite()
{
    QFETCH(int, difficulty);
    QFETCH(QRgb, fill);
    const QImage art = chartArt::chartArtwork();
    const QRect mask = chartArt::kBarMask;
    const QRect sprite = chartArt::barSprite(difficulty);
    int spritePixels = 0;
    int fillPixels = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // pixel() returns an opaque alpha in the top byte; masking it off lets the colours be
            // compared with plain 0 and 0xffffff.
            const QRgb m = art.pixel(mask.left() + x, mask.top() + y) & 0xffffffu;
            const QRgb s = art.pixel(sprite.left() + x, sprite.top() + y) & 0xffffffu;
            QVERIFY2(m == 0 || m == 0xffffffu, qPrintable(QString("mask %1,%2").arg(x).arg(y)));
            QVERIFY2((m == 0xffffffu) == (s == 0), qPrintable(QString("at %1,%2").arg(x).arg(y)));
            spritePixels += s != 0;
            fillPixels += s == (fill & 0xffffffu);
        }
    }
    // a parallelogram of 20 rows of 30 pixels, mostly of its fill colour
    QCOMPARE(spritePixels, chartArt::kBarRows * chartArt::kBarWidth);
    QVERIFY(fillPixels > spritePixels / 2);
    // the top face sits in rows 0 to 19, slanting to the lower left
    const QRgb topRight = art.pixel(sprite.left() + 66, sprite.top()) & 0xffffffu;
    // The top row reaches column 66 and the bottom row column 18; the opposite corners, checked
    // below, must be black, which fixes the direction of the slant.
    const QRgb bottomLeft = art.pixel(sprite.left() + 18, sprite.top() + 19) & 0xffffffu;
    QVERIFY(topRight != 0 && bottomLeft != 0);
    QCOMPARE(art.pixel(sprite.left() + 18, sprite.top()) & 0xffffffu, 0u);
    QCOMPARE(art.pixel(sprite.left() + 66, sprite.top() + 19) & 0xffffffu, 0u);
}

// Runs with a QCoreApplication only, so making the artwork must not need fonts or pixmaps.
QTEST_GUILESS_MAIN(tst_chartArt)
#include "tst_chartArt.moc"
