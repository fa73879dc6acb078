/*
 * Defines the options for a printed sheet and turns them into its notes, paper and target path. A
 * value that does not fit raises a TUsageError. The help texts and the length checks use the same
 * constants, so a changed limit shows in both.
 */
#include "sheetoptions.h"

#include "devicecommand.h"
#include "recordfile.h"

const QCommandLineOption SheetForceOption{"force", "Replace the --out file when it exists."};
const QCommandLineOption SheetSiteOption{
    "site",
    QStringLiteral("The site, printed on the sheet (at most %1 characters).").arg(SheetSiteLength),
    "TEXT"};
const QCommandLineOption SheetTechnicianOption{
    "technician",
    QStringLiteral("Who set the Orbilite up (at most %1 characters).").arg(SheetTechnicianLength),
    "TEXT"};
const QCommandLineOption SheetNoteOption{
    "note",
    QStringLiteral("A note for the site file (at most %1 characters).").arg(SheetNoteLength),
    "TEXT"};
const QCommandLineOption SheetPaperOption{
    "paper", "a4 or letter (default: letter where the locale measures in US units, else a4).",
    "SIZE"};

namespace {
// A note the page has room for: longer ones are a usage error, never cut.
QString NoteText(const TCliContext& ctx, const QCommandLineOption& option, int longest) {
    // An option that was not given reads as empty text and passes. Exactly `longest` is still
    // accepted; size() counts UTF-16 units, so a character beyond the basic plane counts as two.
    const QString text = ctx.Parser.value(option);
    if (text.size() > longest)
        throw TUsageError(QStringLiteral("%1 takes at most %2 characters, not %3.")
                              .arg(OptionFlag(option))
                              .arg(longest)
                              .arg(text.size()));
    return text;
}

TSheetPaper Paper(const TCliContext& ctx) {
    if (!ctx.Parser.isSet(SheetPaperOption))
        return DefaultSheetPaper();
    const std::optional<TSheetPaper> paper = SheetPaperNamed(ctx.Parser.value(SheetPaperOption));
    // An unknown name is an error and does not fall back to the default, which is for a missing
    // --paper only.
    if (!paper)
        throw TUsageError(QStringLiteral("--paper must be a4 or letter, not '%1'.")
                              .arg(ctx.Parser.value(SheetPaperOption)));
    return *paper;
}
} // namespace

TSheetNotes SheetNotesFromOptions(const TCliContext& ctx) {
    // A braced list is evaluated from left to right, so with several bad values the site is
    // reported first and the paper last.
    return {NoteText(ctx, SheetSiteOption, SheetSiteLength),
            NoteText(ctx, SheetTechnicianOption, SheetTechnicianLength),
            NoteText(ctx, SheetNoteOption, SheetNoteLength), Paper(ctx)};
}

QString SheetTarget(const TCliContext& ctx, const QCommandLineOption& out) {
    const QString path = RequiredOption(ctx, out);
    // RequiredOption only makes sure that the option was given, so an empty value has to be caught
    // here.
    if (path.isEmpty())
        throw TUsageError(QStringLiteral("%1 needs a file name.").arg(OptionFlag(out)));
    // This check comes before --force is looked at, so --force does not lift a problem with the
    // target itself.
    if (const QString problem = RecordTargetProblem(path); !problem.isEmpty())
        throw TUsageError(problem);
    // The text is empty when there is nothing to replace; otherwise it forms the start of the
    // message.
    if (const QString there = ExistingTarget(path);
        !ctx.Parser.isSet(SheetForceOption) && !there.isEmpty())
        throw TUsageError(there + QStringLiteral("; give --force to replace it."));
    return path;
}
