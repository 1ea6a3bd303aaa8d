#pragma once

#include "common/edition.h"

#include <QString>
#include <QStringList>

// The program's options, read before any window exists, so that --help and --version
// work without a display.
struct CommandLine
{
    enum class Action {
        Run,     // start the program
        Help,    // print text to stdout, exit 0
        Version, // print text to stdout, exit 0
        Error,   // print text (one line) to stderr, exit 2
    };
    Action action = Action::Run;
    QString dataDir; // --data-dir: the folder of the player file; "" decides it at start-up
    Edition edition = Edition::Y2000;
    bool editionGiven = false; // --edition was on the command line
    QString text;
};

// arguments as QCoreApplication::arguments() gives them, the program's name first.
// Qt's own options (-platform, -style, -session, ...) are accepted and left to Qt.
CommandLine parseCommandLine(const QStringList &arguments);

// The program's name, version and desktop entry, set before the application object
// exists (the lock files and the per-user folder are named after them).
void setApplicationIdentity();

// Reverse-DNS name of the desktop entry, the icons and the AppStream metainfo.
inline constexpr char kAppId[] = "io.github.tomeril.Tomeril";
