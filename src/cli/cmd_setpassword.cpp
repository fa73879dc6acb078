#include "advancedpassword.h"
#include "commands.h"
#include "passwordprompt.h"

#include <QJsonObject>

namespace {
int RunSetPassword(TCliContext& ctx) {
    const std::optional<QString> first = ReadSecretLine(QStringLiteral("New password: "));
    const std::optional<QString> second =
        first ? ReadSecretLine(QStringLiteral("Repeat password: ")) : std::nullopt;
    if (!first || !second)
        return ctx.Fail(QStringLiteral("The password must be given twice."));
    if (*first != *second)
        return ctx.Fail(QStringLiteral("The two passwords differ; nothing was changed."));
    if (first->isEmpty())
        return ctx.Fail(QStringLiteral("The password is empty; nothing was changed."));
    if (!TAdvancedPassword::Store(ctx.Settings, *first))
        return ctx.Fail(
            QStringLiteral("Could not write the settings to %1.").arg(ctx.Settings.fileName()));
    if (ctx.Out.Json())
        ctx.Out.Document(QJsonObject{{"stored", true}, {"settings", ctx.Settings.fileName()}});
    else
        ctx.Out.Line(
            QStringLiteral("Advanced setup password stored in %1.").arg(ctx.Settings.fileName()));
    return ExitOk;
}
} // namespace

TCliCommand SetPasswordCommand() {
    return {.Name = "set-password",
            .Summary = "Set the advanced setup password (asked twice, stored as a salted hash).",
            .Run = RunSetPassword};
}
