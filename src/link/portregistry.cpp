/*
 * Holds the program-wide choice of port provider, the busy-port setting and the added ports, and
 * answers from them which ports can open and which are listed. Probing and listing both ask the
 * current provider, so installing another one changes both.
 */
#include "portregistry.h"

#include "machineports.h"

#include <algorithm>

namespace {
TPortProvider* installedProvider = nullptr;
bool busyPortsAvailable = true;
QStringList extraPorts;
} // namespace

TPortProvider& CurrentPortProvider() {
    static TMachinePortProvider machine;
    // A null provider installed by a guard also means the machine's own ports.
    return installedProvider ? *installedProvider : machine;
}

TScopedPortProvider::TScopedPortProvider(TPortProvider* provider) : Outer(installedProvider) {
    installedProvider = provider;
}

TScopedPortProvider::~TScopedPortProvider() {
    // Guards must end in reverse order of their making, or a provider whose guard is gone could be
    // put back.
    installedProvider = Outer;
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
        // Names are compared case-sensitively; the provider's own entry wins and keeps its
        // description.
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
