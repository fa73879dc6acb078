#pragma once

#include "ZoOrbilite.h"
#include "clicontext.h"
#include "interrupts.h"

#include <QList>

// Guards the writes of a saving command while it lives: a first Ctrl-C or SIGTERM lets them
// finish, a second stops at once and reports which of the planned writes the Orbilite
// confirmed and which it did not. Create it just before the first write and let it end with
// the last.
class TSavingWrites {
public:
    TSavingWrites(const TCliContext& ctx, TZoOrbilite& box, QList<TWriteStep> plan);
    ~TSavingWrites();
    TSavingWrites(const TSavingWrites&) = delete;
    TSavingWrites& operator=(const TSavingWrites&) = delete;

private:
    void ReportStopped() const;

    const TCliContext& Ctx;
    TZoOrbilite& Box;
    const QList<TWriteStep> Plan;
    QList<TWriteStep> Written;
    QMetaObject::Connection Listening;
    TDeferInterrupts Defer;
};
