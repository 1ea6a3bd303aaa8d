#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

// A plot of the weak-points screen, drawn in the grades chart's colours (white on black)
// with the painter at the screen's own resolution, so that it stays sharp at any scale.
// Bars: stacked right (blue) and wrong (red) counts per column. Points: one value per
// column on a fixed scale, joined by a line.
class ProgressPlot : public QWidget
{
    Q_OBJECT

public:
    enum class Style { Bars, Points };
    explicit ProgressPlot(Style style, QWidget *parent = nullptr);

    struct Column
    {
        int right = 0; // Bars: right answers; Points: the value
        int wrong = 0;
        QString label; // under the column, where there is room
    };
    // Points are drawn on 0..maxValue; Bars on the largest column.
    void setColumns(const QVector<Column> &columns, int maxValue = 0);
    const QVector<Column> &columns() const { return columns_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style style_;
    QVector<Column> columns_;
    int maxValue_ = 0;
};
