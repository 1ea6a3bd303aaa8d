#include "grades/frmSeiseki.h"

#include "common/colours.h"
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "common/twips.h"
#include "common/widgets.h"
#include "common/window.h"
#include "grades/chart.h"
#include "grades/chartArt.h"
#include "grades/pictureBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

QLabel *makeDataLabel(QWidget *parent, int index, const QRect &geometry, const QColor &colour)
{
    QLabel *l = makeLabel(parent, QStringLiteral("labData_%1").arg(index), QString(), geometry);
    setTextColour(l, colour);
    return l;
}

} // namespace

frmSeiseki::frmSeiseki(const PlayerTable &players, QWidget *parent)
    : QWidget(parent), players_(players)
{
    setObjectName(QStringLiteral("frmSeiseki"));
    setWindowTitle(QStringLiteral("成績"));
    setFixedFrame(this);
    setFixedSize(twips(6765), twips(4290));
    setFont(appFont(kGothic, 11.25));

    lstPlay = new QListWidget(this);
    lstPlay->setObjectName(QStringLiteral("lstPlay"));
    lstPlay->setGeometry(twipsRect(120, 120, 2415, 2910));
    lstPlay->setFont(appFont(kGothic, 14.25));
    // rows as high as the font, sized in List_Refresh
    lstPlay->setUniformItemSizes(true);
    lstPlay->setToolTip(QStringLiteral("記録を表示したいプレイヤーを選んでください"));
    lstPlay->setAccessibleName(QStringLiteral("プレイヤー一覧"));

    picGwin = new PictureBox(this);
    picGwin->setObjectName(QStringLiteral("picGwin"));
    picGwin->setGeometry(twipsRect(2640, 120, 4035, 2910));
    picGwin->setToolTip(QStringLiteral("難易度別正解率"));
    picGwin->setAccessibleName(picGwin->toolTip());
    QPalette black = picGwin->palette();
    black.setColor(QPalette::Window, Qt::black);
    picGwin->setPalette(black);
    picGwin->setAutoFillBackground(true);

    picGraf = new PictureBox(this);
    picGraf->setObjectName(QStringLiteral("picGraf"));
    picGraf->setGeometry(twipsRect(1320, 240, 4575, 2700));
    picGraf->setImage(chartArt::chartArtwork());
    picGraf->setVisible(false);

    labData[0] = makeDataLabel(this, 0, twipsRect(120, 3120, 3855, 255), kTextBlue);
    labData[1] = makeDataLabel(this, 1, twipsRect(120, 3480, 3855, 255), kTextRed);
    labData[2] = makeDataLabel(this, 2, twipsRect(120, 3840, 3855, 255), kTextBlack);
    labData[3] = makeDataLabel(this, 3, twipsRect(4200, 3240, 2415, 255), kTextBlack);
    labData[3]->setAlignment(Qt::AlignCenter);
    labData[3]->setText(QStringLiteral("プレイヤー記録なし"));

    cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twipsRect(4560, 3840, 1815, 375));
    cmdClose->setFont(appFont(kPGothic, 9));
    cmdClose->setToolTip(QStringLiteral("メニューに戻ります"));

    // the weak-points screen of the chosen player, in the room between the record label
    // and 閉じる
    cmdJakuten = new QPushButton(QStringLiteral("弱点と復習..."), this);
    cmdJakuten->setObjectName(QStringLiteral("cmdJakuten"));
    cmdJakuten->setGeometry(twipsRect(4560, 3525, 1815, 285));
    cmdJakuten->setFont(appFont(kPGothic, 9));
    cmdJakuten->setToolTip(QStringLiteral("分野別の正解率、今日の復習、解答の記録を表示します"));
    cmdJakuten->setVisible(false);
    connect(cmdJakuten, &QPushButton::clicked, this, [this] {
        const int row = lstPlay->currentRow() + 1;
        if (row >= 1 && row <= players_.PCount)
            emit weakPointsRequested(row);
    });

    connect(lstPlay, &QListWidget::currentRowChanged, this, &frmSeiseki::lstPlay_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSeiseki::cmdClose_Click);
}

void frmSeiseki::openingSteps()
{
    QImage blank(chart::kWidth, chart::kHeight, QImage::Format_RGB32);
    blank.fill(Qt::black);
    picGwin->setImage(blank);
    picGwin->show();
    List_Refresh();
    if (players_.PCount > 0) {
        // selecting the row draws player 1 as well; the explicit call keeps the step whole
        lstPlay->setCurrentRow(0);
        PicG_Red(1);
        labData[3]->setText(QStringLiteral("記録人数：") + numfmt::fullWidth(players_.PCount) +
                            QStringLiteral("人"));
        cmdJakuten->setEnabled(true);
    } else {
        PicG_Red(0);
        for (int i = 0; i < 3; ++i)
            labData[i]->setText(QString());
        labData[3]->setText(QStringLiteral("プレイヤー記録なし"));
        cmdJakuten->setEnabled(false);
    }
}

void frmSeiseki::List_Refresh()
{
    lstPlay->clear();
    // Ten rows of the font's height fit the box, as in the list box this screen was drawn
    // for. Qt's rows are taller: ten would bring a vertical bar, beside which a name of
    // eight full-width letters no longer fits. The width is the box's own.
    const int rowHeight =
        qMin(QFontMetrics(lstPlay->font()).height(), lstPlay->contentsRect().height() / 10);
    for (int r = 1; r <= players_.PCount && r <= 10; ++r) {
        auto *item = new QListWidgetItem(players_.PInfo[r].Name, lstPlay);
        item->setSizeHint(QSize(0, rowHeight));
    }
}

void frmSeiseki::PicG_Red(qint16 p)
{
    const chart::PlayerRow *row = p >= 1 && p <= 10 ? &players_.PData[p] : nullptr;
    const chart::ChartDrawing drawing = chart::drawChart(
        picGraf->image(), row, picGwin->palette().color(QPalette::HighlightedText));
    if (drawing.labData) {
        for (int i = 0; i < 3; ++i)
            labData[i]->setText((*drawing.labData)[i]);
    }
    picGwin->setImage(drawing.image);
    // what the bars show, for those who cannot see them
    picGwin->setAccessibleDescription(row ? chart::ratesText(*row) : QString());
}

void frmSeiseki::lstPlay_Click(int row)
{
    PicG_Red(qint16(row + 1));
}

void frmSeiseki::cmdClose_Click()
{
    hide();
    emit backToMenu();
}

// A close request (the title bar's close, Alt+F4) does what 閉じる does: back to the
// menu. The program itself ends only through the menu's exit, so the window is hidden,
// never closed.
void frmSeiseki::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (isVisible())
        cmdClose_Click();
}
