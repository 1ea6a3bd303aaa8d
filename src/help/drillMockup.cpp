/*
 * Builds a still copy of the drill screen out of real Qt widgets, all created and placed in the
 * constructor. Two helpers make the read-only entry boxes and the black rules; the rest is set up
 * inline. The order matters at the end: the focus policy and the final size are taken from the
 * children present at that point, so a control added after those steps would accept the keyboard
 * and might be cut off.
 */
#include "help/drillMockup.h"

#include "common/colours.h"
#include "common/fonts.h"
#include "common/twips.h"
#include "common/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The index serves only the object name, giving for example txtKstr_0; position and text come from
// the caller.
QLineEdit *mockBox(QWidget *parent, const QString &name, int index, const QRect &place,
                   const QFont &font, const QString &text)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    box->setGeometry(place);
    box->setFont(font);
    box->setReadOnly(true);
    // the box shows its sample text from the start, as the drill screen would
    box->setCursorPosition(0);
    return box;
}

// A one-pixel black rule from (x1, y1) to (x2, y2), both ends included.
QWidget *mockLine(QWidget *parent, const QString &name, QPoint from, QPoint to)
{
    auto *line = new QWidget(parent);
    line->setObjectName(name);
    // A QRect built from two corner points includes both, so equal y values give a height of 1
    // pixel and not 0. normalized() lets the ends be passed in either order.
    line->setGeometry(QRect(from, to).normalized());
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Qt::black);
    line->setPalette(pal);
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // rule would be invisible.
    line->setAutoFillBackground(true);
    return line;
}

} // namespace

DrillMockup::DrillMockup(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("drillMockup"));
    setAccessibleName(QStringLiteral("仕訳画面の見本"));
    // The fonts not named for the mock-up are the drill screen's own.
    setFont(appFont(kGothic, 9));
    const QFont nameFont = appFont(kPGothic, 9);
    const QFont countFont = appFont(kGothic, 9.75);

    txtQuest = new QPlainTextEdit(this);
    txtQuest->setObjectName(QStringLiteral("txtQuest"));
    txtQuest->setGeometry(twipsRect(120, 120, 6615, 1935));
    txtQuest->setFont(appFont(kPGothic, 11.25));
    txtQuest->setReadOnly(true);
    txtQuest->setPlainText(QStringLiteral("ここに問題が表示されます。\r\n"
                                          "正解表示後に解説も表示されます。\r\n"));

    // Indexes 0 to 3 are the debit column and 4 to 7 the credit column, so the two sample texts at
    // 0 and 4 land in the top row of each side.
    const std::array<QString, 8> names = {
        QStringLiteral("ここに勘定科目名を記入します"), {}, {}, {},
        QStringLiteral("こちらは貸方を記入します"),     {}, {}, {}};
    for (int i = 0; i < 8; ++i) {
        const int side = i < 4 ? 0 : 1;
        // Both columns share four rows 360 twips apart. Index 5, for example, has side 1 and row
        // 1: top 2880, with its name box at x 4680 and its amount box at x 7560.
        const int top = 2520 + 360 * (i % 4);
        txtKstr[i] = mockBox(this, QStringLiteral("txtKstr"), i,
                             twipsRect(side ? 4680 : 240, top, 2775, 270), nameFont, names[i]);
        // font() is the widget's own font set above, while the name boxes get nameFont. Only index
        // 0 carries a sample amount.
        txtKint[i] = mockBox(this, QStringLiteral("txtKint"), i,
                             twipsRect(side ? 7560 : 3120, top, 1335, 270), font(),
                             i == 0 ? QStringLiteral("金額欄です") : QString());
    }

    cmdMain = new QPushButton(QStringLiteral("正誤確認"), this);
    cmdMain->setObjectName(QStringLiteral("cmdMain"));
    cmdMain->setGeometry(twipsRect(6960, 1680, 1815, 375));
    cmdMain->setFont(nameFont);

    cmdEndOfQ = new QPushButton(QStringLiteral("仕訳終了"), this);
    cmdEndOfQ->setObjectName(QStringLiteral("cmdEndOfQ"));
    cmdEndOfQ->setGeometry(twipsRect(6960, 1200, 1815, 375));
    cmdEndOfQ->setFont(nameFont);
    // An explicit hide() keeps the button hidden when the mock-up is shown. childrenRect() skips
    // hidden children, but this button lies within the area the others span, so the final size is
    // the same either way.
    cmdEndOfQ->hide();

    const std::array<QString, 3> counts = {QStringLiteral("正解数を表示"),
                                           QStringLiteral("誤答数を表示"),
                                           QStringLiteral("正解率を表示")};
    const std::array<QColor, 3> colours = {kTextBlue, kTextRed, kTextBlack};
    for (int i = 0; i < 3; ++i) {
        labPData[i] = makeLabel(this, QStringLiteral("labPData_%1").arg(i), counts[i],
                                twipsRect(6960, 120 + 360 * i, 1815, 255));
        labPData[i]->setFont(countFont);
        setTextColour(labPData[i], colours[i]);
    }
    // the rate label is opaque, the two counts are transparent
    labPData[2]->setAutoFillBackground(true);

    labDiff = makeLabel(this, QStringLiteral("labDiff"),
                        QStringLiteral("ここに難易度が表示されます→　　難：△△△"),
                        twipsRect(3360, 3960, 5535, 255));
    labDiff->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("借方"),
                       twipsRect(240, 2160, 4335, 255));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("貸方"),
                       twipsRect(4560, 2160, 4215, 255));
    Label2->setAlignment(Qt::AlignCenter);

    Line1 = mockLine(this, QStringLiteral("Line1"), twipsPoint(240, 2400), twipsPoint(8760, 2400));
    // The vertical rule starts on the horizontal one and runs down between the two columns, past
    // the last row of boxes, which ends at 3600 + 270 = 3870 twips.
    Line2 = mockLine(this, QStringLiteral("Line2"), twipsPoint(4560, 2400), twipsPoint(4560, 3960));

    // a picture only: the keyboard never wanders into it, also not behind the page text
    for (QWidget *w : findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);

    // The mock-up covers the drill screen's area and no more, so that it never
    // lies over the help's own buttons.
    setGeometry(QRect(QPoint(0, 0), childrenRect().bottomRight()));
}
