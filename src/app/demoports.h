#pragma once

#include "memorylink.h"
#include "portregistry.h"

#include <QString>

// The machine's ports plus one simulated Orbilite (with its instrument) in this process,
// listed after the added ports under the name DemoPortName. Install it with
// TScopedPortProvider.
class TDemoPorts : public TPortProvider {
public:
    static inline const QString DemoPortName = QStringLiteral("demo-orbilite");

    TDemoPorts();
    TDemoPorts(const TDemoPorts&) = delete;
    TDemoPorts& operator=(const TDemoPorts&) = delete;

    std::unique_ptr<TPortBackend> CreateBackend(TRemoteHeadStart* headStart) override;
    TPortState Probe(const QString& name) override;
    QList<TPortInfo> SystemPorts() override { return Machine.SystemPorts(); }

private:
    TPortProvider& Machine;
    TMemoryPortProvider Simulated; // the demo Orbilite's port, reached through this provider
};

// A password for this run only: six letters, never stored. Returns it and its coded form.
struct TDemoPassword {
    QString Password;
    QString Code;
};
TDemoPassword MakeDemoPassword();
