// Discovery probes all ports in parallel: its time should not grow with their number.
// Prints the elapsed time of one FindBoxes over 1 and over 8 simulated Orbilites in memory,
// at the real 55 ms tick.
#include "ZoPortComms.h"
#include "memorylink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
qint64 TimeDiscovery(int ports) {
    TMemoryPortProvider provider;
    for (int i = 1; i <= ports; ++i)
        provider.Add(QStringLiteral("COM%1").arg(i)).State.Identity =
            QStringLiteral("V%1abc").arg(1000 + i);
    TPortsReplies replies;
    QElapsedTimer timer;
    timer.start();
    FindBoxes(false, replies);
    const qint64 elapsed = timer.elapsed();
    int found = 0;
    for (const TPortReply& reply : replies)
        found += reply.Identity.isEmpty() ? 0 : 1;
    std::printf("%d port(s): %lld ms, %d Orbilite(s) found\n", ports,
                static_cast<long long>(elapsed), found);
    return elapsed;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TimeDiscovery(1);
    TimeDiscovery(8);
    return 0;
}
