#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The grades chart of one player: the correct rate at each difficulty as a 3-D bar.
namespace chart {

inline constexpr int kWidth = 269;
inline constexpr int kHeight = 194;

// A player's counter row: PData(p, 0..11).
using PlayerRow = qint32[12];

struct ChartDrawing
{
    QImage image; // kWidth x kHeight, RGB32
    // the texts of labData(0..2); none for the empty chart, which leaves the labels alone
    std::optional<std::array<QString, 3>> labData;
};

// The three record lines under the chart: counts (last practice's in brackets) and rates.
std::array<QString, 3> recordTexts(const PlayerRow &row);

// The three bars in words: "Lv1 正解率 75.00%、Lv2 正解率 0.00%、Lv3 正解率 100.00%".
QString ratesText(const PlayerRow &row);

// Height in pixels of the bar of a correct rate: its whole percent, 0 to 100.
int barHeight(double rate);

// The chart for a screen of `factor` device pixels to a logical pixel: each pixel made a
// factor x factor block, so that the stamping stays exact and nothing blurs.
QImage atScale(const QImage &chart, int factor);

// Draws the chart of a player, or the empty chart (the background only) when row is null.
// artwork is the picture of chartArt; texts are drawn in textColour.
ChartDrawing drawChart(const QImage &artwork, const PlayerRow *row, const QColor &textColour);

} // namespace chart
