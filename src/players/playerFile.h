#pragma once

#include "common/mdlMain.h"
#include "players/dataFileIo.h"

#include <QByteArray>
#include <QString>

class Prompt;
class QWidget;

// AppDir, the separator and the edition's player file (pdata.yen for the seed's,
// pdata-current.yen for the current one).
QString playerFilePath(const mdlMain &m);

// What start-up found in the player file. The closing write keeps it: a file on disk is
// replaced without asking only when its content is in the table or in the copy that
// start-up made.
struct LoadOutcome
{
    enum class Kind {
        Read,       // the table came from the file
        Missing,    // no file yet (the first run): the empty table, nothing to tell
        Unreadable, // the file is not a player file: the empty table, the file kept
        CannotOpen, // the file exists but could not be opened: the empty table
    };
    Kind kind = Kind::Missing;
    int line = 0;         // where reading stopped (Unreadable; 0 for a file too large)
    QString reason;       // why, in Japanese (Unreadable, CannotOpen)
    QString keptCopy;     // the copy start-up made of the file, "" when none
    QString message;      // what the user must be told, "" when nothing
    QByteArray bytes;     // the file's bytes as read (Read, and Unreadable within the size limit)
    int extraLine = 0;    // Read: where lines after the last player begin (kept in keptCopy)
    FileId id;            // which file was read (Read, Unreadable)
    bool viaLink = false; // the name was a symbolic link then
    // Where a table is kept whole when the data folder cannot hold it (the copy a rewrite
    // in place makes first, the table of a closing write that failed): the per-user data
    // folder, failing that (none, no room, a home that cannot be written) the user's
    // private temporary folder. "" for none; with neither, no rewrite in place is made.
    QString keepFolder;
    QString spareFolder;
    // Tables kept by an earlier run that this run took in: removed once saved.
    QStringList takenIn;
};

// Fills the player table from the file, with FileBusy set while it reads. The table is
// empty unless the file was read whole. An unreadable file, or one with lines after its
// last player, is copied beside itself
// (pdata.yen.bak, .bak2, ...) before anything can replace it; one too large to be a
// player file is moved there instead. Only a regular file is ever opened.
LoadOutcome loadPlayerFile(mdlMain &m);

// The copy of an unreadable file: the first free name of pdata.yen.bak, .bak2, ...,
// or one that already holds the same bytes. "" (and *error set) when none was made.
QString keepUnreadableCopy(const QString &path, const QByteArray &bytes, QString *error);

// Why the file at path must not be replaced without asking, "" when it may: something
// is there whose content is neither in the table nor in the copy start-up made.
QString unreadContent(const QString &path, const LoadOutcome &atStart);

// Where a rewrite in place of path keeps the new table first, in keepFolder.
QString rewriteCopyPath(const QString &keepFolder, const QString &path);

// The n-th name (1, 2, ...) for a table of path that could not be saved, kept in a folder
// other than path's own: unsaved-<key>-pdata.yen, then .2, .3, ...
QString unsavedCopyPath(const QString &folder, const QString &path, int n);

// Keeps a table that could not be saved where the next start offers it: beside the file
// (pdata.yen.unsaved, .unsaved2, ...), failing that in known.keepFolder, failing that in
// known.spareFolder. The copy's path, or "" with *why set to the last reason.
QString keepUnsavedTable(const QString &path, const QByteArray &bytes, const LoadOutcome &known,
                         QString *why);

struct SaveOutcome
{
    QString why;          // "" when saved, else the reason in Japanese
    bool damaged = false; // the file holds neither the old table nor the new one
    QString keptAt;       // damaged: where the new table is kept whole
};

// Writes the bytes to the player file: atomically through a temporary file beside it,
// or, where the folder cannot be written but the file can, in place, once the table is
// kept whole in known.keepFolder or known.spareFolder (the copy removed when the rewrite
// is done). Only the
// file start-up read (known), or nothing, is replaced; a link is followed only where
// there was one at start.
SaveOutcome savePlayerFile(const QString &path, const QByteArray &bytes, const LoadOutcome &known);

// The same without what start-up knew: a rewrite in place keeps its copy in keepFolder,
// failing that in spareFolder. "" when saved, else the reason in Japanese.
QString writePlayerFile(const QString &path, const QByteArray &bytes,
                        const QString &keepFolder = QString(),
                        const QString &spareFolder = QString());

// Start-up, before the file is read: a rewrite in place that did not finish (the
// program was killed, or the disk was full) is completed from the copy it kept (in
// keepFolder or spareFolder), where the file is no whole table now. What the user must
// be told, "" when nothing; *offer: the copy, when the file holds a whole table that
// differs (it is offered instead).
QString finishInterruptedRewrite(const QString &path, const QString &keepFolder, QString *offer,
                                 const QString &spareFolder = QString());

// Start-up, once the file is read: every table an earlier run kept for this file
// (pdata.yen.unsaved, .unsaved2, ..., those kept in out.keepFolder and out.spareFolder,
// and `extra`) is offered: taken in (the table becomes that one; the copy goes once
// saved) or set aside (renamed with its date).
void offerKeptTables(mdlMain &m, LoadOutcome &out, Prompt &prompt, const QString &extra);

// Start-up: the temporary files of saves that were killed are removed.
void removeLeftTemporaries(const QString &path);

enum class ExitWrite { Saved, QuitWithoutSaving, StayInProgram };

// The write when the program ends: refused while the file is being read; the old file
// stays whole until the new one is complete. A failure is told to the user, who may try
// again, quit or stay in the program; meanwhile the table is kept as keepUnsavedTable
// keeps it (and the copy goes again unless the user quits). A file whose content the program
// did not read is not replaced without asking. Once saved, `known` records that the file
// holds the table (a later write, after a session's end, need not ask).
ExitWrite closingWrite(mdlMain &m, LoadOutcome &known, Prompt &prompt, QWidget *parent);

struct UnattendedWrite
{
    bool saved = false;  // the player file holds the table
    QString unsavedCopy; // else where the table went, "" when nowhere
    QString note;        // else the line for the error output
};

// The same write when nobody can be asked (the process was told to end): where the
// closing write would ask or fail, the file stays as it is and the table is kept as
// keepUnsavedTable keeps it, for the next start to offer.
UnattendedWrite closingWriteUnattended(const mdlMain &m, const LoadOutcome &known);
