#include "common/window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void setFixedFrame(QWidget *w)
{
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::MSWindowsFixedSizeDialogHint);
}

void centreOnScreen(QWidget *w)
{
    QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->geometry();
    const QSize outer = w->frameGeometry().size();
    w->move(avail.x() + (avail.width() - outer.width()) / 2,
            avail.y() + (avail.height() - outer.height()) / 2);
}
