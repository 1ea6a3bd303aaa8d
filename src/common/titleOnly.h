#pragma once

class QWidget;

// Asks the window manager for a title bar without buttons (no system menu, minimise,
// maximise or close) where the platform has such a request beyond the window flags;
// called each time the window is about to be shown.
void askForTitleOnly(QWidget *w);
