#pragma once

#include "portbackend.h"

// The machine's serial ports: 8 data bits, no parity, one stop bit, no flow control, DTR and
// RTS raised. One file per system: serialbackend.cpp over QtSerialPort, serialbackend_win.cpp
// over the Win32 communications API.
class TSerialPortProvider : public TPortProvider {
public:
    std::unique_ptr<TPortBackend> CreateBackend(TRemoteHeadStart* headStart) override;
    TPortState Probe(const QString& name) override;
    QList<TPortInfo> SystemPorts() override;
};
