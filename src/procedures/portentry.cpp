#include "portentry.h"

#include "ZoOrbilite.h"

#include <QRegularExpression>

namespace {
// "V" and four characters that read as an integer of 0 or more, by the same strict conversion
// as the model's identity checks: a blank after the digits is no number.
bool IsBoxIdentity(const QString& identity) {
    if (identity.size() != 5 || identity[0] != u'V')
        return false;
    int number = 0;
    return StrToIntStrict(identity.mid(1), number) && number >= 0;
}
} // namespace

QString PortListName(const QString& portName) {
    static const QRegularExpression comName(QStringLiteral("^COM(\\d+)$"));
    const QRegularExpressionMatch match = comName.match(portName);
    bool ok = false;
    const qint64 number = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    return ok ? QStringLiteral("COM %1").arg(number) : portName;
}

QString PortEntryText(const TPortReply& reply) {
    const QString port = PortListName(reply.PortName);
    if (!reply.Available)
        return QStringLiteral("busy : ") + port;
    if (reply.Identity.isEmpty())
        return port;
    if (IsBoxIdentity(reply.Identity))
        return reply.Identity + QStringLiteral(" : ") + port;
    return QStringLiteral("unset : ") + port;
}
