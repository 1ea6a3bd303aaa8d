/*
 * A drop-down of account names that can also be searched by typing. Row 0 of the model is the
 * empty entry, so the account at index i of offered_ sits in row i + 1, and usable_ runs parallel
 * to offered_. The same type-ahead serves the closed box through keyPressEvent and the open list
 * through the event filter.
 */
#include "exam/accountBox.h"

#include "exam/examSet.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace {

constexpr int kTypeAheadPauseMs = 1500;

} // namespace

AccountBox::AccountBox(Edition edition, QWidget *parent)
    : QComboBox(parent), edition_(edition), model_(new QStandardItemModel(this))
{
    setModel(model_);
    setEditable(false);
    setMaxVisibleItems(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(9);
    // While the list is open the view receives the keys, so keyPressEvent alone would miss them.
    view()->installEventFilter(this);
}

void AccountBox::setOffered(const QStringList &offered)
{
    offered_ = offered;
    usable_.assign(size_t(offered.size()), true);
    model_->clear();
    // the empty entry: a screen reader says what it is
    auto *none = new QStandardItem(QString());
    none->setData(QStringLiteral("なし"), Qt::AccessibleTextRole);
    model_->appendRow(none);
    for (const QString &a : offered)
        model_->appendRow(new QStandardItem(a));
    setCurrentIndex(0);
}

QString AccountBox::account() const
{
    // Both -1 (no selection) and row 0 give an empty string; row 3 gives offered_[2].
    const int i = currentIndex();
    return i > 0 && i <= offered_.size() ? offered_[i - 1] : QString();
}

void AccountBox::setAccount(const QString &account)
{
    // indexOf returns -1 for an account that is not offered, which becomes row 0, the empty entry.
    setCurrentIndex(account.isEmpty() ? 0 : int(offered_.indexOf(account)) + 1);
}

void AccountBox::setUsable(const std::vector<bool> &usable)
{
    usable_ = usable;
    // A shorter list is filled up with usable entries and a longer one cut, so the loop can index
    // it by offered account.
    usable_.resize(size_t(offered_.size()), true);
    for (int i = 0; i < offered_.size(); ++i) {
        QStandardItem *item = model_->item(i + 1);
        const bool ok = usable_[size_t(i)];
        item->setEnabled(ok);
        // An empty QVariant removes the earlier remark once the account is usable again.
        item->setData(ok ? QVariant()
                         : QVariant(offered_[i] + QStringLiteral("（この側で選択済み）")),
                      Qt::AccessibleTextRole);
    }
}

bool AccountBox::isUsable(int offeredIndex) const
{
    return offeredIndex >= 0 && size_t(offeredIndex) < usable_.size() &&
           usable_[size_t(offeredIndex)];
}

// The result says whether the key was taken as search text, not whether an account matched; a miss
// returns true with `found` negative.
bool AccountBox::typeAhead(const QKeyEvent *event, int &found)
{
    const QString text = event->text();
    // Space keeps its own work: it opens the list
    if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The pause is measured from the last key, as each accepted key restarts the timer.
    if (!sinceKey_.isValid() || sinceKey_.elapsed() > kTypeAheadPauseMs)
        typed_.clear();
    sinceKey_.start();
    typed_ += text;
    found = accountByReading(offered_, usable_, typed_, edition_);
    // a key that leads nowhere starts a search of its own
    if (found < 0 && typed_ != text) {
        typed_ = text;
        found = accountByReading(offered_, usable_, typed_, edition_);
    }
    return true;
}

void AccountBox::keyPressEvent(QKeyEvent *event)
{
    int found = -1;
    if (!typeAhead(event, found)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    if (found >= 0)
        setCurrentIndex(found + 1);
    event->accept();
}

void AccountBox::focusOutEvent(QFocusEvent *event)
{
    typed_.clear();
    QComboBox::focusOutEvent(event);
}

bool AccountBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        int found = -1;
        if (typeAhead(static_cast<QKeyEvent *>(event), found)) {
            // Moves only the highlight in the open list; the box keeps its current account until
            // the user confirms.
            if (found >= 0)
                view()->setCurrentIndex(model_->index(found + 1, 0));
            // Swallowed even without a match, so the view's own keyboard search does not act on
            // the same key.
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
