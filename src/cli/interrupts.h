#pragma once

#include <functional>

// Ctrl-C (SIGINT), SIGTERM, SIGHUP and SIGQUIT end lanterno-cli the conventional way, killed by
// that signal, but only after every open port is closed and every unfinished file removed, so
// that no port keeps a lock file and no half-written file is left behind. With --json the
// program's one object is printed first.
void ClosePortsOnInterrupt();
// When a signal came while the event loop was not running (at a blocking prompt), or while
// writes that were let finish ran, ends the program by it now; returns otherwise.
void EndIfInterrupted();
// Runs just before an interrupt ends the program, with the signal (a front end's last output).
void AtInterruptEnd(std::function<void(int signal)> words);
// The signal that is to end the program once the command is done; 0 when none.
int PendingInterrupt();

// While a command writes to the Orbilite: a first Ctrl-C, SIGTERM or SIGHUP lets the writes finish
// and says so (the program ends by it afterwards); a second one stops at once, after
// `reportStopped` has said what was and was not written. One at a time.
// With `firstHeard`, the first one calls it in place of saying so: a site run stops there, each
// port after its step in flight, and the command reports every box before the program ends.
class TDeferInterrupts {
public:
    explicit TDeferInterrupts(std::function<void()> reportStopped,
                              std::function<void()> firstHeard = {});
    ~TDeferInterrupts();
    TDeferInterrupts(const TDeferInterrupts&) = delete;
    TDeferInterrupts& operator=(const TDeferInterrupts&) = delete;
};
