#include "terminal.h"

#include <stdio.h>
#include <windows.h>

namespace {
HANDLE input = INVALID_HANDLE_VALUE;
DWORD savedMode = 0;
bool echoOff = false;

// Only a console has a console mode; _isatty would also count the NUL device as a terminal.
bool IsConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}
} // namespace

bool StdinIsTerminal() {
    return IsConsole(STD_INPUT_HANDLE);
}

bool StderrIsTerminal() {
    return IsConsole(STD_ERROR_HANDLE);
}

// The console restores its own mode when the process ends, so Ctrl-C needs no handler here.
TEchoOff::TEchoOff() {
    input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &savedMode))
        return;
    echoOff = SetConsoleMode(input, savedMode & ~DWORD(ENABLE_ECHO_INPUT)) != 0;
}

TEchoOff::~TEchoOff() {
    if (echoOff) {
        SetConsoleMode(input, savedMode);
        fputs("\n", stderr); // the Enter that ended the line was not echoed
    }
    echoOff = false;
}
