/*
 * Makes the as-left sheet PDF from one box record, which comes from a record file or from the
 * device itself. The target path and the notes are settled first, then the record is fetched, and
 * one TSheetSource feeds both the PDF and the lines reported in the JSON. A failure on the way
 * ends the command with an exit status.
 */
#include "assheet.h"
#include "boxread.h"
#include "commands.h"
#include "devicecommand.h"
#include "deviceopening.h"
#include "interrupts.h"
#include "recordfile.h"
#include "sheetoptions.h"

#include <QFileInfo>
#include <QJsonArray>
#include <variant>

namespace {
const QCommandLineOption OutOption{"out", "The PDF to write; an existing file needs --force.",
                                   "FILE"};
// The record the sheet shows: the file's, or the Orbilite's on --port as backup reads it.
// An exit status when there is none.
std::variant<TBoxRecord, int> SheetRecord(TCliContext& ctx) {
    // A RECORD argument decides the source: with it this function never opens a port, and a file
    // that gives no record is told here and ends as a usage error.
    if (!ctx.Argument.isEmpty()) {
        const TRecordFileRead read = ReadRecordFile(ctx.Argument);
        EndIfInterrupted(); // a signal that came while the file was read
        if (!read.Record) {
            ctx.Out.Error(read.Error);
            return ExitUsage;
        }
        return *read.Record;
    }
    // OpenAndReadBoxRecord fills the record through the reference; a value coming back is an exit
    // status and means the record must not be used.
    TBoxRecord record;
    if (const auto failed = OpenAndReadBoxRecord(ctx, record))
        return *failed;
    return record;
}

int RunSheet(TCliContext& ctx) {
    const QString path = SheetTarget(ctx, OutOption);
    const bool force = ctx.Parser.isSet(SheetForceOption);
    const TSheetNotes notes = SheetNotesFromOptions(ctx);
    auto record = SheetRecord(ctx);
    // get_if gives null when the variant holds a record, so std::get below cannot throw.
    if (const int* failed = std::get_if<int>(&record))
        return *failed;
    TSheetSource source{std::get<TBoxRecord>(record), QDateTime::currentDateTime(), notes};
    ctx.Out.Progress(QStringLiteral("Writing the sheet..."));
    // An empty string means the PDF was written; otherwise the text is the reason, and the closing
    // sentence is added to it.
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
    // The name in Required must match that of OutOption. RECORD can stand in for the port, which
    // is why NeedsPort and ArgumentOptional are set together.
    return {.Name = "sheet",
            .Summary = "Make the as-left sheet, a one-page PDF, from RECORD or the Orbilite.",
            .Options = {OutOption, SheetForceOption, SheetSiteOption, SheetTechnicianOption,
                        SheetNoteOption, SheetPaperOption},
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
