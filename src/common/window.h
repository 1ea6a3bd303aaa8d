#pragma once

class QWidget;

// A fixed single-border window with a title bar and no minimise, maximise or
// close box.
void setFixedFrame(QWidget *w);

// left = (screen width - window width) / 2, top likewise, with the outer size.
void centreOnScreen(QWidget *w);
