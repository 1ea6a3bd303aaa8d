#include "common/twips.h"
#include "xSession.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// The window manager's close (openbox's Close, bound to Alt+F4, the action of a title
// bar's close box) on each screen of the real program: the help and the grades go back to
// the menu as their own 終了 and 閉じる do, and open again from it; the player selection
// and the drill stay open; the program goes on running through all of it.
class tst_closeRequests : public QObject
{
    Q_OBJECT

    std::unique_ptr<XSession> x_;
    std::unique_ptr<QTemporaryDir> dir_;
    QProcess *program_ = nullptr;
    qulonglong menu_ = 0;

    static QPoint at(const QRect &client, int left, int top, int width, int height)
    {
        return twipsRect(left, top, width, height).translated(client.topLeft()).center();
    }
    QPoint menuItem(int top) const { return at(x_->clientRect(menu_), 4440, top, 1935, 255); }

    // The window manager asked to close the window, as its close box would: Alt+F4 closes
    // the active window. Empty when the request was made, otherwise what stood in its way.
    QString closeRequest(qulonglong window)
    {
        const QString why = x_->activate(window);
        if (why.isEmpty())
            x_->key(QStringLiteral("alt+F4"));
        return why;
    }

    // WM_DELETE_WINDOW sent straight to the window, as the window manager sends it for its
    // close box and as a program that closes another's window does. Empty once sent.
    QString sendDeleteWindow(qulonglong window) const
    {
        xcb_connection_t *c = xcb_connect(x_->display().toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return QStringLiteral("no connection to the X server");
        }
        auto atom = [c](const char *name) {
            xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_NONE);
            std::free(r);
            return a;
        };
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = xcb_window_t(window);
        ev.type = atom("WM_PROTOCOLS");
        ev.data.data32[0] = atom("WM_DELETE_WINDOW");
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_generic_error_t *error = xcb_request_check(
            c, xcb_send_event_checked(c, 0, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT,
                                      reinterpret_cast<const char *>(&ev)));
        QString why;
        if (error)
            why = QStringLiteral("the X server refused the message (error %1)")
                      .arg(error->error_code);
        std::free(error);
        xcb_disconnect(c);
        return why;
    }

    bool shown(qulonglong window) const
    {
        const QString visible = x_->run(QStringLiteral("xdotool"),
                                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral(".")});
        return visible.split(QLatin1Char('\n')).contains(QString::number(window));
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
        program_ = x_->launch(program, dir_->path());
        menu_ = x_->waitForWindow(QStringLiteral("Tomeril"), 20000);
        QVERIFY(menu_);
    }

    void cleanupTestCase()
    {
        x_.reset();
        dir_.reset();
    }

    void helpAndGradesGoBackToTheMenu_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("menuTop");
        QTest::newRow("help") << QStringLiteral("説明") << 1965;
        QTest::newRow("grades") << QStringLiteral("成績") << 1365;
    }
    void helpAndGradesGoBackToTheMenu()
    {
        QFETCH(QString, title);
        QFETCH(int, menuTop);
        for (int time = 1; time <= 2; ++time) {
            x_->click(menuItem(menuTop));
            const qulonglong w = x_->waitForWindow(title);
            QVERIFY2(w, qPrintable(QStringLiteral("time %1").arg(time)));
            QTRY_VERIFY_WITH_TIMEOUT(!x_->frameExtents(w).isNull(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!shown(menu_), 5000);
            const QString why = closeRequest(w);
            QVERIFY2(why.isEmpty(), qPrintable(why));
            QTRY_VERIFY2_WITH_TIMEOUT(
                !x_->isShown(title),
                qPrintable(QStringLiteral("still shown after Alt+F4, the active window %1 of %2")
                               .arg(x_->activeWindow())
                               .arg(w)),
                5000);
            QTRY_VERIFY_WITH_TIMEOUT(shown(menu_), 5000);
            // still running
            QVERIFY(!program_->waitForFinished(100));
        }
    }

    // A hundred close requests, the help and the grades in turn, made each of the three
    // ways a user's desktop makes them: the title bar's close box clicked, Alt+F4 to the
    // active window, WM_DELETE_WINDOW sent straight to the window. Every one takes the
    // window back to the menu; the first one lost fails the test.
    void aHundredRequestsEachHonoured()
    {
        const QStringList ways{QStringLiteral("the close box"), QStringLiteral("Alt+F4"),
                               QStringLiteral("WM_DELETE_WINDOW")};
        for (int n = 0; n < 100; ++n) {
            const bool help = n % 2 == 0;
            const QString title = help ? QStringLiteral("説明") : QStringLiteral("成績");
            const int way = (n / 2) % 3;
            const QString what =
                QStringLiteral("request %1 of 100 (%2, by %3)").arg(n + 1).arg(title, ways[way]);
            QTRY_VERIFY2_WITH_TIMEOUT(shown(menu_), qPrintable(what + QStringLiteral(": no menu")),
                                      5000);
            x_->click(menuItem(help ? 1965 : 1365));
            const qulonglong w = x_->waitForWindow(title);
            QVERIFY2(w, qPrintable(what + QStringLiteral(": the window never showed")));
            QTRY_VERIFY_WITH_TIMEOUT(!x_->frameExtents(w).isNull(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!shown(menu_), 5000);
            QString why;
            if (way == 0) {
                // openbox's close box: the rightmost button of the title bar
                const QRect client = x_->clientRect(w);
                const QMargins frame = x_->frameExtents(w);
                x_->click(QPoint(client.right() - 11, client.top() - frame.top() / 2));
            } else if (way == 1) {
                why = closeRequest(w);
            } else {
                why = sendDeleteWindow(w);
            }
            QVERIFY2(why.isEmpty(), qPrintable(what + QStringLiteral(": ") + why));
            QTRY_VERIFY2_WITH_TIMEOUT(
                !x_->isShown(title), qPrintable(what + QStringLiteral(" lost: still shown")), 5000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(shown(menu_), 5000);
        QVERIFY(!program_->waitForFinished(100));
    }

    void selectionAndDrillStay()
    {
        x_->click(menuItem(765));
        const QString selection = QStringLiteral("プレイヤーセレクト");
        const qulonglong s = x_->waitForWindow(selection);
        QVERIFY(s);
        QTRY_VERIFY_WITH_TIMEOUT(!x_->frameExtents(s).isNull(), 5000);
        QString why = closeRequest(s);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(1500);
        QVERIFY(x_->isShown(selection));
        QVERIFY(!shown(menu_));

        // 決定 (not recorded): the drill, whose title is the menu's own
        x_->click(at(x_->clientRect(s), 2160, 3360, 975, 375));
        QTRY_VERIFY_WITH_TIMEOUT(!x_->isShown(selection), 5000);
        qulonglong drill = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            (drill = x_->waitForWindow(QStringLiteral("Tomeril"), 0)) && drill != menu_, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!x_->frameExtents(drill).isNull(), 5000);
        why = closeRequest(drill);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::qWait(1500);
        QVERIFY(shown(drill));
        QVERIFY(!shown(menu_));
        // still running
        QVERIFY(!program_->waitForFinished(100));
    }
};

QTEST_GUILESS_MAIN(tst_closeRequests)
#include "tst_closeRequests.moc"
