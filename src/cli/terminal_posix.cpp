/*
 * Tells whether the standard streams are terminals and switches off the echo during a secret
 * prompt. The saved settings are static because the signal handler has to reach them too.
 */
#include "terminal.h"

#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace {
termios savedTerminal;
bool echoOff = false;
void (*previousInt)(int) = SIG_DFL;
void (*previousTerm)(int) = SIG_DFL;

void RestoreEcho() {
    if (echoOff)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    // Cleared so that a later call does not apply the saved settings again.
    echoOff = false;
}

// Ctrl-C at the prompt must not leave the terminal without echo.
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
    // The Enter that ends the line still shows as a new line.
    quiet.c_lflag |= ECHONL;
    previousInt = std::signal(SIGINT, RestoreAndRaise);
    previousTerm = std::signal(SIGTERM, RestoreAndRaise);
    // TCSAFLUSH also discards input typed before the echo went off.
    echoOff = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
}

TEchoOff::~TEchoOff() {
    RestoreEcho();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
}
