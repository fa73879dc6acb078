#include "assheet.h"
#include "boxread.h"
#include "commands.h"
#include "devicecommand.h"
#include "deviceopening.h"
#include "interrupts.h"
#include "recordfile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <variant>

namespace {
const QCommandLineOption OutOption{"out", "The PDF to write; an existing file needs --force.",
                                   "FILE"};
const QCommandLineOption ForceOption{"force", "Replace the --out file when it exists."};
const QCommandLineOption SiteOption{
    "site",
    QStringLiteral("The site, printed on the sheet (at most %1 characters).").arg(SheetSiteLength),
    "TEXT"};
const QCommandLineOption TechnicianOption{
    "technician",
    QStringLiteral("Who set the Orbilite up (at most %1 characters).").arg(SheetTechnicianLength),
    "TEXT"};
const QCommandLineOption NoteOption{
    "note",
    QStringLiteral("A note for the site file (at most %1 characters).").arg(SheetNoteLength),
    "TEXT"};
const QCommandLineOption PaperOption{
    "paper", "a4 or letter (default: letter where the locale measures in US units, else a4).",
    "SIZE"};

// A note the page has room for: longer ones are a usage error, never cut.
QString NoteText(const TCliContext& ctx, const QCommandLineOption& option, int longest) {
    const QString text = ctx.Parser.value(option);
    if (text.size() > longest)
        throw TUsageError(QStringLiteral("%1 takes at most %2 characters, not %3.")
                              .arg(OptionFlag(option))
                              .arg(longest)
                              .arg(text.size()));
    return text;
}

TSheetPaper Paper(const TCliContext& ctx) {
    if (!ctx.Parser.isSet(PaperOption))
        return DefaultSheetPaper();
    const std::optional<TSheetPaper> paper = SheetPaperNamed(ctx.Parser.value(PaperOption));
    if (!paper)
        throw TUsageError(QStringLiteral("--paper must be a4 or letter, not '%1'.")
                              .arg(ctx.Parser.value(PaperOption)));
    return *paper;
}

// Where the sheet goes: a usage error when the place is taken and --force is not given.
QString OutPath(const TCliContext& ctx) {
    const QString path = RequiredOption(ctx, OutOption);
    if (path.isEmpty())
        throw TUsageError(QStringLiteral("--out needs a file name."));
    if (const QString problem = RecordTargetProblem(path); !problem.isEmpty())
        throw TUsageError(problem);
    if (const QString there = ExistingTarget(path);
        !ctx.Parser.isSet(ForceOption) && !there.isEmpty())
        throw TUsageError(there + QStringLiteral("; give --force to replace it."));
    return path;
}

// The record the sheet shows: the file's, or the Orbilite's on --port as backup reads it.
// An exit status when there is none.
std::variant<TBoxRecord, int> SheetRecord(TCliContext& ctx) {
    if (!ctx.Argument.isEmpty()) {
        const TRecordFileRead read = ReadRecordFile(ctx.Argument);
        EndIfInterrupted(); // a signal that came while the file was read
        if (!read.Record) {
            ctx.Out.Error(read.Error);
            return ExitUsage;
        }
        return *read.Record;
    }
    const TOpenedBox box(ctx, {.NeedsPassword = true, .Identity = TIdentityFrom::FirstRead});
    if (const auto refused = box.Failed())
        return *refused;
    TRecordReadResult read;
    if (const auto failed = ReadBox(ctx, *box, true, read))
        return *failed;
    StampRecord(read.Record, ctx.Options.Port);
    return read.Record;
}

int RunSheet(TCliContext& ctx) {
    const QString path = OutPath(ctx);
    const bool force = ctx.Parser.isSet(ForceOption);
    const TSheetNotes notes{NoteText(ctx, SiteOption, SheetSiteLength),
                            NoteText(ctx, TechnicianOption, SheetTechnicianLength),
                            NoteText(ctx, NoteOption, SheetNoteLength), Paper(ctx)};
    auto record = SheetRecord(ctx);
    if (const int* failed = std::get_if<int>(&record))
        return *failed;
    TSheetSource source{std::get<TBoxRecord>(record), QDateTime::currentDateTime(), notes};
    ctx.Out.Progress(QStringLiteral("Writing the sheet..."));
    if (const QString failed = WriteSheetPdf(source, path, force); !failed.isEmpty())
        return ctx.Fail(failed + QStringLiteral(" No sheet was written."));
    const QString name = RecordIdentity(source.Record);
    const QString done =
        QStringLiteral("Wrote the as-left sheet of the Orbilite %1 to '%2'.").arg(name, path);
    const QStringList lines = SheetLines(source);
    return Finish(ctx, TBandResult{true, {}, false, true},
                  QJsonObject{{"file", path}, {"lines", QJsonArray::fromStringList(lines)}},
                  {done});
}
} // namespace

TCliCommand SheetCommand() {
    return {
        .Name = "sheet",
        .Summary = "Make the as-left sheet, a one-page PDF, from RECORD or the Orbilite.",
        .Options = {OutOption, ForceOption, SiteOption, TechnicianOption, NoteOption, PaperOption},
        .Required = {"out"},
        .Argument = "RECORD",
        .ArgumentHelp = "A record written by backup. Without it, the Orbilite on --port is "
                        "read as backup reads it (the advanced-setup password is needed).",
        .ArgumentOptional = true,
        .NeedsPort = true,
        .AddressesBox = true,
        .ArgumentInPlaceOfPort = true,
        .Draws = true,
        .Run = RunSheet};
}
