#include "common/widgets.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

void setTextColour(QWidget *w, const QColor &colour)
{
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
