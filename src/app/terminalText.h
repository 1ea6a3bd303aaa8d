#pragma once

#include <QString>

// What the command line prints (--help, --version, an option's error): to standard output
// or standard error, readable in the terminal that started the program. On Windows the
// program is a window program with no console of its own, so the text goes to the console
// it was started from, when there is one.
void printToTerminal(const QString &text, bool error);
