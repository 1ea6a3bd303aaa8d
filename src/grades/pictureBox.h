#pragma once

#include <QImage>
#include <QWidget>

// A picture box with a kept image: drawing happens off-screen and setImage() shows the
// finished picture with one repaint. On a screen of a higher scale each pixel of the
// picture becomes a block of whole device pixels.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return image_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
    QImage scaled_; // image_ for the screen's scale, made when first painted there
};
