/*
 * Shows the outcome of a practice in a small fixed window: a frame titled with the player's name
 * around two coloured lines. The widgets are built once in the constructor, and setResult refills
 * them for each outcome. Pressing comOk hides the window and emits backToMenu, while a close
 * request is refused.
 */
#include "drill/frmResalt.h"

#include "common/fonts.h"
#include "common/twips.h"
#include "common/widgets.h"
#include "common/window.h"
#include "drill/accessibleTexts.h"
#include "drill/practiceFlow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmResalt::frmResalt(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmResalt"));
    setWindowTitle(QStringLiteral("プレイ結果"));
    setFixedFrame(this);
    // the button reaches 2415 twips, so the size given is the client area
    setFixedSize(twips(4905), twips(2475));
    setFont(appFont(kGothic, 9));

    framName = new QGroupBox(this);
    framName->setObjectName(QStringLiteral("framName"));
    framName->setGeometry(twipsRect(120, 120, 4695, 1815));

    const int widths[2] = {4215, 4335};
    const int tops[2] = {600, 1080};
    // Index i ties tops[i] and widths[i] to labData[i]; the assertion stops the build if the
    // number of rows and the number of labels part.
    static_assert(std::size(tops) == std::tuple_size_v<decltype(labData)>);
    for (size_t i = 0; i < std::size(tops); ++i) {
        QLabel *l = makeLabel(framName, QStringLiteral("labData_%1").arg(i), QString(),
                              twipsRect(240, tops[i], widths[i], 255));
        l->setFont(appFont(kGothic, 11.25));
        labData[i] = l;
    }

    comOk = new QPushButton(QStringLiteral("閉じる"), this);
    comOk->setObjectName(QStringLiteral("comOk"));
    comOk->setGeometry(twipsRect(1680, 2040, 1455, 375));
    comOk->setToolTip(QStringLiteral("メインメニューに戻ります"));
    comOk->setDefault(true);
    connect(comOk, &QPushButton::clicked, this, &frmResalt::comOk_Click);
}

void frmResalt::setResult(const QString &name, const ResultLines &lines)
{
    // a group box title is plain text, but '&' would mark a shortcut key
    framName->setTitle(QString(name).replace(u'&', QStringLiteral("&&")));
    // This order fixes the rows: labData[0] takes the practice line, labData[1] the total.
    const ResultLine *l[2] = {&lines.practice, &lines.total};
    static_assert(std::size(l) == std::tuple_size_v<decltype(labData)>);
    for (size_t i = 0; i < std::size(l); ++i) {
        labData[i]->setText(l[i]->text);
        labData[i]->setAccessibleName(spokenResultLine(l[i]->text));
        setTextColour(labData[i], l[i]->colour);
    }
}

void frmResalt::comOk_Click()
{
    // Hidden first, so a slot connected directly to backToMenu runs with this window already off
    // the screen.
    hide();
    emit backToMenu();
}

void frmResalt::closeEvent(QCloseEvent *event)
{
    // An ignored close leaves the window open. hide() sends no close event, so comOk_Click is not
    // held up by this.
    event->ignore();
}
