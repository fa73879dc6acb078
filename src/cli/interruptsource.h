#pragma once

// The platform's part of stopping lanterno-cli, one file per platform (interrupts_posix.cpp,
// interrupts_win.cpp). It uses nothing of Qt, so that the Windows file can be built and tried
// without Qt's Windows libraries.

// Called for each Ctrl-C, SIGTERM or SIGHUP (on Windows Ctrl-C and Ctrl-Break): on POSIX systems on
// the program's thread, from its event loop; on Windows on the console's handler thread.
// False when the program is not holding it back: the platform then ends the program.
using TInterruptHandler = bool (*)(int signal);

// Starts catching the interrupts; SIGPIPE is ignored, so a closed output fails the write.
void CatchInterrupts(TInterruptHandler handler);
// A signal caught while no event loop ran to hand it on (a blocking prompt); 0 when none.
int UnhandledInterrupt();
// Ends the process as the signal's default action would.
[[noreturn]] void EndProcessBy(int signal);
