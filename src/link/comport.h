#pragma once

#include "linklog.h"
#include "portbackend.h"
#include "portregistry.h"

#include <QObject>
#include <memory>

// One serial port as the link uses it: a name (COM3, /dev/ttyUSB0; empty for none), a
// baud rate, open/close and send. Created closed, unnamed, at 19200 baud.
class TComPort : public QObject {
    Q_OBJECT
public:
    explicit TComPort(QObject* owner = nullptr);
    ~TComPort() override;

    QString PortName() const { return Name; }
    void SetPortName(const QString& name) { Name = name; }
    qint32 Baud() const { return BaudRate; }
    void SetBaud(qint32 baud) { BaudRate = baud; }

    bool IsOpen() const;
    // The other side went away or the line failed since the port was opened. A serial port
    // is closed by then; a remote one stays open and throws its cause at the next Send.
    bool HasHungUp() const { return HungUpSeen; }
    // Opens or closes the device. Opening throws the port layer's errors.
    void SetOpen(bool open);
    // Opens the device as SetOpen(true) does; a remote port takes over the connection that
    // `headStart` began for its name, if there is one.
    void OpenWith(TRemoteHeadStart& headStart);
    // Throws EPortError when the port is not open or the write fails.
    void Send(const QByteArray& bytes);
    // Drops every byte received so far that has not been passed on yet (a late or doubled
    // reply to an earlier request); nothing is emitted for them.
    void DiscardReceived();

signals:
    void BytesArrived(const QByteArray& bytes);
    // The other side went away and the port has closed; a pending wait can stop at once.
    void HungUp();

private:
    void Open(TRemoteHeadStart* headStart);
    void Close();

    QString Name;
    qint32 BaudRate = 19200;
    std::unique_ptr<TPortBackend> Backend;
    bool HungUpSeen = false;
    bool Discarding = false;
    TReceivedLog ReceivedLog;
};
