#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

#include "portbackend.h"

struct TSerialCommValue {
    QString Name;   // e.g. \Device\Serial0
    QVariant Value; // e.g. COM3
};

// The port names of the Windows serial-port map, in the map's order: Bluetooth modem
// entries are skipped, "COM" and a number gives that COM port (COM03 is COM3), any other text
// is a port of that name (com0com's CNCA0), and an entry that holds no text names no port.
QStringList PortsFromSerialCommMap(const QList<TSerialCommValue>& values);

// A COM port device as the device manager describes it.
struct TSerialDeviceText {
    QString PortName; // COM3
    QString Description;
    QString Manufacturer;
};

// The ports in `names` (the map's order) with the description and maker of the device that
// is each one; the port names compare as the map's do (com3 and COM03 are COM3). A port no
// device describes is listed without them; a device no port names is not listed.
QList<TPortInfo> DescribePorts(const QStringList& names, const QList<TSerialDeviceText>& devices);
