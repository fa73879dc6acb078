/*
 * Asks for a new password twice and stores it through TAdvancedPassword::Store only when both
 * entries were read and are equal. Each refusal returns before the settings are touched. A
 * successful store is told as JSON or as one line, with the settings' place and any symbolic link
 * that was replaced.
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
    if (place.startsWith(QLatin1String("\\HKEY_")))
        place.remove(0, 1);
    return place;
}

int RunSetPassword(TCliContext& ctx) {
    const std::optional<QString> first = ReadSecretLine(QStringLiteral("New password: "));
    // The second prompt appears only after the first gave a value; otherwise one missing entry
    // already leads to the refusal below.
    const std::optional<QString> second =
        first ? ReadSecretLine(QStringLiteral("Repeat password: ")) : std::nullopt;
    if (!first || !second)
        return ctx.Refuse(ErrorKind::PasswordNotGiven,
                          QStringLiteral("The password must be given twice."));
    if (*first != *second)
        return ctx.Refuse(ErrorKind::PasswordsDiffer,
                          QStringLiteral("The two passwords differ; nothing was changed."));
    const QString place = SettingsPlace(ctx.Settings);
    const TSettingsWrite written = TAdvancedPassword::Store(ctx.Settings, *first);
    if (!written.Written)
        return ctx.Fail(written.Error);
    // The sentence brings its own leading space, so the text output ends cleanly after the place
    // when no link was replaced; an empty string also keeps linkReplaced out of the JSON.
    const QString link =
        written.LinkReplaced.isEmpty()
            ? QString()
            : QStringLiteral(" It was a symbolic link to %1, which is left as it was; the "
                             "settings are a file of their own now.")
                  .arg(written.LinkReplaced);
    if (ctx.Out.Json()) {
        QJsonObject document{{"stored", true}, {"settings", place}};
        if (!link.isEmpty())
            document.insert("linkReplaced", written.LinkReplaced);
        ctx.Out.Document(document);
    } else {
        // Both values go into one arg() call, which fills the markers in a single pass, so a
        // percent sign in the path is not taken for a marker.
        ctx.Out.Line(QStringLiteral("Advanced setup password stored in %1.%2").arg(place, link));
    }
    return ExitOk;
}
} // namespace

TCliCommand SetPasswordCommand() {
    return {.Name = "set-password",
            .Summary = "Set the advanced setup password (asked twice, stored as a salted hash).",
            .Run = RunSetPassword};
}
