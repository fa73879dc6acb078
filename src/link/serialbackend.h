#pragma once

#include "portbackend.h"

#include <QSerialPort>

// The machine's serial ports through QtSerialPort: 8 data bits, no parity, one stop bit,
// no flow control, DTR and RTS raised.
class TSerialBackend : public TPortBackend {
    Q_OBJECT
public:
    TSerialBackend();
    void Open(const QString& name, qint32 baud) override;
    void Close() override;
    bool IsOpen() const override;
    void Write(const QByteArray& bytes) override;
    // Empties the system's input buffer and QSerialPort's own.
    void DiscardInput() override;

private:
    void OnError(QSerialPort::SerialPortError error);
    QSerialPort Port;
};

class TSerialPortProvider : public TPortProvider {
public:
    std::unique_ptr<TPortBackend> CreateBackend(TRemoteHeadStart* headStart) override;
    TPortState Probe(const QString& name) override;
    QList<TPortInfo> SystemPorts() override;
};
