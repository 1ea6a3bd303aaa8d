#include "app/menuArt.h"
#include "common/fonts.h"

#include <QTest>

namespace {

bool black(QRgb c)
{
    return qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0;
}

} // namespace

class tst_menuArt : public QObject
{
    Q_OBJECT

    QImage bg_;

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        bg_ = menuBackground();
    }

    void size() { QCOMPARE(bg_.size(), QSize(460, 240)); }

    // Judged by each pixel centre's distance from the two cut lines x + y = 40 and
    // x + y = 660; a margin of 3 px on either side leaves the smoothed edge alone. At a
    // higher scale the picture has more pixels and the same lines.
    void cutCornersAreBlack_data()
    {
        QTest::addColumn<double>("dpr");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("1.5x") << 1.5;
        QTest::newRow("2x") << 2.0;
    }

    void cutCornersAreBlack()
    {
        QFETCH(double, dpr);
        const QImage bg = dpr == 1.0 ? bg_ : menuBackground(dpr);
        QCOMPARE(bg.size(), (QSizeF(460, 240) * dpr).toSize());
        QCOMPARE(bg.devicePixelRatio(), dpr);
        int outside = 0;
        for (int y = 0; y < bg.height(); ++y) {
            for (int x = 0; x < bg.width(); ++x) {
                const double s = (x + 0.5) / dpr + (y + 0.5) / dpr;
                const bool cut = s < 40 - 3 * M_SQRT2 || s > 660 + 3 * M_SQRT2;
                const bool inside = s > 40 + 3 * M_SQRT2 && s < 660 - 3 * M_SQRT2;
                const QRgb c = bg.pixel(x, y);
                if (cut) {
                    ++outside;
                    QVERIFY2(black(c), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                } else if (inside) {
                    QVERIFY2(!black(c), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                }
            }
        }
        QVERIFY(outside > 2 * 600 * dpr * dpr);
    }

    // At twice the scale the picture is drawn for the finer pixels, not blown up: the
    // lettering and the circles' edges differ from the 1x picture with its pixels doubled,
    // while the flat ground stays the same.
    void drawnForTwiceTheScale()
    {
        const QImage two = menuBackground(2.0);
        int differ = 0;
        for (int y = 0; y < two.height(); ++y) {
            for (int x = 0; x < two.width(); ++x) {
                if (qGray(two.pixel(x, y)) / 8 != qGray(bg_.pixel(x / 2, y / 2)) / 8)
                    ++differ;
            }
        }
        QVERIFY2(differ > 2000, qPrintable(QString::number(differ)));
        QVERIFY2(differ < two.width() * two.height() / 10, qPrintable(QString::number(differ)));
    }

    void itemColumnIsFree_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("holdsTitle");
        // the four items span left 4440, width 1935 twips, from the first box to the last label
        QTest::newRow("item column") << QRect(296, 48, 129, 140) << false;
        QTest::newRow("left part") << QRect(0, 40, 280, 160) << true;
    }

    void itemColumnIsFree()
    {
        QFETCH(QRect, area);
        QFETCH(bool, holdsTitle);
        int dark = 0;
        int darkest = 255;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const int g = qGray(bg_.pixel(x, y));
                darkest = qMin(darkest, g);
                if (g < 140)
                    ++dark;
            }
        }
        if (holdsTitle) {
            // the embossed name: a large body of dark lettering
            QVERIFY2(dark > 1500, qPrintable(QString::number(dark)));
        } else {
            QVERIFY2(darkest >= 215, qPrintable(QString::number(darkest)));
        }
    }

    void icon_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("16") << 16;
        QTest::newRow("32") << 32;
        QTest::newRow("48") << 48;
        QTest::newRow("32 at 2x") << 64;
        QTest::newRow("48 at 2x") << 96;
    }

    void icon()
    {
        QFETCH(int, size);
        const QImage img = menuIconImage(size);
        QCOMPARE(img.size(), QSize(size, size));
        QVERIFY(img.hasAlphaChannel());
        // the cut corner is see-through, the middle fully drawn
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(img.pixel(size - 1, size - 1)), 0);
        QCOMPARE(qAlpha(img.pixel(size / 2, size / 2)), 255);
        QVERIFY(menuIcon().availableSizes().contains(QSize(size, size)));
    }
};

QTEST_MAIN(tst_menuArt)
#include "tst_menuArt.moc"
