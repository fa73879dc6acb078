/*
 * Reads the Orbilite on a port into a record in three layers: OpenAndReadBoxRecord opens the port
 * and calls ReadBoxRecord, which calls ReadBox and stamps the result. Each returns nullopt when
 * the command may go on, or the exit status it must end with.
 */
#include "boxread.h"

#include "codecs.h"
#include "devicecommand.h"
#include "deviceopening.h"
#include "identifiedread.h"

QString BoxName(const TZoOrbilite& box) {
    return PlainOrQuoted(TypeLetter(box.InstType) + box.Serial + box.Suffix);
}

std::optional<int> ReadBox(TCliContext& ctx, TZoOrbilite& box, bool withChannels,
                           TRecordReadResult& read) {
    ctx.Out.Progress(QStringLiteral("Asking the Orbilite for its identity..."));
    read = ReadIdentifiedBox(box, ctx.Options.Serial, withChannels, [&](const QString& part) {
        ctx.Out.Progress(QStringLiteral("Reading %1...").arg(part));
    });
    // A box other than the one asked for ends in Fail with the read's own message; the three other
    // failures share Finish below.
    switch (read.Outcome) {
    case TBoxReading::Read:
        return std::nullopt;
    case TBoxReading::OtherOrbilite:
        return ctx.Fail(read.Message);
    case TBoxReading::PortFailed:
    case TBoxReading::NoOrbilite:
    case TBoxReading::StoppedPartWay:
        break;
    }
    return Finish(ctx, read, {}, {});
}

std::optional<int> ReadBoxRecord(TCliContext& ctx, TZoOrbilite& box, TBoxRecord& record) {
    TRecordReadResult read;
    if (const auto failed = ReadBox(ctx, box, true, read))
        return failed;
    // Reached after a full read only, so on failure the caller's record keeps its old contents.
    record = read.Record;
    StampRecord(record, ctx.Options.Port);
    return std::nullopt;
}

std::optional<int> OpenAndReadBoxRecord(TCliContext& ctx, TBoxRecord& record) {
    const TOpenedBox box(ctx, {.NeedsPassword = true, .Identity = TIdentityFrom::FirstRead});
    if (const auto refused = box.Failed())
        return refused;
    return ReadBoxRecord(ctx, *box, record);
}
