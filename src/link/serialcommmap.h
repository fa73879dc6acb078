#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

struct TSerialCommValue {
    QString Name;   // e.g. \Device\Serial0
    QVariant Value; // e.g. COM3
};

// The port names of the Windows serial-port map, in the map's order: Bluetooth modem
// entries are skipped, and each value must be "COM" and a number. Throws EConvertError for
// a value that is not text or whose number does not read as an integer.
QStringList PortsFromSerialCommMap(const QList<TSerialCommValue>& values);
