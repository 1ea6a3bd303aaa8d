#pragma once

#include <QImage>
#include <QWidget>

// A picture box with a kept image: drawing happens off-screen and setImage() shows the
// finished picture with one repaint.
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
};
