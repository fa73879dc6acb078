/*
 * Compares the writes a command planned with those the device confirmed, and words the result as
 * text or JSON. The guard collects confirmations by signal while it lives, and the same comparison
 * serves the normal outcome and the report on a second interrupt.
 */
#include "savingwrites.h"
#include "writekinds.h"

#include <QJsonArray>

QStringList TWriteOutcome::Lines() const {
    QStringList lines{QStringLiteral("Written: %1.").arg(WriteStepList(Written))};
    if (!NotWritten.isEmpty())
        lines.append(QStringLiteral("Not written: %1.").arg(WriteStepList(NotWritten)));
    return lines;
}

QJsonObject TWriteOutcome::AddedTo(QJsonObject json) const {
    json.insert(QStringLiteral("written"), QJsonArray::fromStringList(WriteStepNames(Written)));
    json.insert(QStringLiteral("notWritten"),
                QJsonArray::fromStringList(WriteStepNames(NotWritten)));
    return json;
}

// Defer is the last member, so the report can be called only once the plan is in place, and it is
// withdrawn before the lists are destroyed.
TSavingWrites::TSavingWrites(const TCliContext& ctx, TZoOrbilite& box, QList<TWriteStep> plan)
    : Ctx(ctx), Box(box), Plan(std::move(plan)), Defer([this] { ReportStopped(); }) {
    Listening = QObject::connect(&Box, &TZoOrbilite::WriteConfirmed,
                                 [this](TDeviceWrite write, int number) {
                                     Written.append({write, number});
                                 });
}

TSavingWrites::~TSavingWrites() {
    // The lambda holds this object's address, and the box may outlive it.
    QObject::disconnect(Listening);
}

TWriteOutcome TSavingWrites::Outcome() const {
    TWriteOutcome outcome;
    // Going through the plan keeps its order and leaves out confirmations that were not planned.
    for (const TWriteStep& write : Plan)
        (Written.contains(write) ? outcome.Written : outcome.NotWritten).append(write);
    return outcome;
}

void TSavingWrites::ReportStopped() const {
    const TWriteOutcome outcome = Outcome();
    const QString message =
        QStringLiteral("Stopped while saving: the Orbilite is partly written; the write under way "
                       "may have reached it unconfirmed.");
    if (Ctx.Out.Json())
        Ctx.Out.Document(outcome.AddedTo(QJsonObject{{"message", message}}));
    else
        Ctx.Out.Line(QStringLiteral("Written: %1.\nNot written: %2.")
                         .arg(WriteStepList(outcome.Written), WriteStepList(outcome.NotWritten)));
    Ctx.Out.Error(message);
}
