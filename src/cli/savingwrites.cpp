/*
 * Follows a plan of writes through the box's signals while interrupts are held back. Confirmed and
 * ended writes are gathered in two lists, and a second interrupt makes Defer call ReportStopped,
 * which turns them into a tally.
 */
#include "savingwrites.h"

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
    // These connections have no receiver object, so they would outlast this one and call into it
    // after its end.
    QObject::disconnect(Listening);
    QObject::disconnect(ListeningForEnds);
}

TWriteTally TSavingWrites::Tally() const {
    TWriteTally tally{.Planned = Plan};
    // Walking the plan keeps its order and leaves out confirmed writes that are not part of it.
    for (const TWriteStep& write : Plan)
        if (Written.contains(write))
            tally.Written.append(write);
    return tally;
}

// The writes go in the plan's order, and a stop is heard only while the link waits: the first
// write of the plan that has not ended was under way.
TWriteTally TSavingWrites::StoppedTally() const {
    TWriteTally tally = Tally();
    // With A, B and C planned, A confirmed and B ended unconfirmed, B is passed over and C is
    // marked as the one under way.
    for (const TWriteStep& write : tally.NotWritten())
        if (!Ended.contains(write)) {
            tally.Unconfirmed.append(write);
            break;
        }
    return tally;
}

void TSavingWrites::ReportStopped() const {
    const TWriteTally tally = StoppedTally();
    const QString message =
        QStringLiteral("Stopped while saving: the Orbilite is partly written; the write under way "
                       "may have reached it unconfirmed.");
    if (Ctx.Out.Json())
        Ctx.Out.Document(tally.AddedTo(QJsonObject{{"message", message}}));
    else
        Ctx.Out.Line(tally.Lines().join(u'\n'));
    Ctx.Out.Error(message);
}
