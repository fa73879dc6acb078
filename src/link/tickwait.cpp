#include "tickwait.h"

#include <QTimer>
#include <atomic>
#include <chrono>

namespace {
constexpr int DefaultTickMs = 55;
std::atomic<int> tickMs{DefaultTickMs};
} // namespace

// The system's monotonic clock has been running since long before this program, so the first
// wait starts anywhere inside a tick, as the tick arithmetic assumes, not on a boundary.
qint64 TickClockMs() {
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

void TickWait(int ticks) {
    detail::TickWaitImpl(ticks, {});
}

namespace detail {
void TickWaitImpl(int ticks, const TLoopBinder& bindWakes) {
    if (ticks < 1)
        return;
    const int ms = TickMilliseconds();
    const qint64 deadline = (TickClockMs() / ms + ticks + 1) * ms;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The wakes are connected to the loop, so they go with it when the wait ends.
    if (bindWakes)
        bindWakes(loop);
    timer.start(int(qMax<qint64>(0, deadline - TickClockMs())));
    loop.exec();
}
} // namespace detail
