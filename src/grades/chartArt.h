#pragma once

#include <QImage>
#include <QRect>

// The chart artwork: one 305 x 180 picture holding every piece the chart is built from,
// read by position.
namespace chartArt {

inline constexpr int kWidth = 305;
inline constexpr int kHeight = 180;

// the empty chart: an open 3-D box with three lanes on its floor
inline constexpr QRect kBackground{0, 0, 225, 150};
// black where the bar sprite is, white elsewhere
inline constexpr QRect kBarMask{0, 150, 75, 25};
// the bar sprite of difficulty 1, 2 or 3, black elsewhere
constexpr QRect barSprite(int difficulty)
{
    return QRect(75 * difficulty, 150, 75, 25);
}

// The top face of a bar inside its 75 x 25 cell: row r (0 to 19) runs from x 37 - r to
// 66 - r. A stamp's bottom row and right edge stay visible under the next stamp up, so
// they are the bar's front and side faces.
inline constexpr int kBarRows = 20;
inline constexpr int kBarWidth = 30;
inline constexpr int kBarLeftTop = 37;

// Draws the artwork; cheap enough to do once at start-up.
QImage chartArtwork();

} // namespace chartArt
