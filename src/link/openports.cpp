#include "openports.h"

#include "comport.h"

#include <QList>

namespace {
QList<TComPort*>& OpenPorts() {
    static QList<TComPort*> ports;
    return ports;
}
} // namespace

void NoteOpenPort(TComPort* port) {
    if (!OpenPorts().contains(port))
        OpenPorts().append(port);
}

void NoteClosedPort(TComPort* port) {
    OpenPorts().removeAll(port);
}

void CloseOpenPorts() {
    const QList<TComPort*> ports = OpenPorts();
    for (TComPort* port : ports)
        port->SetOpen(false);
}
