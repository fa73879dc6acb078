#include "tickwait.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>

namespace {
constexpr int DefaultTickMs = 55;
std::atomic<int> tickMs{DefaultTickMs};
std::atomic<bool> virtualClock{false};
std::atomic<qint64> virtualNowMs{0};

void RealWait(int ticks, const detail::TWakeBinder& bindWakes) {
    const int ms = TickMilliseconds();
    const qint64 deadline = (TickClockMs() / ms + ticks + 1) * ms;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The wakes are connected to the loop, so they go with it when the wait ends.
    if (bindWakes)
        bindWakes(loop, [&loop] { loop.quit(); });
    timer.start(int(qMax<qint64>(0, deadline - TickClockMs())));
    loop.exec();
}

// Tick by tick: what has been posted is passed on, then the clock moves on a tick.
void VirtualWait(int ticks, const detail::TWakeBinder& bindWakes) {
    QObject context;
    bool woken = false;
    if (bindWakes)
        bindWakes(context, [&woken] { woken = true; });
    for (int i = 0; i < ticks && !woken; ++i) {
        QCoreApplication::processEvents();
        virtualNowMs += TickMilliseconds();
    }
}
} // namespace

// The system's monotonic clock has been running since long before this program, so the first
// wait starts anywhere inside a tick, as the tick arithmetic assumes, not on a boundary.
qint64 TickClockMs() {
    if (virtualClock)
        return virtualNowMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int TickMilliseconds() {
    return tickMs.load();
}

void SetTickMilliseconds(int ms) {
    tickMs.store(ms > 0 ? ms : DefaultTickMs);
}

qint64 TickCount() {
    return TickClockMs() / TickMilliseconds();
}

void SetVirtualTickClock(bool on) {
    virtualClock = on;
}

void TickWait(int ticks) {
    detail::TickWaitImpl(ticks, {});
}

namespace detail {
void TickWaitImpl(int ticks, const TWakeBinder& bindWakes) {
    if (ticks < 1)
        return;
    if (virtualClock)
        VirtualWait(ticks, bindWakes);
    else
        RealWait(ticks, bindWakes);
}
} // namespace detail
