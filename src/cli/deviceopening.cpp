/*
 * Takes a device command through its opening in a fixed order: password, box, port session,
 * identity. A step that can fail returns an exit status, and an empty optional means carry on. The
 * password comes before the box is made, so a refusal there ends the command without a port
 * session. TOpenedBox keeps the first failure for its caller to ask for.
 */
#include "deviceopening.h"

#include "addressedbox.h"
#include "advancedband.h"
#include "advancedpassword.h"
#include "answerwatch.h"
#include "comport.h"
#include "devicecommand.h"
#include "messages.h"
#include "passwordprompt.h"
#include "predicates.h"
#include "startvalues.h"

#include <QProcessEnvironment>

std::optional<int> CheckAdvancedPassword(TCliContext& ctx) {
    const TAdvancedPassword password = TAdvancedPassword::FromSettings(ctx.Settings);
    // Damage is tested first, so that a damaged setting is told as such and not as a password that
    // was never set.
    if (password.Damaged())
        return ctx.Refuse(ErrorKind::PasswordDamaged,
                          QStringLiteral("Advanced setup disabled\n") + password.DamageText());
    if (!password.Usable())
        return ctx.Refuse(ErrorKind::NoPassword,
                          QStringLiteral("Advanced setup disabled\nNo advanced setup password is "
                                         "set; set one with 'lanterno-cli set-password'."));
    const QString variable = QStringLiteral("LANTERNO_ADVANCED_PASSWORD");
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A variable that is present wins even when its value is empty: that value is compared as it
    // stands and no prompt appears.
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

namespace {
std::unique_ptr<TZoOrbilite> NewBox(const TCliContext& ctx) {
    auto box = std::make_unique<TZoOrbilite>();
    box->Reset(false);
    ApplyStartValues(*box);
    box->Port->SetPortName(ctx.Options.Port);
    // A box that does not answer is told on stderr as the window tells it in its caption.
    if (!ctx.Out.Json()) {
        auto* watch = new TAnswerWatch(*box);
        // The output is captured by value, since the handler can run after this function has
        // returned.
        QObject::connect(watch, &TAnswerWatch::NoAnswerYetChanged, watch,
                         [out = ctx.Out](bool holds) {
                             if (holds)
                                 out.Note(NoAnswerYetText());
                         });
    }
    return box;
}

// --serial as given, else the identity of whichever Orbilite answers the wildcard query.
std::optional<int> IdentifyFromOptions(TCliContext& ctx, TZoOrbilite& box) {
    if (!ctx.Options.Serial.isEmpty()) {
        box.Serial = ctx.Options.Serial;
        return std::nullopt;
    }
    ctx.Out.Progress(QStringLiteral("Asking the Orbilite for its identity..."));
    const TAdvancedResult result = IdentifyBox(box);
    if (!result.Ok)
        return Finish(ctx, result, {}, {});
    // An exchange that went well may still leave the box without an identity, and that ends the
    // command too.
    if (!HasBoxIdentity(box))
        return Finish(ctx, TBandResult{false, Msg::NoOrbilite, false}, {}, {});
    return std::nullopt;
}
} // namespace

TOpenedBox::TOpenedBox(TCliContext& ctx, const TDeviceOpening& opening) {
    // The assignment is also the test, and it asks whether a status is there, not what its value
    // is. After a refusal Box and Session stay null, so the operators must not be used before
    // Failed() is found empty.
    if (opening.NeedsPassword && (Failure = CheckAdvancedPassword(ctx)))
        return;
    Box = NewBox(ctx);
    // The session starts before the identity is asked for, so that this query already runs within
    // it.
    Session = std::make_unique<TPortSession>(*Box);
    if (opening.Identity == TIdentityFrom::SerialOrAnswer)
        Failure = IdentifyFromOptions(ctx, *Box);
}

// Defined here because the header only declares the box and session types, and unique_ptr needs
// them complete to delete them.
TOpenedBox::~TOpenedBox() = default;

std::optional<int> CheckAddressedBox(TCliContext& ctx, const TZoOrbilite& box) {
    if (const QString other = AddressedBoxProblem(box, ctx.Options.Serial); !other.isEmpty())
        return ctx.Fail(other);
    return std::nullopt;
}
