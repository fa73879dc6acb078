#include "commands.h"
#include "devicecommand.h"
#include "instrumentband.h"

#include <QJsonObject>

namespace {
QString SourceName(TReadingSource source) {
    switch (source) {
    case TReadingSource::Instant:
        return QStringLiteral("instant");
    case TReadingSource::Sample:
        return QStringLiteral("sample");
    case TReadingSource::None:
        break;
    }
    return {};
}

int RunInstrumentRead(TCliContext& ctx) {
    auto box = NewBox(ctx);
    if (const auto failed = IdentifyFromOptions(ctx, *box))
        return *failed;
    ctx.Out.Progress(QStringLiteral("Reading the instrument polling details..."));
    const TInstrumentResult result = InstrumentRead(*box);
    const QString type = InstrumentTypeName(result.TypeRow);
    const QString source = SourceName(result.Source);
    const QJsonObject json{{"pollString", result.PollString == TStep::Done
                                              ? QJsonValue(box->PollString)
                                              : QJsonValue()},
                           {"type", TextOrNull(type)},
                           {"instrumentSerial", TextOrNull(result.InstrumentSerial)},
                           {"source", TextOrNull(source)}};
    QStringList lines;
    if (result.PollString == TStep::Done)
        lines = {QStringLiteral("Poll string:       %1").arg(box->PollString),
                 QStringLiteral("Instrument type:   %1").arg(type.isEmpty() ? "(none)" : type),
                 QStringLiteral("Instrument serial: %1").arg(result.InstrumentSerial),
                 QStringLiteral("Readings:          %1").arg(source.isEmpty() ? "(none)" : source)};
    return Finish(ctx, result, json, lines);
}

TReadingSource ParseSource(const QString& text) {
    if (text == QLatin1String("instant"))
        return TReadingSource::Instant;
    if (text == QLatin1String("sample"))
        return TReadingSource::Sample;
    throw TUsageError(QStringLiteral("--source must be instant or sample, not '%1'.").arg(text));
}

int RunInstrumentSave(TCliContext& ctx) {
    const QString type = RequiredOption(ctx, "type");
    const int row = InstrumentTypeRow(type);
    if (row < 0)
        throw TUsageError(QStringLiteral("--type must be KRA, KRB or HV5, not '%1'.").arg(type));
    const QString serial = RequiredOption(ctx, "instrument-serial");
    if (!IsFourDigits(serial))
        throw TUsageError(QStringLiteral("--instrument-serial must be four digits."));
    const TReadingSource source = ParseSource(RequiredOption(ctx, "source"));
    const int displayUpdate = IntOption(ctx, "display-update", 1, 250).value_or(15);

    auto box = NewBox(ctx);
    if (const auto failed = IdentifyFromOptions(ctx, *box))
        return *failed;
    box->PollString = BuildPollString(row, serial, source);
    box->ConnectedInst.DisplayUpdate = quint8(displayUpdate);
    ctx.Out.Progress(QStringLiteral("Saving the instrument polling details..."));
    const TInstrumentResult result = InstrumentSave(*box);
    QStringList lines;
    if (result.Ok)
        lines.append(QStringLiteral("Saved poll string %1 and display update %2 s.")
                         .arg(box->PollString)
                         .arg(box->ConnectedInst.DisplayUpdate));
    return Finish(ctx, result, QJsonObject{{"pollString", box->PollString}}, lines);
}
} // namespace

TCliCommand InstrumentReadCommand() {
    return {"instrument-read", "Read which instrument the Orbilite polls.", "", {}, true,
            RunInstrumentRead};
}

TCliCommand InstrumentSaveCommand() {
    return {
        "instrument-save",
        "Save which instrument the Orbilite polls, and the instrument's display update.",
        "",
        {{"type", "Instrument type: KRA, KRB or HV5.", "TYPE"},
         {"instrument-serial", "The instrument's serial number, four digits.", "NNNN"},
         {"source", "Trigger from the display (instant) or the last sample (sample).", "SOURCE"},
         {"display-update", "Instrument display update in seconds, 1 to 250 (15).", "N"}},
        true,
        RunInstrumentSave};
}
