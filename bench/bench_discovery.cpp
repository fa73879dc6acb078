// Discovery probes all ports in parallel: its time should not grow with their number.
// Prints the elapsed time of one FindBoxes over 1 and over 8 simulated Orbilites, in memory
// and over real pseudo-terminals (lanterno-sim, path in LANTERNO_SIM or beside this program),
// at the real 55 ms tick.
#include "ZoPortComms.h"
#include "addedportsonly.h"
#include "memorylink.h"
#include "simprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
void Report(const char* where, int ports, qint64 elapsed, const TPortsReplies& replies) {
    int found = 0;
    for (const TPortReply& reply : replies)
        found += reply.Identity.isEmpty() ? 0 : 1;
    std::printf("%s, %d port(s): %lld ms, %d Orbilite(s) found\n", where, ports,
                static_cast<long long>(elapsed), found);
}

qint64 TimeFindBoxes(TPortsReplies& replies) {
    QElapsedTimer timer;
    timer.start();
    FindBoxes(false, replies);
    return timer.elapsed();
}

void TimeInMemory(int ports) {
    TMemoryPortProvider provider;
    TScopedPortProvider use(&provider);
    for (int i = 1; i <= ports; ++i)
        provider.Add(QStringLiteral("COM%1").arg(i)).State.Identity =
            QStringLiteral("V%1abc").arg(1000 + i);
    TPortsReplies replies;
    const qint64 elapsed = TimeFindBoxes(replies);
    Report("in memory", ports, elapsed, replies);
}

void TimeOverPseudoTerminals(int ports) {
    std::vector<std::unique_ptr<TSimProcess>> sims;
    ClearExtraPorts();
    for (int i = 0; i < ports; ++i) {
        sims.push_back(std::make_unique<TSimProcess>());
        if (!sims.back()->Start()) {
            std::printf("lanterno-sim did not start: %s\n", qPrintable(sims.back()->ErrorText()));
            return;
        }
        AddExtraPort(sims.back()->LinkPath());
    }
    TAddedPortsOnlyProvider addedOnly;
    TScopedPortProvider use(&addedOnly);
    TPortsReplies replies;
    const qint64 elapsed = TimeFindBoxes(replies);
    Report("pseudo-terminals", ports, elapsed, replies);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    UseSimulatorBuiltBeside();
    for (int ports : {1, 8})
        TimeInMemory(ports);
    for (int ports : {1, 8})
        TimeOverPseudoTerminals(ports);
    return 0;
}
