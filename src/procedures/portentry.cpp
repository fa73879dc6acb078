#include "portentry.h"

#include "orbiliterules.h"
#include "porterrortext.h"

#include <QRegularExpression>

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
    if (IsBoxIdentityText(reply.Identity))
        return reply.Identity + QStringLiteral(" : ") + port;
    return QStringLiteral("unset : ") + port;
}

QString PortAnswerNote(const TPortReply& reply) {
    if (!reply.Available || !reply.Identity.isEmpty())
        return {};
    return reply.Answered ? QStringLiteral("answered with damaged frames")
                          : QStringLiteral("no answer");
}

QString PortEntryToolTip(const TPortReply& reply) {
    if (const QString refused = PortRefusalLine(reply); !refused.isEmpty())
        return refused;
    if (IsBoxIdentityText(reply.Identity))
        return QStringLiteral("Right-click, or press the Menu key or Shift+F10, to record, "
                              "compare or restore this Orbilite's settings or make its as-left "
                              "sheet.");
    return PortAnswerNote(reply);
}

QString PortRefusalLine(const TPortReply& reply) {
    if (!reply.Refusal)
        return {};
    try {
        std::rethrow_exception(reply.Refusal);
    } catch (const EPortError& error) {
        return PortRefusalText(PortListName(reply.PortName), error);
    } catch (const std::exception& error) {
        return QStringLiteral("%1: %2").arg(PortListName(reply.PortName),
                                            QString::fromLocal8Bit(error.what()));
    }
}
