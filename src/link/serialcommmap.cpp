#include "serialcommmap.h"

#include "porterrors.h"

QStringList PortsFromSerialCommMap(const QList<TSerialCommValue>& values) {
    QStringList ports;
    for (const TSerialCommValue& entry : values) {
        if (entry.Name.contains(QStringLiteral("\\Device\\BthModem")))
            continue;
        if (entry.Value.typeId() != QMetaType::QString)
            throw EConvertError(QStringLiteral("'%1' is not a text value").arg(entry.Name));
        const QString text = entry.Value.toString();
        bool ok = false;
        const int number = text.mid(3).toInt(&ok);
        if (!ok)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid integer value").arg(text.mid(3)));
        ports.append(QStringLiteral("COM%1").arg(number));
    }
    return ports;
}
