#pragma once

#include "bandrun.h"
#include "boxrecord.h"
#include "writekinds.h"
#include "writetally.h"

// Reading a box into a record and putting a record back. The box's identity must have been
// read first (ReadIdentifiedBox does both); both run inside the caller's port session or open
// the port themselves.

// How a read of a box for a record ended.
enum class TBoxReading {
    Read,          // everything the record holds
    PortFailed,    // the port could not be opened or failed during the read
    NoOrbilite,    // no Orbilite answered the identity query, or one without identity
    OtherOrbilite, // another Orbilite than the addressed one answered; nothing was read
    StoppedPartWay // a read was not answered: that one and every later one are unread
};

struct TRecordReadResult : TBandResult {
    TBoxReading Outcome = TBoxReading::PortFailed;
    QString OtherIdentity; // with OtherOrbilite, the identity the box gave ("V1234")
    TBoxRecord Record;     // complete only when Ok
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

struct TRestoreResult : TBandResult {
    // The steps, and those the Orbilite confirmed; not written are the one that failed first
    // and the ones not tried.
    TWriteTally Tally;
};

// Writes the steps in order from the record, each confirmed by the Orbilite, and stops at
// the first that is not confirmed.
TRestoreResult RecordRestore(TZoOrbilite& box, const TBoxRecord& record,
                             const QList<TWriteStep>& steps);
