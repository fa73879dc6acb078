#include "tickwait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <atomic>

namespace {
constexpr int DefaultTickMs = 55;
std::atomic<int> tickMs{DefaultTickMs};

qint64 NowMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
} // namespace

int TickMilliseconds() {
    return tickMs.load();
}

void SetTickMilliseconds(int ms) {
    tickMs.store(ms > 0 ? ms : DefaultTickMs);
}

qint64 TickCount() {
    return NowMs() / TickMilliseconds();
}

void TickWait(int ticks) {
    detail::TickWaitImpl(ticks, {});
}

namespace detail {
void TickWaitImpl(int ticks, const TLoopBinder& bindWake) {
    if (ticks < 1)
        return;
    const int ms = TickMilliseconds();
    const qint64 deadline = (NowMs() / ms + ticks + 1) * ms;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QMetaObject::Connection wake;
    if (bindWake)
        wake = bindWake(loop);
    timer.start(int(qMax<qint64>(0, deadline - NowMs())));
    loop.exec();
    QObject::disconnect(wake);
}
} // namespace detail
