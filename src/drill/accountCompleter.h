#pragma once

#include "common/edition.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QAbstractItemView;
class QCompleter;
class QLineEdit;
class QMouseEvent;
class QStringListModel;

// Offers the standard account names in a popup under an account box while the user types
// a name's beginning, its reading in kana or its romaji ("genkin", "とうざ", "ｹﾞﾝｷﾝ"), so
// that the names can be answered without a Japanese input method. Nothing is put into the
// box unless the user chooses an offer (Enter, a click, or Tab after arrowing to it); the
// box keeps its own keys, focus and rules, and a read-only box offers nothing. A click
// outside the offers closes them and acts as it would with none open.
class AccountCompleter : public QObject
{
    Q_OBJECT

public:
    // offers the names of that edition's vocabulary
    explicit AccountCompleter(QLineEdit *box, Edition edition = Edition::Y2000);

    QLineEdit *box() const { return box_; }
    // made when first needed: eight completers would slow the start-up
    QCompleter *completer() const;
    QAbstractItemView *popup() const;
    // what the popup offers now, best first; empty while it is closed
    QStringList offers() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh(const QString &typed);
    void hidePopup();
    bool popupKey(QEvent *event);
    bool popupMouse(QMouseEvent *e);
    bool releaseAfterClickOutside(QMouseEvent *e);
    static void sendMouse(QWidget *to, QEvent::Type type, const QMouseEvent &e);

    QLineEdit *box_;
    Edition edition_;
    mutable QCompleter *completer_ = nullptr;
    QStringListModel *model_;
    mutable bool popupWatched_ = false;
    // the widget a click outside the popup went on to, until its release follows
    QPointer<QWidget> clickedOutside_;
    QList<QObject *> watchedWindows_;
};

// Gives an account box its offers; the completer lives as long as the box.
AccountCompleter *attachAccountCompleter(QLineEdit *box, Edition edition = Edition::Y2000);
