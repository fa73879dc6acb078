#pragma once

// Ctrl-C (SIGINT) and SIGTERM end lanterno-cli the conventional way, killed by that signal,
// but only after every open port is closed, so no port keeps a lock file behind.
void ClosePortsOnInterrupt();
// When a signal came while the event loop was not running (at a blocking prompt), ends the
// program by it now; returns otherwise.
void EndIfInterrupted();
