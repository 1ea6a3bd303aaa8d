#include "help/frmHelp.h"

#include "common/fonts.h"
#include "common/twips.h"
#include "common/widgets.h"
#include "common/window.h"
#include "help/drillMockup.h"
#include "help/helpPages.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// 9015 × 7200 twips is taken as the client area: with a frame around it, the page
// text of pages 2 and 3 (top 360, height 113 pixels) would run past the bottom edge
// and hide the last line and the scroll bar's lower arrow.
const QSize kClientSize(twips(9015), twips(7200));

void applyArrow(QPushButton *button, ArrowState state)
{
    if (state != ArrowState::Unchanged)
        button->setEnabled(state == ArrowState::Enabled);
}

} // namespace

// Of the shared state the help needs only the run's edition, which its pages name.
frmHelp::frmHelp(Edition edition, QWidget *parent) : QWidget(parent), edition_(edition)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(editionTitle(QStringLiteral("説明"), edition_));
    setFixedFrame(this);
    setFixedSize(kClientSize);

    txtMae = new QPlainTextEdit(this);
    txtMae->setObjectName(QStringLiteral("txtMae"));
    txtMae->setGeometry(twipsRect(120, 120, 8775, 4095));
    txtMae->setFont(appFont(kGothic, 14.25));
    txtMae->setReadOnly(true);
    txtMae->setAccessibleName(QStringLiteral("説明文"));
    txtMae->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMae->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const std::array<QString, 3> captions = {QStringLiteral("←"), QStringLiteral("→"),
                                             QStringLiteral("終了")};
    const std::array<QString, 3> tips = {QStringLiteral("前のページ戻ります"),
                                         QStringLiteral("次のページに進みます"),
                                         QStringLiteral("メインメニューに戻ります")};
    // the arrows in words
    const std::array<QString, 3> spoken = {QStringLiteral("前のページ"),
                                           QStringLiteral("次のページ"), captions[2]};
    const std::array<QRect, 3> places = {twipsRect(2160, 4320, 615, 615),
                                         twipsRect(6135, 4320, 615, 615),
                                         twipsRect(3600, 4920, 1815, 375)};
    QFont arrowFont = appFont(kPGothic, 12);
    arrowFont.setBold(true);
    for (int i = 0; i < 3; ++i) {
        cmdPr[i] = new QPushButton(captions[i], this);
        cmdPr[i]->setObjectName(QStringLiteral("cmdPr_%1").arg(i));
        cmdPr[i]->setGeometry(places[i]);
        cmdPr[i]->setToolTip(tips[i]);
        cmdPr[i]->setAccessibleName(spoken[i]);
        cmdPr[i]->setFont(i < 2 ? arrowFont : appFont(kPGothic, 11.25));
        connect(cmdPr[i], &QPushButton::clicked, this, [this, i] { cmdPr_Click(i); });
    }

    labPage = makeLabel(this, QStringLiteral("labPage"), QString(),
                        twipsRect(2760, 4440, 3375, 375), Qt::AlignCenter);
    labPage->setFrameStyle(QFrame::Box | QFrame::Plain);
    labPage->setFont(appFont(kPGothic, 14.25));
    // the page is laid out when the help is first shown, unless one was asked for before
}

void frmHelp::setRecordsFile(const QString &path)
{
    recordsFile_ = QDir::toNativeSeparators(path);
}

void frmHelp::Page_R(quint8 page)
{
    const std::optional<HelpPage> p = helpPage(page, edition_, recordsFile_);
    if (!p)
        return;
    pageSet_ = true;
    labPage->setText(p->title);
    QRect place = txtMae->geometry();
    place.setTop(p->textTop);
    place.setHeight(p->textHeight);
    txtMae->setGeometry(place);
    txtMae->setPlainText(p->text);
    applyArrow(cmdPr[0], p->back);
    applyArrow(cmdPr[1], p->next);
}

void frmHelp::cmdPr_Click(int index)
{
    switch (index) {
    case 0:
        --Page_Num;
        Page_R(Page_Num);
        break;
    case 1:
        ++Page_Num;
        Page_R(Page_Num);
        break;
    case 2:
        hide();
        emit backToMenu();
        break;
    default:
        break;
    }
}

void frmHelp::showEvent(QShowEvent *event)
{
    if (!mockup) {
        mockup = new DrillMockup(this);
        // behind the page text and the buttons
        mockup->lower();
        mockup->show();
    }
    if (!pageSet_)
        Page_R(Page_Num);
    QWidget::showEvent(event);
}

// A close request (the title bar's close, Alt+F4) does what 終了 does: back to the menu.
// The program itself ends only through the menu's exit, so the window is hidden, never
// closed.
void frmHelp::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (isVisible())
        cmdPr_Click(2);
}
