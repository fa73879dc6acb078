/*
 * Reads or saves the channel that drives the lights and its amber and red levels on one box. Both
 * commands open a session, run PrepareBox and then TriggerRead; the save goes on to put the new
 * setting into the box object and writes it with TriggerSave. Option values are judged before the
 * port is used, and the results of both commands pass through the same JSON builder.
 */
#include "commands.h"
#include "devicecommand.h"
#include "instrumentband.h"
#include "levels.h"
#include "orbiliterules.h"
#include "savingwrites.h"
#include "triggerband.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
const QCommandLineOption ChannelOption{"channel", "Channel that drives the lights, 1 to 4.", "N"};
const QCommandLineOption AmberOption{"amber",
                                     "Amber (warning) level in the channel's display units.", "X"};
const QCommandLineOption RedOption{"red", "Red (alert) level in the channel's display units.", "Y"};

// The box's identity and poll string, as a technician gets them before the trigger band.
std::optional<int> PrepareBox(TCliContext& ctx, TZoOrbilite& box) {
    // An empty optional means go on. A value is the exit status of a step that has failed, and the
    // caller returns it unchanged.
    if (const auto failed = IdentifyFromOptions(ctx, box))
        return failed;
    ctx.Out.Progress(QStringLiteral("Reading the instrument polling details..."));
    const TInstrumentResult poll = InstrumentRead(box, TDisplayUpdateRead::Skip);
    if (!poll.Ok)
        return Finish(ctx, poll, {}, {});
    return std::nullopt;
}

QJsonObject TriggerJson(const TZoOrbilite& box, const TTriggerResult& result) {
    QJsonArray channels;
    // At stage Nothing the list stays empty, so that channels which were not read are not
    // presented as the box's own. Channels are numbered from 1, hence the loop bounds.
    if (result.Stage != TTriggerStage::Nothing)
        for (int k = 1; k <= BandChannels; ++k) {
            const TChannel& channel = box.Channel(k);
            channels.append(QJsonObject{{"number", k},
                                        {"name", channel.Name.trimmed()},
                                        {"units", channel.Units.trimmed()},
                                        {"enabled", channel.Enabled},
                                        {"decimals", channel.Decimals}});
        }
    return {{"channels", channels},
            {"channel", result.Channel},
            {"amber", TextOrNull(result.AmberText)},
            {"red", TextOrNull(result.RedText)}};
}

QStringList TriggerLines(const TZoOrbilite& box, const TTriggerResult& result) {
    if (result.Stage == TTriggerStage::Nothing)
        return {};
    QStringList lines;
    for (int k = 1; k <= BandChannels; ++k) {
        const TChannel& channel = box.Channel(k);
        // Negative widths pad on the right, which lines up the columns: a name of 4 characters
        // gets 12 spaces, and one longer than 16 is not cut but pushes the rest along. The star
        // marks the channel that drives the lights.
        lines.append(QStringLiteral("%1%2 %3 %4 %5")
                         .arg(k == result.Channel ? QStringLiteral("* ") : QStringLiteral("  "))
                         .arg(k)
                         .arg(channel.Name.trimmed(), -16)
                         .arg(channel.Units.trimmed(), -8)
                         .arg(channel.Enabled ? QString() : QStringLiteral("(disabled)")));
    }
    // Channel 0 means that none is chosen; it is no valid index, so the units stay empty instead
    // of being looked up.
    const QString units = result.Channel ? box.Channel(result.Channel).Units.trimmed() : QString();
    const auto level = [&](const QString& text) {
        return text.isEmpty() ? QStringLiteral("(not set)") : text + ' ' + units;
    };
    lines.append(QStringLiteral("Amber: %1").arg(level(result.AmberText)));
    lines.append(QStringLiteral("Red:   %1").arg(level(result.RedText)));
    return lines;
}

int RunTriggerRead(TCliContext& ctx) {
    auto box = NewBox(ctx);
    // Declared after the box and so destroyed before it: the session ends while the box still
    // exists, on early returns too.
    const TPortSession session(*box); // one opening and one closing for all the steps
    if (const auto failed = PrepareBox(ctx, *box))
        return *failed;
    ctx.Out.Progress(QStringLiteral("Reading channels, pairs and alarm scripts..."));
    const TTriggerResult result = TriggerRead(*box);
    return Finish(ctx, result, TriggerJson(*box, result), TriggerLines(*box, result));
}

// Judged before the box is read: what can never be a level is a usage error.
QString LevelOption(const TCliContext& ctx, const QCommandLineOption& option) {
    // The level is kept as the text that was typed, and it is passed on in that form to the
    // comparison and the setting.
    const QString text = RequiredOption(ctx, option);
    if (!CanBeLevel(text))
        throw TUsageError(QStringLiteral("%1 must be a number from 0 to %2 in the channel's "
                                         "display units (digits and at most one '.'), not '%3'.")
                              .arg(OptionFlag(option))
                              .arg(MaxRawLevel)
                              .arg(text));
    return text;
}

int RunTriggerSave(TCliContext& ctx) {
    // The range starts at 1, so 0 is free to stand for an option that was not given.
    const int channel = IntOption(ctx, ChannelOption, 1, BandChannels).value_or(0);
    if (channel == 0)
        throw TUsageError(QStringLiteral("%1 is required.").arg(OptionFlag(ChannelOption)));
    const QString amber = LevelOption(ctx, AmberOption);
    const QString red = LevelOption(ctx, RedOption);
    // Compared as soon as both levels are known, so a wrong pair is refused without opening the
    // port.
    if (RedBelowAmber(amber, red))
        return ctx.Refuse(ErrorKind::RedBelowAmber,
                          QStringLiteral("Red %1 is below amber %2: red must be at least amber. "
                                         "Nothing was written.")
                              .arg(red, amber));

    auto box = NewBox(ctx);
    const TPortSession session(*box); // one opening and one closing for all the steps
    if (const auto failed = PrepareBox(ctx, *box))
        return *failed;
    ctx.Out.Progress(QStringLiteral("Reading the instrument's channels..."));
    const TTriggerResult read = TriggerRead(*box);
    // The test is on the stage and not on Ok: only a read that got nothing ends the command here.
    if (read.Stage == TTriggerStage::Nothing)
        return Finish(ctx, read, {}, {});
    // The setting goes into the box object after the read, and TriggerSave takes it from there, as
    // it is given nothing but the box.
    SetTriggerSetting(*box, channel, amber, red);
    ctx.Out.Progress(QStringLiteral("Saving scales, offsets and alarm scripts..."));
    TTriggerResult saved;
    TWriteTally tally;
    {
        // The writes object lives just for the save, and the tally is copied out before the block
        // ends because the report below needs it.
        const TSavingWrites writes(ctx, *box, TriggerSavePlan());
        saved = TriggerSave(*box);
        tally = writes.Tally();
    }
    // Set from the option, so the JSON names the channel that was asked for whether or not the
    // save succeeded.
    saved.Channel = channel;
    QStringList lines = tally.Lines();
    if (saved.Ok) {
        const TChannel& chosen = box->Channel(channel);
        const QString units = chosen.Units.trimmed();
        // The tally lines are replaced by one sentence on success and kept on failure, where they
        // tell how far the writing got. The units fill %4 in both places: channel 2 named Dust
        // with levels 5 and 10 in mg gives "Saved channel 2 (Dust): amber 5 mg, red 10 mg."
        lines = QStringList{QStringLiteral("Saved channel %1 (%2): amber %3 %4, red %5 %4.")
                                .arg(channel)
                                .arg(chosen.Name.trimmed(), saved.AmberText, units, saved.RedText)};
    }
    return Finish(ctx, saved, tally.AddedTo(TriggerJson(*box, saved)), lines);
}
} // namespace

TCliCommand TriggerReadCommand() {
    return {.Name = "trigger-read",
            .Summary = "Read the instrument's channels and the traffic-light levels.",
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunTriggerRead};
}

TCliCommand TriggerSaveCommand() {
    // The names in Required must match those of the three options. RunTriggerSave still checks the
    // channel itself, since its 0 must never reach the box.
    return {.Name = "trigger-save",
            .Summary =
                "Save the traffic-light channel with its amber and red levels (display units).",
            .Options = {ChannelOption, AmberOption, RedOption},
            .Required = {"channel", "amber", "red"},
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunTriggerSave};
}
