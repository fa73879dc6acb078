/*
 * Turns option text into checked values, and a band's result into output and an exit status. A bad
 * option value leaves as a thrown TUsageError, while a device failure or a refusal leaves as a
 * returned status for the command to pass on. With --json the command's object is printed before
 * the error is reported.
 */
#include "devicecommand.h"

#include "codecs.h"
#include "messages.h"

#include <algorithm>

std::optional<int> IntOption(const TCliContext& ctx, const QCommandLineOption& option, int low,
                             int high) {
    if (!ctx.Parser.isSet(option))
        return std::nullopt;
    const QString text = ctx.Parser.value(option);
    // QChar::isDigit also accepts the digits of other scripts, hence the ASCII bound. Signs and
    // blanks fail here too, so "+5" is refused before any conversion.
    const bool digitsOnly = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isDigit() && c.unicode() < 0x80;
    });
    int value = 0;
    if (!digitsOnly || !StrToIntStrict(text, value) || value < low || value > high)
        throw TUsageError(QStringLiteral("%1 must be a whole number from %2 to %3, not '%4'.")
                              .arg(OptionFlag(option))
                              .arg(low)
                              .arg(high)
                              .arg(text));
    return value;
}

QString RequiredOption(const TCliContext& ctx, const QCommandLineOption& option) {
    if (!ctx.Parser.isSet(option))
        throw TUsageError(QStringLiteral("%1 is required.").arg(OptionFlag(option)));
    return ctx.Parser.value(option);
}

QString OptionFlag(const QCommandLineOption& option) {
    return QStringLiteral("--") + option.names().constFirst();
}

int Finish(TCliContext& ctx, const TBandResult& result, QJsonObject json,
           const QStringList& lines) {
    // A failed port is told in its own words, which then take the place of the band's message.
    const QString shown =
        DisplayedMessage(result.PortFailed ? result.PortTerminalText : result.Message);
    if (ctx.Out.Json()) {
        json.insert(QStringLiteral("message"), TextOrNull(shown));
        ctx.Out.Document(json);
    } else {
        for (const QString& line : lines)
            ctx.Out.Line(line);
    }
    // A success can carry a message as well: as text it follows the lines, in JSON it is already
    // in the object.
    if (result.Ok) {
        if (!shown.isEmpty() && !ctx.Out.Json())
            ctx.Out.Line(shown);
        return ExitOk;
    }
    ctx.Out.Error(shown);
    return result.PortFailed ? ExitPortError : ExitFailed;
}

int FinishRefused(TCliContext& ctx, const QString& kind, const QString& message, QJsonObject json) {
    if (ctx.Out.Json()) {
        json.insert(QStringLiteral("message"), message);
        ctx.Out.Document(json);
    }
    return ctx.Refuse(kind, message);
}

QJsonValue TextOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}
