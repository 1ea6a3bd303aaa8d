#pragma once

#include "players/playerFile.h"

#include <functional>

class Prompt;
class frmPselect;
struct mdlMain;

// Reads the player file at start-up, tells the user of a file that could not be read,
// and brings the selection screen up to date (none yet: it fills its list when it is
// made). What it found is for the closing write; `read` learns it as soon as the file is
// read, before the user is told anything, and again once a kept table was taken in.
// keepFolder, failing that spareFolder: where a table is kept whole when the data
// folder cannot hold it (a rewrite in place's copy, a closing write that failed), and
// looked for again at the next start. ownFile: the file is the one this
// run saves to (not a file it only starts from), so that a rewrite that did not finish is
// completed first, the temporary files of a killed save are removed and the tables
// earlier runs kept beside it are offered.
LoadOutcome Save_Load(mdlMain &m, Prompt &prompt, frmPselect *screen,
                      const std::function<void(const LoadOutcome &)> &read = {},
                      const QString &keepFolder = QString(), bool ownFile = false,
                      const QString &spareFolder = QString());
