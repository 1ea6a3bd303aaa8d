#include "common/window.h"

#include "common/titleOnly.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

void place(QWidget *w)
{
    QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->geometry();
    const QSize outer = w->frameGeometry().size();
    w->move(avail.x() + (avail.width() - outer.width()) / 2,
            avail.y() + (avail.height() - outer.height()) / 2);
}

bool framed(const QWidget *w)
{
    return w->frameGeometry() != w->geometry();
}

// Sends the title-only request before each showing, when the native window exists.
class TitleOnly : public QObject
{
public:
    explicit TitleOnly(QWidget *w) : QObject(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // a screen hosted inside another (the whole exam's tabs) has no frame of its own
        if (event->type() == QEvent::Show && static_cast<QWidget *>(watched)->isWindow())
            askForTitleOnly(static_cast<QWidget *>(watched));
        return false;
    }
};

// The window manager frames a window after it is shown; until then its outer size is
// its inner size, and the frame would push it off centre. Checked every 20 ms, for two
// seconds at most (no frame comes without a window manager).
class CentreWhenFramed : public QObject
{
public:
    explicit CentreWhenFramed(QWidget *w) : QObject(w), w_(w)
    {
        setObjectName(QStringLiteral("centreWhenFramed"));
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { check(); });
    }
    void restart()
    {
        ticks_ = 0;
        framedTicks_ = 0;
        timer_.start();
    }

private:
    void check()
    {

        if (!w_->isVisible() || ++ticks_ > 100) {
            timer_.stop();
        } else if (!framed(w_)) {
            framedTicks_ = 0;
        } else if (++framedTicks_ == 5) {
            // a move asked for while the window manager is still taking the window on
            // can be lost: it has had 100 ms
            timer_.stop();
            place(w_);
        }
    }

    QWidget *w_;
    QTimer timer_;
    int ticks_ = 0;
    int framedTicks_ = 0;
};

} // namespace

void setFixedFrame(QWidget *w)
{
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::MSWindowsFixedSizeDialogHint);
    new TitleOnly(w);
}

void centreOnScreen(QWidget *w)
{
    place(w);
    if (!w->isVisible() || framed(w) || (w->windowFlags() & Qt::FramelessWindowHint))
        return;
    auto *c = w->findChild<CentreWhenFramed *>(QStringLiteral("centreWhenFramed"),
                                               Qt::FindDirectChildrenOnly);
    if (!c)
        c = new CentreWhenFramed(w);
    c->restart();
}
