#include "drill/accountCompleter.h"

#include "quest/accountReadings.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>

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
    // a name typed out in full has nothing left to offer
    if (offers.isEmpty() || offers == QStringList{typed}) {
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
    if (popupWatched_ && watched == popup() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return popupKey(event);
    return false;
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
