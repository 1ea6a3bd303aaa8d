#include "grades/pictureBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

QAccessibleInterface *pictureFactory(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<PictureBox *>(object))
        return new QAccessibleWidget(box, QAccessible::Graphic);
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pictureFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void PictureBox::setImage(const QImage &image)
{
    image_ = image;
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawImage(0, 0, image_);
}
