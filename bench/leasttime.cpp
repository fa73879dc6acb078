/*
 * Replays the link's tick waits over a recorded trace to find the least time a command or a
 * discovery could take. Both functions start at the first opening and carry a running time t
 * through TickEnd, so each wait begins where the one before ended. The device command also walks
 * the trace's requests and counts the characters that answered each. The result is the last tick
 * boundary minus the start.
 */
#include "leasttime.h"

#include <cmath>

namespace {
constexpr int OpenPauseTicks = 4;
constexpr int ClosePauseTicks = 2;
constexpr int BoxReplySteps = 20;
constexpr int InstrumentReplySteps = 40;
constexpr int DiscoveryWaitTicks = 20;

// Where a wait of `ticks` ticks started at `t` ends: once the tick count exceeds the
// starting tick count plus `ticks`.
double TickEnd(double t, int ticks, int tickMs) {
    // With 10 ms ticks, a wait of 4 ticks from t = 25 ends at (2 + 4 + 1) * 10 = 70.
    return (std::floor(t / tickMs) + ticks + 1) * tickMs;
}

qsizetype FirstOpening(const QList<TTracedEvent>& trace) {
    for (qsizetype i = 0; i < trace.size(); ++i)
        if (trace[i].Event == TLinkEvent::Opened)
            return i;
    return -1;
}

// Characters that came back after the request at `sent`, before the next request or close.
qsizetype ReplyCharacters(const QList<TTracedEvent>& trace, qsizetype sent) {
    qsizetype count = 0;
    for (qsizetype i = sent + 1; i < trace.size(); ++i) {
        const TLinkEvent event = trace[i].Event;
        if (event == TLinkEvent::Sent || event == TLinkEvent::Closed)
            break;
        if (event == TLinkEvent::Received)
            count += trace[i].Bytes.size();
    }
    return count;
}

// A pass-through request carries "#" after the instrument's address: !T0042#...
bool IsInstrumentRequest(const QByteArray& frame) {
    // The size test comes first, so a frame too short to have an index 6 is never read there.
    return frame.size() > 6 && frame[6] == '#';
}
} // namespace

double LeastDeviceCommandMs(const QList<TTracedEvent>& trace, int tickMs) {
    const qsizetype first = FirstOpening(trace);
    if (first < 0)
        return 0;
    const double start = double(trace[first].AtMs);
    double t = TickEnd(start, OpenPauseTicks, tickMs);
    for (qsizetype i = first; i < trace.size(); ++i) {
        if (trace[i].Event != TLinkEvent::Sent)
            continue;
        t = TickEnd(t, 1, tickMs);
        const qsizetype reply = ReplyCharacters(trace, i);
        if (reply > 0) {
            t += double(reply - 1) * CharMs;
        } else {
            const int steps =
                IsInstrumentRequest(trace[i].Bytes) ? InstrumentReplySteps : BoxReplySteps;
            // The steps can't be merged into one long wait: from a boundary each one-tick wait
            // ends two boundaries on, so 20 steps at 10 ms take 400 ms, while a single 20-tick
            // wait takes 210.
            for (int step = 0; step < steps; ++step)
                t = TickEnd(t, 1, tickMs);
        }
        t = TickEnd(t, 1, tickMs);
    }
    return TickEnd(t, ClosePauseTicks, tickMs) - start;
}

double LeastDiscoveryMs(const QList<TTracedEvent>& trace, int tickMs) {
    const qsizetype first = FirstOpening(trace);
    if (first < 0)
        return 0;
    const double start = double(trace[first].AtMs);
    double t = TickEnd(start, OpenPauseTicks, tickMs);
    t = TickEnd(t, DiscoveryWaitTicks, tickMs);
    return TickEnd(t, ClosePauseTicks, tickMs) - start;
}
