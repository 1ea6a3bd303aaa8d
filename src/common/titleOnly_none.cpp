#include "common/titleOnly.h"

// The window flags alone say it here.
void askForTitleOnly(QWidget *) {}
