/*
 * Encodes the text in the locale's 8-bit encoding and flushes it at once.
 */
#include "app/terminalText.h"

#include <cstdio>

void printToTerminal(const QString &text, bool error)
{
    std::FILE *to = error ? stderr : stdout;
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}
