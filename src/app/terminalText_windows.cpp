#include "app/terminalText.h"

#include <cstdio>

#include <windows.h>

void printToTerminal(const QString &text, bool error)
{
    const DWORD which = error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    HANDLE out = GetStdHandle(which);
    // no handle given (started from a console, not redirected): the console of the parent
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS))
        out = GetStdHandle(which);
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(out, &mode)) {
        // a console shows UTF-16 whatever its code page
        WriteConsoleW(out, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()),
                      &written, nullptr);
        return;
    }
    // a file or a pipe: UTF-8
    const QByteArray bytes = text.toUtf8();
    WriteFile(out, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}
