#include "porterrortext.h"

namespace {
const QString NotAccessible = QStringLiteral("Port not accessible. Make sure Orbilite is on and "
                                             "cable is plugged in.");
} // namespace

QString PortErrorText(const EPortError& error) {
    switch (error.Kind()) {
    case TPortErrorKind::BadId:
        return NotAccessible;
    case TPortErrorKind::AlreadyOpen:
        return QStringLiteral("Port is already open. Make sure no other program is using it.");
    case TPortErrorKind::Other:
        break;
    }
    return QStringLiteral("Error accessing port\r\n") + error.KindName() + QStringLiteral("\r\n") +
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
