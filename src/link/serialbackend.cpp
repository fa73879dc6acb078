#include "serialbackend.h"

#include "porterrors.h"
#include "serialcommmap.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#ifdef Q_OS_WIN
#include "serialcommregistry.h"
#endif

namespace {
// QSerialPort guards a port with a lock file named after the path it was given: open a
// symbolic link (an added port such as /tmp/orbilite) by its device, so that every
// program holding the port by either name sees the same lock.
QString DevicePath(const QString& name) {
#ifdef Q_OS_UNIX
    if (name.contains(u'/')) {
        const QString device = QFileInfo(name).canonicalFilePath();
        if (!device.isEmpty())
            return device;
    }
#endif
    return name;
}

[[noreturn]] void ThrowOpenError(const QString& name, const QSerialPort& port) {
    const QString text = QStringLiteral("%1: %2").arg(name, port.errorString());
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        throw EBadId(text);
    case QSerialPort::PermissionError:
        throw EAlreadyOpen(text);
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
    Port.setPortName(DevicePath(name));
    Port.setBaudRate(baud);
    Port.setDataBits(QSerialPort::Data8);
    Port.setParity(QSerialPort::NoParity);
    Port.setStopBits(QSerialPort::OneStop);
    Port.setFlowControl(QSerialPort::NoFlowControl);
    if (!Port.open(QIODevice::ReadWrite))
        ThrowOpenError(name, Port);
    Port.setDataTerminalReady(true);
    Port.setRequestToSend(true);
}

void TSerialBackend::Close() {
    if (Port.isOpen())
        Port.close();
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

void TSerialBackend::OnError(QSerialPort::SerialPortError error) {
    // A vanished device keeps reporting read errors without end: close at the first one.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        if (Port.isOpen()) {
            Port.close();
            emit HungUp();
        }
    }
}

std::unique_ptr<TPortBackend> TSerialPortProvider::CreateBackend() {
    return std::make_unique<TSerialBackend>();
}

TPortState TSerialPortProvider::Probe(const QString& name) {
    if (name.isEmpty())
        return TPortState::Missing;
    QSerialPort port(DevicePath(name));
    port.setReadBufferSize(64);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return TPortState::Free;
    }
    return port.error() == QSerialPort::PermissionError ? TPortState::Held : TPortState::Missing;
}

QList<TPortInfo> TSerialPortProvider::SystemPorts() {
    QList<TPortInfo> ports;
#ifdef Q_OS_WIN
    QList<TSerialCommValue> values;
    for (const TSerialCommEntry& entry : ReadSerialCommRegistry())
        values.append({QString::fromStdWString(entry.Name),
                       entry.IsText ? QVariant(QString::fromStdWString(entry.Text)) : QVariant()});
    const QHash<QString, QSerialPortInfo> infos = [] {
        QHash<QString, QSerialPortInfo> byName;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            byName.insert(info.portName(), info);
        return byName;
    }();
    for (const QString& name : PortsFromSerialCommMap(values)) {
        const QSerialPortInfo info = infos.value(name);
        ports.append({name, info.description(), info.manufacturer()});
    }
#else
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.systemLocation(), info.description(), info.manufacturer()});
#endif
    return ports;
}
