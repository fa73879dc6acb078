#pragma once

#include "bandrun.h"
#include "devicewrites.h"

#include <QList>

// What a Save set out to write and what the Orbilite confirmed of it.
struct TSaveTally {
    QList<TWriteStep> Planned;
    QList<TWriteStep> Written;

    // The planned writes the Orbilite did not confirm, in plan order.
    QList<TWriteStep> NotWritten() const;
};

// The writes of each band's Save, in the order it makes them.
QList<TWriteStep> AdvancedSavePlan();
// The instrument band's Save writes the display update only when it has one to write.
QList<TWriteStep> InstrumentSavePlan(bool withDisplayUpdate);
QList<TWriteStep> TriggerSavePlan();

// Steps as a person reads them, with runs of pairs or slots in one phrase:
// "identity, poll rate", "scale/offset pairs 3–4, script slots 1–8"; "nothing" for none.
QString WriteStepSummary(const QList<TWriteStep>& steps);

// The message a Save ends with. A Save that wrote all it planned, or that stopped at a check
// before the port was opened, keeps its own message. Any other keeps its own message as the
// first line (where the port failed, the port's message and a warning that the Orbilite may be
// partly written) and then names the parts saved and those not saved.
QString SaveOutcomeText(const TBandResult& result, const TSaveTally& tally);
