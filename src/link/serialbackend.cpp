#include "serialbackend.h"

#include "descriptors.h"
#include "porterrors.h"
#include "portholders.h"
#include "serialcommmap.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// A serial port through QtSerialPort.
class TSerialBackend : public TPortBackend {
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

// QSerialPort guards a port with a lock file named after the path it was given: open a
// symbolic link (an added port such as /tmp/orbilite) by its device, so that every
// program holding the port by either name sees the same lock.
//
// A bare name is a device of /dev for QSerialPort (ttyUSB0 is /dev/ttyUSB0); one that names a
// file in the current folder (a simulator's link, orbilite) is that file, not a /dev name.
QString DevicePath(const QString& name) {
    if (name.contains(u'/') || (!name.isEmpty() && QFileInfo::exists(name))) {
        const QString device = QFileInfo(name).canonicalFilePath();
        if (!device.isEmpty())
            return device;
    }
    return name;
}

// The name tried for a bare name that is no file here, for a message: /dev/ttyUSB9.
QString TriedName(const QString& name, const QString& device) {
    if (name.contains(u'/') || device != name)
        return name;
    return QStringLiteral("%1 (tried /dev/%1)").arg(name);
}

// Serial tools on Linux agree on more than QSerialPort's lock file: an exclusive flock on the
// device, and no other process with it open. Taken on the open port `fd`; Held when another
// has it.
TPortHold TakeDevice(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return FlockHolder(fd);
    return OtherProcessWithOpen(fd);
}

[[noreturn]] void ThrowHeld(const QString& name, const TPortHold& hold) {
    const QString by = hold.Holder.isEmpty() ? QStringLiteral("another program") : hold.Holder;
    throw EAlreadyOpen(QStringLiteral("%1: held by %2").arg(name, by), hold.Holder);
}

enum class TRefusal { Missing, Held, Denied };

// QSerialPort reports a lock file it could not take (held by another program, or a name too
// long for one), a device the system refuses and a device in exclusive use all as a permission
// error. Ask the system about the device itself to tell them apart.
TRefusal RefusalCause(const QString& device) {
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd); // the system lets us in: the lock of another program stood in the way
        return TRefusal::Held;
    }
    switch (errno) {
    case EBUSY:
        return TRefusal::Held;
    case EACCES:
    case EPERM:
        return TRefusal::Denied;
    default:
        return TRefusal::Missing;
    }
}

[[noreturn]] void ThrowOpenError(const QString& name, const QString& device,
                                 const QSerialPort& port) {
    // QSerialPort tells this as a lock file it could not take or an unknown error.
    if (OutOfFileDescriptors())
        throw EPortError(QStringLiteral("%1: too many open files").arg(name),
                         TPortCause::TooManyOpenFiles);
    const QString text = QStringLiteral("%1: %2").arg(name, port.errorString());
    const QString missing =
        QStringLiteral("%1: %2").arg(TriedName(name, device), port.errorString());
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        throw EBadId(missing);
    case QSerialPort::PermissionError: {
        const TRefusal refusal = RefusalCause(device);
        const int openError = errno; // what the system said of the device itself
        switch (refusal) {
        case TRefusal::Missing:
            throw EBadId(QStringLiteral("%1: %2").arg(
                TriedName(name, device), QString::fromLocal8Bit(std::strerror(openError))));
        case TRefusal::Held:
            ThrowHeld(name, OtherProcessWithOpen(device));
        case TRefusal::Denied:
            throw EPortError(QStringLiteral("%1: permission denied").arg(name),
                             TPortCause::PermissionDenied);
        }
        throw EPortError(text);
    }
    default:
        throw EPortError(text);
    }
}
} // namespace

TSerialBackend::TSerialBackend() {
    connect(&Port, &QSerialPort::readyRead, this, [this] { emit BytesArrived(Port.readAll()); });
    connect(&Port, &QSerialPort::errorOccurred, this, &TSerialBackend::OnError);
}

void TSerialBackend::Open(const QString& name, qint32 baud) {
    const QString device = DevicePath(name);
    Port.setPortName(device);
    Port.setBaudRate(baud);
    Port.setDataBits(QSerialPort::Data8);
    Port.setParity(QSerialPort::NoParity);
    Port.setStopBits(QSerialPort::OneStop);
    Port.setFlowControl(QSerialPort::NoFlowControl);
    if (!Port.open(QIODevice::ReadWrite))
        ThrowOpenError(name, device, Port);
    if (const TPortHold hold = TakeDevice(int(Port.handle())); hold.Held) {
        Port.close();
        ThrowHeld(name, hold);
    }
    // No further open while this one lasts, but by root.
    ::ioctl(int(Port.handle()), TIOCEXCL);
    Port.setDataTerminalReady(true);
    Port.setRequestToSend(true);
}

void TSerialBackend::Close() {
    if (!Port.isOpen())
        return;
    ::ioctl(int(Port.handle()), TIOCNXCL);
    Port.close(); // the flock goes with the descriptor
}

bool TSerialBackend::IsOpen() const {
    return Port.isOpen();
}

void TSerialBackend::Write(const QByteArray& bytes) {
    if (!Port.isOpen())
        throw EPortError(QStringLiteral("%1: port is not open").arg(Port.portName()));
    if (Port.write(bytes) != bytes.size())
        throw EPortError(QStringLiteral("%1: %2").arg(Port.portName(), Port.errorString()));
}

void TSerialBackend::DiscardInput() {
    if (Port.isOpen())
        Port.clear(QSerialPort::Input);
}

void TSerialBackend::OnError(QSerialPort::SerialPortError error) {
    // A vanished device keeps reporting read errors without end: close at the first one.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        if (Port.isOpen()) {
            Port.close();
            emit HungUp();
        }
    }
}

std::unique_ptr<TPortBackend> TSerialPortProvider::CreateBackend(TRemoteHeadStart*) {
    return std::make_unique<TSerialBackend>();
}

TPortState TSerialPortProvider::Probe(const QString& name) {
    if (name.isEmpty())
        return TPortState::Missing;
    const QString device = DevicePath(name);
    QSerialPort port(device);
    port.setReadBufferSize(64);
    if (port.open(QIODevice::ReadWrite)) {
        const bool held = TakeDevice(int(port.handle())).Held;
        port.close();
        return held ? TPortState::Held : TPortState::Free;
    }
    if (port.error() != QSerialPort::PermissionError)
        return TPortState::Missing;
    return RefusalCause(device) == TRefusal::Held ? TPortState::Held : TPortState::Missing;
}

QList<TPortInfo> TSerialPortProvider::SystemPorts() {
    QList<TPortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.systemLocation(), info.description(), info.manufacturer()});
    return ports;
}
