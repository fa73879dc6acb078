#include "advancedband.h"
#include "advancededits.h"
#include "cleartime.h"
#include "commands.h"
#include "devicecommand.h"
#include "frames.h"
#include "identitychange.h"
#include "orbiliterules.h"
#include "passwordprompt.h"
#include "savingwrites.h"
#include "startvalues.h"
#include "terminal.h"

#include <QJsonObject>

namespace {
QJsonObject AdvancedJson(const TZoOrbilite& box, const TAdvancedResult& result) {
    QJsonObject json;
    json.insert("identity", (result.Identity == TStep::Done)
                                ? QJsonValue(QJsonObject{{"type", TypeLetter(box.InstType)},
                                                         {"serial", box.Serial},
                                                         {"suffix", box.Suffix}})
                                : QJsonValue(QJsonValue::Null));
    json.insert("pollRate",
                result.PollRate == TStep::Done ? QJsonValue(box.PollRate) : QJsonValue());
    const bool sustain = result.Sustain == TStep::Done;
    json.insert("sustain", sustain ? QJsonValue(box.HoldTime) : QJsonValue());
    json.insert("clearTime", sustain ? QJsonValue(box.ClearTime) : QJsonValue());
    return json;
}

QStringList AdvancedLines(const TZoOrbilite& box, const TAdvancedResult& result) {
    if (result.Identity != TStep::Done)
        return {};
    const auto orUnread = [](bool done, int value) {
        return done ? QString::number(value) : QStringLiteral("(not read)");
    };
    const QString sustain = result.Sustain == TStep::Done
                                ? SustainText({box.HoldTime, box.ClearTime})
                                : QStringLiteral("(not read)");
    return {
        QStringLiteral("Identity:  %1%2%3").arg(TypeLetter(box.InstType), box.Serial, box.Suffix),
        QStringLiteral("Poll rate: %1 s")
            .arg(orUnread(result.PollRate == TStep::Done, box.PollRate)),
        QStringLiteral("Sustain:   %1").arg(sustain)};
}

// A read that did not get every value is a failure naming what is missing, except the values
// the caller gives itself (a save that writes them anyway).
TAdvancedResult Completed(TAdvancedResult result, bool pollRateGiven, bool sustainGiven) {
    // A read that already failed keeps its own message; only a read that passed is searched for
    // gaps.
    if (!result.Ok)
        return result;
    QStringList missing;
    if (result.PollRate != TStep::Done && !pollRateGiven)
        missing << QStringLiteral("poll rate");
    if (result.Sustain != TStep::Done && !sustainGiven)
        missing << QStringLiteral("hold/clear time");
    if (missing.isEmpty())
        return result;
    // With both values missing and neither given, the message is "Couldn't read the poll rate or
    // the hold/clear time."
    result.Ok = false;
    result.Message =
        QStringLiteral("Couldn't read the %1.").arg(missing.join(QStringLiteral(" or the ")));
    return result;
}

const QCommandLineOption NewSerialOption{
    "new-serial", "Serial number to give the Orbilite, four digits (default: as read).", "NNNN"};
const QCommandLineOption SuffixOption{
    "suffix", "Identity suffix, three characters (default: as read).", "XXX"};
const QCommandLineOption PollRateOption{"poll-rate",
                                        "Seconds between polls, 0 to 9999; 0 stops polling.", "N"};
const QCommandLineOption YesOption{"yes",
                                   "Change the identity without asking first (for scripts)."};
const QCommandLineOption SustainOption{"sustain", "Seconds an alarm or clear must hold, 0 to 9999.",
                                       "N"};

// Reads identity, poll rate and sustain time; with --serial the Orbilite read must be that one.
std::optional<int> ReadAddressed(TCliContext& ctx, TZoOrbilite& box, TAdvancedResult& result) {
    ctx.Out.Progress(QStringLiteral("Reading the Orbilite's settings..."));
    result = AdvancedRead(box);
    if (result.Ok)
        return CheckAddressedBox(ctx, box);
    // An empty optional means "go on", not "all is well": a failed read also ends here, and the
    // caller finds it in result.Ok.
    return std::nullopt;
}

int RunAdvancedRead(TCliContext& ctx) {
    if (const auto refused = CheckAdvancedPassword(ctx))
        return *refused;
    auto box = NewBox(ctx);
    const TPortSession session(*box); // one opening and one closing for all the steps
    TAdvancedResult result;
    if (const auto other = ReadAddressed(ctx, *box, result))
        return *other;
    // The JSON is built from the steps and not from Ok, so values that were read still appear when
    // Completed reports a gap.
    return Finish(ctx, Completed(result, false, false), AdvancedJson(*box, result),
                  AdvancedLines(*box, result));
}

// Values not given keep what the Orbilite holds, so the Orbilite is read first.
int RunAdvancedSave(TCliContext& ctx) {
    const bool newSerialGiven = ctx.Parser.isSet(NewSerialOption);
    const QString newSerial = ctx.Parser.value(NewSerialOption);
    if (newSerialGiven && !IsFourDigits(newSerial))
        throw TUsageError(QStringLiteral("%1 must be four digits, not '%2'.")
                              .arg(OptionFlag(NewSerialOption), newSerial));
    const bool suffixGiven = ctx.Parser.isSet(SuffixOption);
    if (suffixGiven && !IsFrameText(ctx.Parser.value(SuffixOption)))
        throw TUsageError(QStringLiteral("%1 takes printable ASCII characters other than '!' and "
                                         "':' only.")
                              .arg(OptionFlag(SuffixOption)));
    // The edit's rule would cut a longer text to three: from a command line that is a slip.
    const QString typedSuffix = ctx.Parser.value(SuffixOption);
    const QString suffix = SuffixFromEditText(typedSuffix);
    if (suffixGiven && (typedSuffix.size() != 3 || suffix.size() != 3))
        throw TUsageError(
            QStringLiteral("%1 must be exactly three characters.").arg(OptionFlag(SuffixOption)));
    const std::optional<int> pollRate = IntOption(ctx, PollRateOption, 0, WireMax);
    const std::optional<int> sustain = IntOption(ctx, SustainOption, 0, WireMax);
    if (const auto refused = CheckAdvancedPassword(ctx))
        return *refused;
    const bool yes = ctx.Parser.isSet(YesOption);
    if (newSerialGiven && !yes && !StdinIsTerminal())
        return ctx.Refuse(ErrorKind::NotConfirmed,
                          QStringLiteral("%1 asks before it changes the Orbilite's identity, and "
                                         "there is no terminal to ask on; give %2 to change it "
                                         "without asking.")
                              .arg(OptionFlag(NewSerialOption), OptionFlag(YesOption)));

    auto box = NewBox(ctx);
    const TPortSession session(*box); // one opening and one closing for all the steps
    TAdvancedResult read;
    if (const auto other = ReadAddressed(ctx, *box, read))
        return *other;
    // A value not given keeps what the box holds, so it must have been read.
    const TAdvancedResult complete = Completed(read, pollRate.has_value(), sustain.has_value());
    if (!complete.Ok) {
        TAdvancedResult refused = complete;
        if (read.Ok)
            refused.Message += QStringLiteral(" Nothing was saved.");
        return Finish(ctx, refused, {}, {});
    }
    const QString readSerial = box->Serial;
    StoreTypeText(*box, StartPrefix);
    if (newSerialGiven)
        StoreSerialText(*box, newSerial);
    if (suffixGiven)
        StoreSuffixText(*box, suffix);
    if (pollRate)
        box->PollRate = quint16(*pollRate);
    std::optional<THoldClear> readTimes;
    if (read.Sustain == TStep::Done)
        readTimes = THoldClear{box->HoldTime, box->ClearTime};
    if (sustain)
        StoreSustain(*box, quint16(*sustain));
    const std::optional<TIdentityChange> change = IdentityChangeOf(readSerial, *box);
    if (change && !yes) {
        const std::optional<bool> agreed =
            AskYesOnTerminal(IdentityChangeQuestion(*change) + QStringLiteral(" [y/N] "));
        if (!agreed.value_or(false))
            return FinishRefused(ctx, ErrorKind::Declined, QStringLiteral("Nothing was saved."),
                                 {});
    }
    ctx.Out.Progress(QStringLiteral("Saving the Orbilite's settings..."));
    TAdvancedResult saved;
    TWriteTally tally;
    {
        const TSavingWrites writes(ctx, *box, AdvancedSavePlan());
        saved = AdvancedSave(*box);
        tally = writes.Tally();
    }
    // The message names a clear time that the save changed unseen.
    if (const QString change = ClearTimeChangeText(readTimes, box->ClearTime);
        saved.Sustain == TStep::Done && !change.isEmpty())
        saved.Message += QStringLiteral("\r\n\r\n") + change;
    QStringList lines = saved.Ok ? QStringList() : tally.Lines();
    if (change && saved.Identity == TStep::Done) {
        if (ctx.Out.Json())
            ctx.Out.Note(IdentityChangedText(*change));
        else
            lines.prepend(IdentityChangedText(*change));
    }
    return Finish(ctx, saved, tally.AddedTo(AdvancedJson(*box, saved)), lines);
}
} // namespace

TCliCommand AdvancedReadCommand() {
    return {.Name = "advanced-read",
            .Summary = "Read the Orbilite's identity, poll rate and sustain time.",
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunAdvancedRead};
}

TCliCommand AdvancedSaveCommand() {
    return {.Name = "advanced-save",
            .Summary = "Save identity, poll rate and sustain time.",
            .Options = {NewSerialOption, SuffixOption, PollRateOption, SustainOption, YesOption},
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunAdvancedSave};
}
