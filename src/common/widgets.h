#pragma once

#include <Qt>

class QColor;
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
