#pragma once

#include "serialbackend.h"

// The ports of this machine: its serial ports, and lines on serial-device servers named
// tcp://HOST:PORT or rfc2217://HOST:PORT. Only the serial ports are listed; remote ones are
// added by name.
class TMachinePortProvider : public TPortProvider {
public:
    // How long the availability test of a remote port waits for a connection.
    static constexpr int RemoteProbeTimeoutMs = 1000;

    std::unique_ptr<TPortBackend> CreateBackend(TRemoteHeadStart* headStart) override;
    // A remote port is free when a connection can be made now; its name is no file, so no
    // device or lock file is looked at.
    TPortState Probe(const QString& name) override;
    QList<TPortInfo> SystemPorts() override { return Serial.SystemPorts(); }

private:
    TSerialPortProvider Serial;
};
