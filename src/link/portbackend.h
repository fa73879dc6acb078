#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class TRemoteHeadStart;

// What one open device looks like to the link: a serial port, or a simulated line in tests.
class TPortBackend : public QObject {
    Q_OBJECT
public:
    // Throws EBadId, EAlreadyOpen or EPortError when the device cannot be opened.
    virtual void Open(const QString& name, qint32 baud) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Throws EPortError when the bytes cannot be written.
    virtual void Write(const QByteArray& bytes) = 0;
    // Drops what has been received and not yet passed on, so that it never reaches a reply
    // wait that starts after it. Anything it must still pass on while doing so, TComPort drops.
    virtual void DiscardInput() {}

signals:
    void BytesArrived(const QByteArray& bytes);
    // The other side went away (unplugged lead, closed pseudo-terminal); the port is closed.
    void HungUp();
};

enum class TPortState { Free, Held, Missing };

struct TPortInfo {
    QString Name; // COM3, /dev/ttyUSB0
    QString Description;
    QString Manufacturer;
};

// Where ports come from: the machine's serial ports, or simulated ones in tests.
class TPortProvider {
public:
    virtual ~TPortProvider() = default;
    // A remote port's backend takes over, at its first opening, the connection `headStart`
    // began for its name, when there is a head start; it must last until then.
    virtual std::unique_ptr<TPortBackend> CreateBackend(TRemoteHeadStart* headStart) = 0;
    // Whether the port can be opened now, is held by another program, or does not exist.
    virtual TPortState Probe(const QString& name) = 0;
    // The machine's own ports, in the system's order. May throw a port error.
    virtual QList<TPortInfo> SystemPorts() = 0;
};
