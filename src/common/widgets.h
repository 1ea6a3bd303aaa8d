#pragma once

#include <Qt>

class QColor;
class QLabel;
class QRect;
class QString;
class QWidget;

// The text colour of a box or a label.
void setTextColour(QWidget *w, const QColor &colour);

// A label of plain text (a name typed by a user is never rich text), named and placed.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
