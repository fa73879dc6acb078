/*
 * Reads a box into a record, works out what restoring a record would write, and writes it.
 * RecordReadBox identifies the box and checks it before RecordRead reads the settings; PlanRestore
 * compares that result with a stored record, and RecordRestore carries out the steps chosen. The
 * list of unread steps links reading to planning: while it holds anything, the plan has no steps.
 */
#include "recordband.h"

#include "advancedband.h"
#include "codecs.h"
#include "messages.h"
#include "predicates.h"
#include "writekinds.h"

namespace {
// The channel descriptions, for reference; a box whose poll string names no instrument (a
// fresh one) has none to read, and its record keeps them empty.
bool ReadChannels(TZoOrbilite& box, TRecordReadResult& result, const TRecordSteps& steps) {
    // Having no channels to read counts as success, so a fresh box can still give a full record.
    if (!box.PollStringUsable())
        return true;
    Report(steps, QStringLiteral("the instrument's channel descriptions"));
    if (!box.ReadInstFlags() || !box.ReadChannelInfo())
        return Fail(result, QStringLiteral("Couldn't read the instrument's channel descriptions."));
    // The box counts channels from 1 and the record's array from 0: channel 1 goes to entry 0.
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
    // Starts full, and a step leaves only after its read succeeded. If the second of three steps
    // fails, the second and third remain.
    result.Unread = RecordSteps();
    while (!result.Unread.isEmpty()) {
        const TWriteStep step = result.Unread.first();
        // A step without a part name is read without a report.
        if (const QString part = RecordPartName(step); !part.isEmpty())
            Report(steps, part);
        if (!ReadRecordStep(box, result.Record, step))
            return Fail(result, QStringLiteral("Couldn't read the %1.").arg(RecordReadName(step)));
        result.Unread.removeFirst();
    }
    return true;
}
} // namespace

// Channels are read only after the settings succeeded. If the channels then fail, Ok is false
// while Unread is already empty, so PlanRestore, which looks at Unread, can still plan from the
// settings.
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
    // Set before the port is opened, so the tally names the planned steps even when the opening
    // fails.
    result.Tally.Planned = steps;
    RunOnPort(box, result, [&] {
        for (const TWriteStep& step : steps) {
            if (!WriteRecordStep(box, record, step)) {
                Fail(result, QStringLiteral("The Orbilite did not confirm the %1; stopped there.")
                                 .arg(WriteStepName(step)));
                // Leaves only the lambda; the function still returns the result, with the steps
                // confirmed so far in Written.
                return;
            }
            result.Tally.Written.append(step);
        }
        result.Ok = true;
    });
    return result;
}

TRecordReadResult RecordReadBox(TZoOrbilite& box, const QString& listedSerial, bool withChannels,
                                const TRecordSteps& steps) {
    // Must come before IdentifyBox, so that identifying and reading share one opening of the port.
    // Its destructor closes the port on each return below.
    const TPortSession session(box);
    TRecordReadResult result;
    const TAdvancedResult identity = IdentifyBox(box);
    if (!identity.Ok) {
        // Copies just the common part of the result. Record stays blank and Unread keeps its
        // initial full list, which is right as nothing was read.
        static_cast<TBandResult&>(result) = identity;
        return result;
    }
    result.PortOpened = true;
    if (!HasBoxIdentity(box)) {
        Fail(result, Msg::NoOrbilite);
        return result;
    }
    // An empty listedSerial skips this test and accepts whichever box answered.
    if (!listedSerial.isEmpty() && box.Serial != listedSerial) {
        Fail(result, QStringLiteral("The Orbilite on this port is now V%1, not V%2 as listed; "
                                    "nothing was read. Find the Orbilites again.")
                         .arg(box.Serial, listedSerial));
        return result;
    }
    return RecordRead(box, withChannels, steps);
}

TRestorePlan PlanRestore(const TBoxRecord& record, const TRecordReadResult& box,
                         bool writeIdentity) {
    TRestorePlan plan;
    plan.Differences = RecordDifferences(record, box.Record, box.Unread);
    if (!box.Unread.isEmpty()) {
        plan.Problem = QStringLiteral("The Orbilite could not be read in full, so what differs "
                                      "is not known; nothing was written.");
        return plan;
    }
    plan.Steps = RestoreSteps(plan.Differences);
    // Looks only at the last step, so it relies on RestoreSteps putting the identity last. The
    // empty test guards constLast, which needs an element.
    plan.IdentityDiffers =
        !plan.Steps.isEmpty() && plan.Steps.constLast().Write == TDeviceWrite::Identity;
    // IdentityDiffers stays true when the step is dropped, so the caller can still tell the user
    // of the difference.
    if (plan.IdentityDiffers && !writeIdentity)
        plan.Steps.removeLast();
    // Checked after the identity may have been dropped, so only values that would be written can
    // raise a problem. Steps stays filled in that case: a caller must look at Problem before
    // writing.
    if (const QString problem = RestoreProblem(record, plan.Steps); !problem.isEmpty())
        plan.Problem = problem + QStringLiteral(" Nothing was written.");
    return plan;
}
