// The real screens on a screen at twice the scale: the menu's picture, the icon and the
// chart have the pixels of that screen, and the chart is the 1x chart with every pixel
// doubled, so its stamping stays exact and nothing blurs.
#include "app/frmMenu.h"
#include "app/menuArt.h"
#include "app/startup.h"
#include "common/fonts.h"
#include "common/services.h"
#include "grades/chart.h"
#include "grades/frmSeiseki.h"
#include "grades/pictureBox.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// every pixel made a 2 x 2 block, written out here rather than taken from the program
QImage doubled(const QImage &img)
{
    const QImage src = img.convertToFormat(QImage::Format_RGB32);
    QImage out(src.width() * 2, src.height() * 2, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, src.pixel(x / 2, y / 2));
    }
    out.setDevicePixelRatio(2.0);
    return out;
}

QImage shot(QWidget *w)
{
    const QPixmap p = w->grab();
    if (p.devicePixelRatio() != 2.0)
        qWarning("the shot's ratio is %f", p.devicePixelRatio());
    return p.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_scale : public QObject
{
    Q_OBJECT

    ScriptedRandom rnd_;
    ScriptedPrompt prompt_;
    Services services_{&rnd_, &prompt_, [] { return QDate(2026, 12, 20); }};
    QTemporaryDir dir_;
    std::unique_ptr<Tomeril> t_;

private slots:
    void initTestCase()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        installFontSubstitutions();
        const QString to = dir_.filePath(QStringLiteral("pdata.yen"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), to));
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        t_ = std::make_unique<Tomeril>(services_);
        QVERIFY(t_->load(dir_.path()));
        QVERIFY(QTest::qWaitForWindowExposed(t_->menu.get()));
    }

    // The chart of each player and the empty chart, as the grades screen shows them.
    void chartIsThe1xChartDoubled_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("佐藤") << 0;
        QTest::newRow("鈴木, no bars") << 1;
        QTest::newRow("たなか") << 2;
    }

    void chartIsThe1xChartDoubled()
    {
        QFETCH(int, row);
        frmSeiseki &g = *t_->seiseki;
        if (!g.isVisible()) {
            QTest::mouseClick(t_->menu->lblMenu[3], Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowExposed(&g));
        }
        g.lstPlay->setCurrentRow(row);
        const QImage one = g.picGwin->image();
        QCOMPARE(one.size(), QSize(chart::kWidth, chart::kHeight));
        const QImage two = shot(g.picGwin);
        QCOMPARE(two.size(), QSize(2 * chart::kWidth, 2 * chart::kHeight));
        QCOMPARE(two, doubled(one));
    }

    // The picture is drawn for the menu's pixels: the shot of the window, where no item
    // covers it, is the picture drawn at twice the scale.
    void menuPictureAtTheScreensScale()
    {
        frmMenu &menu = *t_->menu;
        if (!menu.isVisible()) {
            menu.show();
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
        }
        const QImage two = shot(&menu);
        QCOMPARE(two.size(), QSize(920, 480));
        const QImage drawn = menuBackground(2.0).convertToFormat(QImage::Format_RGB32);
        // the name and the circles on the left, clear of the item column
        const QRect left(100, 100, 440, 280);
        QCOMPARE(two.copy(left), drawn.copy(left));
        QVERIFY(two.copy(left) != doubled(menuBackground(1.0)).copy(left));
    }

    void iconAtTheScreensScale()
    {
        const QIcon icon = t_->menu->icon();
        for (int size : {16, 32, 48}) {
            const QPixmap p = icon.pixmap(QSize(size, size), 2.0);
            QCOMPARE(p.size(), QSize(2 * size, 2 * size));
            QCOMPARE(p.devicePixelRatio(), 2.0);
            // drawn at that size, not an enlarged smaller icon
            QImage drawn = menuIconImage(2 * size);
            drawn.setDevicePixelRatio(2.0);
            QCOMPARE(p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
        }
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    tst_scale t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_scale.moc"
