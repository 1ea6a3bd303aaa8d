#include "app/quitSignals.h"

// Windows ends a program's session through the window system (Qt's session commit), which
// the start-up already answers with the closing write; there is no signal to watch.

QuitSignals::QuitSignals(QObject *parent) : QObject(parent) {}

QuitSignals::~QuitSignals() = default;

bool QuitSignals::install()
{
    return true;
}

void QuitSignals::drain() {}
