#include "porterrortext.h"

namespace {
const QString NotAccessible = QStringLiteral("Port not accessible. Make sure Orbilite is on and "
                                             "cable is plugged in.");
} // namespace

QString PortErrorText(const EPortError& error) {
    const QString kind = error.KindName();
    if (kind == QLatin1String("EBadId"))
        return NotAccessible;
    if (kind == QLatin1String("EAlreadyOpen"))
        return QStringLiteral("Port is already open. Make sure no other program is using it.");
    return QStringLiteral("Error accessing port\r\n") + kind + QStringLiteral("\r\n") +
           error.Message();
}

QString PortErrorTextWithCause(const QString& text, TPortCause cause) {
    switch (cause) {
    case TPortCause::PermissionDenied:
        return NotAccessible + QStringLiteral("\nThe system denied access to the port (permission "
                                              "denied). On Linux, add your user to the dialout "
                                              "group.");
    case TPortCause::Unstated:
        break;
    }
    return text;
}
