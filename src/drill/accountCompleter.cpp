#include "drill/accountCompleter.h"

#include "quest/accountReadings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringListModel>
#include <QWindow>

AccountCompleter::AccountCompleter(QLineEdit *box, Edition edition)
    : QObject(box), box_(box), edition_(edition), model_(new QStringListModel(this))
{
    setObjectName(QStringLiteral("accountCompleter"));
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, &AccountCompleter::refresh);
}

QCompleter *AccountCompleter::completer() const
{
    if (!completer_) {
        auto *self = const_cast<AccountCompleter *>(this);
        completer_ = new QCompleter(self);
        completer_->setModel(model_);
        // the offers are filtered and ordered here, the popup shows them as they come
        completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        // only the popup's widget, not QLineEdit::setCompleter: the box would then copy
        // every offer arrowed over into its text
        completer_->setWidget(box_);
        connect(completer_, qOverload<const QString &>(&QCompleter::activated), self,
                [self](const QString &name) { self->box_->setText(name); });
    }
    return completer_;
}

// The popup is made when it is first needed: eight of them would slow the start-up.
QAbstractItemView *AccountCompleter::popup() const
{
    QAbstractItemView *p = completer()->popup();
    if (!popupWatched_) {
        // installed after the completer's own filters, so these run first
        p->installEventFilter(const_cast<AccountCompleter *>(this));
        // a click outside is handed on here, on every platform alike
        p->setAttribute(Qt::WA_NoMouseReplay);
        popupWatched_ = true;
    }
    return p;
}

QStringList AccountCompleter::offers() const
{
    return popupWatched_ && popup()->isVisible() ? model_->stringList() : QStringList();
}

void AccountCompleter::refresh(const QString &typed)
{
    const QStringList offers = box_->isReadOnly() ? QStringList() : accountOffers(typed, edition_);
    if (offers.isEmpty()) {
        hidePopup();
        model_->setStringList({});
        return;
    }
    model_->setStringList(offers);
    popup()->setFont(box_->font());
    completer()->complete();
    // nothing is chosen until the user arrows to an offer
    popup()->selectionModel()->clear();
}

void AccountCompleter::hidePopup()
{
    if (popupWatched_ && popup()->isVisible())
        popup()->hide();
}

bool AccountCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_) {
        if (event->type() == QEvent::ReadOnlyChange && box_->isReadOnly())
            hidePopup();
        // the focus moved on without a key of the popup (the completer would swallow
        // this and leave the popup open, taking the keys of another box)
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            hidePopup();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType() &&
        watchedWindows_.contains(watched))
        return releaseAfterClickOutside(static_cast<QMouseEvent *>(event));
    if (!popupWatched_ || watched != popup())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return popupKey(event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return popupMouse(static_cast<QMouseEvent *>(event));
    default:
        return false;
    }
}

// The popup holds the mouse while it is open, and the completer would only close it on a
// click outside: the click would be lost (the focus stays, a button is not pressed). So the
// popup closes and the click goes on to the widget under the pointer, as if no popup had
// been there.
bool AccountCompleter::popupMouse(QMouseEvent *e)
{
    const QPoint global = e->globalPosition().toPoint();
    if (e->type() == QEvent::MouseButtonRelease || !popup()->isVisible() ||
        popup()->rect().contains(popup()->mapFromGlobal(global)))
        return false;
    QWindow *held = popup()->windowHandle();
    hidePopup();
    QWidget *to = QApplication::widgetAt(global);
    if (!to || QApplication::activeModalWidget())
        return true;
    // the focus first, as a click gives it, so that an amount being typed is committed
    // before a button acts
    for (QWidget *f = to; f; f = f->isWindow() ? nullptr : f->parentWidget()) {
        if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
            f->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    // The release follows to the same widget. The window system delivers it to the
    // popup's window while it still holds the mouse, else to the window under the pointer,
    // where Qt knows of no press: it is caught at either window.
    clickedOutside_ = to;
    for (QWindow *w : {held, to->window()->windowHandle()}) {
        if (w && !watchedWindows_.contains(w)) {
            w->installEventFilter(this);
            watchedWindows_ << w;
        }
    }
    sendMouse(to, QEvent::MouseButtonPress, *e);
    return true;
}

bool AccountCompleter::releaseAfterClickOutside(QMouseEvent *e)
{
    QWidget *to = clickedOutside_;
    if (!to || e->buttons() != Qt::NoButton)
        return false;
    clickedOutside_ = nullptr;
    sendMouse(to, QEvent::MouseButtonRelease, *e);
    return true;
}

void AccountCompleter::sendMouse(QWidget *to, QEvent::Type type, const QMouseEvent &e)
{
    QMouseEvent copy(type, to->mapFromGlobal(e.globalPosition()), e.globalPosition(), e.button(),
                     e.buttons(), e.modifiers(), e.pointingDevice());
    QCoreApplication::sendEvent(to, &copy);
}

// While the popup is open it receives the keys. The completer hands them to the box
// without the box's event filters, so the keys that the form watches on its boxes (Ctrl,
// Tab, Ctrl+Tab) go on here as ordinary events, after the popup has closed for Tab.
bool AccountCompleter::popupKey(QEvent *event)
{
    const auto *k = static_cast<QKeyEvent *>(event);
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (event->type() == QEvent::KeyPress && !tab && k->key() != Qt::Key_Control)
        return false;

    if (event->type() == QEvent::KeyPress && tab) {
        const QModelIndex current = popup()->currentIndex();
        const bool plainTab = k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier;
        const bool chosen =
            plainTab && current.isValid() && popup()->selectionModel()->isSelected(current);
        const QString name = current.data().toString();
        hidePopup();
        if (chosen)
            box_->setText(name);
    }
    QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                   k->nativeModifiers(), k->text(), k->isAutoRepeat(), quint16(k->count()));
    QCoreApplication::sendEvent(box_, &copy);
    return true;
}

AccountCompleter *attachAccountCompleter(QLineEdit *box, Edition edition)
{
    return new AccountCompleter(box, edition);
}
