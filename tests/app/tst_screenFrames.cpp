#include "common/twips.h"
#include "xSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The real program's screens under a window manager (openbox): each is centred by its
// outer size, frame and title bar included, also the first time it opens, and the fixed
// screens ask for a title bar without buttons.
class tst_screenFrames : public QObject
{
    Q_OBJECT

    std::unique_ptr<XSession> x_;
    std::unique_ptr<QTemporaryDir> dir_;

    // a control placed in twips on a window's client area, on the screen
    static QPoint at(const QRect &client, int left, int top, int width, int height)
    {
        return twipsRect(left, top, width, height).translated(client.topLeft()).center();
    }

    // The shown window of this title, checked: its frame centred on the screen, and
    // asking for no buttons.
    void checkCentred(const QString &title, qulonglong &w)
    {
        w = x_->waitForWindow(title);
        QVERIFY2(w, qPrintable(title));
        const auto offCentre = [&] {
            const QMargins m = x_->frameExtents(w);
            const QRect outer = x_->clientRect(w).marginsAdded(m);
            const QRect s = x_->screen();
            return QPoint(outer.left() - (s.width() - outer.width()) / 2,
                          outer.top() - (s.height() - outer.height()) / 2);
        };
        QTRY_VERIFY_WITH_TIMEOUT(!x_->frameExtents(w).isNull(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(offCentre(), QPoint(), 3000);
        // no button: moved only, a border and a title
        const QString hints =
            x_->run(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(w), QStringLiteral("_MOTIF_WM_HINTS")});
        QCOMPARE(hints.section(QLatin1Char('='), 1).trimmed(),
                 QStringLiteral("0x3, 0x4, 0xa, 0x0, 0x0"));
    }

private slots:
    void initTestCase()
    {
        x_ = std::make_unique<XSession>();
        const QString why = x_->start();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        const QString program = dir_->filePath(QStringLiteral("tomeril"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"),
                            dir_->filePath(QStringLiteral("pdata.yen"))));
        x_->launch(program, dir_->path());
    }

    void cleanupTestCase()
    {
        x_.reset();
        dir_.reset();
    }

    void everyScreenCentredOnItsFrame()
    {
        const qulonglong menu = x_->waitForWindow(QStringLiteral("Tomeril"), 20000);
        QVERIFY(menu);
        const QRect m = x_->clientRect(menu);
        const QPoint start = at(m, 4440, 765, 1935, 255);
        const QPoint grades = at(m, 4440, 1365, 1935, 255);
        const QPoint help = at(m, 4440, 1965, 1935, 255);

        for (int time = 1; time <= 2; ++time) {
            x_->click(grades);
            qulonglong g = 0;
            checkCentred(QStringLiteral("成績"), g);
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("time %1").arg(time)));
            x_->click(at(x_->clientRect(g), 4560, 3840, 1815, 375));
            QVERIFY(x_->waitForWindow(QStringLiteral("Tomeril")));

            x_->click(help);
            qulonglong h = 0;
            checkCentred(QStringLiteral("説明"), h);
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("time %1").arg(time)));
            x_->click(at(x_->clientRect(h), 3600, 4920, 1815, 375));
            QVERIFY(x_->waitForWindow(QStringLiteral("Tomeril")));

            x_->click(start);
            qulonglong s = 0;
            checkCentred(QStringLiteral("プレイヤーセレクト"), s);
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("time %1").arg(time)));
            // キャンセル the first time, 決定 the second
            x_->click(time == 1 ? at(x_->clientRect(s), 3240, 3360, 975, 375)
                                : at(x_->clientRect(s), 2160, 3360, 975, 375));
        }
        // the drill, at each practice (not recorded: -記録しない- is chosen at first)
        for (int practice = 1; practice <= 2; ++practice) {
            QTRY_VERIFY_WITH_TIMEOUT(!x_->isShown(QStringLiteral("プレイヤーセレクト")), 5000);
            qulonglong drill = 0;
            QTRY_VERIFY_WITH_TIMEOUT(
                (drill = x_->waitForWindow(QStringLiteral("Tomeril"), 0)) && drill != menu, 5000);
            checkCentred(QStringLiteral("Tomeril"), drill);
            QVERIFY2(!QTest::currentTestFailed(),
                     qPrintable(QStringLiteral("practice %1").arg(practice)));
            if (practice == 2)
                break;
            // the empty answer checked, the practice ended after the reveal, no review
            const QRect d = x_->clientRect(drill);
            x_->click(at(d, 6960, 1680, 1815, 375));
            QTest::qWait(2200);
            for (int i = 0; i < 10 && !x_->isShown(QStringLiteral("確認")); ++i) {
                x_->click(at(d, 6960, 1200, 1815, 375));
                QTest::qWait(300);
            }
            const qulonglong ask = x_->waitForWindow(QStringLiteral("確認"));
            QVERIFY(ask);
            const QString why = x_->activate(ask);
            QVERIFY2(why.isEmpty(), qPrintable(why));
            x_->key(QStringLiteral("Escape"));
            QTRY_VERIFY_WITH_TIMEOUT(x_->waitForWindow(QStringLiteral("Tomeril"), 0) == menu, 5000);
            x_->click(start);
            qulonglong s = 0;
            checkCentred(QStringLiteral("プレイヤーセレクト"), s);
            QVERIFY(!QTest::currentTestFailed());
            x_->click(at(x_->clientRect(s), 2160, 3360, 975, 375));
        }
    }
};

QTEST_GUILESS_MAIN(tst_screenFrames)
#include "tst_screenFrames.moc"
