#pragma once

#include "portregistry.h"

// The ports of another provider without the machine's own in the list: ListSerialPorts then
// gives only the added ports (AddExtraPort), which open and probe as before. Install it with
// TScopedPortProvider.
class TAddedPortsOnlyProvider : public TPortProvider {
public:
    explicit TAddedPortsOnlyProvider(TPortProvider& machine = CurrentPortProvider());
    ~TAddedPortsOnlyProvider() override;
    TAddedPortsOnlyProvider(const TAddedPortsOnlyProvider&) = delete;
    TAddedPortsOnlyProvider& operator=(const TAddedPortsOnlyProvider&) = delete;

    std::unique_ptr<TPortBackend> CreateBackend(TRemoteHeadStart* headStart) override {
        return Machine.CreateBackend(headStart);
    }
    TPortState Probe(const QString& name) override { return Machine.Probe(name); }
    QList<TPortInfo> SystemPorts() override { return {}; }

private:
    TPortProvider& Machine;
};
