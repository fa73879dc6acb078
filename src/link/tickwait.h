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
// The millisecond clock the ticks are counted on (the system's monotonic clock).
qint64 TickClockMs();

// Waits `ticks` ticks; returns at once, without dispatching anything, for ticks < 1.
void TickWait(int ticks);

// As TickWait, but ends early when one of the given signals is emitted. Takes pairs of
// sender and signal: TickWaitOrSignal(1, matcher, &TDataPacket::Packet, port, &TComPort::HungUp).
template <typename... SendersAndSignals>
void TickWaitOrSignal(int ticks, SendersAndSignals... wakes);

namespace detail {
using TLoopBinder = std::function<void(QEventLoop&)>;
void TickWaitImpl(int ticks, const TLoopBinder& bindWakes);

inline void BindWakes(QEventLoop&) {}

template <typename Sender, typename Signal, typename... More>
void BindWakes(QEventLoop& loop, const Sender* sender, Signal signal, More... more) {
    QObject::connect(sender, signal, &loop, &QEventLoop::quit, Qt::DirectConnection);
    BindWakes(loop, more...);
}
} // namespace detail

template <typename... SendersAndSignals>
void TickWaitOrSignal(int ticks, SendersAndSignals... wakes) {
    static_assert(sizeof...(wakes) % 2 == 0, "pairs of sender and signal");
    detail::TickWaitImpl(ticks, [=](QEventLoop& loop) { detail::BindWakes(loop, wakes...); });
}
