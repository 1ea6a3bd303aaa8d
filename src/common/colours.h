#pragma once

#include <QColor>

// The program's text colours: blue for what is right or rose, red for what is wrong or
// fell, black for the rest.
inline const QColor kTextBlue(0, 0, 255);
inline const QColor kTextRed(255, 0, 0);
inline const QColor kTextBlack(0, 0, 0);
