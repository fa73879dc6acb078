#include "boxread.h"

#include "codecs.h"
#include "devicecommand.h"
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
