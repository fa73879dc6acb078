#include "comport.h"

#include "linklog.h"
#include "openports.h"
#include "porterrors.h"
#include "serialbackend.h"

namespace {
TPortProvider* installedProvider = nullptr;
bool busyPortsAvailable = true;
QStringList extraPorts;
} // namespace

TPortProvider& CurrentPortProvider() {
    static TSerialPortProvider serial;
    return installedProvider ? *installedProvider : serial;
}

void SetPortProvider(TPortProvider* provider) {
    installedProvider = provider;
}

TComPort::TComPort(QObject* owner) : QObject(owner) {}

TComPort::~TComPort() {
    NoteClosedPort(this);
}

bool TComPort::IsOpen() const {
    return Backend && Backend->IsOpen();
}

void TComPort::SetOpen(bool open) {
    if (open == IsOpen())
        return;
    if (!open) {
        NoteClosedPort(this);
        Backend->Close();
        Backend.reset();
        return;
    }
    auto backend = CurrentPortProvider().CreateBackend();
    connect(backend.get(), &TPortBackend::BytesArrived, this, [this](const QByteArray& bytes) {
        LogFrame("<-", Name, bytes);
        emit BytesArrived(bytes);
    });
    backend->Open(Name, BaudRate);
    Backend = std::move(backend);
    NoteOpenPort(this);
}

void TComPort::Send(const QByteArray& bytes) {
    if (!IsOpen())
        throw EPortError(QStringLiteral("%1: port is not open").arg(Name));
    LogFrame("->", Name, bytes);
    Backend->Write(bytes);
}

bool BusyPortsAvailable() {
    return busyPortsAvailable;
}

void SetBusyPortsAvailable(bool on) {
    busyPortsAvailable = on;
}

bool PortCanOpen(const QString& name) {
    if (name.isEmpty())
        return false;
    switch (CurrentPortProvider().Probe(name)) {
    case TPortState::Free:
        return true;
    case TPortState::Held:
        return busyPortsAvailable;
    case TPortState::Missing:
        break;
    }
    return false;
}

void AddExtraPort(const QString& name) {
    if (!name.isEmpty() && !extraPorts.contains(name))
        extraPorts.append(name);
}

void ClearExtraPorts() {
    extraPorts.clear();
}

QList<TPortInfo> ListSerialPortInfos() {
    QList<TPortInfo> ports = CurrentPortProvider().SystemPorts();
    for (const QString& extra : extraPorts) {
        const bool listed = std::any_of(ports.cbegin(), ports.cend(),
                                        [&](const TPortInfo& p) { return p.Name == extra; });
        if (!listed)
            ports.append({extra, QStringLiteral("added port"), {}});
    }
    return ports;
}

QStringList ListSerialPorts() {
    QStringList names;
    for (const TPortInfo& info : ListSerialPortInfos())
        names.append(info.Name);
    return names;
}
