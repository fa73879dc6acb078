#pragma once

#include "linklog.h"

#include <QByteArray>
#include <QList>

// One thing that happened on a port, at a time on the tick clock (milliseconds).
struct TTracedEvent {
    TLinkEvent Event;
    qint64 AtMs = 0;
    QByteArray Bytes;
};

// The least time a command can take from its port's opening on, by the tick arithmetic of the
// link's waits, for the requests it actually sent and the replies it actually got:
//  - one open pause (4 ticks), one close pause (2 ticks);
//  - for each request, the one-tick pause before it, the reply's time on the line, and the
//    one-tick pause after it; a request that got no answer waits its full 20 (Orbilite) or
//    40 (instrument) one-tick steps.
// A wait of n ticks started at t ends at the tick boundary after tick(t) + n, so the phase of
// the first event matters and is taken from the trace. Replies count as the simulator paces
// them (first character at once, each further one 10 bits at 9600 baud later); requests
// reach the simulator over a pseudo-terminal at once, so they add no line time.
double LeastDeviceCommandMs(const QList<TTracedEvent>& trace, int tickMs);

// The same for discovery: the pause after opening all ports (4 ticks), the fixed reply wait
// (20 ticks) and the pause after closing them (2 ticks), from the first opening on.
double LeastDiscoveryMs(const QList<TTracedEvent>& trace, int tickMs);

// Milliseconds per character at 9600 baud, 8N1.
constexpr double CharMs = 10.0 * 1000.0 / 9600.0;
