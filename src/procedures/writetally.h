#pragma once

#include "devicewrites.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// How a tally's lines name its writes: each one ("scale/offset pair 1, scale/offset pair 2"),
// or with runs of pairs or slots in one phrase ("scale/offset pairs 1–2") where a person reads
// them in a message box.
enum class TStepNaming { EachWrite, Runs };

// What a run of writes (a Save, a saving command, a restore) set out to write and what the
// Orbilite confirmed of it: the writes it confirmed, the one under way when the run was stopped
// (it may have reached the box unconfirmed), and the rest, not written.
struct TWriteTally {
    QList<TWriteStep> Planned{};
    QList<TWriteStep> Written{};     // confirmed, in order
    QList<TWriteStep> Unconfirmed{}; // the write under way when stopped; none otherwise

    // The planned writes neither written nor unconfirmed, in plan order.
    QList<TWriteStep> NotWritten() const;
    // "Written: ...", then when there are any "Unconfirmed: ..." and "Not written: ...".
    QStringList Lines(TStepNaming naming = TStepNaming::EachWrite) const;
    // The "written", "unconfirmed" and "notWritten" lists added to a JSON object.
    QJsonObject AddedTo(QJsonObject json) const;
};

// Steps as a person reads them, with runs of pairs or slots in one phrase:
// "identity, poll rate", "scale/offset pairs 3–4, script slots 1–8"; "nothing" for none.
QString WriteStepSummary(const QList<TWriteStep>& steps);
