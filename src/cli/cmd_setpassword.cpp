/*
 * Asks for the new password twice, compares the two entries and hands the password to
 * TAdvancedPassword::Store, then reports where the settings are kept, as text or as JSON. The
 * checks on what was typed come before Store is called, so an entry they refuse leaves the
 * settings as they were.
 */
#include "advancedpassword.h"
#include "commands.h"
#include "passwordprompt.h"

#include <QJsonObject>
#include <QSettings>

namespace {
// Where the settings are kept, as the user would name it. On Windows QSettings names its
// registry key with a leading backslash (\HKEY_CURRENT_USER\Software\...), which neither
// regedit nor reg.exe would take.
QString SettingsPlace(const QSettings& settings) {
    QString place = settings.fileName();
    // \HKEY_CURRENT_USER\Software\X becomes HKEY_CURRENT_USER\Software\X; a path without that
    // start is returned as it is.
    if (place.startsWith(QLatin1String("\\HKEY_")))
        place.remove(0, 1);
    return place;
}

int RunSetPassword(TCliContext& ctx) {
    const std::optional<QString> first = ReadSecretLine(QStringLiteral("New password: "));
    // The second prompt is skipped when the first gave nothing, and the test below then covers
    // both cases.
    const std::optional<QString> second =
        first ? ReadSecretLine(QStringLiteral("Repeat password: ")) : std::nullopt;
    if (!first || !second)
        return ctx.Fail(QStringLiteral("The password must be given twice."));
    if (*first != *second)
        return ctx.Fail(QStringLiteral("The two passwords differ; nothing was changed."));
    // Two empty entries are equal and pass the comparison above, so emptiness needs a test of its
    // own.
    if (first->isEmpty())
        return ctx.Fail(QStringLiteral("The password is empty; nothing was changed."));
    const QString place = SettingsPlace(ctx.Settings);
    if (!TAdvancedPassword::Store(ctx.Settings, *first))
        return ctx.Fail(QStringLiteral("Could not write the settings to %1.").arg(place));
    if (ctx.Out.Json())
        ctx.Out.Document(QJsonObject{{"stored", true}, {"settings", place}});
    else
        ctx.Out.Line(QStringLiteral("Advanced setup password stored in %1.").arg(place));
    return ExitOk;
}
} // namespace

TCliCommand SetPasswordCommand() {
    return {.Name = "set-password",
            .Summary = "Set the advanced setup password (asked twice, stored as a salted hash).",
            .Run = RunSetPassword};
}
