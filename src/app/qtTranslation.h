#pragma once

#include <QString>

// Qt's own Japanese texts: the standard buttons of the dialogs (はい, キャンセル) and the
// text boxes' context menus.

// The file to load: beside the program, else in a translations folder beside it (where a
// zipped copy carries it), else where Qt keeps its translations; empty when none is there.
QString findQtTranslation(const QString &appDir);

// Loads and installs that file, once; returns the file in use, empty when none was found.
QString installQtTranslation(const QString &appDir);
