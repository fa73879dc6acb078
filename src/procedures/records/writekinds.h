#pragma once

// What each kind of write to an Orbilite means, kept in one place: its name, the record
// fields it sets, how a record reads them from the box, the rules a value must meet before it
// goes into a frame, and the write itself. The instrument's display update is in a record only
// when the instrument behind the box gave it.

#include "boxrecord.h"
#include "devicewrites.h"

#include <QList>
#include <QString>
#include <QStringList>

class TZoOrbilite;

// "poll rate", "scale/offset pair 2", "script slot 5".
QString WriteStepName(const TWriteStep& step);
QStringList WriteStepNames(const QList<TWriteStep>& steps);
// The names joined with ", "; "nothing" for no steps.
QString WriteStepList(const QList<TWriteStep>& steps);

// Every write a record covers, in the record's order: identity, poll rate, hold/clear time,
// poll string, the instrument's display update, the eight pairs, the sixteen script slots.
QList<TWriteStep> RecordSteps();

// The part of the box a long read turns to at this step ("the alarm scripts"); empty when
// the step belongs to the part before it.
QString RecordPartName(const TWriteStep& step);
// What a failed read of the step could not read ("scale/offset pair of channel 2").
QString RecordReadName(const TWriteStep& step);
// Reads the box's values for the step into `record`; false when the Orbilite did not answer.
// The identity is taken as the box holds it after IdentifyBox.
bool ReadRecordStep(TZoOrbilite& box, TBoxRecord& record, const TWriteStep& step);
// Gives the box the record's values for the step and writes them; true when the Orbilite
// confirmed the write.
bool WriteRecordStep(TZoOrbilite& box, const TBoxRecord& record, const TWriteStep& step);

// One field whose value differs between a record and the box (read into a record too), or
// one the box did not give.
struct TRecordDifference {
    QString Field; // "poll rate", "script slot 3"
    QString RecordValue;
    QString BoxValue; // empty when Unread
    TWriteStep Step;  // the write that sets it
    bool Unread = false;

    bool operator==(const TRecordDifference&) const = default;
};

// The settings that differ, in the order of the record; channel descriptions are not
// compared. Every field of an `unread` step is listed as not read, never as equal. A record
// without a display update says nothing of it; one with it, against a box whose instrument did
// not give it, lists it as not read.
QList<TRecordDifference> RecordDifferences(const TBoxRecord& record, const TBoxRecord& box,
                                           const QList<TWriteStep>& unread = {});
// The writes that put the differences back, each once; the identity last, since writing it
// changes the address the others go to. Unread fields give no write.
QList<TWriteStep> RestoreSteps(const QList<TRecordDifference>& differences);
// Why the record's values for these writes must not be written: the first that the rules
// for that write refuse, named. Empty when all may be written.
QString RestoreProblem(const TBoxRecord& record, const QList<TWriteStep>& steps);
