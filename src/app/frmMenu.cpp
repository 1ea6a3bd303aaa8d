#include "app/frmMenu.h"

#include "common/fonts.h"
#include "common/mdlMain.h"
#include "app/menuArt.h"
#include "common/twips.h"
#include "common/window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

Shape::Shape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setOpaque(bool opaque)
{
    if (opaque_ == opaque)
        return;
    opaque_ = opaque;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (opaque_)
        p.fillRect(rect(), kBackColor);
    p.setPen(QPen(palette().color(QPalette::WindowText), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

struct Item
{
    const char16_t *caption;
    int labelTop; // twips; the box sits 45 twips above
};

// indexed by k; the rows on screen run 0, 3, 1, 2
constexpr Item kItems[4] = {
    {u"仕訳開始", 765},
    {u"説明", 1965},
    {u"終了", 2565},
    {u"成績表示", 1365},
};

} // namespace

frmMenu::frmMenu(mdlMain &m, Services &s, QWidget *parent)
    : QWidget(parent), m_(m), s_(s), background_(menuBackground())
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("Tomeril"));
    setWindowIcon(menuIcon());
    // the outline leaves no frame or title bar to see, so none is made
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(kMenuSize);
    setFont(appFont(kGothic, 9));
    setMask(QRegion(menuOutline(), Qt::OddEvenFill));

    for (int k = 0; k < 4; ++k) {
        Shpe[k] = new Shape(this);
        Shpe[k]->setObjectName(QStringLiteral("Shpe_%1").arg(k));
        Shpe[k]->setGeometry(twipsRect(4440, kItems[k].labelTop - 45, 1935, 285));
    }
    // created after the boxes, so the captions lie above them
    for (int k = 0; k < 4; ++k) {
        QLabel *l = new QLabel(QString::fromUtf16(kItems[k].caption), this);
        l->setObjectName(QStringLiteral("lblMenu_%1").arg(k));
        l->setGeometry(twipsRect(4440, kItems[k].labelTop, 1935, 255));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setTextFormat(Qt::PlainText);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        lblMenu[k] = l;
    }
}

void frmMenu::centre()
{
    centreOnScreen(this);
}

bool frmMenu::eventFilter(QObject *watched, QEvent *event)
{
    for (int k = 0; k < 4; ++k) {
        if (watched != lblMenu[k])
            continue;
        if (event->type() == QEvent::MouseMove) {
            lblMenu_MouseMove(k);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton &&
                lblMenu[k]->rect().contains(me->position().toPoint())) {
                lblMenu_Click(k);
                return true;
            }
        }
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMenu::lblMenu_MouseMove(int k)
{
    for (int i = 0; i < 4; ++i)
        Shpe[i]->setOpaque(i == k);
    highlighted_ = k;
}

void frmMenu::lblMenu_Click(int k)
{
    switch (k) {
    case 0:
        emit startPractice();
        break;
    case 1:
        emit openHelp();
        break;
    case 2:
        close();
        break;
    case 3:
        emit openGrades();
        break;
    }
}

void frmMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, background_);
}

void frmMenu::closeEvent(QCloseEvent *event)
{
    // a file operation is running: the menu stays and nothing is written
    if (m_.FileBusy != 0) {
        event->ignore();
        return;
    }
    if (onExit && !onExit()) {
        event->ignore();
        return;
    }
    event->accept();
    // the program ends here: exit() does not first ask the other windows, as quit()
    // would, and they refuse every close
    QCoreApplication::exit(0);
}
