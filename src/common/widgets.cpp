/*
 * Small helpers that colour a widget's text through its own palette and build placed plain-text
 * labels, owned by their parent.
 */
#include "common/widgets.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    // Input boxes draw with Text and labels with WindowText, so both are set.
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
