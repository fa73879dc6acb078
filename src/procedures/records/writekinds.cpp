/*
 * Ties each kind of device write to the record fields it covers, and names, reads, writes,
 * compares and checks one such step at a time. RecordSteps fixes the order; RecordDifferences
 * compares a record with a box along it, RestoreSteps turns the differences into writes, and
 * RestoreProblem checks those before WriteRecordStep sends them. A new kind of write needs a
 * branch in the switches and a place in RecordSteps.
 */
#include "writekinds.h"

#include "ZoOrbilite.h"
#include "advancededits.h"
#include "frames.h"
#include "orbiliterules.h"
#include "predicates.h"

#include <algorithm>

namespace {
using W = TDeviceWrite;

// One field of a record as people read it: numbers plain, texts quoted.
struct TField {
    QString Name;
    QString Value;
};

QString Number(int value) {
    return QString::number(value);
}

// Turns a number counted from 1 into an array index: pair 3 is at 2. RecordSteps numbers only Pair
// and Script steps, so the result must not be used for the others.
size_t Index(const TWriteStep& step) {
    return size_t(step.Number - 1);
}

// The record fields a write sets, in the record's order.
QList<TField> FieldsOf(const TBoxRecord& r, const TWriteStep& step) {
    // RecordDifferences calls this for both sides with the same step and matches the lists by
    // position, so names and their order must depend on the step alone.
    switch (step.Write) {
    case W::Identity:
        return {{"serial", QuotedText(r.Serial)}, {"suffix", QuotedText(r.Suffix)}};
    case W::PollRate:
        return {{"poll rate", Number(r.PollRate)}, {"poll rate second value", Number(r.PollAux)}};
    case W::HoldClear:
        return {{"hold time", Number(r.HoldTime)}, {"clear time", Number(r.ClearTime)}};
    case W::PollString:
        return {{"poll string", QuotedText(r.PollString)}};
    case W::Pair:
        return {
            {QStringLiteral("scale of channel %1").arg(step.Number), Number(r.Scales[Index(step)])},
            {QStringLiteral("offset of channel %1").arg(step.Number),
             Number(r.Offsets[Index(step)])}};
    case W::Script:
        return {{QStringLiteral("script slot %1").arg(step.Number),
                 QuotedText(r.Scripts[Index(step)])}};
    case W::DisplayUpdate:
        // No field at all, not an empty one: a record without the period then yields no
        // difference, and so no write.
        if (!r.DisplayUpdate)
            return {};
        return {{"display update", Number(*r.DisplayUpdate)}};
    }
    return {};
}

// A script as the trigger levels are written: channel, letter, condition, combination and a
// level of four upper-case hex digits. Without a regular expression, as this runs on a site
// run's port threads (see PortListName).
bool IsScriptText(const QString& text) {
    const auto in = [](QChar c, const char* set) { return QLatin1String(set).contains(c); };
    // The length is tested first, which keeps the indexing in range. "2N1M01F4" passes as channel
    // 2, N, condition 1, M and level 01F4; "2N1M01f4" fails on the lower-case f.
    if (text.size() != 8 || !in(text[0], "012345678") || !in(text[1], "nNiI") ||
        !in(text[2], "01234") || !in(text[3], "MAOX"))
        return false;
    return std::all_of(text.begin() + 4, text.end(),
                       [&](QChar c) { return in(c, "0123456789ABCDEF"); });
}

// The rules the window's Saves and the terminal's saving commands apply to what they send.
// Numbers are bounded when a record is read.
QString WriteProblem(const TBoxRecord& r, const TWriteStep& step) {
    switch (step.Write) {
    case W::Identity:
        // A record may hold a shorter suffix, but only one of exactly three characters may be
        // written. The last test refuses a suffix that SuffixFromEditText would alter.
        if (r.Suffix.size() != 3 || !IsFrameText(r.Suffix) ||
            SuffixFromEditText(r.Suffix) != r.Suffix)
            return QStringLiteral("The record's suffix %1 cannot be written: a suffix is three "
                                  "printable ASCII characters other than '!' and ':', with no "
                                  "blank at either end.")
                .arg(QuotedText(r.Suffix));
        return {};
    case W::PollString:
        if (!IsPollStringValid(r.PollString))
            return QStringLiteral("The record's poll string %1 cannot be written: a poll string "
                                  "is \"!\", T, O or D, a four-digit serial, \"1017\" and 0 or 8.")
                .arg(QuotedText(r.PollString));
        return {};
    case W::Script:
        if (!IsScriptText(r.Scripts[Index(step)]))
            return QStringLiteral("The record's script slot %1, %2, cannot be written: it is no "
                                  "traffic-light script (such as \"2N1M01F4\").")
                .arg(step.Number)
                .arg(QuotedText(r.Scripts[Index(step)]));
        return {};
    case W::DisplayUpdate:
        if (r.DisplayUpdate && !IsDisplayUpdateInRange(*r.DisplayUpdate))
            return QStringLiteral("The record's display update, %1 seconds, cannot be written: "
                                  "the instrument takes %2 to %3 seconds.")
                .arg(*r.DisplayUpdate)
                .arg(DisplayUpdateMin)
                .arg(DisplayUpdateMax);
        return {};
    case W::PollRate:
    case W::HoldClear:
    case W::Pair:
        return {};
    }
    return {};
}

// The instrument behind the box may be off or not yet fitted: its period is then left out of
// the record and the reading goes on.
void ReadDisplayUpdateStep(TZoOrbilite& box, TBoxRecord& record) {
    // Cleared first, so that a failed read cannot leave a period the record held before. The poll
    // string must already have been read, as it names the instrument to ask.
    record.DisplayUpdate.reset();
    if (PollStringValid(box) && box.ReadDisplayUpdate())
        record.DisplayUpdate = box.ConnectedInst.DisplayUpdate;
}
} // namespace

QString WriteStepName(const TWriteStep& step) {
    switch (step.Write) {
    case W::Identity:
        return QStringLiteral("identity");
    case W::PollRate:
        return QStringLiteral("poll rate");
    case W::HoldClear:
        return QStringLiteral("hold/clear time");
    case W::PollString:
        return QStringLiteral("poll string");
    case W::DisplayUpdate:
        return QStringLiteral("instrument display update");
    case W::Pair:
        return QStringLiteral("scale/offset pair %1").arg(step.Number);
    case W::Script:
        return QStringLiteral("script slot %1").arg(step.Number);
    }
    return {};
}

QStringList WriteStepNames(const QList<TWriteStep>& steps) {
    QStringList names;
    for (const TWriteStep& step : steps)
        names.append(WriteStepName(step));
    return names;
}

QString WriteStepList(const QList<TWriteStep>& steps) {
    return steps.isEmpty() ? QStringLiteral("nothing")
                           : WriteStepNames(steps).join(QStringLiteral(", "));
}

// Gives 29 steps: 5 single ones, 8 pairs and 16 scripts. The poll string must stay ahead of the
// display update, whose read depends on it, and pair 1 and script 1 must lead their groups, as
// RecordPartName announces a group at that step.
QList<TWriteStep> RecordSteps() {
    QList<TWriteStep> steps{
        {W::Identity}, {W::PollRate}, {W::HoldClear}, {W::PollString}, {W::DisplayUpdate}};
    for (int k = 1; k <= int(TBoxRecord{}.Scales.size()); ++k)
        steps.append({W::Pair, k});
    for (int s = 1; s <= int(TBoxRecord{}.Scripts.size()); ++s)
        steps.append({W::Script, s});
    return steps;
}

// Names a group of reads at its first step and is empty for the rest, for which ReadSettings then
// reports nothing. The poll rate's text also covers the two steps after it; the identity has none
// because it is copied without a read.
QString RecordPartName(const TWriteStep& step) {
    switch (step.Write) {
    case W::PollRate:
        return QStringLiteral("the poll rate, hold/clear time and poll string");
    case W::Pair:
        return step.Number == 1 ? QStringLiteral("the scale/offset pairs") : QString();
    case W::Script:
        return step.Number == 1 ? QStringLiteral("the alarm scripts") : QString();
    case W::DisplayUpdate:
        return QStringLiteral("the instrument's display update");
    case W::Identity:
    case W::HoldClear:
    case W::PollString:
        break;
    }
    return {};
}

QString RecordReadName(const TWriteStep& step) {
    if (step.Write == W::Pair)
        return QStringLiteral("scale/offset pair of channel %1").arg(step.Number);
    return WriteStepName(step);
}

bool ReadRecordStep(TZoOrbilite& box, TBoxRecord& record, const TWriteStep& step) {
    const size_t index = Index(step);
    switch (step.Write) {
    case W::Identity:
        // Only copied: the identity query must have run on this box object before, as
        // ReadIdentifiedBox makes sure.
        record.Serial = box.Serial;
        record.Suffix = box.Suffix;
        return true;
    case W::PollRate:
        if (!box.ReadPollRate())
            return false;
        record.PollRate = box.PollRate;
        record.PollAux = box.PollAux;
        return true;
    case W::HoldClear:
        if (!box.ReadHoldClear())
            return false;
        record.HoldTime = box.HoldTime;
        record.ClearTime = box.ClearTime;
        return true;
    case W::PollString:
        if (!box.ReadPollString())
            return false;
        record.PollString = box.PollString;
        return true;
    case W::Pair:
        if (!box.ReadScaleOffset(step.Number))
            return false;
        record.Scales[index] = box.Scales[index];
        record.Offsets[index] = box.Offsets[index];
        return true;
    case W::Script:
        return box.ReadScriptText(step.Number, record.Scripts[index]);
    case W::DisplayUpdate:
        // Counts as read even when no period came, so a silent instrument does not stop the pairs
        // and scripts that follow.
        ReadDisplayUpdateStep(box, record);
        return true;
    }
    return false;
}

// The box object's write calls take their values from its own fields, so these are set first; only
// a script's text is passed along.
bool WriteRecordStep(TZoOrbilite& box, const TBoxRecord& record, const TWriteStep& step) {
    const size_t index = Index(step);
    switch (step.Write) {
    case W::Identity:
        box.InstType = TypeOrbilite;
        box.Serial = record.Serial;
        box.Suffix = record.Suffix;
        return box.WriteIdentity();
    case W::PollRate:
        box.PollRate = record.PollRate;
        box.PollAux = record.PollAux;
        return box.WritePollRate();
    case W::HoldClear:
        box.HoldTime = record.HoldTime;
        box.ClearTime = record.ClearTime;
        return box.WriteHoldClear();
    case W::PollString:
        box.PollString = record.PollString;
        return box.WritePollString();
    case W::Pair:
        box.Scales[index] = record.Scales[index];
        box.Offsets[index] = record.Offsets[index];
        return box.WriteScaleOffset(step.Number);
    case W::Script:
        return box.WriteScriptText(step.Number, record.Scripts[index]);
    case W::DisplayUpdate:
        // Without a recorded period the step fails rather than sending whatever the box object
        // holds.
        if (!record.DisplayUpdate)
            return false;
        box.ConnectedInst.DisplayUpdate = *record.DisplayUpdate;
        return box.WriteDisplayUpdate();
    }
    return false;
}

QList<TRecordDifference> RecordDifferences(const TBoxRecord& record, const TBoxRecord& box,
                                           const QList<TWriteStep>& unread) {
    QList<TRecordDifference> found;
    for (const TWriteStep& step : RecordSteps()) {
        const QList<TField> inRecord = FieldsOf(record, step);
        const QList<TField> inBox = FieldsOf(box, step);
        // The second test catches a display update that the record has and the box did not give:
        // that step is not in unread, because its read counts as done.
        const bool notRead = unread.contains(step) || inBox.size() < inRecord.size();
        // Fields are compared one by one, so a pair whose scale and offset both differ gives two
        // differences with the same step.
        for (qsizetype i = 0; i < inRecord.size(); ++i) {
            if (notRead)
                found.append({inRecord[i].Name, inRecord[i].Value, {}, step, true});
            else if (inRecord[i].Value != inBox[i].Value)
                found.append({inRecord[i].Name, inRecord[i].Value, inBox[i].Value, step});
        }
    }
    return found;
}

// Reduces differences to writes: two differences of pair 3 give one write. The identity comes
// first among the record's steps but is moved to the end here, and PlanRestore relies on that, as
// it looks only at the last step to find and withhold it.
QList<TWriteStep> RestoreSteps(const QList<TRecordDifference>& differences) {
    QList<TWriteStep> steps;
    bool identity = false;
    for (const TRecordDifference& difference : differences) {
        if (difference.Unread)
            continue;
        if (difference.Step.Write == W::Identity)
            identity = true;
        else if (!steps.contains(difference.Step))
            steps.append(difference.Step);
    }
    if (identity)
        steps.append({W::Identity});
    return steps;
}

// Checks only the steps given, so an unfit value elsewhere in the record does not count, and
// returns the first problem in their order.
QString RestoreProblem(const TBoxRecord& record, const QList<TWriteStep>& steps) {
    for (const TWriteStep& step : steps)
        if (const QString problem = WriteProblem(record, step); !problem.isEmpty())
            return problem;
    return {};
}
