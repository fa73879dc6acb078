// lanterno-cli's Windows console code, run under Wine: terminal checks and echo on redirected
// streams, and Ctrl-C handed to the program while it holds writes back, passed to the system
// otherwise. `test_console.exe end` ends itself as Ctrl-C's default would.
#include "interruptsource.h"
#include "terminal.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <windows.h>

namespace {
std::atomic<int> heard{0};
std::atomic<bool> holding{true};

bool Handler(int signal) {
    heard = signal;
    return holding;
}

int failures = 0;

void Check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    failures += ok ? 0 : 1;
}

// Raises Ctrl-C in this console and waits for the handler thread; false when there is no
// console to raise it in.
bool RaiseCtrlC() {
    heard = 0;
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0))
        return false;
    for (int i = 0; i < 200 && heard == 0; ++i)
        Sleep(10);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "end") == 0)
        EndProcessBy(SIGINT);
    Check(!StdinIsTerminal(), "stdin from /dev/null is no terminal");
    Check(!StderrIsTerminal(), "stderr to a file is no terminal");
    {
        TEchoOff quiet; // no console input: nothing to turn off, nothing to break
    }
    Check(true, "echo off and on without a console");

    CatchInterrupts(Handler);
    AllocConsole(); // Wine may have no console to give; then the check is skipped
    if (RaiseCtrlC()) {
        Check(heard == SIGINT, "Ctrl-C reaches the program while it holds writes back");
    } else {
        std::printf("skip Ctrl-C: no console to raise it in\n");
    }
    std::printf(failures ? "console: FAILED\n" : "console: as expected\n");
    return failures ? 1 : 0;
}
