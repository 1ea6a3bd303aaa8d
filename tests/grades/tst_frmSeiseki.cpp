/*
 * Drives the grades screen as a user would and checks that the player list, the chart and the four
 * labels agree with the player table. Each test gets a fresh table and a fresh form built on it;
 * it fills the table, shows the form and calls openingSteps, which loads the list and selects the
 * first player. Expected texts and charts come from the same chart functions that tst_chart
 * checks, so what is tested here is that the right player's data reaches the right widget.
 */
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/twips.h"
#include "grades/chart.h"
#include "grades/chartArt.h"
#include "grades/frmSeiseki.h"
#include "grades/pictureBox.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

namespace {

// n players named P1.. with counters that differ from player to player
void fillPlayers(mdlMain &m, int n)
{
    // Starting from a new table clears players left by an earlier call. Players count from 1, so
    // entry 0 stays at its default.
    m = mdlMain{};
    m.PCount = quint8(n);
    for (int r = 1; r <= n; ++r) {
        m.PInfo[r].Name = QStringLiteral("P%1").arg(r);
        for (int c = 0; c < 11; ++c)
            m.PData[r][c] = (r * 7 + c * 3) % 11;
    }
}

// Reads all the labels in index order: the three record texts, then the number of players.
QStringList labelTexts(const frmSeiseki &w)
{
    QStringList t;
    for (QLabel *l : w.labData)
        t << l->text();
    return t;
}

// The number of players is passed in because it belongs to the whole table, while the first three
// texts depend on player p.
QStringList expectedTexts(const mdlMain &m, int p, const QString &count)
{
    const std::array<QString, 3> t = chart::recordTexts(m.PData[p]);
    return {t[0], t[1], t[2], count};
}

} // namespace

class tst_frmSeiseki : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout();
    void opening_data();
    void opening();
    void noPlayersAfterSome();
    void selectAnother();
    void closing();
    void tenLongestNamesShowWhole();

private:
    // The chart expected for player p, with p = 0 standing for no player and its null row. The
    // text colour is taken from the picture box's palette, so the comparison follows the form's
    // own colours.
    QImage chartOf(int p) const
    {
        const QColor text = w_->picGwin->palette().color(QPalette::HighlightedText);
        return chart::drawChart(chartArt::chartArtwork(), p >= 1 ? &m_.PData[p] : nullptr, text)
            .image;
    }

    // The form is built on this table and the tests change it afterwards, so the table must
    // outlive the form; declared first, it is destroyed last.
    mdlMain m_;
    std::unique_ptr<frmSeiseki> w_;
};

void tst_frmSeiseki::initTestCase()
{
    installFontSubstitutions();
}

void tst_frmSeiseki::init()
{
    // The table is renewed before the form that is built on it, so the form starts without
    // players.
    m_ = mdlMain{};
    w_ = std::make_unique<frmSeiseki>(m_);
}

void tst_frmSeiseki::cleanup()
{
    w_.reset();
}

void tst_frmSeiseki::layout()
{
    frmSeiseki &w = *w_;
    QCOMPARE(w.windowTitle(), QStringLiteral("成績"));
    QCOMPARE(w.size(), QSize(451, 286));
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowSystemMenuHint));
    // Twips are 15 to the pixel, so this is (8, 8) with a size of 161 by 194, as high as the chart
    // picture beside it.
    QCOMPARE(w.lstPlay->geometry(), twipsRect(120, 120, 2415, 2910));
    QCOMPARE(w.lstPlay->toolTip(), QStringLiteral("記録を表示したいプレイヤーを選んでください"));
    QCOMPARE(w.picGwin->geometry(), QRect(176, 8, 269, 194));
    QCOMPARE(w.picGwin->toolTip(), QStringLiteral("難易度別正解率"));
    // The picture box holding the whole artwork is never seen; it only has to carry the image in
    // full size.
    QVERIFY(w.picGraf->isHidden());
    QCOMPARE(w.picGraf->image().size(), QSize(305, 180));
    QCOMPARE(w.cmdClose->text(), QStringLiteral("閉じる"));
    QCOMPARE(w.cmdClose->toolTip(), QStringLiteral("メニューに戻ります"));
    QCOMPARE(w.labData[3]->text(), QStringLiteral("プレイヤー記録なし"));
    const QColor colours[] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 0),
                              QColor(0, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w.labData[i]->objectName(), QStringLiteral("labData_%1").arg(i));
        QCOMPARE(w.labData[i]->palette().color(QPalette::WindowText), colours[i]);
    }
    QCOMPARE(w.labData[0]->geometry(), twipsRect(120, 3120, 3855, 255));
    QCOMPARE(w.labData[3]->geometry(), twipsRect(4200, 3240, 2415, 255));
    QVERIFY(w.labData[3]->alignment() & Qt::AlignHCenter);
}

// The count is written in full-width digits, and 10 takes two of them; with no players a fixed
// text replaces it.
void tst_frmSeiseki::opening_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("count");
    QTest::newRow("none") << 0 << QStringLiteral("プレイヤー記録なし");
    QTest::newRow("one") << 1 << QStringLiteral("記録人数：１人");
    QTest::newRow("three") << 3 << QStringLiteral("記録人数：３人");
    QTest::newRow("ten") << 10 << QStringLiteral("記録人数：１０人");
}

void tst_frmSeiseki::opening()
{
    QFETCH(int, players);
    QFETCH(QString, count);
    fillPlayers(m_, players);
    w_->show();
    w_->openingSteps();

    QCOMPARE(w_->lstPlay->count(), players);
    // List rows count from 0 and players from 1, so row r shows player r + 1.
    for (int r = 0; r < players; ++r)
        QCOMPARE(w_->lstPlay->item(r)->text(), m_.PInfo[r + 1].Name);
    QVERIFY(w_->picGwin->isVisible());
    // Without players there is no row to select: the record labels are blank and the chart is the
    // bare box. Otherwise the first row is selected and already drawn, without a click.
    if (players == 0) {
        QCOMPARE(labelTexts(*w_), QStringList({"", "", "", count}));
        QCOMPARE(w_->picGwin->image(), chartOf(0));
    } else {
        QCOMPARE(w_->lstPlay->currentRow(), 0);
        QCOMPARE(labelTexts(*w_), expectedTexts(m_, 1, count));
        QCOMPARE(w_->picGwin->image(), chartOf(1));
    }
}

// a player who has not practised, after the table had players: the labels are rebuilt
void tst_frmSeiseki::noPlayersAfterSome()
{
    fillPlayers(m_, 3);
    w_->show();
    w_->openingSteps();
    QVERIFY(!w_->labData[0]->text().isEmpty());

    // The same form is opened again on an emptied table, so openingSteps must clear the old list
    // rows, texts and bars and not just add to them.
    m_ = mdlMain{};
    w_->openingSteps();
    QCOMPARE(w_->lstPlay->count(), 0);
    QCOMPARE(labelTexts(*w_), QStringList({"", "", "", "プレイヤー記録なし"}));
    QCOMPARE(w_->picGwin->image(), chartOf(0));

    // A player with all counters at zero is not the same as no player: the labels show zeros and
    // the chart has its scale.
    m_.PCount = 1;
    m_.PInfo[1].Name = QStringLiteral("新人");
    w_->openingSteps();
    QCOMPARE(labelTexts(*w_), QStringList({"正解数 (前回)：0 (0)", "誤答数 (前回)：0 (0)",
                                           "正解率 (前回)：0.00% (0.00%)", "記録人数：１人"}));
    QCOMPARE(w_->picGwin->image(), chartOf(1));
}

void tst_frmSeiseki::selectAnother()
{
    fillPlayers(m_, 3);
    // three different bars for the first player, none for the third
    for (int k = 0; k < 3; ++k) {
        // Rates of 90, 60 and 30 percent for player 1: 90 of 100, 60 of 100 and 30 of 100. Player
        // 3 has no right answers, so any bar left over from player 1 would show.
        m_.PData[1][5 + k] = 90 - 30 * k;
        m_.PData[1][8 + k] = 10 + 30 * k;
        m_.PData[3][5 + k] = 0;
    }
    w_->show();
    w_->openingSteps();
    QCOMPARE(w_->picGwin->image(), chartOf(1));

    QListWidget *list = w_->lstPlay;
    const QRect row = list->visualItemRect(list->item(2));
    // An item view takes mouse events on its viewport, and visualItemRect gives coordinates in
    // that viewport. Row 2 is player 3.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(list->currentRow(), 2);
    // nothing of the first player's bars remains, and the count label stays as opened
    QCOMPARE(w_->picGwin->image(), chartOf(3));
    QCOMPARE(labelTexts(*w_), expectedTexts(m_, 3, QStringLiteral("記録人数：３人")));

    // The key moves the selection from row 2 to row 1, which is player 2, so the keyboard must
    // update the screen just as the mouse does.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(w_->picGwin->image(), chartOf(2));
    QCOMPARE(labelTexts(*w_), expectedTexts(m_, 2, QStringLiteral("記録人数：３人")));

    // no row selected: the empty chart, the labels as they were
    list->setCurrentRow(-1);
    QCOMPARE(w_->picGwin->image(), chartOf(0));
    QCOMPARE(labelTexts(*w_), expectedTexts(m_, 2, QStringLiteral("記録人数：３人")));
}

void tst_frmSeiseki::closing()
{
    fillPlayers(m_, 2);
    QSignalSpy back(w_.get(), &frmSeiseki::backToMenu);
    w_->show();
    w_->openingSteps();
    QTest::mouseClick(w_->cmdClose, Qt::LeftButton);
    QVERIFY(w_->isHidden());
    QCOMPARE(back.count(), 1);

    // a close request is 閉じる: hidden, never closed for good; to the hidden screen, nothing
    w_->show();
    w_->openingSteps();
    // close() returns false when the form refuses the event; the form hides itself instead and can
    // be shown again. The second request finds it hidden and must not send backToMenu again, so
    // the count stays at 2.
    QVERIFY(!w_->close());
    QVERIFY(w_->isHidden());
    QCOMPARE(back.count(), 2);
    QVERIFY(!w_->close());
    QCOMPARE(back.count(), 2);
}

// Ten players, each with a name of eight full-width letters, the widest the registration
// allows: every name shows whole, without a scroll bar.
void tst_frmSeiseki::tenLongestNamesShowWhole()
{
    fillPlayers(m_, 10);
    const QStringList names = {"ＡＢＣＤＥＦＧＨ", "ＷＷＷＷＷＷＷＷ", "漢字漢字漢字漢字",
                               "ＭＭＭＭＭＭＭＭ", "あいうえおかきく", "カタカナカタカナ",
                               "佐藤佐藤佐藤佐藤", "１２３４５６７８", "＠＠＠＠＠＠＠＠",
                               "ＡＢＣＤＥＦＧＨ"};
    for (int r = 1; r <= 10; ++r)
        m_.PInfo[r].Name = names[r - 1];
    w_->show();
    // Scroll bars of a form that is not on screen report themselves as not visible, so the checks
    // below mean something only after the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    w_->openingSteps();
    QListWidget *l = w_->lstPlay;
    QCOMPARE(l->geometry(), twipsRect(120, 120, 2415, 2910));
    QVERIFY(!l->horizontalScrollBar()->isVisible());
    QVERIFY(!l->verticalScrollBar()->isVisible());

    // the item view's own margin on each side of a text
    const int margin = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
    const QFontMetrics fm(l->font());
    for (int row = 0; row < l->count(); ++row) {
        const QRect r = l->visualItemRect(l->item(row));
        const QString why = QStringLiteral("row %1: %2 in %3,%4 %5x%6 of %7x%8")
                                .arg(row)
                                .arg(fm.horizontalAdvance(names[row]))
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width())
                                .arg(r.height())
                                .arg(l->viewport()->width())
                                .arg(l->viewport()->height());
        // Ten rows have to fit into the viewport's height, and each name plus the margin on both
        // sides into the width of its row.
        QVERIFY2(l->viewport()->rect().contains(r), qPrintable(why));
        QVERIFY2(fm.horizontalAdvance(names[row]) + 2 * margin <= r.width(), qPrintable(why));
    }
}

QTEST_MAIN(tst_frmSeiseki)
#include "tst_frmSeiseki.moc"
