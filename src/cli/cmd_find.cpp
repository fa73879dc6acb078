#include "commands.h"
#include "discovery.h"
#include "portentry.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
int RunFind(TCliContext& ctx) {
    ctx.Out.Progress(QStringLiteral("Asking every port for its Orbilite..."));
    TPortsReplies replies;
    FindBoxes(false, replies);
    if (ctx.Out.Json()) {
        QJsonArray list;
        for (const TPortReply& reply : replies)
            list.append(QJsonObject{{"port", reply.PortName},
                                    {"available", reply.Available},
                                    {"identity", reply.Identity},
                                    {"text", PortEntryText(reply)}});
        ctx.Out.Document(list);
        return ExitOk;
    }
    for (const TPortReply& reply : replies)
        ctx.Out.Line(PortEntryText(reply));
    return ExitOk;
}
} // namespace

TCliCommand FindCommand() {
    return {.Name = "find",
            .Summary = "Ask every port for the Orbilite on it; one line per port.",
            .Run = RunFind};
}
