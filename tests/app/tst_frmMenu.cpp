/*
 * Drives the menu with simulated pointer moves, clicks and keys, and checks its outline, captions,
 * highlight, choices and closing. Tests that need a window on screen get it from show(), which
 * builds a fresh menu on the shared m_; the others build a local menu that is never shown. Items
 * go by their index k, but stand on screen from the top as 0, 3, 1, 2, 4, so a row number and a k
 * are not interchangeable. m_ is reset before each test or table row and the menu destroyed after
 * it, so no highlight or busy flag carries over.
 */
#include "app/frmMenu.h"
#include "app/menuArt.h"
#include "common/fonts.h"
#include "common/mdlMain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// Lets the exit table hold three states in one column: true, false and no value at all.
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(Edition)

class tst_frmMenu : public QObject
{
    Q_OBJECT

    mdlMain m_;
    // Declared after m_, so it is destroyed first: the menu works on m_ and must not outlive it.
    std::unique_ptr<frmMenu> menu_;

    // the pointer as the window system moves it: the widget under pos gets the move
    static void pointTo(frmMenu *menu, QPoint pos) { QTest::mouseMove(menu->windowHandle(), pos); }

    // The pointer returned is owned by menu_ and is good until cleanup or the next show(). It is
    // null when the window never got exposed, so callers verify it before use.
    frmMenu *show()
    {
        menu_ = std::make_unique<frmMenu>(m_);
        menu_->show();
        if (!QTest::qWaitForWindowExposed(menu_.get()))
            return nullptr;
        // a move to where the pointer already is reaches no widget: start away from the items
        pointTo(menu_.get(), QPoint(8, 120));
        return menu_.get();
    }

private slots:
    // Done once, before the first menu is built, so that the labels take the substituted faces.
    void initTestCase() { installFontSubstitutions(); }
    // Assigns in place rather than making a new object, so the address a menu is given stays the
    // same from test to test.
    void init() { m_ = mdlMain{}; }
    // Qt Test calls this even after a failed check has left the test early, so a failing test
    // leaves no window behind for the next one.
    void cleanup() { menu_.reset(); }

    void window()
    {
        frmMenu *menu = show();
        QVERIFY(menu);
        QCOMPARE(menu->windowTitle(), QStringLiteral("Tomeril"));
        QCOMPARE(menu->size(), QSize(460, 240));
        QVERIFY(menu->windowFlags().testFlag(Qt::FramelessWindowHint));
        // drawn once the menu has been painted
        QTRY_VERIFY(!menu->windowIcon().isNull());
        // Equal cache keys mean the window carries the very icon that icon() returns, not merely
        // one that looks like it.
        QCOMPARE(menu->windowIcon().cacheKey(), menu->icon().cacheKey());
    }

    // Two corners are cut along diagonals with legs of 40 px. At the top left a pixel is outside
    // when x + y is below 40: (18, 18) gives 36 and is cut, (22, 22) gives 44 and is shown. At the
    // bottom right the same sum is taken from (459, 239): (459, 203) gives 36, (459, 197) gives
    // 42. The rows keep a few pixels off the diagonal, where the exact stepping may vary.
    void outline_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("shown");
        QTest::newRow("top-left corner") << QPoint(0, 0) << false;
        QTest::newRow("top-left cut") << QPoint(10, 10) << false;
        QTest::newRow("top-left cut, by its edge") << QPoint(18, 18) << false;
        QTest::newRow("top edge, in the cut") << QPoint(37, 0) << false;
        QTest::newRow("top edge, past the cut") << QPoint(42, 0) << true;
        QTest::newRow("left edge, in the cut") << QPoint(0, 37) << false;
        QTest::newRow("left edge, past the cut") << QPoint(0, 42) << true;
        QTest::newRow("inside the top-left cut line") << QPoint(22, 22) << true;
        QTest::newRow("top-right corner") << QPoint(459, 0) << true;
        QTest::newRow("bottom-left corner") << QPoint(0, 239) << true;
        QTest::newRow("bottom-right corner") << QPoint(459, 239) << false;
        QTest::newRow("bottom-right cut") << QPoint(449, 229) << false;
        QTest::newRow("inside the bottom-right cut line") << QPoint(436, 216) << true;
        QTest::newRow("right edge, above the cut") << QPoint(459, 197) << true;
        QTest::newRow("right edge, in the cut") << QPoint(459, 203) << false;
        QTest::newRow("bottom edge, left of the cut") << QPoint(417, 239) << true;
        QTest::newRow("bottom edge, in the cut") << QPoint(423, 239) << false;
        QTest::newRow("centre") << QPoint(230, 120) << true;
        // The client area ends at x = 459 and y = 239, so these three points lie one pixel outside
        // it and the mask must not reach them.
        QTest::newRow("right of the client area") << QPoint(460, 100) << false;
        QTest::newRow("below the client area") << QPoint(100, 240) << false;
        QTest::newRow("left of the client area") << QPoint(-1, 100) << false;
    }

    void outline()
    {
        QFETCH(QPoint, pixel);
        QFETCH(bool, shown);
        mdlMain m;
        frmMenu menu(m);
        // The mask must be in place once the constructor is done; this menu is never shown.
        QCOMPARE(menu.mask().contains(pixel), shown);
    }

    void outlineArea()
    {
        mdlMain m;
        frmMenu menu(m);
        const QRegion mask = menu.mask();
        QCOMPARE(mask.boundingRect(), QRect(0, 0, 460, 240));
        // The rectangles of a QRegion do not overlap, so their areas can simply be added up.
        qint64 area = 0;
        for (const QRect &r : mask)
            area += qint64(r.width()) * r.height();
        // 460 × 240 less two triangles of 800; the stepped diagonals differ by at most a pixel a
        // row
        QVERIFY2(qAbs(area - (460 * 240 - 2 * 800)) <= 80, qPrintable(QString::number(area)));
    }

    // Rows are listed as they stand on screen, 40 px apart, and each caption starts 3 px below the
    // top of its box.
    void items_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("labelTop");
        QTest::addColumn<int>("boxTop");
        QTest::newRow("0") << 0 << "仕訳開始" << 51 << 48;
        QTest::newRow("3") << 3 << "成績表示" << 91 << 88;
        QTest::newRow("1") << 1 << "説明" << 131 << 128;
        QTest::newRow("2") << 2 << "終了" << 171 << 168;
        QTest::newRow("4, below 終了") << 4 << "模擬試験" << 211 << 208;
    }

    void items()
    {
        QFETCH(int, k);
        QFETCH(QString, caption);
        QFETCH(int, labelTop);
        QFETCH(int, boxTop);
        mdlMain m;
        frmMenu menu(m);
        QLabel *label = menu.findChild<QLabel *>(QStringLiteral("lblMenu_%1").arg(k));
        Shape *box = menu.findChild<Shape *>(QStringLiteral("Shpe_%1").arg(k));
        // Found by object name and then compared with the array entry, which ties the number in
        // the name to the index k.
        QCOMPARE(label, menu.lblMenu[k]);
        QCOMPARE(box, menu.Shpe[k]);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->geometry(), QRect(296, labelTop, 129, 17));
        QCOMPARE(box->geometry(), QRect(296, boxTop, 129, 19));
        QVERIFY(label->alignment().testFlag(Qt::AlignHCenter));
        QVERIFY(!label->autoFillBackground());
        QVERIFY(!box->opaque());
    }

    // The menu's texts are drawn from the face that stands in for ＭＳ ゴシック alone, with no
    // other family asked for missing letters: each letter of each text must be in it, or
    // it would show as an empty box.
    void textsHaveTheirLetters_data()
    {
        QTest::addColumn<Edition>("edition");
        QTest::newRow("seed edition") << Edition::Y2000;
        QTest::newRow("current edition") << Edition::Current;
    }

    void textsHaveTheirLetters()
    {
        QFETCH(Edition, edition);
        mdlMain m;
        // Set before the menu is built, because the labels made there depend on it: five captions,
        // and a sixth label in the current edition.
        m.CurEdition = edition;
        frmMenu menu(m);
        const QList<QLabel *> labels = menu.findChildren<QLabel *>();
        QCOMPARE(labels.size(), edition == Edition::Current ? 6 : 5);
        for (const QLabel *l : labels) {
            // Without this flag Qt may fetch a missing letter from another family.
            QVERIFY(l->font().styleStrategy() & QFont::NoFontMerging);
            const QFontMetrics fm(l->font());
            // Goes by whole code points; as UTF-16, a letter outside the basic plane would be
            // looked up as two meaningless halves.
            for (const char32_t c : l->text().toUcs4())
                QVERIFY2(fm.inFontUcs4(c),
                         qPrintable(l->text() + QLatin1Char(' ') + QString::fromUcs4(&c, 1)));
        }
    }

    // Each step names what the pointer moves onto: an item k, or -1 for a place
    // away from the captions. The last item touched stays lit.
    void highlight_data()
    {
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<int>("lit");
        QTest::newRow("none at start") << QList<int>{} << -1;
        QTest::newRow("background only") << QList<int>{-1} << -1;
        QTest::newRow("first item") << QList<int>{0} << 0;
        QTest::newRow("down the items") << QList<int>{0, 3, 1} << 1;
        QTest::newRow("then away") << QList<int>{0, 3, 1, -1} << 1;
        QTest::newRow("to exit and back up") << QList<int>{2, -1, 3} << 3;
        QTest::newRow("the exam set below exit") << QList<int>{2, 4} << 4;
    }

    void highlight()
    {
        QFETCH(QList<int>, path);
        QFETCH(int, lit);
        frmMenu *menu = show();
        QVERIFY(menu);
        for (int k : path) {
            if (k < 0) {
                // Well to the left of the captions, which start at x = 296.
                pointTo(menu, QPoint(120, 200));
            } else {
                QLabel *l = menu->lblMenu[k];
                pointTo(menu, l->geometry().center());
                // Checked at each item on the way, so a step that lit nothing cannot hide behind a
                // correct final state.
                QCOMPARE(menu->highlighted(), k);
            }
        }
        QCOMPARE(menu->highlighted(), lit);
        // With lit at -1 no k matches, so every box must be clear.
        for (int k = 0; k < frmMenu::kItemCount; ++k)
            QCOMPARE(menu->Shpe[k]->opaque(), k == lit);
    }

    // The box reaches 3 px above its caption; the strip is not the item.
    void boxAloneDoesNotLight()
    {
        frmMenu *menu = show();
        QVERIFY(menu);
        // Item 0 is lit first so that a wrong reaction to the strip would show as a change from 0
        // to 3.
        pointTo(menu, menu->lblMenu[0]->geometry().center());
        // Box 3 starts at y = 88 and its caption at 91, so this point at y = 89 is inside the box
        // but above the caption.
        pointTo(menu, menu->Shpe[3]->geometry().topLeft() + QPoint(60, 1));
        QCOMPARE(menu->highlighted(), 0);
    }

    void litBoxIsGrey()
    {
        frmMenu *menu = show();
        QVERIFY(menu);
        pointTo(menu, menu->lblMenu[3]->geometry().center());
        const QImage shot = menu->grab().toImage();
        for (int k = 0; k < frmMenu::kItemCount; ++k) {
            const QRect box = menu->Shpe[k]->geometry();
            // A point on the top border, which must keep the text colour whether the box is lit or
            // not.
            const QColor outlinePx = shot.pixelColor(box.left() + 40, box.top());
            QCOMPARE(outlinePx, menu->palette().color(QPalette::WindowText));
            // a spot inside the box left of the caption
            const QColor inner = shot.pixelColor(box.left() + 4, box.top() + 9);
            // Only the lit box may have the grey fill; in the others the spot must show something
            // else.
            if (k == 3)
                QCOMPARE(inner, QColor(224, 224, 224));
            else
                QVERIFY(inner != QColor(224, 224, 224));
        }
    }

    // The picture is made when the menu is first shown; a menu painted before that (a grab
    // of one never shown) makes it then. Either way the window shows the whole picture
    // where no item lies.
    void pictureShown_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("grabbed, never shown") << false;
    }

    void pictureShown()
    {
        QFETCH(bool, shown);
        mdlMain m;
        frmMenu hidden(m);
        // Either menu_ or this function owns the menu, so the pointer only borrows it.
        frmMenu *menu = shown ? show() : &hidden;
        QVERIFY(menu);
        const QImage shot = menu->grab().toImage();
        // Made for the menu's own pixel ratio, so that the same coordinates name the same spot in
        // both images.
        const QImage picture = menuBackground(menu->devicePixelRatioF());
        // the name, the subtitle, a circle, the ground, the column and the rim
        for (const QPoint at : {QPoint(60, 100), QPoint(80, 154), QPoint(150, 184),
                                QPoint(100, 225), QPoint(290, 42), QPoint(200, 1)})
            QCOMPARE(shot.pixel(at), picture.pixel(at));
    }

    // Clicked where the rows stand on screen: the item's k decides the choice.
    void choices_data()
    {
        // Counts from 0 down the screen and is not the item's k: row 1 is item 3, and row 3 is
        // item 2.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("row 1: 仕訳開始") << 0 << "practice";
        QTest::newRow("row 2: 成績表示") << 1 << "grades";
        QTest::newRow("row 3: 説明") << 2 << "help";
        QTest::newRow("row 4: 終了") << 3 << "exit";
        QTest::newRow("row 5: 模擬試験") << 4 << "exam";
    }

    void choices()
    {
        QFETCH(int, row);
        QFETCH(QString, chosen);
        frmMenu *menu = show();
        QVERIFY(menu);
        int exits = 0;
        menu->onExit = [&] {
            ++exits;
            return false; // stay, so the test keeps its window
        };
        QSignalSpy practice(menu, &frmMenu::startPractice);
        QSignalSpy help(menu, &frmMenu::openHelp);
        QSignalSpy grades(menu, &frmMenu::openGrades);
        QSignalSpy exam(menu, &frmMenu::startExam);
        // The middle of the caption: row 3 gives y = 51 + 120 + 8 = 179, within item 2's caption,
        // which covers 171 to 187.
        const QPoint at(360, 51 + 40 * row + 8);
        // Sent to the window rather than to a label, so that Qt itself finds the widget under the
        // point, as with a real click.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, at);
        // All five outcomes are counted, so a click that also set off a second choice would fail.
        QCOMPARE(exam.count(), chosen == "exam" ? 1 : 0);
        QCOMPARE(practice.count(), chosen == "practice" ? 1 : 0);
        QCOMPARE(help.count(), chosen == "help" ? 1 : 0);
        QCOMPARE(grades.count(), chosen == "grades" ? 1 : 0);
        QCOMPARE(exits, chosen == "exit" ? 1 : 0);
        QVERIFY(menu->isVisible());
    }

    void clickOnTheBackgroundChoosesNothing()
    {
        frmMenu *menu = show();
        QVERIFY(menu);
        QSignalSpy practice(menu, &frmMenu::startPractice);
        QSignalSpy help(menu, &frmMenu::openHelp);
        QSignalSpy grades(menu, &frmMenu::openGrades);
        bool asked = false;
        // The comma notes the call and then returns false, which refuses the close.
        menu->onExit = [&] { return asked = true, false; };
        // The first point is on the picture, the second in the strip of box 0 above its caption
        // (box from 48, caption from 51), the third in the gap between item 2's caption and box 4,
        // which starts at 208.
        for (QPoint at : {QPoint(120, 120), QPoint(360, 49), QPoint(360, 200)})
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(practice.count() + help.count() + grades.count(), 0);
        QVERIFY(!asked);
    }

    // Keys on the focused menu move the highlight through the rows as they stand on
    // screen (0, 3, 1, 2, 4), round at either end; the first key lights the top row.
    void keys_data()
    {
        // One letter per key press: D down, U up, T Tab, S Shift+Tab, E Enter. The lit column
        // holds the item expected after each press, so it needs as many entries as there are
        // letters.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("pointAt"); // item the pointer lit first, -1 for none
        QTest::addColumn<QList<int>>("lit");
        QTest::newRow("down from nothing") << "D" << -1 << QList<int>{0};
        QTest::newRow("up from nothing") << "U" << -1 << QList<int>{0};
        QTest::newRow("tab from nothing") << "T" << -1 << QList<int>{0};
        QTest::newRow("shift+tab from nothing") << "S" << -1 << QList<int>{0};
        QTest::newRow("enter from nothing lights only") << "E" << -1 << QList<int>{0};
        QTest::newRow("down the rows and round") << "DDDDDD" << -1 << QList<int>{0, 3, 1, 2, 4, 0};
        // D lights the top row, item 0; the first U goes round to the bottom, item 4, and the next
        // two climb to 2 and 1.
        QTest::newRow("up and round") << "DUUU" << -1 << QList<int>{0, 4, 2, 1};
        QTest::newRow("tab as down, shift+tab as up") << "TTTS" << -1 << QList<int>{0, 3, 1, 3};
        // Starts from item 1, so the first D gives 2, then 4, then round to 0.
        QTest::newRow("on from the pointer's item") << "DDD" << 1 << QList<int>{2, 4, 0};
        QTest::newRow("up from the pointer's item") << "U" << 3 << QList<int>{0};
    }

    void keys()
    {
        QFETCH(QString, keys);
        QFETCH(int, pointAt);
        QFETCH(QList<int>, lit);
        frmMenu *menu = show();
        QVERIFY(menu);
        QSignalSpy practice(menu, &frmMenu::startPractice);
        menu->activateWindow();
        // The application has no focus widget until one of its windows is active, so the focus
        // check below has to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(menu));
        QCOMPARE(QApplication::focusWidget(), menu);
        // Getting the focus must not light anything by itself; the "from nothing" rows rely on it.
        QCOMPARE(menu->highlighted(), -1);
        if (pointAt >= 0)
            pointTo(menu, menu->lblMenu[pointAt]->geometry().center());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            switch (keys[i].toLatin1()) {
            case 'D':
                QTest::keyClick(menu, Qt::Key_Down);
                break;
            case 'U':
                QTest::keyClick(menu, Qt::Key_Up);
                break;
            case 'T':
                QTest::keyClick(menu, Qt::Key_Tab);
                break;
            case 'S':
                // Qt reports Shift+Tab as a key of its own, Backtab, not as Tab with a modifier.
                QTest::keyClick(menu, Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case 'E':
                QTest::keyClick(menu, Qt::Key_Return);
                break;
            }
            QCOMPARE(menu->highlighted(), lit[i]);
            for (int k = 0; k < frmMenu::kItemCount; ++k)
                QCOMPARE(menu->Shpe[k]->opaque(), k == lit[i]);
            // The menu has to use up Tab and Shift+Tab itself; if they moved the focus, later keys
            // would no longer reach it.
            QCOMPARE(QApplication::focusWidget(), menu);
        }
        // Matters most for the lone E: Enter with nothing lit must light item 0 without choosing
        // it.
        QCOMPARE(practice.count(), 0);
    }

    // Enter, the keypad's Enter and Space choose the lit item as its click does.
    void keyChooses_data()
    {
        QTest::addColumn<int>("key");
        // Presses of Down from an unlit menu. The first lights the top row, so 4 presses pass 0, 3
        // and 1 and stop at item 2, 終了.
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("enter on 仕訳開始") << int(Qt::Key_Return) << 1 << "practice";
        QTest::newRow("space on 成績表示") << int(Qt::Key_Space) << 2 << "grades";
        QTest::newRow("keypad enter on 説明") << int(Qt::Key_Enter) << 3 << "help";
        QTest::newRow("enter on 終了") << int(Qt::Key_Return) << 4 << "exit";
        QTest::newRow("enter on 模擬試験") << int(Qt::Key_Return) << 5 << "exam";
    }

    void keyChooses()
    {
        QFETCH(int, key);
        QFETCH(int, downs);
        QFETCH(QString, chosen);
        frmMenu *menu = show();
        QVERIFY(menu);
        int exits = 0;
        menu->onExit = [&] { return ++exits, false; };
        QSignalSpy practice(menu, &frmMenu::startPractice);
        QSignalSpy help(menu, &frmMenu::openHelp);
        QSignalSpy grades(menu, &frmMenu::openGrades);
        QSignalSpy exam(menu, &frmMenu::startExam);
        menu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(menu));
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key(key));
        QCOMPARE(exam.count(), chosen == "exam" ? 1 : 0);
        QCOMPARE(practice.count(), chosen == "practice" ? 1 : 0);
        QCOMPARE(help.count(), chosen == "help" ? 1 : 0);
        QCOMPARE(grades.count(), chosen == "grades" ? 1 : 0);
        QCOMPARE(exits, chosen == "exit" ? 1 : 0);
    }

    // nullopt: no closing write supplied
    void exit_data()
    {
        // -1 means a file operation is under way and 0 that none is.
        QTest::addColumn<qint16>("fileBusy");
        // What the onExit callback answers: true lets the menu close, false keeps it open.
        QTest::addColumn<std::optional<bool>>("writeResult");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("writes");
        // The busy flag is looked at first, so the callback is not even called although it would
        // have agreed.
        QTest::newRow("file busy") << qint16(-1) << std::optional<bool>(true) << false << 0;
        QTest::newRow("user stays") << qint16(0) << std::optional<bool>(false) << false << 1;
        QTest::newRow("written") << qint16(0) << std::optional<bool>(true) << true << 1;
        // With no callback set there is nothing to ask, and the menu closes.
        QTest::newRow("nothing to write") << qint16(0) << std::optional<bool>() << true << 0;
    }

    void exit()
    {
        QFETCH(qint16, fileBusy);
        QFETCH(std::optional<bool>, writeResult);
        QFETCH(bool, closes);
        QFETCH(int, writes);
        frmMenu *menu = show();
        QVERIFY(menu);
        // Set after the menu was built: it must consult the shared state when it closes, not a
        // value taken earlier.
        m_.FileBusy = fileBusy;
        int calls = 0;
        if (writeResult)
            menu->onExit = [&] { return ++calls, *writeResult; };
        QTest::mouseClick(menu->lblMenu[2], Qt::LeftButton);
        QCOMPARE(menu->isVisible(), !closes);
        QCOMPARE(calls, writes);
        // a refused close leaves the menu fully working
        if (!closes) {
            QSignalSpy practice(menu, &frmMenu::startPractice);
            QTest::mouseClick(menu->lblMenu[0], Qt::LeftButton);
            QCOMPARE(practice.count(), 1);
        }
    }

    // A close refused because of the busy flag must leave no trace: the same window closes at the
    // next try, and the callback runs once in all, at that second try.
    void busyThenFree()
    {
        frmMenu *menu = show();
        QVERIFY(menu);
        int calls = 0;
        menu->onExit = [&] { return ++calls, true; };
        m_.FileBusy = -1;
        QVERIFY(!menu->close());
        QCOMPARE(calls, 0);
        m_.FileBusy = 0;
        QVERIFY(menu->close());
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(tst_frmMenu)
#include "tst_frmMenu.moc"
