/*
 * Checks the grade chart pixel by pixel, and the three record texts that go with it. The drawing
 * tests give chart::drawChart the shared artwork and one player's counters, then compare the
 * picture with a second drawing, with the artwork or with colours at fixed points. An all-zero
 * player serves as the base picture, since it has the scale but no bars, while a null player gives
 * the bare box. The artwork is made once before the tests, which only read it.
 */
#include "common/fonts.h"
#include "grades/chart.h"
#include "grades/chartArt.h"

#include <QtTest>

#include <algorithm>

namespace {

const QColor kText(255, 255, 255);

// Wraps the counter array so that a function can return it and a test can pass its address. The
// braces zero the counters, which also lets a const Row stand without an initializer.
struct Row
{
    chart::PlayerRow pd{};
};

// a player whose counters at one difficulty (0 to 2) are the given ones, all else 0
Row atDifficulty(int k, qint32 correct, qint32 wrong)
{
    Row r;
    // Right answers by difficulty sit in columns 5 to 7 and wrong ones in 8 to 10, so k = 2 writes
    // columns 7 and 10.
    r.pd[5 + k] = correct;
    r.pd[8 + k] = wrong;
    return r;
}

// the cell a bar of difficulty k + 1 is stamped into
QRect lane(int k)
{
    // Cells are 75 wide but only 50 apart, so neighbours share 25 columns: k = 0 spans x 45 to 119
    // and k = 1 starts at 95.
    return QRect(45 + 50 * k, 45, 75, 124);
}

// the columns its sprite covers, clear of the neighbouring cells' sprites
QRect barColumns(int k)
{
    return QRect(60 + 50 * k, 45, 53, 124);
}

// Rows where a scale line crosses the bar columns, 145 - v for v = 100, 75, 50 and 25; the artwork
// does not show unchanged there.
bool onScaleRow(int y)
{
    return y == 45 || y == 70 || y == 95 || y == 120;
}

} // namespace

class tst_chart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bar_data();
    void bar();
    void noBar_data();
    void noBar();
    void emptyChart();
    void texts();
    void recordTexts_data();
    void recordTexts();

private:
    QImage art_;
};

void tst_chart::initTestCase()
{
    installFontSubstitutions();
    art_ = chartArt::chartArtwork();
}

// The height is the percentage cut to a whole number and limited to 100. 2499 right of 10000 is
// 24.99, so the height is 24 with no mark at 25; 5 right and -3 wrong is 5 of 2, or 250, so the
// height is 100. The marks are the multiples of 25 that the bar reaches, its own height included.
void tst_chart::bar_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<qint32>("correct");
    QTest::addColumn<qint32>("wrong");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("marks");
    QTest::newRow("Lv1 100") << 0 << 5 << 0 << 100 << QList<int>{25, 50, 75, 100};
    QTest::newRow("Lv2 100") << 1 << 1 << 0 << 100 << QList<int>{25, 50, 75, 100};
    QTest::newRow("Lv3 100") << 2 << 40 << 0 << 100 << QList<int>{25, 50, 75, 100};
    QTest::newRow("24.99") << 1 << 2499 << 7501 << 24 << QList<int>{};
    QTest::newRow("25") << 2 << 1 << 3 << 25 << QList<int>{25};
    QTest::newRow("99.99 not rounded up") << 0 << 9999 << 1 << 99 << QList<int>{25, 50, 75};
    QTest::newRow("1 percent") << 0 << 1 << 99 << 1 << QList<int>{};
    QTest::newRow("negative wrong, above 100")
        << 1 << 5 << -3 << 100 << QList<int>{25, 50, 75, 100};
}

// Draws the chart with and without the bar, so that the box, scale and texts cancel out and each
// differing pixel belongs to the bar.
void tst_chart::bar()
{
    QFETCH(int, k);
    QFETCH(qint32, correct);
    QFETCH(qint32, wrong);
    QFETCH(int, height);
    QFETCH(QList<int>, marks);

    const Row none;
    const Row player = atDifficulty(k, correct, wrong);
    const QImage base = chart::drawChart(art_, &none.pd, kText).image;
    const QImage img = chart::drawChart(art_, &player.pd, kText).image;
    QCOMPARE(img.size(), QSize(269, 194));

    // One percent is one row: height 100 puts the top row at 45, height 1 at 144.
    const int top = 145 - height;
    for (int y = 0; y < img.height(); ++y) {
        int changed = 0;
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) == base.pixel(x, y))
                continue;
            ++changed;
            // nothing outside the bar's lane, nothing above its top row
            QVERIFY2(lane(k).contains(x, y), qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
            QVERIFY2(y >= top, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
        if (y == top) // the top row of the top face
            QVERIFY2(changed >= 25, qPrintable(QString("row %1: %2").arg(y).arg(changed)));
    }
    // The mark for v has its front row at 164 - v, 19 rows below the top row of a bar of that
    // height. All four values are tried on each bar, so a surplus mark fails as well as a missing
    // one: at height 24, row 139 must not be white.
    for (int v : {25, 50, 75, 100}) {
        const bool marked = marks.contains(v);
        const QRgb front = img.pixel(70 + 50 * k, 164 - v);
        const QRgb side = img.pixel(100 + 50 * k, 156 - v);
        QCOMPARE(front == qRgb(255, 255, 255), marked);
        QCOMPARE(side == qRgb(235, 235, 235), marked);
        if (marked) {
            // across the whole front row and along the whole side edge
            QCOMPARE(img.pixel(63 + 50 * k, 164 - v), qRgb(255, 255, 255));
            QCOMPARE(img.pixel(92 + 50 * k, 164 - v), qRgb(255, 255, 255));
            // The side edge climbs one row per column, for k = 0 from (93, 163 - v) to (110, 146 -
            // v); the side pixel sampled above, (100, 156 - v), lies on it.
            QCOMPARE(img.pixel(110 + 50 * k, 146 - v), qRgb(235, 235, 235));
            QCOMPARE(img.pixel(93 + 50 * k, 163 - v), qRgb(235, 235, 235));
        }
    }
}

// Counters that must give no bar: 0 of 0, where there is no total to divide by, 0 of 7, and a
// negative number of right answers.
void tst_chart::noBar_data()
{
    QTest::addColumn<qint32>("correct");
    QTest::addColumn<qint32>("wrong");
    QTest::newRow("no answers") << 0 << 0;
    QTest::newRow("only wrong answers") << 0 << 7;
    QTest::newRow("negative correct") << -4 << 2;
}

void tst_chart::noBar()
{
    QFETCH(qint32, correct);
    QFETCH(qint32, wrong);
    // Each difficulty in turn is the empty one, while the next, wrapping from 2 to 0, gets 1 right
    // of 1, a full bar.
    for (int k = 0; k < 3; ++k) {
        Row player = atDifficulty(k, correct, wrong);
        // a full bar next door must not reach into this lane
        player.pd[5 + (k + 1) % 3] = 1;
        const QImage img = chart::drawChart(art_, &player.pd, kText).image;
        const QRect r = barColumns(k);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            if (onScaleRow(y))
                continue;
            for (int x = r.left(); x <= r.right(); ++x) {
                QVERIFY2(img.pixel(x, y) == art_.pixel(x - 20, y - 20),
                         qPrintable(QString("Lv%1 at %2,%3").arg(k + 1).arg(x).arg(y)));
            }
        }
    }
}

void tst_chart::emptyChart()
{
    const chart::ChartDrawing empty = chart::drawChart(art_, nullptr, kText);
    QVERIFY(!empty.labData.has_value());
    // Image equality compares the format too, so this one has to match the chart's.
    QImage expected(269, 194, QImage::Format_RGB32);
    expected.fill(Qt::black);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 225; ++x)
            expected.setPixel(20 + x, 20 + y, art_.pixel(x, y));
    }
    QCOMPARE(empty.image, expected);

    // a player's chart differs from it by the scale (texts and lines) and the level names
    const Row none;
    const chart::ChartDrawing scale = chart::drawChart(art_, &none.pd, kText);
    QVERIFY(scale.labData.has_value());
    QVERIFY(scale.image != expected);
    QCOMPARE(scale.image.pixel(100, 70), qRgb(200, 200, 200));
    QCOMPARE(scale.image.pixel(32, 82), qRgb(220, 220, 220));
}

// where the texts land: the bounding box of lit pixels in an area left black by the box
void tst_chart::texts()
{
    const Row none;
    const QColor red(255, 0, 0);
    const QImage img = chart::drawChart(art_, &none.pd, red).image;
    // Finds the smallest rectangle around the pixels with red above 60, which leaves out the faint
    // edges of smoothed glyphs. A lit pixel with green or blue in it gives an empty rectangle at
    // -1, and an area without text gives an empty one as well; the check below rejects both.
    auto litBox = [&](const QRect &area) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) > 60) {
                    // drawn in the given colour
                    if (qGreen(c) != 0 || qBlue(c) != 0)
                        return QRect(-1, -1, 0, 0);
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    };
    struct Case
    {
        QRect area;
        QPoint topLeft;
    };
    // The scale texts for 100 and 25 lie 75 rows apart, one row per percent; Lv1 and Lv3 lie two
    // lanes of 50 columns apart.
    const Case cases[] = {
        {QRect(0, 66, 20, 12), QPoint(5, 69)},       // "100"
        {QRect(0, 141, 20, 12), QPoint(5, 144)},     // "25"
        {QRect(0, 30, 20, 14), QPoint(6, 35)},       // "％"
        {QRect(70, 170, 30, 24), QPoint(75, 172)},   // "Lv1"
        {QRect(170, 170, 30, 24), QPoint(175, 172)}, // "Lv3"
    };
    for (const Case &c : cases) {
        const QRect box = litBox(c.area);
        QVERIFY2(!box.isEmpty() && box.left() >= 0,
                 qPrintable(QString("text near %1,%2").arg(c.topLeft.x()).arg(c.topLeft.y())));
        // glyphs start at the text's corner, or a pixel or two inside it
        QVERIFY2(box.left() >= c.topLeft.x() && box.left() <= c.topLeft.x() + 2 &&
                     box.top() >= c.topLeft.y() && box.top() <= c.topLeft.y() + 3,
                 qPrintable(QString("box %1,%2 for %3,%4")
                                .arg(box.left())
                                .arg(box.top())
                                .arg(c.topLeft.x())
                                .arg(c.topLeft.y())));
    }
    // no texts on the empty chart: its left margin and bottom strip stay black
    const QImage empty = chart::drawChart(art_, nullptr, red).image;
    for (const QRect &area : {QRect(0, 0, 20, 194), QRect(0, 170, 269, 24)}) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                QCOMPARE(empty.pixel(x, y), qRgb(0, 0, 0));
        }
    }
}

// Columns 0 and 1 are the right and wrong counts shown in brackets, 2 and 3 the ones before them:
// {3, 1, 7, 2} gives 7 of 9, 77.78%, and 3 of 4, 75.00%. Without answers the rate is 0.00%.
void tst_chart::recordTexts_data()
{
    QTest::addColumn<QList<qint32>>("counters"); // columns 0 to 3
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("not practised") << QList<qint32>{0, 0, 0, 0}
                                   << QStringList{"正解数 (前回)：0 (0)", "誤答数 (前回)：0 (0)",
                                                  "正解率 (前回)：0.00% (0.00%)"};
    QTest::newRow("rounded rates") << QList<qint32>{3, 1, 7, 2}
                                   << QStringList{"正解数 (前回)：7 (3)", "誤答数 (前回)：2 (1)",
                                                  "正解率 (前回)：77.78% (75.00%)"};
    QTest::newRow("only wrong, then all right")
        << QList<qint32>{4, 0, 4, 5}
        << QStringList{"正解数 (前回)：4 (4)", "誤答数 (前回)：5 (0)",
                       "正解率 (前回)：44.44% (100.00%)"};
    // The bracketed counts add up to 4294967294, more than a qint32 holds, and the rate must still
    // come out as 50.00%.
    QTest::newRow("largest counters")
        << QList<qint32>{2147483647, 2147483647, 2147483647, 0}
        << QStringList{"正解数 (前回)：2147483647 (2147483647)", "誤答数 (前回)：0 (2147483647)",
                       "正解率 (前回)：100.00% (50.00%)"};
    QTest::newRow("wrong only") << QList<qint32>{0, 6, 0, 6}
                                << QStringList{"正解数 (前回)：0 (0)", "誤答数 (前回)：6 (6)",
                                               "正解率 (前回)：0.00% (0.00%)"};
}

// Checks the texts both straight from recordTexts and as the drawing carries them in labData, so
// that the two cannot drift apart.
void tst_chart::recordTexts()
{
    QFETCH(QList<qint32>, counters);
    QFETCH(QStringList, texts);
    Row r;
    std::copy(counters.begin(), counters.end(), r.pd);
    const std::array<QString, 3> got = chart::recordTexts(r.pd);
    QCOMPARE(QStringList(got.begin(), got.end()), texts);
    const chart::ChartDrawing drawing = chart::drawChart(art_, &r.pd, kText);
    QVERIFY(drawing.labData.has_value());
    QCOMPARE(QStringList(drawing.labData->begin(), drawing.labData->end()), texts);
}

QTEST_MAIN(tst_chart)
#include "tst_chart.moc"
