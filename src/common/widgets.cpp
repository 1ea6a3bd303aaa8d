/*
 * Makes and updates the small widgets that screens share: labels, buttons, and the limit and
 * button rows of a start page. The functions keep no state; each widget made belongs to the parent
 * passed in. The two row functions build on makeText and makeSpokenButton and append to the
 * caller's layout, so the order of the calls is the order on the page.
 */
#include "common/widgets.h"

#include "common/examClock.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>

void setTextColour(QWidget *w, const QColor &colour)
{
    // Starts from the widget's current palette, so its other colours stay. Input boxes draw with
    // Text and labels with WindowText, so both are set.
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect,
                  Qt::Alignment alignment)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(rect);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(alignment);
    return l;
}

QPushButton *makeSpokenButton(QWidget *parent, const QString &name, const QString &caption,
                              const QString &spoken)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(spoken);
    b->setAutoDefault(false);
    return b;
}

QLabel *makeText(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel *makeText(QWidget *parent, const QString &name)
{
    return makeText(parent, name, QString());
}

void setSpokenText(QLabel *l, const QString &text)
{
    l->setText(text);
    l->setAccessibleName(text);
}

void showClockText(QLabel *l, const QString &text, bool announce)
{
    l->setText(text);
    // Between announcements the name keeps the last announced text while the shown text moves on:
    // after "10:00" is announced, "9:59" changes only what is drawn. The first text is always
    // taken as the name, so the label is not left nameless.
    if (announce || l->accessibleName().isEmpty()) {
        l->setAccessibleName(text);
        QAccessibleEvent e(l, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
}

QComboBox *addLimitChoice(QWidget *page, QBoxLayout *v, const std::vector<int> &limits, int chosen)
{
    auto *row = new QHBoxLayout;
    QLabel *lab = makeText(page, QStringLiteral("labLimit"), QStringLiteral("制限時間(&T)："));
    lab->setTextFormat(Qt::AutoText);
    auto *comb = new QComboBox(page);
    comb->setObjectName(QStringLiteral("combLimit"));
    comb->setAccessibleName(QStringLiteral("制限時間"));
    // The seconds go in as the item's data, so a caller reads the limit from currentData and need
    // not parse the caption.
    for (int limit : limits)
        comb->addItem(limitCaption(limit), limit);
    // findData gives -1 for a limit not in the list, and max turns that into 0: with 0 and 600
    // listed, 300 selects the first item. With an empty list nothing is selected.
    comb->setCurrentIndex(std::max(comb->findData(chosen), 0));
    // The buddy makes the label's mnemonic, Alt+T, move the focus to the list.
    lab->setBuddy(comb);
    row->addWidget(lab);
    row->addWidget(comb);
    row->addStretch();
    v->addLayout(row);
    return comb;
}

void addStartButtons(QWidget *page, QBoxLayout *v, QPushButton *&start, QPushButton *&cancel)
{
    auto *buttons = new QHBoxLayout;
    // The stretch before the buttons takes the spare width and pushes them to the right.
    buttons->addStretch();
    // Both pointers are overwritten with the new buttons. No click is connected here, so the
    // caller does that after the call.
    start = makeSpokenButton(page, QStringLiteral("cmdStart"), QStringLiteral("開始(&S)"),
                             QStringLiteral("開始"));
    // Since makeSpokenButton turns autoDefault off, this button stays a dialog's default even
    // while the other one has the focus.
    start->setDefault(true);
    cancel =
        makeSpokenButton(page, QStringLiteral("cmdCancel"), QStringLiteral("メニューに戻る(&M)"),
                         QStringLiteral("メニューに戻る"));
    buttons->addWidget(start);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
}
