#include "interrupts.h"

#include "openports.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <unistd.h>

namespace {
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t caught = 0;

void OnSignal(int signal) {
    caught = signal;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
}

[[noreturn]] void EndBy(int signal) {
    CloseOpenPorts();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}
} // namespace

void ClosePortsOnInterrupt() {
    if (::pipe(wakePipe) != 0)
        return;
    // The notifier runs inside every wait of the link, which runs the event loop.
    auto* notifier =
        new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] { EndBy(caught); });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: a blocking prompt returns and the command ends
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void EndIfInterrupted() {
    if (caught)
        EndBy(caught);
}
