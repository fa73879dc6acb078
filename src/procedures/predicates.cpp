/*
 * Answers from the values held in the box object whether a band may go ahead.
 */
#include "predicates.h"
#include "orbiliterules.h"

#include "ZoOrbilite.h"

bool HasBoxIdentity(const TZoOrbilite& box) {
    return box.InstType == TypeOrbilite && IsSerialNumber(box.Serial);
}

// The suffix needs exactly three characters; a poll rate or hold time equal to WireMax still
// passes.
bool AdvancedValuesValid(const TZoOrbilite& box) {
    const quint8 display = box.ConnectedInst.DisplayUpdate;
    return HasBoxIdentity(box) && box.Suffix.size() == 3 && box.PollRate <= WireMax &&
           box.HoldTime <= WireMax && IsDisplayUpdateInRange(display);
}

bool PollStringValid(const TZoOrbilite& box) {
    return IsPollStringValid(box.PollString);
}

bool TriggerLevelsValid(const TZoOrbilite& box) {
    return box.LevelsValid();
}
