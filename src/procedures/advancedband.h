#pragma once

#include "bandrun.h"

struct TAdvancedResult : TBandResult {
    TStep Identity = TStep::NotReached; // read or written
    TStep PollRate = TStep::NotReached;
    TStep Sustain = TStep::NotReached;
    QString ListEntry; // the port's list entry once the identity is done
};

using TAdvancedProgress = TProgress<TAdvancedResult>;

// Reads only the identity of whichever Orbilite answers on the port.
TAdvancedResult IdentifyBox(TZoOrbilite& box);
// Reads identity, poll rate and hold/clear time. The identity query goes to whichever
// Orbilite answers on the port. `progress` hears the identity step's outcome before the
// other reads start.
TAdvancedResult AdvancedRead(TZoOrbilite& box, const TAdvancedProgress& progress = {});
// The requests AdvancedRead makes when every one is answered: identity, poll rate, hold/clear.
inline constexpr int AdvancedReadRequests = 3;
// The writes of an advanced Save, in order: identity, poll rate, hold/clear time.
QList<TWriteStep> AdvancedSavePlan();
// Walks AdvancedSavePlan, writing from the box; an identity the Orbilite does not confirm ends
// it, the other two are tried whatever became of the one before. `progress` hears the
// identity step's outcome before the other writes start.
TAdvancedResult AdvancedSave(TZoOrbilite& box, const TAdvancedProgress& progress = {});
// "V1234 : COM 3", or "unset : COM 3" when the box holds no type-V four-digit identity.
QString IdentityEntryText(const TZoOrbilite& box);
