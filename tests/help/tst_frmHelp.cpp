/*
 * Drives the help screen through its five pages and checks the page text, the title, the arrow
 * buttons and the drill mock-up behind the text. Before each test a new window is opened at page 1
 * the way the menu does it, by setting Page_Num, calling Page_R and showing the window. The page
 * text moves: on pages 1, 4 and 5 it covers the mock-up, and on pages 2 and 3 it sits at the
 * bottom and leaves the mock-up in view. Leaving hides the window and sends backToMenu, so the
 * same window can be opened again.
 */
#include "common/fonts.h"
#include "common/twips.h"
#include "help/drillMockup.h"
#include "help/frmHelp.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// What the screen shows of a page, to compare before and after.
struct Shown
{
    QString title;
    QString text;
    QRect place;
    bool back;
    bool next;
    // The defaulted comparison goes through all the members, so a field added here takes part in
    // it at once.
    bool operator==(const Shown &) const = default;
};

Shown shown(const frmHelp &w)
{
    // The values must stand in the order in which Shown declares its members.
    return {w.labPage->text(), w.txtMae->toPlainText(), w.txtMae->geometry(),
            w.cmdPr[0]->isEnabled(), w.cmdPr[1]->isEnabled()};
}

} // namespace

class tst_frmHelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowLayout();
    void pageTextInsideWindow();
    void pagingWithArrows_data();
    void pagingWithArrows();
    void pageTextShown();
    void reopenAfterLeavingFromLastPage();
    void pageOutsideChangesNothing_data();
    void pageOutsideChangesNothing();
    void closeRequestGoesBack();
    void mockupPlaces_data();
    void mockupPlaces();
    void mockupShowsOnlyOnScreenPages_data();
    void mockupShowsOnlyOnScreenPages();

private:
    // These helpers stay out of the private slots section, since QtTest would run a slot without
    // arguments as a test of its own.
    void openAtFirstPage();
    void click(int index);

    // the help uses no service
    std::unique_ptr<frmHelp> w_;
};

void tst_frmHelp::initTestCase()
{
    installFontSubstitutions();
}

void tst_frmHelp::init()
{
    // A new window for each test, so no page number or hidden state carries over from the one
    // before.
    w_ = std::make_unique<frmHelp>(Edition::Y2000);
    openAtFirstPage();
}

void tst_frmHelp::cleanup()
{
    w_.reset();
}

// as the menu opens the help
void tst_frmHelp::openAtFirstPage()
{
    // Page_Num is set by hand because leaving the help keeps the old number, which may be 5 when
    // the window is opened again.
    w_->Page_Num = 1;
    w_->Page_R(1);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

// Index 0 is the back arrow, 1 the next arrow and 2 the 終了 button. A click on a disabled button
// has no effect, which the paging tests use to press past either end.
void tst_frmHelp::click(int index)
{
    QTest::mouseClick(w_->cmdPr[index], Qt::LeftButton);
}

// the page text and its scroll bar must be whole on every page
void tst_frmHelp::pageTextInsideWindow()
{
    // Page_R is called directly, so each page's text position is checked without going through the
    // arrows.
    for (quint8 page = 1; page <= 5; ++page) {
        w_->Page_R(page);
        QVERIFY2(w_->rect().contains(w_->txtMae->geometry()), qPrintable(QString::number(page)));
    }
}

void tst_frmHelp::windowLayout()
{
    frmHelp &w = *w_;
    QCOMPARE(w.windowTitle(), QStringLiteral("説明"));
    QCOMPARE(w.size(), QSize(601, 480));
    // Equal minimum and maximum sizes keep the user from resizing the window, whose controls have
    // fixed places.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    // At 15 twips to the pixel this is (8, 8) with a size of 585 by 273, the place of the text on
    // pages 1, 4 and 5.
    QCOMPARE(w.txtMae->geometry(), twipsRect(120, 120, 8775, 4095));
    QVERIFY(w.txtMae->isReadOnly());
    QCOMPARE(w.txtMae->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // family() gives the name that was asked for, so this holds even where a substitute font is
    // drawn.
    QCOMPARE(w.txtMae->font().family(), QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(w.txtMae->font().pointSizeF(), 14.25);

    struct Button
    {
        QString caption, tip;
        QRect place;
        double points;
        bool bold;
    };
    const Button buttons[3] = {
        {"←", "前のページ戻ります", twipsRect(2160, 4320, 615, 615), 12, true},
        {"→", "次のページに進みます", twipsRect(6135, 4320, 615, 615), 12, true},
        {"終了", "メインメニューに戻ります", twipsRect(3600, 4920, 1815, 375), 11.25, false}};
    for (int i = 0; i < 3; ++i) {
        const QPushButton *b = w.cmdPr[i];
        QCOMPARE(b->objectName(), QStringLiteral("cmdPr_%1").arg(i));
        QCOMPARE(b->text(), buttons[i].caption);
        QCOMPARE(b->toolTip(), buttons[i].tip);
        QCOMPARE(b->geometry(), buttons[i].place);
        QCOMPARE(b->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(b->font().pointSizeF(), buttons[i].points);
        QCOMPARE(b->font().bold(), buttons[i].bold);
    }

    // In pixels the label starts at x 184 and is 225 wide, so it ends where the next arrow begins,
    // at x 409.
    QCOMPARE(w.labPage->geometry(), twipsRect(2760, 4440, 3375, 375));
    QCOMPARE(w.labPage->alignment(), Qt::AlignCenter);
    QCOMPARE(w.labPage->frameShape(), QFrame::Box);
    QCOMPARE(w.labPage->font().pointSizeF(), 14.25);
    // the navigation row lies inside the client area
    for (QPushButton *b : w.cmdPr)
        QVERIFY(w.rect().contains(b->geometry()));
    QVERIFY(w.rect().contains(w.labPage->geometry()));
}

// Each row gives the presses of the next arrow, then those of the back arrow, and the state they
// must lead to. Top 8 and height 273 are the large text, top 360 and height 113 the small one: it
// starts below the 終了 button, which ends at 328 + 25 = 353, and ends at 473 in a window 480 high.
void tst_frmHelp::pagingWithArrows_data()
{
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("backward");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("backEnabled");
    QTest::addColumn<bool>("nextEnabled");

    const QString t1 = "１．はじめに", t2 = "２．画面説明", t3 = "３．操作説明",
                  t4 = "４．成績管理について", t5 = "５．最後に";
    QTest::newRow("opened") << 0 << 0 << 1 << t1 << 8 << 273 << false << true;
    QTest::newRow("→") << 1 << 0 << 2 << t2 << 360 << 113 << true << true;
    QTest::newRow("→→") << 2 << 0 << 3 << t3 << 360 << 113 << true << true;
    QTest::newRow("→→→") << 3 << 0 << 4 << t4 << 8 << 273 << true << true;
    QTest::newRow("→→→→") << 4 << 0 << 5 << t5 << 8 << 273 << true << false;
    // the fifth press meets a disabled button
    QTest::newRow("→ ×5") << 5 << 0 << 5 << t5 << 8 << 273 << true << false;
    QTest::newRow("4 → 3") << 3 << 1 << 3 << t3 << 360 << 113 << true << true;
    QTest::newRow("5 ←") << 4 << 1 << 4 << t4 << 8 << 273 << true << true;
    QTest::newRow("5 ←←") << 4 << 2 << 3 << t3 << 360 << 113 << true << true;
    QTest::newRow("5 ←←←") << 4 << 3 << 2 << t2 << 360 << 113 << true << true;
    QTest::newRow("5 ←←←←") << 4 << 4 << 1 << t1 << 8 << 273 << false << true;
    // The fifth press back finds page 1 with its back arrow disabled, so the page stays at 1.
    QTest::newRow("5 ← ×5") << 4 << 5 << 1 << t1 << 8 << 273 << false << true;
}

void tst_frmHelp::pagingWithArrows()
{
    QFETCH(int, forward);
    QFETCH(int, backward);
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(bool, backEnabled);
    QFETCH(bool, nextEnabled);

    for (int i = 0; i < forward; ++i)
        click(1);
    for (int i = 0; i < backward; ++i)
        click(0);

    const frmHelp &w = *w_;
    QCOMPARE(int(w.Page_Num), page);
    QCOMPARE(w.labPage->text(), title);
    // Only the top and the height change from page to page; the left edge and the width stay at 8
    // and 585.
    QCOMPARE(w.txtMae->geometry(), QRect(8, top, 585, height));
    QCOMPARE(w.cmdPr[0]->isEnabled(), backEnabled);
    QCOMPARE(w.cmdPr[1]->isEnabled(), nextEnabled);
    QVERIFY(w.isVisible());
}

void tst_frmHelp::pageTextShown()
{
    // page 1 is shown at once, then each → shows the next page's text
    QVERIFY(w_->txtMae->toPlainText().startsWith(
        QStringLiteral("　このソフトは日本商工会議所主催、簿記検定３級範囲の仕訳問題の出題ソフトで"
                       "す。\n　解答するときの")));
    // A block is one paragraph of the text, so the count shows that the line breaks arrived,
    // whatever the wrapping at the window's width.
    QCOMPARE(w_->txtMae->document()->blockCount(), 5);
    click(1);
    QCOMPARE(w_->txtMae->toPlainText(),
             QStringLiteral("　上の画面が仕訳を解く画面です。\n"
                            "　借方、貸方の下にあるテキストボックスに解答を上から順に記入していき"
                            "ます。\n"
                            "　余った仕訳欄は空白にしてください。間違えて記入してしまった場合は金"
                            "額欄に「0」と記入するとその行を削除できます。"));
    click(1);
    QCOMPARE(w_->txtMae->document()->blockCount(), 4);
    QVERIFY(w_->txtMae->toPlainText().endsWith(
        QStringLiteral("\n　仕訳終了を押すと出題を終了しメインメニューへと戻ります。")));
    click(1);
    click(1);
    QCOMPARE(w_->labPage->text(), QStringLiteral("５．最後に"));
    // 0x3000 is the full-width space that indents a paragraph; it has to survive as the first
    // character.
    QVERIFY(w_->txtMae->toPlainText().startsWith(QChar(0x3000)));
    QVERIFY(w_->txtMae->document()->blockCount() >= 2);
}

void tst_frmHelp::reopenAfterLeavingFromLastPage()
{
    QSignalSpy back(w_.get(), &frmHelp::backToMenu);
    for (int i = 0; i < 4; ++i)
        click(1);
    QCOMPARE(int(w_->Page_Num), 5);

    // Leaves with the 終了 button from page 5, where the next arrow is disabled, so the reopened
    // page 1 must set both arrows anew.
    click(2);
    QVERIFY(!w_->isVisible());
    QCOMPARE(back.count(), 1);
    // leaving keeps the page number; the menu sets it when it opens the help again
    QCOMPARE(int(w_->Page_Num), 5);

    openAtFirstPage();
    QCOMPARE(w_->labPage->text(), QStringLiteral("１．はじめに"));
    QCOMPARE(w_->txtMae->geometry(), QRect(8, 8, 585, 273));
    QVERIFY(!w_->cmdPr[0]->isEnabled());
    QVERIFY(w_->cmdPr[1]->isEnabled());
    click(1);
    QCOMPARE(w_->labPage->text(), QStringLiteral("２．画面説明"));
    // Still one signal: opening the help again and paging through it must not send backToMenu.
    QCOMPARE(back.count(), 1);
}

// Pages run from 1 to 5. The rows try the numbers just outside, 0 and 6, also from the end pages
// next to them, and 255, the largest a quint8 can hold.
void tst_frmHelp::pageOutsideChangesNothing_data()
{
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("page");
    QTest::newRow("page 1, Page_R(0)") << 0 << 0;
    QTest::newRow("page 2, Page_R(0)") << 1 << 0;
    QTest::newRow("page 3, Page_R(6)") << 2 << 6;
    QTest::newRow("page 5, Page_R(6)") << 4 << 6;
    QTest::newRow("page 5, Page_R(255)") << 4 << 255;
}

void tst_frmHelp::pageOutsideChangesNothing()
{
    QFETCH(int, forward);
    QFETCH(int, page);
    for (int i = 0; i < forward; ++i)
        click(1);
    const Shown before = shown(*w_);
    // The number is kept apart from Shown, which records only what is visible: a refused page must
    // leave both alone.
    const quint8 num = w_->Page_Num;

    w_->Page_R(quint8(page));

    QVERIFY(shown(*w_) == before);
    QCOMPARE(w_->Page_Num, num);
}

// A close request is the 終了 button: hidden, back to the menu, never closed for good; a
// request to the hidden screen does nothing.
void tst_frmHelp::closeRequestGoesBack()
{
    QSignalSpy back(w_.get(), &frmHelp::backToMenu);
    // close() returns false because the window refuses the event and hides itself instead.
    QVERIFY(!w_->close());
    QVERIFY(w_->isHidden());
    QCOMPARE(back.count(), 1);

    // A close event starts out accepted, so finding it not accepted shows that the window's
    // handler refused it. Sent to the hidden window, it must not add a second signal.
    QCloseEvent event;
    QCoreApplication::sendEvent(w_.get(), &event);
    QVERIFY(!event.isAccepted());
    QCOMPARE(back.count(), 1);

    // shown again, it pages as before
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    QCloseEvent again;
    QCoreApplication::sendEvent(w_.get(), &again);
    QVERIFY(!again.isAccepted());
    QVERIFY(w_->isHidden());
    QCOMPARE(back.count(), 2);
}

void tst_frmHelp::mockupPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");

    QTest::newRow("txtQuest") << "txtQuest" << twipsRect(120, 120, 6615, 1935)
                              << "ここに問題が表示されます。\n正解表示後に解説も表示されます。\n";
    // The four entry rows are 360 twips apart, which is 24 pixels, and a box is 270 twips or 18
    // pixels high, so 6 pixels stay free between them.
    const int tops[4] = {2520, 2880, 3240, 3600};
    for (int i = 0; i < 4; ++i) {
        QTest::addRow("txtKstr(%d)", i)
            << QStringLiteral("txtKstr_%1").arg(i) << twipsRect(240, tops[i], 2775, 270)
            << (i == 0 ? QStringLiteral("ここに勘定科目名を記入します") : QString());
        QTest::addRow("txtKint(%d)", i)
            << QStringLiteral("txtKint_%1").arg(i) << twipsRect(3120, tops[i], 1335, 270)
            << (i == 0 ? QStringLiteral("金額欄です") : QString());
        // Indexes 0 to 3 are the left half and 4 to 7 the right half of the same four rows, so box
        // i + 4 shares its top with box i. Sample texts appear only in the first row.
        QTest::addRow("txtKstr(%d)", i + 4)
            << QStringLiteral("txtKstr_%1").arg(i + 4) << twipsRect(4680, tops[i], 2775, 270)
            << (i == 0 ? QStringLiteral("こちらは貸方を記入します") : QString());
        QTest::addRow("txtKint(%d)", i + 4) << QStringLiteral("txtKint_%1").arg(i + 4)
                                            << twipsRect(7560, tops[i], 1335, 270) << QString();
    }
    QTest::newRow("cmdMain") << "cmdMain" << twipsRect(6960, 1680, 1815, 375) << "正誤確認";
    QTest::newRow("cmdEndOfQ") << "cmdEndOfQ" << twipsRect(6960, 1200, 1815, 375) << "仕訳終了";
    QTest::newRow("labPData(0)") << "labPData_0" << twipsRect(6960, 120, 1815, 255)
                                 << "正解数を表示";
    QTest::newRow("labPData(1)") << "labPData_1" << twipsRect(6960, 480, 1815, 255)
                                 << "誤答数を表示";
    QTest::newRow("labPData(2)") << "labPData_2" << twipsRect(6960, 840, 1815, 255)
                                 << "正解率を表示";
    QTest::newRow("labDiff") << "labDiff" << twipsRect(3360, 3960, 5535, 255)
                             << "ここに難易度が表示されます→　　難：△△△";
    QTest::newRow("Label1") << "Label1" << twipsRect(240, 2160, 4335, 255) << "借方";
    QTest::newRow("Label2") << "Label2" << twipsRect(4560, 2160, 4215, 255) << "貸方";
    // A QRect made from two points includes both of them, so the line from (16, 160) to (584, 160)
    // is 569 wide and 1 high. Line2 is upright in the same way, 1 wide and 105 high from row 160
    // to 264.
    QTest::newRow("Line1") << "Line1" << QRect(twipsPoint(240, 2400), twipsPoint(8760, 2400))
                           << QString();
    QTest::newRow("Line2") << "Line2" << QRect(twipsPoint(4560, 2400), twipsPoint(4560, 3960))
                           << QString();
}

// Each mock-up control in the help window's coordinates, with its sample text,
// read-only where it is a box.
void tst_frmHelp::mockupPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);

    // The controls are looked up by object name, so these names are part of what the mock-up must
    // keep.
    QWidget *c = w_->findChild<QWidget *>(name);
    QVERIFY(c);
    // The position is mapped to the window because a control's own geometry is relative to its
    // parent.
    QCOMPARE(QRect(c->mapTo(w_.get(), QPoint(0, 0)), c->size()), place);
    // The comparison depends on the control's type; one that is none of the four has no text here
    // to compare.
    if (auto *box = qobject_cast<QLineEdit *>(c)) {
        QCOMPARE(box->text(), text);
        QVERIFY(box->isReadOnly());
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(c)) {
        QCOMPARE(edit->toPlainText(), text);
        QVERIFY(edit->isReadOnly());
    } else if (auto *label = qobject_cast<QLabel *>(c)) {
        QCOMPARE(label->text(), text);
    } else if (auto *button = qobject_cast<QPushButton *>(c)) {
        QCOMPARE(button->text(), text);
        // the mock-up's buttons do nothing
        QSignalSpy back(w_.get(), &frmHelp::backToMenu);
        // The click goes straight to the button, although on page 1 the page text lies in front of
        // it. It must neither leave the help nor turn the page.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(back.count(), 0);
        QCOMPARE(w_->labPage->text(), QStringLiteral("１．はじめに"));
    }
    // isVisibleTo asks whether a control would show along with the window, even when another
    // widget covers it. Only cmdEndOfQ is hidden in its own right.
    QCOMPARE(c->isVisibleTo(w_.get()), name != QStringLiteral("cmdEndOfQ"));
    // Without a focus policy the Tab key cannot lead into the mock-up.
    QCOMPARE(c->focusPolicy(), Qt::NoFocus);
}

void tst_frmHelp::mockupShowsOnlyOnScreenPages_data()
{
    QTest::addColumn<int>("forward");
    QTest::addColumn<bool>("mockupSeen");
    QTest::newRow("page 1") << 0 << false;
    QTest::newRow("page 2") << 1 << true;
    QTest::newRow("page 3") << 2 << true;
    QTest::newRow("page 4") << 3 << false;
    QTest::newRow("page 5") << 4 << false;
}

// The page text lies in front of the mock-up: on pages 1, 4 and 5 it covers
// the question box, on pages 2 and 3 it has moved below the buttons.
void tst_frmHelp::mockupShowsOnlyOnScreenPages()
{
    QFETCH(int, forward);
    QFETCH(bool, mockupSeen);
    for (int i = 0; i < forward; ++i)
        click(1);

    // The centres of the question box, the first entry box and the cmdMain button. All three lie
    // between rows 8 and 280, inside the large page text and above the small one, which starts at
    // row 360.
    const QPoint probes[] = {twipsRect(120, 120, 6615, 1935).center(),
                             twipsRect(240, 2520, 2775, 270).center(),
                             twipsRect(6960, 1680, 1815, 375).center()};
    for (const QPoint &p : probes) {
        // childAt returns the topmost visible widget at the point, so it tells which of the two
        // lies in front.
        QWidget *top = w_->childAt(p);
        QVERIFY(top);
        // The hit may be the text box itself or a part of it, such as its viewport.
        const bool onText = top == w_->txtMae || w_->txtMae->isAncestorOf(top);
        QCOMPARE(onText, !mockupSeen);
        // isAncestorOf does not count the widget itself, so on pages 2 and 3 the point must hit a
        // control inside the mock-up and not its bare background.
        QCOMPARE(w_->mockup->isAncestorOf(top), mockupSeen);
    }
}

QTEST_MAIN(tst_frmHelp)
#include "tst_frmHelp.moc"
