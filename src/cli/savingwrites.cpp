#include "savingwrites.h"
#include "writekinds.h"

#include <QJsonArray>

QStringList TWriteOutcome::Lines() const {
    QStringList lines{QStringLiteral("Written: %1.").arg(WriteStepList(Written))};
    if (!Unconfirmed.isEmpty())
        lines.append(QStringLiteral("Unconfirmed: %1.").arg(WriteStepList(Unconfirmed)));
    if (!NotWritten.isEmpty())
        lines.append(QStringLiteral("Not written: %1.").arg(WriteStepList(NotWritten)));
    return lines;
}

QJsonObject TWriteOutcome::AddedTo(QJsonObject json) const {
    json.insert(QStringLiteral("written"), QJsonArray::fromStringList(WriteStepNames(Written)));
    json.insert(QStringLiteral("unconfirmed"),
                QJsonArray::fromStringList(WriteStepNames(Unconfirmed)));
    json.insert(QStringLiteral("notWritten"),
                QJsonArray::fromStringList(WriteStepNames(NotWritten)));
    return json;
}

TSavingWrites::TSavingWrites(const TCliContext& ctx, TZoOrbilite& box, QList<TWriteStep> plan)
    : Ctx(ctx), Box(box), Plan(std::move(plan)), Defer([this] { ReportStopped(); }) {
    Listening = QObject::connect(&Box, &TZoOrbilite::WriteConfirmed,
                                 [this](TDeviceWrite write, int number) {
                                     Written.append({write, number});
                                 });
    ListeningForEnds = QObject::connect(&Box, &TZoOrbilite::WriteEnded,
                                        [this](TDeviceWrite write, int number, bool) {
                                            Ended.append({write, number});
                                        });
}

TSavingWrites::~TSavingWrites() {
    QObject::disconnect(Listening);
    QObject::disconnect(ListeningForEnds);
}

TWriteOutcome TSavingWrites::Outcome() const {
    TWriteOutcome outcome;
    for (const TWriteStep& write : Plan)
        (Written.contains(write) ? outcome.Written : outcome.NotWritten).append(write);
    return outcome;
}

// The writes go in the plan's order, and a stop is heard only while the link waits: the first
// write of the plan that has not ended was under way.
TWriteOutcome TSavingWrites::StoppedOutcome() const {
    TWriteOutcome outcome = Outcome();
    for (qsizetype i = 0; i < outcome.NotWritten.size(); ++i)
        if (!Ended.contains(outcome.NotWritten[i])) {
            outcome.Unconfirmed.append(outcome.NotWritten.takeAt(i));
            break;
        }
    return outcome;
}

void TSavingWrites::ReportStopped() const {
    const TWriteOutcome outcome = StoppedOutcome();
    const QString message =
        QStringLiteral("Stopped while saving: the Orbilite is partly written; the write under way "
                       "may have reached it unconfirmed.");
    if (Ctx.Out.Json())
        Ctx.Out.Document(outcome.AddedTo(QJsonObject{{"message", message}}));
    else
        Ctx.Out.Line(outcome.Lines().join(u'\n'));
    Ctx.Out.Error(message);
}
