#pragma once

#include "players/playerFile.h"

#include <functional>

class Prompt;
class frmPselect;
struct mdlMain;

// Reads the player file at start-up, tells the user of a file that could not be read,
// and brings the selection screen up to date (none yet: it fills its list when it is
// made). What it found is for the closing write; `read` learns it as soon as the file is
// read, before the user is told anything.
LoadOutcome Save_Load(mdlMain &m, Prompt &prompt, frmPselect *screen,
                      const std::function<void(const LoadOutcome &)> &read = {});
