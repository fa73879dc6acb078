#pragma once

#include "devicewrites.h"

#include <QList>

class TZoOrbilite;

// A Save's plan is the list of its writes in the order it makes them (each band gives its
// own: AdvancedSavePlan, InstrumentSavePlan, TriggerSavePlan). The Save walks it, and so do
// its progress caption, its outcome's tally and the terminal's saving command.

// Writes the step from the values the box holds; true when the Orbilite confirmed it. A pair
// or a script slot is not tried once the line has hung up, so a run of them ends at once.
bool WriteBoxStep(TZoOrbilite& box, const TWriteStep& step);

// Whether the step is the last of its kind in a row of the plan (the last pair before the
// scripts).
bool EndsRun(const QList<TWriteStep>& plan, qsizetype index);

// Writes the plan's steps in order; `ended(index, confirmed)` hears each one's outcome and
// answers whether the Save goes on. True when every step was tried.
template <typename Ended>
bool WalkSavePlan(TZoOrbilite& box, const QList<TWriteStep>& plan, Ended ended) {
    for (qsizetype i = 0; i < plan.size(); ++i)
        if (!ended(i, WriteBoxStep(box, plan[i])))
            return false;
    return true;
}
