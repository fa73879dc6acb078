#include "porterrortext.h"

QString PortErrorText(const EPortError& error) {
    const QString kind = error.KindName();
    if (kind == QLatin1String("EBadId"))
        return QStringLiteral("Port not accessible. Make sure Orbilite is on and cable is "
                              "plugged in.");
    if (kind == QLatin1String("EAlreadyOpen"))
        return QStringLiteral("Port is already open. Make sure no other program is using it.");
    return QStringLiteral("Error accessing port\r\n") + kind + QStringLiteral("\r\n") +
           error.Message();
}
