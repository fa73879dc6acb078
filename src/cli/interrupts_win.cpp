#include "interruptsource.h"

#include <csignal>
#include <windows.h>

namespace {
TInterruptHandler handler = nullptr;

// Runs on a thread of its own. Returning FALSE passes the event on to the system, which ends
// the process; a COM port leaves no lock file, the system frees it with the process.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    return handler && handler(SIGINT) ? TRUE : FALSE;
}
} // namespace

void CatchInterrupts(TInterruptHandler onInterrupt) {
    handler = onInterrupt;
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

int UnhandledInterrupt() {
    return 0;
}

void EndProcessBy(int) {
    ExitProcess(STATUS_CONTROL_C_EXIT);
}
