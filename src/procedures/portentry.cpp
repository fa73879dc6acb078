/*
 * Turns the result of probing one port into the short texts a port list shows: the entry, its tool
 * tip, the note on a missing answer and the reason for a refusal. The functions only read the
 * reply, and each takes the port's name through PortListName, so a port is called the same in
 * every text that names it.
 */
#include "portentry.h"

#include "orbiliterules.h"
#include "porterrortext.h"

#include <algorithm>

// Without a regular expression: this runs on a site run's port threads, where a matched
// expression leaves Qt's DLL a per-thread JIT stack whose clean-up at the thread's end, under
// mingw-w64, keeps the program from ending (Windows).
QString PortListName(const QString& portName) {
    // A name shorter than three characters leaves this empty, and the isEmpty test below then
    // keeps the name as it is.
    const QStringView digits = QStringView(portName).mid(3);
    const bool comName =
        portName.startsWith(QLatin1String("COM")) && !digits.isEmpty() &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Stays false for other names and for digits too large for 64 bits, and the name is then
    // returned unchanged. Leading zeros go: "COM03" gives "COM 3".
    bool ok = false;
    const qint64 number = comName ? digits.toLongLong(&ok) : 0;
    return ok ? QStringLiteral("COM %1").arg(number) : portName;
}

// The order of the tests matters: a busy port has no identity to look at, and an empty identity
// must be told from one that is there but malformed, which reads "unset".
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

// A refusal comes first, since it explains why there is nothing else to tell.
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
    // Refusal holds the exception itself, so it is thrown again to learn its type. An exception of
    // a type not derived from std::exception would leave this function.
    try {
        std::rethrow_exception(reply.Refusal);
    } catch (const EPortError& error) {
        return PortRefusalText(PortListName(reply.PortName), error);
    } catch (const std::exception& error) {
        return QStringLiteral("%1: %2").arg(PortListName(reply.PortName),
                                            QString::fromLocal8Bit(error.what()));
    }
}
