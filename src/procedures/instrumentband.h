#pragma once

#include "bandrun.h"
#include "pollstring.h"

struct TInstrumentResult : TBandResult {
    bool PollStringRead = false;
    int TypeRow = -1; // 0 KRA, 1 KRB, 2 HV5; -1 none
    QString InstrumentSerial;
    TReadingSource Source = TReadingSource::None;
    bool DisplayUpdateDefaulted = false; // Save put the display update back to 15
};

// Reads the poll string and takes it apart for display.
TInstrumentResult InstrumentRead(TZoOrbilite& box);
// Writes the poll string, then the display update period through the Orbilite.
TInstrumentResult InstrumentSave(TZoOrbilite& box);
