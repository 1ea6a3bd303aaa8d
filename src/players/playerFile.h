#pragma once

#include "common/mdlMain.h"

#include <QString>

class Prompt;
class QWidget;

// AppDir, the separator and pdata.yen.
QString playerFilePath(const mdlMain &m);

struct LoadOutcome
{
    enum class Kind {
        Read,       // the table came from the file
        Missing,    // no file yet (the first run): the empty table, nothing to tell
        Unreadable, // the file is not a player file: the empty table, the file kept
        CannotOpen, // the file exists but could not be opened: the empty table
    };
    Kind kind = Kind::Missing;
    int line = 0;     // where reading stopped (Unreadable)
    QString reason;   // why, in Japanese (Unreadable, CannotOpen)
    QString keptCopy; // the copy of an unreadable file, "" when none could be made
    QString message;  // what the user must be told, "" when nothing
};

// Fills the player table from the file, with FileBusy set while it reads. The table is
// empty unless the file was read whole. An unreadable file is copied beside itself
// (pdata.yen.bak, .bak2, ...) before anything can replace it.
LoadOutcome loadPlayerFile(mdlMain &m);

// The copy of an unreadable file: the first free name of pdata.yen.bak, .bak2, ...,
// or one that already holds the same bytes. "" (and *error set) when none was made.
QString keepUnreadableCopy(const QString &path, const QByteArray &bytes, QString *error);

enum class ExitWrite { Saved, QuitWithoutSaving, StayInProgram };

// The write when the program ends: refused while the file is being read; the old file
// stays whole until the new one is complete. A failure is told to the user, who may try
// again, quit without saving or stay in the program. A file on disk that could not be
// read and has no copy beside it is not replaced without asking.
ExitWrite closingWrite(mdlMain &m, Prompt &prompt, QWidget *parent);
