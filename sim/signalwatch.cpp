/*
 * Turns an asynchronous signal into an ordinary event: OnSignal writes the signal number as one
 * byte into a pipe, and the notifier on its read end makes OnPipe emit Caught for each byte. The
 * pipe is shared by the whole process, so at most one TSignalWatch may exist at a time.
 */
#include "signalwatch.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int pipeFds[2] = {-1, -1};

extern "C" void OnSignal(int signal) {
    // write may change errno under the code that the signal interrupted.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}
} // namespace

TSignalWatch::TSignalWatch(std::initializer_list<int> signalNumbers, QObject* parent)
    : QObject(parent), Watched(signalNumbers) {
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    Notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TSignalWatch::OnPipe);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : Watched)
        ::sigaction(signal, &action, nullptr);
}

TSignalWatch::~TSignalWatch() {
    // The handlers go first, so that OnSignal cannot write to a closed descriptor.
    for (int signal : Watched)
        ::signal(signal, SIG_DFL);
    delete Notifier;
    for (int& fd : pipeFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TSignalWatch::OnPipe() {
    unsigned char byte;
    while (::read(pipeFds[0], &byte, 1) == 1)
        emit Caught(byte);
}
