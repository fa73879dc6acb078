#pragma once

#include "ZoOrbilite.h"
#include "clicontext.h"
#include "interrupts.h"
#include "writetally.h"

#include <QList>

// Guards the writes of a saving command while it lives: a first Ctrl-C, SIGTERM or SIGHUP lets
// them finish, a second stops at once and reports the tally, with the write under way as
// unconfirmed. Create it just before the first write and let it end with the last.
class TSavingWrites {
public:
    TSavingWrites(const TCliContext& ctx, TZoOrbilite& box, QList<TWriteStep> plan);
    ~TSavingWrites();
    TSavingWrites(const TSavingWrites&) = delete;
    TSavingWrites& operator=(const TSavingWrites&) = delete;
    // What the Orbilite confirmed so far of the plan, in plan order.
    TWriteTally Tally() const;

private:
    TWriteTally StoppedTally() const;
    void ReportStopped() const;

    const TCliContext& Ctx;
    TZoOrbilite& Box;
    const QList<TWriteStep> Plan;
    QList<TWriteStep> Written;
    QList<TWriteStep> Ended; // confirmed or not
    QMetaObject::Connection Listening;
    QMetaObject::Connection ListeningForEnds;
    TDeferInterrupts Defer;
};
