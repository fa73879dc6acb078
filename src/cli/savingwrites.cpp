#include "savingwrites.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
QStringList Names(const QList<TPlannedWrite>& writes) {
    QStringList names;
    for (const TPlannedWrite& write : writes)
        names.append(WriteName(write));
    return names;
}

QString ListText(const QStringList& names) {
    return names.isEmpty() ? QStringLiteral("nothing") : names.join(QStringLiteral(", "));
}
} // namespace

QString WriteName(const TPlannedWrite& write) {
    switch (write.Write) {
    case TDeviceWrite::Identity:
        return QStringLiteral("identity");
    case TDeviceWrite::PollRate:
        return QStringLiteral("poll rate");
    case TDeviceWrite::HoldClear:
        return QStringLiteral("hold/clear time");
    case TDeviceWrite::PollString:
        return QStringLiteral("poll string");
    case TDeviceWrite::DisplayUpdate:
        return QStringLiteral("instrument display update");
    case TDeviceWrite::Pair:
        return QStringLiteral("scale/offset pair %1").arg(write.Number);
    case TDeviceWrite::Script:
        return QStringLiteral("script slot %1").arg(write.Number);
    }
    return {};
}

TSavingWrites::TSavingWrites(const TCliContext& ctx, TZoOrbilite& box, QList<TPlannedWrite> plan)
    : Ctx(ctx), Box(box), Plan(std::move(plan)), Defer([this] { ReportStopped(); }) {
    Listening = QObject::connect(&Box, &TZoOrbilite::WriteConfirmed,
                                 [this](TDeviceWrite write, int number) {
                                     Written.append({write, number});
                                 });
}

TSavingWrites::~TSavingWrites() {
    QObject::disconnect(Listening);
}

void TSavingWrites::ReportStopped() const {
    QList<TPlannedWrite> notWritten;
    for (const TPlannedWrite& write : Plan)
        if (!Written.contains(write))
            notWritten.append(write);
    const QString message =
        QStringLiteral("Stopped while saving: the Orbilite is partly written; the write under way "
                       "may have reached it unconfirmed.");
    if (Ctx.Out.Json()) {
        Ctx.Out.Document(QJsonObject{{"written", QJsonArray::fromStringList(Names(Written))},
                                     {"notWritten", QJsonArray::fromStringList(Names(notWritten))},
                                     {"message", message}});
    } else {
        Ctx.Out.Line(QStringLiteral("Written: %1.").arg(ListText(Names(Written))));
        Ctx.Out.Line(QStringLiteral("Not written: %1.").arg(ListText(Names(notWritten))));
    }
    Ctx.Out.Error(message);
}
