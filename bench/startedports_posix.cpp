/*
 * Starts simulators, one ser2net and stalled listeners on demand and hands out their names. What
 * was started stays in the members until the object is destroyed, so later cases share it and a
 * larger request adds to it. A start that fails sets Problem and returns an empty list.
 */
#include "benchports.h"

#include "ser2netprocess.h"
#include "simprocess.h"
#include "stalledlistener.h"

#include <vector>

namespace {
// The ports a case runs on, started when a chosen case first needs them.
class TStartedPorts : public TBenchPorts {
public:
    bool RunsFind() const override { return true; }
    QStringList Boxes(int count) override { return Started(Paced, count, {"--pace"}); }
    QStringList Silent(int count) override { return Started(Quiet, count, {"--silent"}); }
    QStringList Remote() override {
        if (!Server) {
            RemoteBox = std::make_unique<TSimProcess>();
            if (!RemoteBox->Start({"--pace"}))
                return Fail("lanterno-sim did not start: " + RemoteBox->ErrorText());
            const quint16 port = FreeLocalPort();
            Server = std::make_unique<TSer2net>();
            if (port == 0 || !Server->Start(QStringLiteral("tcp,127.0.0.1,%1").arg(port),
                                            RemoteBox->LinkPath(), port))
                return Fail("ser2net did not start: " + Server->ErrorText());
            // Carries the same port number that ser2net was told to listen on.
            RemoteName = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
        }
        return {RemoteName};
    }
    QStringList Stalled(int count) override {
        while (int(Stalls.size()) < count) {
            Stalls.push_back(std::make_unique<TStalledListener>());
            if (!Stalls.back()->IsListening())
                return Fail("no listener could be set up");
        }
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << Stalls[size_t(i)]->Name();
        return names;
    }

private:
    using TPool = std::vector<std::unique_ptr<TSimProcess>>;
    QStringList Started(TPool& pool, int count, const QStringList& options) {
        // Starts just the shortfall: with 3 running and 5 asked for, 2 more start; with 5 running
        // and 3 asked for, none start and the first 3 are named.
        while (int(pool.size()) < count) {
            pool.push_back(std::make_unique<TSimProcess>());
            if (!pool.back()->Start(options))
                return Fail("lanterno-sim did not start: " + pool.back()->ErrorText());
        }
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << pool[size_t(i)]->LinkPath();
        return names;
    }
    QStringList Fail(const QString& problem) {
        Problem = problem;
        return {};
    }

    TPool Paced, Quiet;
    // Declared before Server and so destroyed after it: ser2net goes away before the simulator
    // whose link it was given.
    std::unique_ptr<TSimProcess> RemoteBox;
    std::unique_ptr<TSer2net> Server;
    QString RemoteName;
    std::vector<std::unique_ptr<TStalledListener>> Stalls;
};
} // namespace

std::unique_ptr<TBenchPorts> StartedPorts() {
    UseSimulatorBuiltBeside();
    return std::make_unique<TStartedPorts>();
}
