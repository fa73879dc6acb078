#pragma once

#include "portbackend.h"

#include <QStringList>

// Which provider ports come from, and the lists of ports the programs show. The ports
// themselves are TComPort (comport.h).

TPortProvider& CurrentPortProvider();

// Installs a provider for as long as it lives, then puts back the one that was installed
// before it, so that swaps nest: the inner guard's end restores the outer provider.
class TScopedPortProvider {
public:
    explicit TScopedPortProvider(TPortProvider* provider);
    ~TScopedPortProvider();
    TScopedPortProvider(const TScopedPortProvider&) = delete;
    TScopedPortProvider& operator=(const TScopedPortProvider&) = delete;

private:
    TPortProvider* Outer;
};

// While on, a port held by another program counts as available to PortCanOpen.
bool BusyPortsAvailable();
void SetBusyPortsAvailable(bool on);
// Whether the named port can be opened now (see BusyPortsAvailable for held ports).
bool PortCanOpen(const QString& name);

// Ports added by path (--add-port, setting ExtraPorts), listed after the machine's own.
void AddExtraPort(const QString& name);
void ClearExtraPorts();
QList<TPortInfo> ListSerialPortInfos();
QStringList ListSerialPorts();
