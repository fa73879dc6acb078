#include "predicates.h"
#include "orbiliterules.h"

#include "ZoOrbilite.h"
#include "levels.h"
#include "triggerband.h"

bool HasBoxIdentity(const TZoOrbilite& box) {
    return box.InstType == TypeOrbilite && IsSerialNumber(box.Serial);
}

bool AdvancedValuesValid(const TZoOrbilite& box) {
    const quint8 display = box.ConnectedInst.DisplayUpdate;
    return HasBoxIdentity(box) && box.Suffix.size() == 3 && box.PollRate <= WireMax &&
           box.HoldTime <= WireMax && IsDisplayUpdateInRange(display);
}

bool PollStringValid(const TZoOrbilite& box) {
    return IsPollStringValid(box.PollString);
}

// The box checks the order of the raw levels again before it makes scripts; red below amber
// is judged here by the rule the terminal tool applies to typed levels, on the levels as the
// chosen channel holds them.
bool TriggerLevelsValid(const TZoOrbilite& box) {
    const int decimals = AlarmDecimals(box);
    return box.LevelsValid() && !RedBelowAmber(LevelToText(box.AmberLevel, decimals),
                                               LevelToText(box.RedLevel, decimals));
}
