#pragma once

#include "bandrun.h"

struct TAdvancedResult : TBandResult {
    bool IdentityDone = false; // the identity was read or written
    bool PollRateDone = false;
    bool SustainDone = false;
    QString ListEntry; // the port's list entry after the identity was read or written
};

// Reads only the identity of whichever Orbilite answers on the port.
TAdvancedResult IdentifyBox(TZoOrbilite& box);
// Reads identity, poll rate and hold/clear time. The identity query goes to whichever
// Orbilite answers on the port.
TAdvancedResult AdvancedRead(TZoOrbilite& box);
// Writes identity, poll rate and hold/clear time from the box.
TAdvancedResult AdvancedSave(TZoOrbilite& box);
// "V1234 : COM 3", or "unset : COM 3" when the box holds no type-V four-digit identity.
QString IdentityEntryText(const TZoOrbilite& box);
