#pragma once

#include "memorylink.h"
#include "portregistry.h"

#include <QString>

// The machine's ports plus one simulated Orbilite (with its instrument) in this process,
// listed after the added ports under the name DemoPortName. Installs itself as the current
// provider for its lifetime.
class TDemoPorts : public TPortProvider {
public:
    static inline const QString DemoPortName = QStringLiteral("demo-orbilite");

    TDemoPorts();
    TDemoPorts(const TDemoPorts&) = delete;
    TDemoPorts& operator=(const TDemoPorts&) = delete;

    std::unique_ptr<TPortBackend> CreateBackend() override;
    TPortState Probe(const QString& name) override;
    QList<TPortInfo> SystemPorts() override { return Machine.SystemPorts(); }

private:
    TPortProvider& Machine;
    TMemoryPortProvider Simulated; // installs itself; this provider then takes over
    TScopedPortProvider Installed{this};
};

// A password for this run only: six letters, never stored. Returns it and its coded form.
struct TDemoPassword {
    QString Password;
    QString Code;
};
TDemoPassword MakeDemoPassword();
