#include "terminal.h"

#include <io.h>
#include <stdio.h>
#include <windows.h>

namespace {
HANDLE input = INVALID_HANDLE_VALUE;
DWORD savedMode = 0;
bool echoOff = false;
} // namespace

bool StdinIsTerminal() {
    return _isatty(_fileno(stdin)) != 0;
}

bool StderrIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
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
