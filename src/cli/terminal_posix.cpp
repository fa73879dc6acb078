#include "terminal.h"

#include <csignal>
#include <iterator>
#include <termios.h>
#include <unistd.h>

namespace {
termios savedTerminal;
bool echoOff = false;
// The signals that end the program at the prompt: each must leave the echo on.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};
void (*previous[std::size(EndingSignals)])(int) = {};

void RestoreEcho() {
    if (echoOff)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    // Cleared so that a later call does not apply the saved settings again.
    echoOff = false;
}

// Ctrl-C (or Ctrl-\) at the prompt must not leave the terminal without echo.
void RestoreAndRaise(int signal) {
    RestoreEcho();
    // With the default action back in place, the raised signal ends the process.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
} // namespace

bool StdinIsTerminal() {
    return isatty(STDIN_FILENO);
}

bool StderrIsTerminal() {
    return isatty(STDERR_FILENO);
}

TEchoOff::TEchoOff() {
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0)
        return;
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL;
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        previous[i] = std::signal(EndingSignals[i], RestoreAndRaise);
    echoOff = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
}

TEchoOff::~TEchoOff() {
    RestoreEcho();
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        std::signal(EndingSignals[i], previous[i]);
}
