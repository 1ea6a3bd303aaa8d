#pragma once

#include "common/edition.h"

#include <QString>

// Where this run keeps its records: decided once at start-up, then every read, copy
// and write of the player file uses it.
struct DataPlace
{
    enum class Status {
        Ok,         // read and write file
        CannotSave, // read file, write nothing at exit (message says why)
        Fatal,      // tell message, exit 1: nothing is read or written anywhere else
    };
    Status status = Status::Ok;
    Edition edition = Edition::Y2000;
    QString dir;  // the folder, as file calls take it
    QString file; // dir, a separator and the edition's file name
    // A player file beside a program whose folder cannot be written, read as the starting
    // table while file does not exist yet; "" when there is none.
    QString seed;
    bool folderWritable = true;
    // The per-user data folder, where a rewrite in place keeps its copy first; ""
    // for the system's usual one.
    QString keepDir;
    // Where such a copy goes failing that (a home that cannot be written): the user's
    // private temporary folder; "" for the system's usual one.
    QString spareDir;
    // The program's folder, when the records go to the per-user folder because that one
    // cannot be written: where an earlier run's study record may lie. "" otherwise.
    QString formerDir;
    QString message; // Japanese: why (CannotSave, Fatal), or where the records go now (seed)
};

// The place in a given folder (what tests and --data-dir start from), unchecked.
DataPlace dataPlaceIn(const QString &dir, Edition edition);

struct DataPlaceInputs
{
    QString dataDirOption; // --data-dir, "" when not given
    Edition edition = Edition::Y2000;
    QString programDir;      // "" when it could not be determined
    QString programDirShown; // its name for messages
    QString programDirError; // why it could not be determined
    QString userDataDir;     // the per-user data folder
    // The installer's mark lies beside the program: the records go to the per-user
    // folder even where the program folder can be written, so that removing the
    // program never takes them with it.
    bool installed = false;
};

// The file the Windows installer puts beside the program it installs.
inline constexpr char kInstalledMark[] = "installed.txt";

// A writable program folder, or a writable player file in it, keeps the records (the
// portable case) unless the copy was installed; otherwise the per-user data folder,
// created on first use, does. --data-dir names the folder outright.
DataPlace decideDataPlace(const DataPlaceInputs &in);

// The inputs of this machine: the running program's folder and the per-user data folder.
DataPlaceInputs systemDataPlaceInputs(const QString &dataDirOption, Edition edition);
