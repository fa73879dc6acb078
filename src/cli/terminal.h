#pragma once

// What lanterno-cli needs of the terminal, one file per platform (terminal_posix.cpp,
// terminal_win.cpp; CMake builds the one for the target).

bool StdinIsTerminal();
bool StderrIsTerminal();

// Turns off the echo of standard input while it lives (a no-op when stdin is no terminal), and
// puts the echo back even when the program is interrupted meanwhile.
class TEchoOff {
public:
    TEchoOff();
    ~TEchoOff();
    TEchoOff(const TEchoOff&) = delete;
    TEchoOff& operator=(const TEchoOff&) = delete;
};
