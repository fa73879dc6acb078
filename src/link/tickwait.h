#pragma once

#include <QEventLoop>
#include <QObject>
#include <functional>

// All waits of the link are counted in ticks (55 ms). A wait of n ticks ends once the tick
// count has passed start + n, so it lasts more than n and at most n + 1 ticks. While it
// waits, the thread's events keep flowing (repaints, timers, serial data).
int TickMilliseconds();
// Tests shrink the tick so that silent devices do not cost minutes; 0 restores 55 ms.
void SetTickMilliseconds(int ms);
qint64 TickCount();

// Waits `ticks` ticks; returns at once, without dispatching anything, for ticks < 1.
void TickWait(int ticks);

// As TickWait, but ends early when `sender` emits `signal`.
template <typename Sender, typename Signal>
void TickWaitOrSignal(int ticks, const Sender* sender, Signal signal);

namespace detail {
using TLoopBinder = std::function<QMetaObject::Connection(QEventLoop&)>;
void TickWaitImpl(int ticks, const TLoopBinder& bindWake);
} // namespace detail

template <typename Sender, typename Signal>
void TickWaitOrSignal(int ticks, const Sender* sender, Signal signal) {
    detail::TickWaitImpl(ticks, [sender, signal](QEventLoop& loop) {
        return QObject::connect(sender, signal, &loop, &QEventLoop::quit, Qt::DirectConnection);
    });
}
