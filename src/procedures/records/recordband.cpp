/*
 * Walks a list of steps over the port, reading each into a record or writing each from one, and
 * stops at the first that fails. ReadRecordStep and WriteRecordStep do the work of a step; the
 * code here reports progress, words the failures and tracks what is done.
 */
#include "recordband.h"

#include "codecs.h"
#include "writekinds.h"

namespace {
// The channel descriptions, for reference; a box whose poll string names no instrument (a
// fresh one) has none to read, and its record keeps them empty.
bool ReadChannels(TZoOrbilite& box, TRecordReadResult& result, const TRecordSteps& steps) {
    if (!box.PollStringUsable())
        return true;
    Report(steps, QStringLiteral("the instrument's channel descriptions"));
    if (!box.ReadInstFlags() || !box.ReadChannelInfo())
        return Fail(result, QStringLiteral("Couldn't read the instrument's channel descriptions."));
    for (int k = 1; k <= int(result.Record.Channels.size()); ++k) {
        const TChannel& read = box.Channel(k);
        result.Record.Channels[size_t(k - 1)] = {read.Enabled,     read.Alternate, read.Name,
                                                 read.Units,       read.Format,    read.ScaleFactor,
                                                 read.OffsetValue, read.Decimals};
    }
    return true;
}

// Every setting in the record's order; the first read that fails leaves it and every later
// one unread.
bool ReadSettings(TZoOrbilite& box, TRecordReadResult& result, const TRecordSteps& steps) {
    // Starts full and loses a step only once it is read: when the pair of channel 3 fails, that
    // pair, the 5 pairs after it and the 16 scripts remain, 22 steps.
    result.Unread = RecordSteps();
    while (!result.Unread.isEmpty()) {
        const TWriteStep step = result.Unread.first();
        if (const QString part = RecordPartName(step); !part.isEmpty())
            Report(steps, part);
        if (!ReadRecordStep(box, result.Record, step))
            return Fail(result, QStringLiteral("Couldn't read the %1.").arg(RecordReadName(step)));
        result.Unread.removeFirst();
    }
    return true;
}
} // namespace

TRecordReadResult RecordRead(TZoOrbilite& box, bool withChannels, const TRecordSteps& steps) {
    TRecordReadResult result;
    RunOnPort(box, result, [&] {
        // Settings come first because ReadChannels tests the poll string that they bring in.
        result.Ok =
            ReadSettings(box, result, steps) && (!withChannels || ReadChannels(box, result, steps));
    });
    // A port that fails during the read also leaves Ok false, so PortFailed is asked before the
    // stop is put down to an unanswered read.
    result.Outcome = result.Ok           ? TBoxReading::Read
                     : result.PortFailed ? TBoxReading::PortFailed
                                         : TBoxReading::StoppedPartWay;
    return result;
}

TRestoreResult RecordRestore(TZoOrbilite& box, const TBoxRecord& record,
                             const QList<TWriteStep>& steps) {
    TRestoreResult result;
    // Set before the port is opened, so that a port failure still shows the whole plan as
    // unwritten.
    result.Tally.Planned = steps;
    RunOnPort(box, result, [&] {
        for (const TWriteStep& step : steps) {
            if (!WriteRecordStep(box, record, step)) {
                Fail(result, QStringLiteral("The Orbilite did not confirm the %1; stopped there.")
                                 .arg(WriteStepName(step)));
                return;
            }
            result.Tally.Written.append(step);
        }
        result.Ok = true;
    });
    return result;
}
