#include "portsetup.h"

#include "comport.h"

namespace {
// The machine's ports as they are, only without listing them: the added ones remain.
class TAddedPortsOnly : public TPortProvider {
public:
    explicit TAddedPortsOnly(TPortProvider& machine) : Machine(machine) {}
    std::unique_ptr<TPortBackend> CreateBackend() override { return Machine.CreateBackend(); }
    TPortState Probe(const QString& name) override { return Machine.Probe(name); }
    QList<TPortInfo> SystemPorts() override { return {}; }
    ~TAddedPortsOnly() override { SetPortProvider(nullptr); }

private:
    TPortProvider& Machine;
};
} // namespace

std::unique_ptr<TPortProvider> SetUpPorts(const TCliOptions& options) {
    for (const QString& port : options.AddedPorts)
        AddExtraPort(port);
    if (!options.NoSystemPorts)
        return nullptr;
    auto provider = std::make_unique<TAddedPortsOnly>(CurrentPortProvider());
    SetPortProvider(provider.get());
    return provider;
}
