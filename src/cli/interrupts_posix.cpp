#include "interruptsource.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <unistd.h>

namespace {
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t caught = 0;
TInterruptHandler handler = nullptr;

void OnSignal(int signal) {
    caught = signal;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
}

// One byte in the pipe for each signal, so that two quick presses of Ctrl-C count as two.
void HandOn() {
    char bytes[16];
    const ssize_t count = ::read(wakePipe[0], bytes, sizeof bytes);
    const int signal = caught;
    caught = 0;
    for (ssize_t i = 0; signal && i < count; ++i)
        if (!handler(signal))
            EndProcessBy(signal);
}
} // namespace

void CatchInterrupts(TInterruptHandler onInterrupt) {
    handler = onInterrupt;
    if (::pipe(wakePipe) != 0)
        return;
    // The notifier runs inside every wait of the link, which runs the event loop.
    auto* notifier =
        new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] { HandOn(); });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: a blocking prompt returns and the command ends
    // A closed terminal or ssh session (SIGHUP) and Ctrl-\ (SIGQUIT) are more ways to be
    // stopped.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(signal, &action, nullptr);
    // A reader that went away is a failed write on the output (EPIPE), never a death: the
    // writes to the Orbilite go on, and the exit status tells that the output was lost.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

int UnhandledInterrupt() {
    return caught;
}

void EndProcessBy(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}
