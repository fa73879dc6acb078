#include "recordband.h"

#include "codecs.h"

namespace {
// One read of RecordRead: false, with the message, when the Orbilite did not answer it.
bool ReadPart(TBandResult& result, bool confirmed, const QString& what) {
    return confirmed || Fail(result, QStringLiteral("Couldn't read the %1.").arg(what));
}

bool ReadSettings(TZoOrbilite& box, TRecordReadResult& result, const TRecordSteps& steps) {
    TBoxRecord& record = result.Record;
    Report(steps, QStringLiteral("the poll rate, hold/clear time and poll string"));
    if (!ReadPart(result, box.ReadPollRate(), QStringLiteral("poll rate")) ||
        !ReadPart(result, box.ReadHoldClear(), QStringLiteral("hold/clear time")) ||
        !ReadPart(result, box.ReadPollString(), QStringLiteral("poll string")))
        return false;
    record.Serial = box.Serial;
    record.Suffix = box.Suffix;
    record.PollRate = box.PollRate;
    record.PollAux = box.PollAux;
    record.HoldTime = box.HoldTime;
    record.ClearTime = box.ClearTime;
    record.PollString = box.PollString;
    Report(steps, QStringLiteral("the scale/offset pairs"));
    for (int k = 1; k <= int(record.Scales.size()); ++k) {
        if (!ReadPart(result, box.ReadScaleOffset(k),
                      QStringLiteral("scale/offset pair of channel %1").arg(k)))
            return false;
        record.Scales[size_t(k - 1)] = box.Scales[size_t(k - 1)];
        record.Offsets[size_t(k - 1)] = box.Offsets[size_t(k - 1)];
    }
    Report(steps, QStringLiteral("the alarm scripts"));
    for (int s = 1; s <= int(record.Scripts.size()); ++s)
        if (!ReadPart(result, box.ReadScriptText(s, record.Scripts[size_t(s - 1)]),
                      QStringLiteral("script slot %1").arg(s)))
            return false;
    return true;
}

// The channel descriptions, for reference; a box whose poll string names no instrument (a
// fresh one) has none to read, and its record keeps them empty.
bool ReadChannels(TZoOrbilite& box, TRecordReadResult& result, const TRecordSteps& steps) {
    if (!box.PollStringUsable())
        return true;
    Report(steps, QStringLiteral("the instrument's channel descriptions"));
    if (!ReadPart(result, box.ReadInstFlags() && box.ReadChannelInfo(),
                  QStringLiteral("instrument's channel descriptions")))
        return false;
    for (int k = 1; k <= int(result.Record.Channels.size()); ++k) {
        const TChannel& read = box.Channel(k);
        result.Record.Channels[size_t(k - 1)] = {read.Enabled,     read.Alternate, read.Name,
                                                 read.Units,       read.Format,    read.ScaleFactor,
                                                 read.OffsetValue, read.Decimals};
    }
    return true;
}

bool WriteStep(TZoOrbilite& box, const TBoxRecord& record, const TWriteStep& step) {
    const size_t index = size_t(step.Number - 1);
    switch (step.Write) {
    case TDeviceWrite::Identity:
        box.InstType = TypeOrbilite;
        box.Serial = record.Serial;
        box.Suffix = record.Suffix;
        return box.WriteIdentity();
    case TDeviceWrite::PollRate:
        box.PollRate = record.PollRate;
        box.PollAux = record.PollAux;
        return box.WritePollRate();
    case TDeviceWrite::HoldClear:
        box.HoldTime = record.HoldTime;
        box.ClearTime = record.ClearTime;
        return box.WriteHoldClear();
    case TDeviceWrite::PollString:
        box.PollString = record.PollString;
        return box.WritePollString();
    case TDeviceWrite::Pair:
        box.Scales[index] = record.Scales[index];
        box.Offsets[index] = record.Offsets[index];
        return box.WriteScaleOffset(step.Number);
    case TDeviceWrite::Script:
        return box.WriteScriptText(step.Number, record.Scripts[index]);
    case TDeviceWrite::DisplayUpdate: // a record holds none: no restore step writes it
        break;
    }
    return false;
}
} // namespace

TRecordReadResult RecordRead(TZoOrbilite& box, bool withChannels, const TRecordSteps& steps) {
    TRecordReadResult result;
    RunOnPort(box, result, [&] {
        result.Ok =
            ReadSettings(box, result, steps) && (!withChannels || ReadChannels(box, result, steps));
    });
    return result;
}

TRestoreResult RecordRestore(TZoOrbilite& box, const TBoxRecord& record,
                             const QList<TWriteStep>& steps) {
    TRestoreResult result;
    result.NotWritten = steps;
    RunOnPort(box, result, [&] {
        while (!result.NotWritten.isEmpty()) {
            const TWriteStep step = result.NotWritten.first();
            if (!WriteStep(box, record, step)) {
                Fail(result, QStringLiteral("The Orbilite did not confirm the %1; stopped there.")
                                 .arg(WriteStepName(step)));
                return;
            }
            result.Written.append(result.NotWritten.takeFirst());
        }
        result.Ok = true;
    });
    return result;
}
