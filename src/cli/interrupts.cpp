/*
 * Decides what a caught signal does: it ends the program after a clean-up or, while a
 * TDeferInterrupts lives, is noted the first time and ends the program the second. A noted signal
 * outlives the guard, so EndIfInterrupted can still end the program by it. A handler on another
 * thread reads only `deferring` here, hence the atomic.
 */
#include "interrupts.h"

#include "interruptsource.h"
#include "openports.h"
#include "unfinishedfiles.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cstdio>

namespace {
// Set while writes run that a first interrupt must not break off.
std::atomic<bool> deferring{false};
int heardWhileDeferring = 0;
int deferredSignal = 0;
std::function<void()> reportStopped;
std::function<void()> firstHeard;
std::function<void(int)> lastWords;

const char* const LetFinishText = "Saving; stopping now would leave the Orbilite partly written. "
                                  "Press Ctrl-C again to stop anyway.\n";

[[noreturn]] void EndBy(int signal) {
    // EndProcessBy never returns and unwinds no stack, so no destructor on it would do this
    // clean-up.
    CloseOpenPorts();
    RemoveUnfinishedFiles();
    if (lastWords)
        lastWords(signal);
    EndProcessBy(signal);
}

// On the program's thread.
void Heard(int signal) {
    if (!deferring)
        EndBy(signal);
    // The first signal makes the count 1 and returns; the second makes it 2 and falls through to
    // the end.
    if (++heardWhileDeferring == 1) {
        deferredSignal = signal;
        if (firstHeard) {
            firstHeard();
            return;
        }
        std::fputs(LetFinishText, stderr);
        std::fflush(stderr);
        return;
    }
    deferring = false;
    if (reportStopped)
        reportStopped();
    EndBy(signal);
}

// On any thread; on Windows the console's handler thread.
bool OnInterrupt(int signal) {
    QCoreApplication* app = QCoreApplication::instance();
    if (QThread::currentThread() == app->thread()) {
        Heard(signal);
        return true;
    }
    // Elsewhere the program's thread may be blocked at a prompt: let the system end it.
    if (!deferring)
        return false;
    // Queued, so Heard runs on the program's thread; returning true keeps the platform from ending
    // the process meanwhile.
    QMetaObject::invokeMethod(
        app, [signal] { Heard(signal); }, Qt::QueuedConnection);
    return true;
}
} // namespace

void ClosePortsOnInterrupt() {
    CatchInterrupts(OnInterrupt);
}

void AtInterruptEnd(std::function<void(int)> words) {
    lastWords = std::move(words);
}

int PendingInterrupt() {
    return deferredSignal ? deferredSignal : UnhandledInterrupt();
}

void EndIfInterrupted() {
    if (const int signal = PendingInterrupt())
        EndBy(signal);
}

TDeferInterrupts::TDeferInterrupts(std::function<void()> report, std::function<void()> first) {
    reportStopped = std::move(report);
    firstHeard = std::move(first);
    // Only the count starts anew: a signal deferred under an earlier guard stays pending.
    heardWhileDeferring = 0;
    deferring = true;
}

TDeferInterrupts::~TDeferInterrupts() {
    deferring = false;
    // The callbacks may hold an object that is going away, as TSavingWrites passes its `this`.
    reportStopped = nullptr;
    firstHeard = nullptr;
}
