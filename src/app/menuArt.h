#pragma once

#include <QIcon>
#include <QImage>
#include <QPolygon>
#include <QSize>

// The menu window's client area, in pixels.
inline constexpr QSize kMenuSize(460, 240);

// The menu window's outline in client coordinates: the client area less two
// right-angled triangles with 40-pixel legs at the top-left and bottom-right.
QPolygon menuOutline();

// The menu's background picture (kMenuSize): the program's name embossed on the
// left over a pale ground with tan circles, the right-hand column left free for
// the four items, the two cut corners black. Drawn for a screen of the given device
// pixel ratio: dpr times as many pixels, the same picture in logical coordinates.
QImage menuBackground(qreal dpr = 1.0);

// The window icon drawn at size × size pixels, and the icon with the usual sizes, also
// those of a screen at twice the scale.
QImage menuIconImage(int size);
QIcon menuIcon();
