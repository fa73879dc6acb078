#pragma once

#include "bandrun.h"
#include "pollstring.h"
#include "valueorigins.h"

#include <optional>

struct TInstrumentResult : TBandResult {
    TStep PollString = TStep::NotReached; // read or written
    // Read into the box's ConnectedInst.DisplayUpdate, or written from it.
    TStep DisplayUpdate = TStep::NotReached;
    int TypeRow = -1; // 0 KRA, 1 KRB, 2 HV5; -1 none
    QString InstrumentSerial;
    TReadingSource Source = TReadingSource::None;
    bool DisplayUpdateDefaulted = false; // Save put the display update back to 15
};

using TInstrumentProgress = TProgress<TInstrumentResult>;

// Whether an instrument Read also asks the instrument for its display update period.
enum class TDisplayUpdateRead { Read, Skip };

// Reads the poll string and takes it apart for display; then, when the poll string is valid
// (it names an instrument), that instrument's display update period (a failure there is the
// outcome's message, the poll string staying read).
TInstrumentResult InstrumentRead(TZoOrbilite& box,
                                 TDisplayUpdateRead displayUpdate = TDisplayUpdateRead::Read);

// The display update period an instrument Save is to write: the edit's text when the user
// typed it, or when an instrument Read filled it with a period the instrument may be given
// back (1 to 250). None otherwise: the instrument keeps its period.
std::optional<QString> DisplayUpdateToSave(TOrigin origin, const QString& editText);

// The writes of an instrument Save, in order: the poll string, then the display update
// period only when the Save has one to write.
QList<TWriteStep> InstrumentSavePlan(bool withDisplayUpdate);

// Walks InstrumentSavePlan: the poll string, then, given a `displayUpdateText` (the period as
// typed or read), the display update period through the Orbilite; without one the
// instrument's period is left alone. The first write not confirmed ends it. First of all, with a
// text, a display update out of 1..250 or a text that is no whole number goes back to 15;
// `progress` hears of that before any check.
TInstrumentResult InstrumentSave(TZoOrbilite& box,
                                 const std::optional<QString>& displayUpdateText = std::nullopt,
                                 const TInstrumentProgress& progress = {});
