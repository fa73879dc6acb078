#pragma once

#include "bandrun.h"
#include "pollstring.h"

#include <optional>

struct TInstrumentResult : TBandResult {
    TStep PollString = TStep::NotReached; // read or written
    TStep DisplayUpdate = TStep::NotReached;
    int TypeRow = -1; // 0 KRA, 1 KRB, 2 HV5; -1 none
    QString InstrumentSerial;
    TReadingSource Source = TReadingSource::None;
    bool DisplayUpdateDefaulted = false; // Save put the display update back to 15
};

using TInstrumentProgress = TProgress<TInstrumentResult>;

// Reads the poll string and takes it apart for display.
TInstrumentResult InstrumentRead(TZoOrbilite& box);
// Writes the poll string, then the display update period through the Orbilite. First of
// all, a display update out of 1..250, or a `displayUpdateText` (the period as typed, where
// there is an edit for it) that is no whole number, goes back to 15; `progress` hears of
// that before any check.
TInstrumentResult InstrumentSave(TZoOrbilite& box,
                                 const std::optional<QString>& displayUpdateText = std::nullopt,
                                 const TInstrumentProgress& progress = {});
