/*
 * Names an Orbilite for display and reads it into a record once its identity has been checked.
 */
#include "boxread.h"

#include "devicecommand.h"
#include "recordband.h"

QString BoxName(const TZoOrbilite& box) {
    return PlainOrQuoted(TypeLetter(box.InstType) + box.Serial + box.Suffix);
}

std::optional<int> ReadBox(TCliContext& ctx, TZoOrbilite& box, bool withChannels,
                           TBoxRecord& read) {
    // Both checks give a value only on failure, and read is assigned only after a complete result,
    // so a failure leaves it as it was.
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
