#pragma once

#include "common/edition.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QStringList>

#include <vector>

class QStandardItemModel;

// An account box of the exam's form: a drop-down of the question's offered accounts with
// an empty first entry for no account. Typing finds an account by the beginning of its
// name or by its reading, in kana or romaji ("gen", "げんきん"), in the closed box and in
// its open list alike; a pause of more than a second and a half starts a new search.
// Accounts taken by another box of the same side are shown but cannot be chosen.
class AccountBox : public QComboBox
{
    Q_OBJECT

public:
    AccountBox(Edition edition, QWidget *parent = nullptr);

    // The accounts offered; the choice is emptied.
    void setOffered(const QStringList &offered);
    const QStringList &offered() const { return offered_; }
    // The account chosen, "" for none.
    QString account() const;
    // Chooses the account (one of the offered ones, or "" for none).
    void setAccount(const QString &account);
    // Which of the offered accounts can be chosen (false: taken on this side).
    void setUsable(const std::vector<bool> &usable);
    bool isUsable(int offeredIndex) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // the offered index the typed key leads to, -1 for none; false when the key is no text
    bool typeAhead(const QKeyEvent *event, int &found);

    Edition edition_;
    QStringList offered_;
    std::vector<bool> usable_;
    QStandardItemModel *model_;
    QString typed_;
    QElapsedTimer sinceKey_;
};
