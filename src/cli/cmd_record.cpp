#include "commands.h"
#include "devicecommand.h"
#include "passwordprompt.h"
#include "recordband.h"
#include "savingwrites.h"
#include "terminal.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSaveFile>

namespace {
const QCommandLineOption ForceOption{"force", "Replace FILE when it exists."};
const QCommandLineOption YesOption{"yes", "Write without asking first (for scripts)."};

// The record in the file, read before the port is opened; nothing when it is none.
std::optional<TBoxRecord> LoadRecord(const TCliContext& ctx) {
    QFile file(ctx.Argument);
    if (!file.open(QIODevice::ReadOnly)) {
        ctx.Out.Error(
            QStringLiteral("Cannot read '%1': %2.").arg(ctx.Argument, file.errorString()));
        return std::nullopt;
    }
    const TRecordParse parse = ParseRecord(file.readAll());
    if (!parse.Record)
        ctx.Out.Error(QStringLiteral("'%1' is not an Orbilite record this program reads. %2")
                          .arg(ctx.Argument, parse.Error));
    return parse.Record;
}

QString BoxName(const TZoOrbilite& box) {
    return TypeLetter(box.InstType) + box.Serial + box.Suffix;
}

// Reads the identity of the Orbilite on the port (with --serial, it must be that one) and
// then everything a record holds. An exit status when that fails.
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

QJsonArray DifferencesJson(const QList<TRecordDifference>& differences) {
    QJsonArray list;
    for (const TRecordDifference& d : differences)
        list.append(
            QJsonObject{{"field", d.Field}, {"record", d.RecordValue}, {"box", d.BoxValue}});
    return list;
}

QStringList DifferenceLines(const QList<TRecordDifference>& differences) {
    QStringList lines;
    for (const TRecordDifference& d : differences)
        lines.append(QStringLiteral("  %1 record %2  box %3")
                         .arg(d.Field, -24)
                         .arg(d.RecordValue, -12)
                         .arg(d.BoxValue));
    return lines;
}

// A heading that names the record and the box, then one line per difference.
QString DifferenceReport(const TCliContext& ctx, const TBoxRecord& record, const TZoOrbilite& box,
                         const QList<TRecordDifference>& differences) {
    const QString heading =
        QStringLiteral("Between '%1' (taken %2 on %3) and the Orbilite %4:")
            .arg(ctx.Argument, record.Taken.toString(Qt::ISODate), record.Port, BoxName(box));
    return (QStringList{heading} + DifferenceLines(differences)).join(u'\n');
}

TDeviceWrite WriteOf(TRestoreWrite write) {
    switch (write) {
    case TRestoreWrite::Identity:
        break;
    case TRestoreWrite::PollRate:
        return TDeviceWrite::PollRate;
    case TRestoreWrite::HoldClear:
        return TDeviceWrite::HoldClear;
    case TRestoreWrite::PollString:
        return TDeviceWrite::PollString;
    case TRestoreWrite::Pair:
        return TDeviceWrite::Pair;
    case TRestoreWrite::Script:
        return TDeviceWrite::Script;
    }
    return TDeviceWrite::Identity;
}

QJsonArray StepsJson(const QList<TRestoreStep>& steps) {
    QJsonArray list;
    for (const TRestoreStep& step : steps)
        list.append(StepName(step));
    return list;
}

QString StepList(const QList<TRestoreStep>& steps) {
    QStringList names;
    for (const TRestoreStep& step : steps)
        names.append(StepName(step));
    return names.isEmpty() ? QStringLiteral("nothing") : names.join(QStringLiteral(", "));
}

QList<TPlannedWrite> PlannedWrites(const QList<TRestoreStep>& steps) {
    QList<TPlannedWrite> writes;
    for (const TRestoreStep& step : steps)
        writes.append({WriteOf(step.Write), step.Number});
    return writes;
}

int RunBackup(TCliContext& ctx) {
    const QString path = ctx.Argument;
    if (!ctx.Parser.isSet(ForceOption) && QFileInfo::exists(path)) {
        ctx.Out.Error(QStringLiteral("'%1' exists; give --force to replace it.").arg(path));
        return ExitUsage;
    }
    if (const auto refused = CheckAdvancedPassword(ctx))
        return *refused;
    // Written next to the file and renamed over it once complete, so that a failed read
    // leaves no file, or the old one, behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ctx.Out.Error(QStringLiteral("Cannot write '%1': %2.").arg(path, file.errorString()));
        return ExitUsage;
    }
    auto box = NewBox(ctx);
    const TPortSession session(*box); // one opening and one closing for all the steps
    TBoxRecord record;
    if (const auto failed = ReadBox(ctx, *box, true, record))
        return *failed;
    record.Taken = QDateTime::currentDateTimeUtc();
    record.Taken.setTime(record.Taken.time().addMSecs(-record.Taken.time().msec()));
    record.Port = ctx.Options.Port;
    if (const QString problem = RecordProblem(record); !problem.isEmpty())
        return ctx.Fail(
            QStringLiteral("The Orbilite's settings cannot be recorded: %1 Nothing was written.")
                .arg(problem));
    if (file.write(RecordToFileText(record)) < 0 || !file.commit())
        return ctx.Fail(QStringLiteral("Cannot write '%1': %2.").arg(path, file.errorString()));
    const QString done =
        QStringLiteral("Recorded the Orbilite %1 in '%2'.").arg(BoxName(*box), path);
    return Finish(ctx, TBandResult{true, {}, false, true},
                  QJsonObject{{"file", path}, {"record", RecordToJson(record)}}, {done});
}

int RunDiff(TCliContext& ctx) {
    const std::optional<TBoxRecord> record = LoadRecord(ctx);
    if (!record)
        return ExitUsage;
    if (CheckAdvancedPassword(ctx))
        return ExitUsage; // 1 means "they differ"
    auto box = NewBox(ctx);
    const TPortSession session(*box); // one opening and one closing for all the steps
    TBoxRecord now;
    if (const auto failed = ReadBox(ctx, *box, false, now))
        return *failed == ExitPortError ? ExitPortError : ExitUsage; // 1 means "they differ"
    const QList<TRecordDifference> differences = RecordDifferences(*record, now);
    if (ctx.Out.Json())
        ctx.Out.Document(QJsonObject{{"file", ctx.Argument},
                                     {"same", differences.isEmpty()},
                                     {"differences", DifferencesJson(differences)},
                                     {"message", QJsonValue::Null}});
    else if (differences.isEmpty())
        ctx.Out.Line(QStringLiteral("The Orbilite %1 holds what '%2' records.")
                         .arg(BoxName(*box), ctx.Argument));
    else
        ctx.Out.Line(DifferenceReport(ctx, *record, *box, differences));
    return differences.isEmpty() ? ExitOk : ExitFailed;
}

// Shows what a restore would write and asks, unless --yes. True to go on.
bool ConfirmRestore(TCliContext& ctx, const TBoxRecord& record, const TZoOrbilite& box,
                    const QList<TRecordDifference>& differences) {
    const bool identityChanges =
        RestoreSteps(differences).constLast().Write == TRestoreWrite::Identity;
    const QString identityNote =
        QStringLiteral("The identity is written last; the Orbilite then answers as V%1%2.")
            .arg(record.Serial, record.Suffix);
    if (!ctx.Out.Json()) {
        ctx.Out.Line(DifferenceReport(ctx, record, box, differences));
        if (identityChanges)
            ctx.Out.Line(identityNote);
    } else if (identityChanges) {
        ctx.Out.Note(identityNote);
    }
    if (ctx.Parser.isSet(YesOption))
        return true;
    const std::optional<bool> yes =
        AskYesOnTerminal(QStringLiteral("Write the record's values to the Orbilite? [y/N] "));
    return yes.value_or(false);
}

int RunRestore(TCliContext& ctx) {
    const std::optional<TBoxRecord> record = LoadRecord(ctx);
    if (!record)
        return ExitUsage;
    if (!ctx.Parser.isSet(YesOption) && !StdinIsTerminal()) {
        ctx.Out.Error(QStringLiteral("restore asks before it writes, and there is no terminal to "
                                     "ask on; give --yes to write without asking."));
        return ExitUsage;
    }
    if (const auto refused = CheckAdvancedPassword(ctx))
        return *refused;
    auto box = NewBox(ctx);
    const TPortSession session(*box); // one opening and one closing for all the steps
    TBoxRecord now;
    if (const auto failed = ReadBox(ctx, *box, false, now))
        return *failed;
    const QList<TRecordDifference> differences = RecordDifferences(*record, now);
    if (differences.isEmpty())
        return Finish(ctx, TBandResult{true, {}, false, true},
                      QJsonObject{{"written", QJsonArray()}, {"notWritten", QJsonArray()}},
                      {QStringLiteral("The Orbilite %1 already holds what '%2' records; nothing "
                                      "to write.")
                           .arg(BoxName(*box), ctx.Argument)});
    const QList<TRestoreStep> steps = RestoreSteps(differences);
    if (!ConfirmRestore(ctx, *record, *box, differences))
        return Finish(ctx, TBandResult{false, QStringLiteral("Nothing was written."), false, true},
                      QJsonObject{{"differences", DifferencesJson(differences)},
                                  {"written", QJsonArray()},
                                  {"notWritten", StepsJson(steps)}},
                      {});
    ctx.Out.Progress(QStringLiteral("Writing the record's values..."));
    TRestoreResult result;
    {
        const TSavingWrites writes(ctx, *box, PlannedWrites(steps));
        result = RecordRestore(*box, *record, steps);
    }
    const QJsonObject json{{"differences", DifferencesJson(differences)},
                           {"written", StepsJson(result.Written)},
                           {"notWritten", StepsJson(result.NotWritten)}};
    QStringList lines{QStringLiteral("Written: %1.").arg(StepList(result.Written))};
    if (!result.NotWritten.isEmpty())
        lines.append(QStringLiteral("Not written: %1.").arg(StepList(result.NotWritten)));
    return Finish(ctx, result, json, lines);
}
} // namespace

TCliCommand BackupCommand() {
    return {.Name = "backup",
            .Summary = "Record everything the Orbilite holds that this tool can write, in FILE.",
            .Options = {ForceOption},
            .Argument = "FILE",
            .ArgumentHelp = "The record to write (JSON); an existing file needs --force.",
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunBackup};
}

TCliCommand DiffCommand() {
    return {.Name = "diff",
            .Summary = "Show what differs between FILE and the Orbilite.",
            .Argument = "FILE",
            .ArgumentHelp = "A record written by backup.",
            .ExitStatus = "Exit status: 0 the Orbilite holds what FILE records; 1 something "
                          "differs;\n2 usage error, FILE is no record, or the Orbilite could not "
                          "be read;\n3 port error.\n",
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunDiff};
}

TCliCommand RestoreCommand() {
    return {.Name = "restore",
            .Summary = "Write back what differs from FILE, after asking (or --yes).",
            .Options = {YesOption},
            .Argument = "FILE",
            .ArgumentHelp = "A record written by backup.",
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunRestore};
}
