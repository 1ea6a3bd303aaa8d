#pragma once

#include "common/edition.h"

#include <QObject>
#include <QStringList>

class QAbstractItemView;
class QCompleter;
class QLineEdit;
class QStringListModel;

// Offers the standard account names in a popup under an account box while the user types
// a name's beginning, its reading in kana or its romaji ("genkin", "とうざ", "ｹﾞﾝｷﾝ"), so
// that the names can be answered without a Japanese input method. Nothing is put into the
// box unless the user chooses an offer (Enter, a click, or Tab after arrowing to it); the
// box keeps its own keys, focus and rules, and a read-only box offers nothing.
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

    QLineEdit *box_;
    Edition edition_;
    mutable QCompleter *completer_ = nullptr;
    QStringListModel *model_;
    mutable bool popupWatched_ = false;
};

// Gives an account box its offers; the completer lives as long as the box.
AccountCompleter *attachAccountCompleter(QLineEdit *box, Edition edition = Edition::Y2000);
