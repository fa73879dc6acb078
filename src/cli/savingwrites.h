#pragma once

#include "ZoOrbilite.h"
#include "clicontext.h"
#include "interrupts.h"

#include <QJsonObject>
#include <QList>

// Which of a saving command's planned writes the Orbilite confirmed, which one was under way
// when the command was stopped (it may have reached the box, unconfirmed), and which it did not
// write.
struct TWriteOutcome {
    QList<TWriteStep> Written;
    QList<TWriteStep> Unconfirmed;
    QList<TWriteStep> NotWritten;
    // "Written: ...", then when there are any "Unconfirmed: ..." and "Not written: ...".
    QStringList Lines() const;
    // The "written", "unconfirmed" and "notWritten" lists added to a command's JSON object.
    QJsonObject AddedTo(QJsonObject json) const;
};

// Guards the writes of a saving command while it lives: a first Ctrl-C, SIGTERM or SIGHUP lets
// them finish, a second stops at once and reports which of the planned writes the Orbilite
// confirmed and which it did not. Create it just before the first write and let it end with
// the last.
class TSavingWrites {
public:
    TSavingWrites(const TCliContext& ctx, TZoOrbilite& box, QList<TWriteStep> plan);
    ~TSavingWrites();
    TSavingWrites(const TSavingWrites&) = delete;
    TSavingWrites& operator=(const TSavingWrites&) = delete;
    // What the Orbilite confirmed so far of the plan, and the rest.
    TWriteOutcome Outcome() const;

private:
    TWriteOutcome StoppedOutcome() const;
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
