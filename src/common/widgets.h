#pragma once

#include <Qt>

#include <vector>

class QColor;
class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QRect;
class QString;
class QWidget;

// The text colour of a box or a label.
void setTextColour(QWidget *w, const QColor &colour);

// A label of plain text (a name typed by a user is never rich text), named and placed.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// The exam screens' buttons and texts, laid out by their layouts: a button a screen reader
// names `spoken` (its caption without the mnemonic), never the default by focus alone; a
// label of plain text; a label whose spoken name follows its text.
QPushButton *makeSpokenButton(QWidget *parent, const QString &name, const QString &caption,
                              const QString &spoken);
QLabel *makeText(QWidget *parent, const QString &name, const QString &text);
QLabel *makeText(QWidget *parent, const QString &name);
void setSpokenText(QLabel *l, const QString &text);
// A countdown's label shown with `text`; its name, what a screen reader says of it, follows
// only when `announce` (the clock's own moments, so that a reader is not told every second)
// or when it has none yet.
void showClockText(QLabel *l, const QString &text, bool announce);

// An exam start page's row 制限時間(&T)： with its limits (in seconds, 0 none) as the list's
// items, `chosen` selected (none found: the first).
QComboBox *addLimitChoice(QWidget *page, QBoxLayout *v, const std::vector<int> &limits, int chosen);
// An exam start page's last row: 開始(&S), the default, and メニューに戻る(&M) at the right.
void addStartButtons(QWidget *page, QBoxLayout *v, QPushButton *&start, QPushButton *&cancel);
