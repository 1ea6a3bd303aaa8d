#pragma once

#include "quest/kinds.h"

#include <vector>

class QWidget;

// The topics a topic practice is to pose from, chosen in a dialog of check boxes; empty
// when cancelled or nothing was chosen.
std::vector<Topic> chooseTopicsDialog(QWidget *parent);
