#pragma once

#include "ZoOrbilite.h"
#include "clicontext.h"
#include "interrupts.h"

#include <QList>

// One write a saving command makes: the channel of a pair, the slot of a script, else 0.
struct TPlannedWrite {
    TDeviceWrite Write = TDeviceWrite::Identity;
    int Number = 0;

    bool operator==(const TPlannedWrite&) const = default;
};

// "poll rate", "scale/offset pair 2", "script slot 5".
QString WriteName(const TPlannedWrite& write);

// Guards the writes of a saving command while it lives: a first Ctrl-C or SIGTERM lets them
// finish, a second stops at once and reports which of the planned writes the Orbilite
// confirmed and which it did not. Create it just before the first write and let it end with
// the last.
class TSavingWrites {
public:
    TSavingWrites(const TCliContext& ctx, TZoOrbilite& box, QList<TPlannedWrite> plan);
    ~TSavingWrites();
    TSavingWrites(const TSavingWrites&) = delete;
    TSavingWrites& operator=(const TSavingWrites&) = delete;

private:
    void ReportStopped() const;

    const TCliContext& Ctx;
    TZoOrbilite& Box;
    const QList<TPlannedWrite> Plan;
    QList<TPlannedWrite> Written;
    QMetaObject::Connection Listening;
    TDeferInterrupts Defer;
};
