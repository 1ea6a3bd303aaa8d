/*
 * Paints a series of columns either as stacked bars or as a joined line. Setting the columns only
 * stores them and asks for a repaint; the paint event works out all geometry afresh from the
 * widget's present size and font, so a resize needs no upkeep. It lays down the background, the
 * scale and its numbers, then walks the columns to fill bars or gather a path and to write labels.
 * The path is stroked last, over everything else.
 */
#include "record/progressPlot.h"

#include "common/fonts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kPlotBack(0, 0, 0);
const QColor kPlotText(255, 255, 255);
const QColor kPlotGrid(96, 96, 96);
const QColor kPlotRight(64, 128, 255);
const QColor kPlotWrong(255, 64, 64);
const QColor kPlotPoint(255, 255, 0);

} // namespace

ProgressPlot::ProgressPlot(Style style, QWidget *parent) : QWidget(parent), style_(style)
{
    // Qt then no longer clears the widget before a paint, so paintEvent must cover the whole
    // rectangle itself; its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(appFont(kGothic, 8));
}

void ProgressPlot::setColumns(const QVector<Column> &columns, int maxValue)
{
    columns_ = columns;
    maxValue_ = maxValue;
    update();
}

void ProgressPlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kPlotBack);
    const QFontMetrics fm(font());
    const int left = fm.horizontalAdvance(QStringLiteral("000")) + 6;
    // One text line's height is kept free below the area for the column labels, and 6 pixels on
    // each outer edge.
    const QRectF area(left, 6, width() - left - 6, height() - 12 - fm.height());
    int top = maxValue_;
    // For bars maxValue_ is only the least height of the scale: with 10 given and a column of 7
    // right and 5 wrong, the scale ends at 12.
    if (style_ == Style::Bars) {
        for (const Column &c : columns_)
            top = std::max(top, c.right + c.wrong);
    }
    // yOf divides by top, so columns that are all zero still need a scale of at least 1.
    top = std::max(top, 1);

    // the frame and the top and middle of the scale
    p.setPen(kPlotGrid);
    for (int i = 0; i <= 2; ++i) {
        const double y = area.bottom() - area.height() * i / 2.0;
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    p.setPen(kPlotText);
    p.drawText(QRectF(0, area.top() - fm.height() / 2.0, left - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(top));
    p.drawText(QRectF(0, area.bottom() - fm.height() / 2.0, left - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    // Leaves before the column width is worked out, which divides by the number of columns.
    if (columns_.isEmpty()) {
        p.drawText(area, Qt::AlignCenter, QStringLiteral("記録なし"));
        return;
    }

    const double w = area.width() / double(columns_.size());
    const auto yOf = [&](double v) { return area.bottom() - area.height() * v / top; };
    QPainterPath line;
    // more points than pixels: the line through each pixel column's lowest and highest,
    // which looks the same and costs the width, not the history
    const bool thinned = style_ == Style::Points && w < 1;
    if (thinned) {
        const int pixels = std::max(1, int(area.width()));
        for (int px = 0; px < pixels; ++px) {
            // With 1000 columns on 300 pixels, pixel 1 covers columns 3 to 5: 3.33 and 6.67 are
            // cut to 3 and 6, and the end is left out.
            const auto from = qsizetype(double(px) / pixels * double(columns_.size()));
            const auto to =
                std::max(from + 1, qsizetype(double(px + 1) / pixels * double(columns_.size())));
            int low = columns_[from].right;
            int high = low;
            for (qsizetype i = from + 1; i < to && i < columns_.size(); ++i) {
                low = std::min(low, columns_[i].right);
                high = std::max(high, columns_[i].right);
            }
            const double x = area.left() + px + 0.5;
            if (px == 0)
                line.moveTo(x, yOf(low));
            else
                line.lineTo(x, yOf(low));
            line.lineTo(x, yOf(high));
        }
    }
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        const Column &c = columns_[i];
        const double x = area.left() + w * double(i);
        if (style_ == Style::Bars) {
            const double gap = w > 4 ? 1 : 0;
            p.fillRect(QRectF(x + gap, yOf(c.right), w - 2 * gap, area.bottom() - yOf(c.right)),
                       kPlotRight);
            // Red stands on top of blue: at a scale of 10 and 100 pixels of height, 3 right and 2
            // wrong give blue from 0 to 30 and red from 30 to 50.
            p.fillRect(QRectF(x + gap, yOf(c.right + c.wrong), w - 2 * gap,
                              yOf(c.right) - yOf(c.right + c.wrong)),
                       kPlotWrong);
        } else if (!thinned) {
            const QPointF at(x + w / 2, yOf(c.right));
            if (i == 0)
                line.moveTo(at);
            else
                line.lineTo(at);
        }
        // The text may reach 20 pixels past its column on both sides. Labels are also why this
        // loop runs when the line was thinned.
        if (!c.label.isEmpty()) {
            p.setPen(kPlotText);
            p.drawText(QRectF(x - 20, area.bottom() + 2, w + 40, fm.height()), Qt::AlignHCenter,
                       c.label);
        }
    }
    if (style_ == Style::Points) {
        // the thinned line is as dense as the pixels: a plain one-pixel pen draws it at
        // once, where the smoothed wide one would stroke the whole outline
        p.setRenderHint(QPainter::Antialiasing, !thinned);
        p.setPen(thinned ? QPen(kPlotPoint, 0) : QPen(kPlotPoint, 1.5));
        p.drawPath(line);
        // Set only after drawPath, which would otherwise fill the shape enclosed by the line.
        p.setBrush(kPlotPoint);
        // a dot where the points stand apart
        for (qsizetype i = 0; i < columns_.size() && w >= 5; ++i)
            p.drawEllipse(QPointF(area.left() + w * (double(i) + 0.5), yOf(columns_[i].right)), 2.5,
                          2.5);
    }
}
