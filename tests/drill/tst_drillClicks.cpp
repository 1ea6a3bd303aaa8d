#include "common/twips.h"
#include "xSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QPoint centre(const QRect &r)
{
    return r.center();
}

} // namespace

// The real program's drill screen under a window manager, with real mouse clicks: the
// reading offers under an account box never take a click that was meant for something else.
class tst_drillClicks : public QObject
{
    Q_OBJECT

    std::unique_ptr<XSession> x_;
    std::unique_ptr<QTemporaryDir> dir_;
    QRect drill_; // the drill screen's client area on the screen

    // a control of the drill screen, placed in twips, on the screen
    QRect control(int left, int top, int width, int height) const
    {
        return twipsRect(left, top, width, height).translated(drill_.topLeft());
    }
    QRect kstr(int row) const
    {
        return control(row < 4 ? 240 : 4680, 2520 + 360 * (row % 4), 2775, 270);
    }
    QRect cmdMain() const { return control(6960, 1680, 1815, 375); }
    QRect cmdEndOfQ() const { return control(6960, 1200, 1815, 375); }

    // Whether the offers are open under the account box: a popup window at its lower edge.
    bool offersUnder(const QRect &box) const
    {
        for (const QRect &w : x_->overrideRedirectWindows()) {
            if (qAbs(w.left() - box.left()) <= 2 && qAbs(w.top() - box.bottom()) <= 4)
                return true;
        }
        return false;
    }

private slots:
    void init()
    {
        x_ = std::make_unique<XSession>();
        const QString why = x_->start();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        const QString program = dir_->filePath(QStringLiteral("tomeril"));
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program));
        x_->launch(program, dir_->path());

        // 仕訳開始 on the menu, then 決定 for a practice that is not recorded
        const qulonglong menu = x_->waitForWindow(QStringLiteral("Tomeril"), 20000);
        QVERIFY(menu);
        const QRect m = x_->clientRect(menu);
        x_->click(twipsRect(4440, 765, 1935, 255).translated(m.topLeft()).center());
        const qulonglong select = x_->waitForWindow(QStringLiteral("プレイヤーセレクト"));
        QVERIFY(select);
        x_->click(
            twipsRect(2160, 3360, 975, 375).translated(x_->clientRect(select).topLeft()).center());
        // the drill takes the caption of the menu
        QTRY_VERIFY_WITH_TIMEOUT(!x_->isShown(QStringLiteral("プレイヤーセレクト")), 10000);
        const qulonglong drill = x_->waitForWindow(QStringLiteral("Tomeril"));
        QVERIFY(drill && drill != menu);
        drill_ = x_->clientRect(drill);
        QCOMPARE(drill_.size(), twipsRect(0, 0, 9000, 4185).size());
        x_->click(centre(kstr(0)));
    }

    void cleanup()
    {
        x_.reset();
        dir_.reset();
    }

    void readingsAreOfferedKanjiIsNot_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("offered");
        // (kana are left to the in-process tests: xdotool types them by remapping keys,
        // which loses letters once the popup opens)
        QTest::newRow("romaji") << "gen" << true;
        QTest::newRow("one kanji") << QStringLiteral("現") << false;
        QTest::newRow("a whole name with longer kin") << QStringLiteral("現金") << false;
    }
    void readingsAreOfferedKanjiIsNot()
    {
        QFETCH(QString, typed);
        QFETCH(bool, offered);
        x_->type(typed);
        if (offered) {
            QTRY_VERIFY_WITH_TIMEOUT(offersUnder(kstr(0)), 5000);
        } else {
            QTest::qWait(500);
            QVERIFY(!offersUnder(kstr(0)));
        }
    }

    void clickOnAnotherBoxTakesTheFocus()
    {
        x_->type(QStringLiteral("gen"));
        QTRY_VERIFY_WITH_TIMEOUT(offersUnder(kstr(0)), 5000);
        x_->click(centre(kstr(4)));
        QTRY_VERIFY_WITH_TIMEOUT(!offersUnder(kstr(0)), 5000);
        // typed into the box clicked, which offers its own
        x_->type(QStringLiteral("kari"));
        QTRY_VERIFY_WITH_TIMEOUT(offersUnder(kstr(4)), 5000);
    }

    void clickOnTheButtonPressesIt_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::newRow("quick click") << 0;
        QTest::newRow("button held a while") << 300;
    }
    void clickOnTheButtonPressesIt()
    {
        QFETCH(int, holdMs);
        x_->type(QStringLiteral("gen"));
        QTRY_VERIFY_WITH_TIMEOUT(offersUnder(kstr(0)), 5000);
        // one click on 正誤確認 checks the (wrong) answer; after the reveal 仕訳終了 asks
        // whether to review it
        x_->click(centre(cmdMain()), holdMs);
        QTRY_VERIFY_WITH_TIMEOUT(!offersUnder(kstr(0)), 5000);
        QTest::qWait(2200);
        for (int i = 0; i < 10 && !x_->isShown(QStringLiteral("確認")); ++i) {
            x_->click(centre(cmdEndOfQ()));
            QTest::qWait(300);
        }
        QVERIFY(x_->isShown(QStringLiteral("確認")));
    }
};

QTEST_GUILESS_MAIN(tst_drillClicks)
#include "tst_drillClicks.moc"
