#include "boxread.h"

#include "devicecommand.h"
#include "recordband.h"

QString BoxName(const TZoOrbilite& box) {
    const QString name = TypeLetter(box.InstType) + box.Serial + box.Suffix;
    const QString quoted = QuotedText(name);
    return quoted.mid(1, quoted.size() - 2) == name ? name : quoted;
}

std::optional<int> ReadBox(TCliContext& ctx, TZoOrbilite& box, bool withChannels,
                           TBoxRecord& read) {
    if (const auto failed = IdentifyAnsweringBox(ctx, box))
        return failed;
    if (const auto other = CheckAddressedBox(ctx, box))
        return other;
    const TRecordReadResult result = RecordRead(box, withChannels, [&](const QString& part) {
        ctx.Out.Progress(QStringLiteral("Reading %1...").arg(part));
    });
    if (!result.Ok)
        return Finish(ctx, result, {}, {});
    read = result.Record;
    return std::nullopt;
}

void StampRecord(const TCliContext& ctx, TBoxRecord& record) {
    record.Taken = QDateTime::currentDateTimeUtc();
    record.Taken.setTime(record.Taken.time().addMSecs(-record.Taken.time().msec()));
    record.Port = ctx.Options.Port;
}
