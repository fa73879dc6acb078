#include "boxread.h"
#include "commands.h"
#include "devicecommand.h"
#include "deviceopening.h"
#include "differencelines.h"
#include "interrupts.h"
#include "passwordprompt.h"
#include "recordfile.h"
#include "restoreplan.h"
#include "savingwrites.h"
#include "scriptwords.h"
#include "siteaudit.h"
#include "terminal.h"
#include "zonedtime.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {
const QCommandLineOption ForceOption{"force", "Replace FILE when it exists."};
const QCommandLineOption YesOption{"yes", "Write without asking first (for scripts)."};
const QCommandLineOption WriteIdentityOption{
    "write-identity", "Also give the Orbilite the record's identity when it has another one."};

// The record in the file, read before the port is opened; nothing when it is none.
std::optional<TBoxRecord> LoadRecord(const TCliContext& ctx) {
    const TRecordFileRead read = ReadRecordFile(ctx.Argument);
    EndIfInterrupted(); // a signal that came while the file was read
    // The reason is printed here, so the callers only have to return ExitUsage.
    if (!read.Record)
        ctx.Out.Error(read.Error);
    return read.Record;
}

QJsonArray DifferencesJson(const QList<TRecordDifference>& differences) {
    QJsonArray list;
    for (const TRecordDifference& d : differences)
        list.append(
            QJsonObject{{"field", d.Field}, {"record", d.RecordValue}, {"box", d.BoxValue}});
    return list;
}

// A heading that names the record and the box, then one line per difference.
QString DifferenceReport(const TCliContext& ctx, const TBoxRecord& record, const TBoxRecord& now,
                         const TZoOrbilite& box, const QList<TRecordDifference>& differences) {
    const QString heading = QStringLiteral("Between '%1' (taken %2 on %3) and the Orbilite %4:")
                                .arg(ctx.Argument, ZonedTimeText(record.Taken.toLocalTime()),
                                     QuotedText(record.Port), BoxName(box));
    return (QStringList{heading} + DifferenceLines(DifferenceRows(differences, record, now)))
        .join(u'\n');
}

// The traffic-light setting of both sides in words, when their scripts differ.
QJsonValue TrafficLightsJson(const TBoxRecord& record, const TBoxRecord& now,
                             const QList<TRecordDifference>& differences) {
    for (const TDifferenceRow& row : DifferenceRows(differences, record, now))
        if (!row.Detail.isEmpty())
            return QJsonObject{{"record", row.RecordValue}, {"box", row.BoxValue}};
    return QJsonValue::Null;
}

// Without FILE, the record goes to the records folder under a name no file there has.
int BackupToRecords(TCliContext& ctx) {
    const QString folder = DefaultRecordsFolder();
    if (!QDir().mkpath(folder)) {
        ctx.Out.Error(QStringLiteral("The records folder '%1' cannot be made.").arg(folder));
        return ExitUsage;
    }
    const TOpenedBox box(ctx, {.NeedsPassword = true, .Identity = TIdentityFrom::FirstRead});
    if (const auto refused = box.Failed())
        return *refused;
    TBoxRecord record;
    if (const auto failed = ReadBoxRecord(ctx, *box, record))
        return *failed;
    const TRecordSaved saved = SaveAsFound(folder, record);
    if (!saved.Error.isEmpty())
        return ctx.Fail(saved.Error + QStringLiteral(" Nothing was recorded."));
    const QString done =
        QStringLiteral("Recorded the Orbilite %1 in '%2'.").arg(BoxName(*box), saved.Path);
    return Finish(ctx, TBandResult{true, {}, false, true},
                  QJsonObject{{"file", saved.Path}, {"record", RecordToJson(record)}}, {done});
}

int RunBackup(TCliContext& ctx) {
    if (ctx.Argument.isEmpty())
        return BackupToRecords(ctx);
    const QString path = ctx.Argument;
    if (const QString problem = RecordTargetProblem(path); !problem.isEmpty()) {
        ctx.Out.Error(problem);
        return ExitUsage;
    }
    if (const QString there = ExistingTarget(path);
        !ctx.Parser.isSet(ForceOption) && !there.isEmpty()) {
        ctx.Out.Error(there + QStringLiteral("; give --force to replace it."));
        return ExitUsage;
    }
    const TOpenedBox box(ctx, {.NeedsPassword = true, .Identity = TIdentityFrom::FirstRead});
    if (const auto refused = box.Failed())
        return *refused;
    // Without --force, a file another run writes meanwhile is kept too, not only one found now.
    TRecordWriter file(path, ctx.Parser.isSet(ForceOption));
    if (const QString failed = file.Open(); !failed.isEmpty()) {
        ctx.Out.Error(failed);
        return ExitUsage;
    }
    TBoxRecord record;
    if (const auto failed = ReadBoxRecord(ctx, *box, record))
        return *failed;
    if (const QString problem = RecordProblem(record); !problem.isEmpty())
        return ctx.Fail(
            QStringLiteral("The Orbilite's settings cannot be recorded: %1 Nothing was written.")
                .arg(problem));
    // A failed write leaves the old file as it was, or no file.
    if (const QString failed = file.Commit(RecordToFileText(record)); !failed.isEmpty())
        return ctx.Fail(failed + QStringLiteral(" Nothing was recorded."));
    const QString done =
        QStringLiteral("Recorded the Orbilite %1 in '%2'.").arg(BoxName(*box), path);
    return Finish(ctx, TBandResult{true, {}, false, true},
                  QJsonObject{{"file", path}, {"record", RecordToJson(record)}}, {done});
}

int RunDiff(TCliContext& ctx) {
    const std::optional<TBoxRecord> record = LoadRecord(ctx);
    if (!record)
        return ExitUsage;
    const TOpenedBox box(ctx, {.NeedsPassword = true, .Identity = TIdentityFrom::FirstRead});
    if (box.Failed())
        return ExitUsage; // 1 means "they differ"
    TRecordReadResult read;
    if (const auto failed = ReadBox(ctx, *box, false, read))
        return *failed == ExitPortError ? ExitPortError : ExitUsage; // 1 means "they differ"
    const TBoxRecord& now = read.Record;
    const QList<TRecordDifference> differences = RecordDifferences(*record, now);
    const QString warning = BoxScriptsWarning(now);
    if (ctx.Out.Json())
        ctx.Out.Document(
            QJsonObject{{"file", ctx.Argument},
                        {"same", differences.isEmpty()},
                        {"differences", DifferencesJson(differences)},
                        {"trafficLights", TrafficLightsJson(*record, now, differences)},
                        {"warning", TextOrNull(warning)},
                        {"message", QJsonValue::Null}});
    else if (differences.isEmpty())
        ctx.Out.Line(QStringLiteral("The Orbilite %1 holds what '%2' records.")
                         .arg(BoxName(*box), ctx.Argument));
    else
        ctx.Out.Line(DifferenceReport(ctx, *record, now, *box, differences));
    if (!warning.isEmpty() && !ctx.Out.Json())
        ctx.Out.Line(warning);
    return differences.isEmpty() ? ExitOk : ExitFailed;
}

// The note on an identity that differs: written last with --write-identity, else kept.
QString IdentityNote(const TBoxRecord& record, const TZoOrbilite& box, bool write) {
    const QString recorded = RecordAddress(record);
    if (write)
        return QStringLiteral("The identity is written last; the Orbilite then answers as %1.")
            .arg(recorded);
    return QStringLiteral("The Orbilite is %1, the record's is %2: the identity is not written "
                          "(give --write-identity to write it).")
        .arg(BoxName(box), recorded);
}

// Shows what a restore would write and asks, unless --yes. True to go on.
bool ConfirmRestore(TCliContext& ctx, const TBoxRecord& record, const TBoxRecord& now,
                    const TZoOrbilite& box, const QList<TRecordDifference>& differences,
                    const QString& identityNote) {
    if (!ctx.Out.Json()) {
        ctx.Out.Line(DifferenceReport(ctx, record, now, box, differences));
        if (!identityNote.isEmpty())
            ctx.Out.Line(identityNote);
    } else if (!identityNote.isEmpty()) {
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
    const TOpenedBox box(ctx, {.NeedsPassword = true, .Identity = TIdentityFrom::FirstRead});
    if (const auto refused = box.Failed())
        return *refused;
    TRecordReadResult read;
    if (const auto failed = ReadBox(ctx, *box, false, read))
        return *failed;
    const TBoxRecord& now = read.Record;
    const bool writeIdentity = ctx.Parser.isSet(WriteIdentityOption);
    const TRestorePlan plan = PlanRestore(*record, read, writeIdentity);
    const QList<TRecordDifference>& differences = plan.Differences;
    const QList<TWriteStep>& steps = plan.Steps;
    if (differences.isEmpty())
        return Finish(ctx, TBandResult{true, {}, false, true}, TWriteTally{}.AddedTo({}),
                      {QStringLiteral("The Orbilite %1 already holds what '%2' records; nothing "
                                      "to write.")
                           .arg(BoxName(*box), ctx.Argument)});
    if (!plan.Problem.isEmpty()) {
        ctx.Out.Error(
            QStringLiteral("'%1' cannot be restored: %2").arg(ctx.Argument, plan.Problem));
        return ExitUsage;
    }
    const QString identityNote =
        plan.IdentityDiffers ? IdentityNote(*record, *box, writeIdentity) : QString();
    const auto json = [&](const TWriteTally& tally) {
        return tally.AddedTo(
            {{"differences", DifferencesJson(differences)},
             {"withheld", QJsonArray::fromStringList(WriteStepNames(plan.Withheld))}});
    };
    if (steps.isEmpty()) { // the identity alone differs, or fields the box did not give
        QStringList lines{DifferenceReport(ctx, *record, now, *box, differences)};
        if (!identityNote.isEmpty()) {
            if (ctx.Out.Json())
                ctx.Out.Note(identityNote);
            lines.append(identityNote);
        }
        lines.append(TWriteTally{}.Lines()); // "Written: nothing."
        return Finish(ctx, TBandResult{true, {}, false, true}, json({}), lines);
    }
    if (!ConfirmRestore(ctx, *record, now, *box, differences, identityNote))
        return FinishRefused(ctx, ErrorKind::Declined, QStringLiteral("Nothing was written."),
                             json({.Planned = steps}));
    ctx.Out.Progress(QStringLiteral("Writing the record's values..."));
    TRestoreResult result;
    {
        const TSavingWrites writes(ctx, *box, steps);
        result = RecordRestore(*box, *record, steps);
    }
    return Finish(ctx, result, json(result.Tally), result.Tally.Lines());
}
} // namespace

TCliCommand BackupCommand() {
    return {.Name = "backup",
            .Summary = "Record everything the Orbilite holds that this tool can write, in FILE.",
            .Options = {ForceOption},
            .Argument = "FILE",
            .ArgumentHelp = "The record to write (JSON); an existing file needs --force. "
                            "Without FILE, a new file in the records folder (see 'help audit').",
            .ArgumentOptional = true,
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunBackup};
}

// Has an exit status text of its own because 1 means a difference here and a failed read gives 2,
// unlike in the other commands.
TCliCommand DiffCommand() {
    return {.Name = "diff",
            .Summary = "Show what differs between FILE and the Orbilite.",
            .Argument = "FILE",
            .ArgumentHelp = "A record written by backup.",
            .ExitStatus =
                "Exit status: 0 the Orbilite holds what FILE records; 1 something "
                "differs;\n2 usage error, FILE is no record, or the Orbilite could not "
                "be read;\n3 port error; 4 the same, but the output could not be written.\n",
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunDiff};
}

// Both options are optional: without --yes a terminal is needed for the question, and without
// --write-identity a differing identity is only reported.
TCliCommand RestoreCommand() {
    return {.Name = "restore",
            .Summary = "Write back what differs from FILE, after asking (or --yes).",
            .Options = {YesOption, WriteIdentityOption},
            .Argument = "FILE",
            .ArgumentHelp = "A record written by backup.",
            .NeedsPort = true,
            .AddressesBox = true,
            .Run = RunRestore};
}
