/*
 * Shows one image unsmoothed at the widget's top left over black. setImage() stores the picture
 * and requests a repaint; paintEvent() draws it directly, or through an enlarged copy it keeps
 * when the screen's scale calls for more than one device pixel per picture pixel.
 */
#include "grades/pictureBox.h"

#include "common/accessible.h"
#include "grades/chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QtMath>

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
    // Qt no longer clears the background before a paint, so paintEvent() has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pictureFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    settleAccessible(this, QAccessible::Graphic);
}

void PictureBox::setImage(const QImage &image)
{
    image_ = image;
    // An empty QImage reports ratio 1, which never equals a factor above 1, so the next scaled
    // paint rebuilds the copy instead of showing the old picture.
    scaled_ = QImage();
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    // whole device pixels per picture pixel; between two scales the larger, which the
    // painter then brings down without smoothing
    const int factor = qMax(1, qCeil(devicePixelRatioF() - 0.01));
    if (factor > 1 && !image_.isNull() && scaled_.devicePixelRatio() != factor)
        scaled_ = chart::atScale(image_, factor);
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawImage(0, 0, factor > 1 && !image_.isNull() ? scaled_ : image_);
}
