#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

struct TSerialCommValue {
    QString Name;   // e.g. \Device\Serial0
    QVariant Value; // e.g. COM3
};

// The port names of the Windows serial-port map, in the map's order: Bluetooth modem
// entries are skipped, "COM" and a number gives that COM port (COM03 is COM3), any other text
// is a port of that name (com0com's CNCA0), and an entry that holds no text names no port.
QStringList PortsFromSerialCommMap(const QList<TSerialCommValue>& values);
