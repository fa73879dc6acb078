#include "advancedband.h"
#include "advancededits.h"
#include "commands.h"
#include "devicecommand.h"
#include "startvalues.h"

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
    json.insert("sustain", result.Sustain == TStep::Done ? QJsonValue(box.HoldTime) : QJsonValue());
    return json;
}

QStringList AdvancedLines(const TZoOrbilite& box, const TAdvancedResult& result) {
    if (result.Identity != TStep::Done)
        return {};
    const auto orUnread = [](bool done, int value) {
        return done ? QString::number(value) : QStringLiteral("(not read)");
    };
    return {
        QStringLiteral("Identity:  %1%2%3").arg(TypeLetter(box.InstType), box.Serial, box.Suffix),
        QStringLiteral("Poll rate: %1 s")
            .arg(orUnread(result.PollRate == TStep::Done, box.PollRate)),
        QStringLiteral("Sustain:   %1 s")
            .arg(orUnread(result.Sustain == TStep::Done, box.HoldTime))};
}

int RunAdvancedRead(TCliContext& ctx) {
    if (const auto refused = CheckAdvancedPassword(ctx))
        return *refused;
    auto box = NewBox(ctx);
    ctx.Out.Progress(QStringLiteral("Reading the Orbilite's settings..."));
    const TAdvancedResult result = AdvancedRead(*box);
    return Finish(ctx, result, AdvancedJson(*box, result), AdvancedLines(*box, result));
}

// Values not given keep what the Orbilite holds, so the Orbilite is read first.
int RunAdvancedSave(TCliContext& ctx) {
    const QString serial = ctx.Options.Serial;
    if (serial.isEmpty())
        throw TUsageError(QStringLiteral("advanced-save needs --serial NNNN."));
    const bool suffixGiven = ctx.Parser.isSet("suffix");
    const QString suffix = SuffixFromEditText(ctx.Parser.value("suffix"));
    if (suffixGiven && suffix.size() != 3)
        throw TUsageError(QStringLiteral("--suffix must be exactly three characters."));
    const std::optional<int> pollRate = IntOption(ctx, "poll-rate", 0, 9999);
    const std::optional<int> sustain = IntOption(ctx, "sustain", 0, 9999);
    if (const auto refused = CheckAdvancedPassword(ctx))
        return *refused;

    auto box = NewBox(ctx);
    ctx.Out.Progress(QStringLiteral("Reading the Orbilite's settings..."));
    const TAdvancedResult read = AdvancedRead(*box);
    if (!read.Ok)
        return Finish(ctx, read, {}, {});
    StoreTypeText(*box, StartPrefix);
    StoreSerialText(*box, serial);
    if (suffixGiven)
        StoreSuffixText(*box, suffix);
    if (pollRate)
        box->PollRate = quint16(*pollRate);
    if (sustain)
        StoreSustain(*box, quint16(*sustain));
    ctx.Out.Progress(QStringLiteral("Saving the Orbilite's settings..."));
    const TAdvancedResult saved = AdvancedSave(*box);
    return Finish(ctx, saved, AdvancedJson(*box, saved), {});
}
} // namespace

TCliCommand AdvancedReadCommand() {
    return {
        "advanced-read", "Read the Orbilite's identity, poll rate and sustain time.", "", {}, true,
        RunAdvancedRead};
}

TCliCommand AdvancedSaveCommand() {
    return {"advanced-save",
            "Save identity, poll rate and sustain time (--serial gives the identity).",
            "",
            {{"suffix", "Identity suffix, three characters (default: as read).", "XXX"},
             {"poll-rate", "Seconds between polls, 0 to 9999; 0 stops polling.", "N"},
             {"sustain", "Seconds an alarm or clear must hold, 0 to 9999.", "N"}},
            true,
            RunAdvancedSave};
}
