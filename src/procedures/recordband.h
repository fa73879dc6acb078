#pragma once

#include "bandrun.h"
#include "boxrecord.h"
#include "writekinds.h"
#include "writetally.h"

// Reading a box into a record and putting a record back. The box's identity must have been
// read first (IdentifyBox); both run inside the caller's port session or open the port
// themselves.

struct TRecordReadResult : TBandResult {
    TBoxRecord Record; // complete only when Ok
    // What was not read, in the record's order: the read that failed and every one after it
    // (none when Ok, and all when the port could not be opened).
    QList<TWriteStep> Unread = RecordSteps();
};

// Hears which part of the box a long read turns to next ("the alarm scripts").
using TRecordSteps = TProgress<QString>;

// Reads every setting a record holds into Record (Taken and Port are left to the caller);
// with `withChannels` also the instrument's channel descriptions (none when the poll string
// names no instrument, as on a fresh box). The first read that fails ends it with a message
// naming what could not be read. `steps` hears each part as it starts.
TRecordReadResult RecordRead(TZoOrbilite& box, bool withChannels, const TRecordSteps& steps = {});

// Asks whichever Orbilite answers on the port for its identity and then reads the record, in
// one opening of the port. With `listedSerial` it must be that Orbilite: another one answering
// there (the lead moved since the ports were listed) ends it with a message, nothing read.
// The record's identity is the one the box gave.
TRecordReadResult RecordReadBox(TZoOrbilite& box, const QString& listedSerial, bool withChannels,
                                const TRecordSteps& steps = {});

// What putting a record back would write, from a read of the box.
struct TRestorePlan {
    QList<TRecordDifference> Differences; // unread fields included, as not read
    QList<TWriteStep> Steps;              // the writes, identity last when asked for
    bool IdentityDiffers = false;
    // Why nothing may be written: the box was not read in full, or a value to write breaks
    // the rules for its write. Empty when Steps may be written.
    QString Problem;
};
TRestorePlan PlanRestore(const TBoxRecord& record, const TRecordReadResult& box,
                         bool writeIdentity);

struct TRestoreResult : TBandResult {
    // The steps, and those the Orbilite confirmed; not written are the one that failed first
    // and the ones not tried.
    TWriteTally Tally;
};

// Writes the steps in order from the record, each confirmed by the Orbilite, and stops at
// the first that is not confirmed.
TRestoreResult RecordRestore(TZoOrbilite& box, const TBoxRecord& record,
                             const QList<TWriteStep>& steps);
