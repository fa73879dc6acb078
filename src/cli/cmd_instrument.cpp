#include "commands.h"
#include "devicecommand.h"
#include "instrumentband.h"
#include "orbiliterules.h"
#include "savingwrites.h"
#include "startvalues.h"

#include <QJsonObject>

namespace {
// Gives the same words that ParseSource accepts, so a source shown by a read can be passed to a
// save. None gives an empty text, which the text output shows as "(none)".
QString SourceName(TReadingSource source) {
    switch (source) {
    case TReadingSource::Instant:
        return QStringLiteral("instant");
    case TReadingSource::Sample:
        return QStringLiteral("sample");
    case TReadingSource::None:
        // There is no default label, so a compiler that checks switches over enums can report a
        // source added later.
        break;
    }
    return {};
}

const QCommandLineOption TypeOption{"type", "Instrument type: KRA, KRB or HV5.", "TYPE"};
const QCommandLineOption InstrumentSerialOption{
    "instrument-serial", "The instrument's serial number, four digits.", "NNNN"};
const QCommandLineOption SourceOption{
    "source", "Trigger from the display (instant) or the last sample (sample).", "SOURCE"};
const QCommandLineOption DisplayUpdateOption{
    "display-update",
    "Instrument display update in seconds, 1 to 250; without it the instrument keeps its own.",
    "N"};

int RunInstrumentRead(TCliContext& ctx) {
    auto box = NewBox(ctx);
    const TPortSession session(*box); // one opening and one closing for all the steps
    if (const auto failed = IdentifyFromOptions(ctx, *box))
        return *failed;
    ctx.Out.Progress(QStringLiteral("Reading the instrument polling details..."));
    const TInstrumentResult result = InstrumentRead(*box);
    const QString type = InstrumentTypeName(result.TypeRow);
    const QString source = SourceName(result.Source);
    const bool displayRead = result.DisplayUpdate == TStep::Done;
    const QJsonObject json{
        {"pollString",
         result.PollString == TStep::Done ? QJsonValue(box->PollString) : QJsonValue()},
        {"type", TextOrNull(type)},
        {"instrumentSerial", TextOrNull(result.InstrumentSerial)},
        {"source", TextOrNull(source)},
        {"displayUpdate",
         displayRead ? QJsonValue(box->ConnectedInst.DisplayUpdate) : QJsonValue()}};
    QStringList lines;
    if (result.PollString == TStep::Done)
        lines = {QStringLiteral("Poll string:       %1").arg(box->PollString),
                 QStringLiteral("Instrument type:   %1").arg(type.isEmpty() ? "(none)" : type),
                 QStringLiteral("Instrument serial: %1").arg(result.InstrumentSerial),
                 QStringLiteral("Readings:          %1").arg(source.isEmpty() ? "(none)" : source),
                 QStringLiteral("Display update:    %1")
                     .arg(displayRead ? QStringLiteral("%1 s").arg(box->ConnectedInst.DisplayUpdate)
                                      : QStringLiteral("(not read)"))};
    return Finish(ctx, result, json, lines);
}

// The comparison is exact and case-sensitive: "Instant" is refused as a usage error, so None never
// comes out of here.
TReadingSource ParseSource(const QString& text) {
    if (text == QLatin1String("instant"))
        return TReadingSource::Instant;
    if (text == QLatin1String("sample"))
        return TReadingSource::Sample;
    throw TUsageError(QStringLiteral("%1 must be instant or sample, not '%2'.")
                          .arg(OptionFlag(SourceOption), text));
}

int RunInstrumentSave(TCliContext& ctx) {
    const QString type = RequiredOption(ctx, TypeOption);
    const int row = InstrumentTypeRow(type);
    if (row < 0)
        throw TUsageError(QStringLiteral("%1 must be KRA, KRB or HV5, not '%2'.")
                              .arg(OptionFlag(TypeOption), type));
    const QString serial = RequiredOption(ctx, InstrumentSerialOption);
    if (!IsFourDigits(serial))
        throw TUsageError(
            QStringLiteral("%1 must be four digits.").arg(OptionFlag(InstrumentSerialOption)));
    const TReadingSource source = ParseSource(RequiredOption(ctx, SourceOption));
    const std::optional<int> displayUpdate =
        IntOption(ctx, DisplayUpdateOption, DisplayUpdateMin, DisplayUpdateMax);
    const std::optional<QString> displayUpdateText =
        displayUpdate ? std::optional<QString>(QString::number(*displayUpdate)) : std::nullopt;

    auto box = NewBox(ctx);
    const TPortSession session(*box); // one opening and one closing for all the steps
    if (const auto failed = IdentifyFromOptions(ctx, *box))
        return *failed;
    box->PollString = BuildPollString(row, serial, source);
    if (displayUpdate)
        box->ConnectedInst.DisplayUpdate = quint8(*displayUpdate);
    ctx.Out.Progress(QStringLiteral("Saving the instrument polling details..."));
    TInstrumentResult result;
    TWriteTally tally;
    {
        const TSavingWrites writes(ctx, *box, InstrumentSavePlan(displayUpdateText.has_value()));
        result = InstrumentSave(*box, displayUpdateText);
        tally = writes.Tally();
    }
    const QString saved =
        displayUpdate ? QStringLiteral("Saved poll string %1 and display update %2 s.")
                            .arg(box->PollString)
                            .arg(*displayUpdate)
                      : QStringLiteral("Saved poll string %1; the instrument's display update "
                                       "was left as it is.")
                            .arg(box->PollString);
    const QStringList lines = result.Ok ? QStringList{saved} : tally.Lines();
    return Finish(ctx, result, tally.AddedTo(QJsonObject{{"pollString", box->PollString}}), lines);
}
} // namespace

TCliCommand InstrumentReadCommand() {
    return {.Name = "instrument-read",
            .Summary = "Read which instrument the Orbilite polls.",
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunInstrumentRead};
}

// The display update is left out of the required options because RunInstrumentSave has a default
// for it.
TCliCommand InstrumentSaveCommand() {
    return {.Name = "instrument-save",
            .Summary =
                "Save which instrument the Orbilite polls, and the instrument's display update.",
            .Options = {TypeOption, InstrumentSerialOption, SourceOption, DisplayUpdateOption},
            .Required = {"type", "instrument-serial", "source"},
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunInstrumentSave};
}
