/*
 * Turns raw serial-map values into port names and pairs those names with device texts, both
 * through one normalising helper, so that different spellings of a COM number still match.
 */
#include "serialcommmap.h"

#include <algorithm>

namespace {
// "COM" and decimal digits as the port of that number; any other text as it stands.
QString PortName(const QString& text) {
    const QStringView number = QStringView(text).mid(3);
    const bool digitsOnly = !number.isEmpty() && std::all_of(number.begin(), number.end(),
                                                             [](QChar c) { return c.isDigit(); });
    bool ok = false;
    // The digit check keeps out signs and spaces that toLongLong would accept; a number too large
    // for 64 bits leaves ok false, so the text is returned unchanged.
    const qint64 value = digitsOnly && text.startsWith(u"COM") ? number.toLongLong(&ok) : 0;
    return ok ? QStringLiteral("COM%1").arg(value) : text;
}

QString ComparableName(const QString& name) {
    // Upper-casing comes first because PortName matches only a capital COM: com03 becomes COM03,
    // then COM3.
    return PortName(name.toUpper());
}
} // namespace

QStringList PortsFromSerialCommMap(const QList<TSerialCommValue>& values) {
    QStringList ports;
    for (const TSerialCommValue& entry : values) {
        if (entry.Name.contains(QStringLiteral("\\Device\\BthModem")))
            continue;
        if (entry.Value.typeId() != QMetaType::QString || entry.Value.toString().isEmpty())
            continue;
        ports.append(PortName(entry.Value.toString()));
    }
    return ports;
}

QList<TPortInfo> DescribePorts(const QStringList& names, const QList<TSerialDeviceText>& devices) {
    QList<TPortInfo> ports;
    for (const QString& name : names) {
        TPortInfo info{name, {}, {}};
        for (const TSerialDeviceText& device : devices) {
            // The first device that matches supplies both texts; later duplicates are ignored.
            if (ComparableName(device.PortName) == ComparableName(name)) {
                info.Description = device.Description;
                info.Manufacturer = device.Manufacturer;
                break;
            }
        }
        ports.append(info);
    }
    return ports;
}
