#pragma once

class QWidget;

// A fixed single-border window with a title bar and no minimise, maximise or
// close box.
void setFixedFrame(QWidget *w);

// left = (screen width - window width) / 2, top likewise, with the outer size. A window
// that is shown but not yet framed by the window manager is centred again once it is.
void centreOnScreen(QWidget *w);
