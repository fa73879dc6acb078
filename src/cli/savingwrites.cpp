#include "savingwrites.h"

#include <QJsonArray>
#include <QJsonObject>

TSavingWrites::TSavingWrites(const TCliContext& ctx, TZoOrbilite& box, QList<TWriteStep> plan)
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
    QList<TWriteStep> notWritten;
    for (const TWriteStep& write : Plan)
        if (!Written.contains(write))
            notWritten.append(write);
    const QString message =
        QStringLiteral("Stopped while saving: the Orbilite is partly written; the write under way "
                       "may have reached it unconfirmed.");
    if (Ctx.Out.Json()) {
        Ctx.Out.Document(
            QJsonObject{{"written", QJsonArray::fromStringList(WriteStepNames(Written))},
                        {"notWritten", QJsonArray::fromStringList(WriteStepNames(notWritten))},
                        {"message", message}});
    } else {
        Ctx.Out.Line(QStringLiteral("Written: %1.").arg(WriteStepList(Written)));
        Ctx.Out.Line(QStringLiteral("Not written: %1.").arg(WriteStepList(notWritten)));
    }
    Ctx.Out.Error(message);
}
