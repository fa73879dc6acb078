#pragma once

#include <QObject>
#include <functional>

// All waits of the link are counted in ticks (55 ms). A wait of n ticks ends once the tick
// count has passed start + n, so it lasts more than n and at most n + 1 ticks. While it
// waits, the thread's events keep flowing (repaints, timers, serial data).
int TickMilliseconds();
// Tests shrink the tick so that silent devices do not cost minutes; 0 restores 55 ms.
void SetTickMilliseconds(int ms);
qint64 TickCount();
// For fuzzing: a clock that moves only when something waits. Each tick of a wait passes on
// the events already posted and returns, so thousands of unanswered ticks cost no real time.
// Only for lines that answer through posted events at once (no timed replies).
void SetVirtualTickClock(bool on);
// The millisecond clock the ticks are counted on (the system's monotonic clock).
qint64 TickClockMs();

// Waits `ticks` ticks; returns at once, without dispatching anything, for ticks < 1.
void TickWait(int ticks);

// As TickWait, but ends early when one of the given signals is emitted. Takes pairs of
// sender and signal: TickWaitOrSignal(1, matcher, &TDataPacket::Packet, port, &TComPort::HungUp).
template <typename... SendersAndSignals>
void TickWaitOrSignal(int ticks, SendersAndSignals... wakes);

namespace detail {
using TWake = std::function<void()>;
// Connects the wakes to `wake`, with `context` as the connections' lifetime.
using TWakeBinder = std::function<void(QObject& context, const TWake& wake)>;
void TickWaitImpl(int ticks, const TWakeBinder& bindWakes);

inline void BindWakes(QObject&, const TWake&) {}

template <typename Sender, typename Signal, typename... More>
void BindWakes(QObject& context, const TWake& wake, const Sender* sender, Signal signal,
               More... more) {
    QObject::connect(sender, signal, &context, wake, Qt::DirectConnection);
    BindWakes(context, wake, more...);
}
} // namespace detail

template <typename... SendersAndSignals>
void TickWaitOrSignal(int ticks, SendersAndSignals... wakes) {
    static_assert(sizeof...(wakes) % 2 == 0, "pairs of sender and signal");
    detail::TickWaitImpl(ticks, [=](QObject& context, const detail::TWake& wake) {
        detail::BindWakes(context, wake, wakes...);
    });
}
