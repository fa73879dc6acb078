#include "devicecommand.h"

#include "advancedband.h"
#include "advancedpassword.h"
#include "answerwatch.h"
#include "comport.h"
#include "messages.h"
#include "passwordprompt.h"
#include "predicates.h"
#include "startvalues.h"

#include <QProcessEnvironment>
#include <algorithm>

std::unique_ptr<TZoOrbilite> NewBox(const TCliContext& ctx) {
    auto box = std::make_unique<TZoOrbilite>();
    box->Reset(false);
    ApplyStartValues(*box);
    box->Port->SetPortName(ctx.Options.Port);
    // A box that does not answer is told on stderr as the window tells it in its caption.
    if (!ctx.Out.Json()) {
        auto* watch = new TAnswerWatch(*box);
        QObject::connect(watch, &TAnswerWatch::NoAnswerYetChanged, watch,
                         [out = ctx.Out](bool holds) {
                             if (holds)
                                 out.Note(NoAnswerYetText());
                         });
    }
    return box;
}

std::optional<int> IdentifyFromOptions(TCliContext& ctx, TZoOrbilite& box) {
    if (!ctx.Options.Serial.isEmpty()) {
        box.Serial = ctx.Options.Serial;
        return std::nullopt;
    }
    return IdentifyAnsweringBox(ctx, box);
}

std::optional<int> IdentifyAnsweringBox(TCliContext& ctx, TZoOrbilite& box) {
    ctx.Out.Progress(QStringLiteral("Asking the Orbilite for its identity..."));
    const TAdvancedResult result = IdentifyBox(box);
    if (!result.Ok)
        return Finish(ctx, result, {}, {});
    if (!HasBoxIdentity(box))
        return Finish(ctx, TBandResult{false, Msg::NoOrbilite, false}, {}, {});
    return std::nullopt;
}

std::optional<int> CheckAddressedBox(TCliContext& ctx, const TZoOrbilite& box) {
    const QString wanted = ctx.Options.Serial;
    if (wanted.isEmpty() || (box.InstType == TypeOrbilite && box.Serial == wanted))
        return std::nullopt;
    const QString found = HasBoxIdentity(box) ? TypeLetter(box.InstType) + box.Serial
                                              : QStringLiteral("an Orbilite without identity");
    return ctx.Fail(QStringLiteral("The Orbilite on this port is %1, not V%2.").arg(found, wanted));
}

std::optional<int> CheckAdvancedPassword(TCliContext& ctx) {
    const TAdvancedPassword password = TAdvancedPassword::FromSettings(ctx.Settings);
    if (password.Damaged())
        return ctx.Refuse(ErrorKind::PasswordDamaged,
                          QStringLiteral("Advanced setup disabled\n") + password.DamageText());
    if (!password.Usable())
        return ctx.Refuse(ErrorKind::NoPassword,
                          QStringLiteral("Advanced setup disabled\nNo advanced setup password is "
                                         "set; set one with 'lanterno-cli set-password'."));
    const QString variable = QStringLiteral("LANTERNO_ADVANCED_PASSWORD");
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const std::optional<QString> typed =
        environment.contains(variable)
            ? std::optional<QString>(environment.value(variable))
            : ReadSecretLine(QStringLiteral("Advanced setup password: "));
    if (!typed)
        return ctx.Refuse(ErrorKind::PasswordNotGiven,
                          QStringLiteral("No advanced setup password was given. Type it on a "
                                         "terminal, or give it in the environment variable %1.")
                              .arg(variable));
    if (!password.Matches(*typed))
        return ctx.Refuse(ErrorKind::WrongPassword,
                          QStringLiteral("Wrong advanced setup password."));
    return std::nullopt;
}

std::optional<int> IntOption(const TCliContext& ctx, const QCommandLineOption& option, int low,
                             int high) {
    if (!ctx.Parser.isSet(option))
        return std::nullopt;
    const QString text = ctx.Parser.value(option);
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
    const QString shown =
        DisplayedMessage(result.PortFailed ? result.PortTerminalText : result.Message);
    if (ctx.Out.Json()) {
        json.insert(QStringLiteral("message"), TextOrNull(shown));
        ctx.Out.Document(json);
    } else {
        for (const QString& line : lines)
            ctx.Out.Line(line);
    }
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
