/*
 * Answers four yes-or-no questions about a box by handing each to Holds with its rule; no
 * condition is kept here.
 */
#include "predicates.h"

#include "enablingrules.h"

bool HasBoxIdentity(const TZoOrbilite& box) {
    return Holds(TRule::Identity, box);
}

bool AdvancedValuesValid(const TZoOrbilite& box) {
    return Holds(TRule::AdvancedValues, box);
}

bool PollStringValid(const TZoOrbilite& box) {
    return Holds(TRule::PollString, box);
}

bool TriggerLevelsValid(const TZoOrbilite& box) {
    return Holds(TRule::TriggerLevels, box);
}
