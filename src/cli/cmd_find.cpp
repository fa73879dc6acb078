#include "commands.h"
#include "devicecommand.h"
#include "discovery.h"
#include "portentry.h"
#include "porterrortext.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {
// The entry as the window shows it, except that "busy" is only for a port another program
// holds: one that is missing, denied or failed is "unavailable", and one left unopened for want
// of file descriptors "not tried".
QString EntryText(const TPortReply& reply) {
    if (reply.Available || !reply.Refusal)
        return PortEntryText(reply);
    const QString port = PortListName(reply.PortName);
    if (reply.Untried)
        return QStringLiteral("not tried : ") + port;
    try {
        std::rethrow_exception(reply.Refusal);
    } catch (const EPortError& error) {
        if (error.Kind() == TPortErrorKind::AlreadyOpen)
            return PortEntryText(reply);
    } catch (const std::exception&) {
    }
    return QStringLiteral("unavailable : ") + port;
}

// Why a port could not be used goes to stderr, so that the first command a newcomer runs does
// not mislead; so does a port that answered with damaged frames, and, when no Orbilite
// answered, a port that did not answer at all; and last a find that no Orbilite answered,
// which also fails (exit 1).
int RunFind(TCliContext& ctx) {
    ctx.Out.Progress(QStringLiteral("Asking every port for its Orbilite..."));
    TPortsReplies replies;
    FindBoxes(false, replies);
    const bool answered = std::any_of(replies.cbegin(), replies.cend(),
                                      [](const TPortReply& r) { return !r.Identity.isEmpty(); });
    QJsonArray list;
    for (const TPortReply& reply : replies) {
        const QString refusal = PortRefusalLine(reply);
        const QString answer = PortAnswerNote(reply);
        list.append(QJsonObject{{"port", reply.PortName},
                                {"available", reply.Available},
                                {"identity", reply.Identity},
                                {"text", EntryText(reply)},
                                {"refusal", TextOrNull(refusal)},
                                {"answer", TextOrNull(answer)}});
        if (!ctx.Out.Json())
            ctx.Out.Line(EntryText(reply));
        if (!refusal.isEmpty())
            ctx.Out.Note(refusal);
        if (!answer.isEmpty() && (reply.Answered || !answered))
            ctx.Out.Note(QStringLiteral("%1: %2").arg(PortListName(reply.PortName), answer));
    }
    ctx.Out.Document(QJsonObject{{"ports", list}});
    if (!answered)
        return ctx.Fail(QStringLiteral("No Orbilite answered on %1 ports.").arg(replies.size()));
    return ExitOk;
}
} // namespace

TCliCommand FindCommand() {
    return {.Name = "find",
            .Summary = "Ask every port for the Orbilite on it; one line per port.",
            .ExitStatus = "Exit status: 0 an Orbilite answered; 1 none did; 2 usage error;\n"
                          "3 the ports could not be listed; 4 the same as 0, but the output\n"
                          "could not be written.\n",
            .ListsPorts = true,
            .OpensPorts = true,
            .Run = RunFind};
}
