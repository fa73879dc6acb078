/*
 * Audits or writes all answering boxes in one go through a TSiteRun, and turns the results into
 * text, JSON and an exit status. An audit is a single wait that compares the boxes with a records
 * folder and can add a PDF report. An apply has two phases on the same run: WaitForPlan reads the
 * boxes and works out the steps, then WaitForApply is told whether to write them.
 * StoppingOnInterrupt guards the long waits, so that a first signal asks the run to stop instead
 * of cutting it off.
 */
#include "commands.h"
#include "devicecommand.h"
#include "deviceopening.h"
#include "differencelines.h"
#include "interrupts.h"
#include "passwordprompt.h"
#include "portentry.h"
#include "recordfile.h"
#include "sheetoptions.h"
#include "sitereport.h"
#include "siterun.h"
#include "terminal.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

// audit and apply: every Orbilite that find lists at once, each port read (and written) on a
// thread of its own.

namespace {
const QCommandLineOption RecordsOption{"records", "The records folder.", "DIR"};
const QCommandLineOption ReportOption{
    "out",
    "Write the site report PDF there too: a summary row a box, then each box's as-found sheet; "
    "an existing file needs --force.",
    "REPORT.pdf"};
const QCommandLineOption YesOption{"yes", "Write without asking first (for scripts)."};

QString Identified(const QString& identity) {
    return identity.isEmpty() ? QStringLiteral("(no identity)") : PlainOrQuoted(identity);
}

// A value that could not be read becomes JSON null, which keeps it apart from a value that was
// read and is empty.
QJsonArray RowsJson(const QList<TDifferenceRow>& rows) {
    QJsonArray list;
    for (const TDifferenceRow& row : rows)
        list.append(QJsonObject{{"field", row.Field},
                                {"record", row.RecordValue},
                                {"box", row.Unread ? QJsonValue() : QJsonValue(row.BoxValue)},
                                {"detail", TextOrNull(row.Detail)}});
    return list;
}

// The records folder: --records as given, which must be a folder; else the default one,
// made when it is not there yet. Empty after a usage error was told.
QString RecordsFolder(const TCliContext& ctx) {
    // A folder given by the user is never created, so a mistyped path ends in an error. The
    // default folder is made with mkpath, which also succeeds when the folder exists already.
    if (ctx.Parser.isSet(RecordsOption)) {
        const QString given = ctx.Parser.value(RecordsOption);
        if (!QFileInfo(given).isDir()) {
            ctx.Out.Error(
                QStringLiteral("'%1' is no folder; give --records an existing folder.").arg(given));
            return {};
        }
        return given;
    }
    const QString folder = DefaultRecordsFolder();
    if (!QDir().mkpath(folder)) {
        ctx.Out.Error(QStringLiteral("The records folder '%1' cannot be made.").arg(folder));
        return {};
    }
    return folder;
}

// The first signal stops the run after the step in flight on each port; the command then tells
// every box, and the program ends by the signal.
TDeferInterrupts StoppingOnInterrupt(const TCliContext& ctx, TSiteRun& run) {
    // The first callback serves the second signal, which ends the program at once; the second
    // callback serves the first signal and only asks the run to stop. The run is captured by
    // reference, so it must outlive the returned object: callers declare the run first and keep
    // this object in an inner scope.
    return TDeferInterrupts(
        [ctx] {
            ctx.Out.Error(QStringLiteral("Stopped at once: a write under way on a port may have "
                                         "reached its Orbilite unconfirmed."));
        },
        [ctx, &run] {
            ctx.Out.Note(QStringLiteral("Stopping after the step under way on each port; press "
                                        "Ctrl-C again to stop at once."));
            run.Stop();
        });
}

// Gives one heading line for the box, then its differences and its message indented by two spaces,
// so that several boxes can be joined into one list and still be told apart.
QStringList AuditLines(const TSiteBox& box) {
    QString line =
        QStringLiteral("%1 on %2: %3")
            .arg(Identified(box.Identity), PortListName(box.Port), SiteStatusWord(box.Status));
    if (!box.RecordPath.isEmpty())
        line += QStringLiteral(" ('%1')").arg(box.RecordPath);
    QStringList lines{line};
    lines += DifferenceLines(box.Differences, 2);
    if (!box.Message.isEmpty())
        lines.append(QStringLiteral("  ") + box.Message);
    return lines;
}

int RunAudit(TCliContext& ctx) {
    // The report's place and notes are checked before any port is opened.
    const QString report =
        ctx.Parser.isSet(ReportOption) ? SheetTarget(ctx, ReportOption) : QString();
    const TSheetNotes notes = SheetNotesFromOptions(ctx);
    const QString folder = RecordsFolder(ctx);
    // An empty folder is the sign of failure, and RecordsFolder has told the error already, so
    // only the status is left to return.
    if (folder.isEmpty())
        return ExitUsage;
    // The password is checked before the run exists, so a refusal here leaves every port unopened.
    if (const auto refused = CheckAdvancedPassword(ctx))
        return *refused;
    ctx.Out.Progress(QStringLiteral("Reading every Orbilite that answers..."));
    TSiteRun run;
    TSiteAudit audit;
    {
        // The inner scope ends the deferral as soon as the audit is in; the result is declared
        // outside so that it outlives the block.
        const TDeferInterrupts stopping = StoppingOnInterrupt(ctx, run);
        audit = WaitForAudit(run, folder);
    }
    QJsonArray boxes;
    QStringList lines;
    for (const TSiteBox& box : audit.Boxes) {
        boxes.append(QJsonObject{{"identity", box.Identity},
                                 {"port", box.Port},
                                 {"status", SiteStatusWord(box.Status)},
                                 {"record", TextOrNull(box.RecordPath)},
                                 {"differences", RowsJson(box.Differences)},
                                 {"asFound", TextOrNull(box.AsFoundPath)},
                                 {"message", TextOrNull(box.Message)}});
        lines += AuditLines(box);
    }
    QString message;
    // No opened port and no answering box are different outcomes: the first prefers the run's own
    // message, the second has a fixed text.
    if (audit.NoPortOpened)
        message =
            audit.Message.isEmpty() ? QStringLiteral("No port could be opened.") : audit.Message;
    else if (audit.Boxes.isEmpty())
        message = QStringLiteral("No Orbilite answered.");
    int status = SiteAuditStatus(audit);
    // The report is skipped when no port could be opened, but it is still written when ports
    // opened and no box answered.
    if (!report.isEmpty() && !audit.NoPortOpened) {
        ctx.Out.Progress(QStringLiteral("Writing the site report..."));
        const QString failed =
            WriteSiteReportPdf(SiteReportOf(audit, QDateTime::currentDateTime(), notes), report,
                               ctx.Parser.isSet(SheetForceOption));
        if (failed.isEmpty()) {
            lines.append(QStringLiteral("Wrote the site report to '%1'.").arg(report));
        } else {
            ctx.Out.Error(failed + QStringLiteral(" No report was written."));
            // qMax only ever raises the status: a failed report turns a lower status into
            // ExitFailed, while a status that is already higher stays as it is.
            status = qMax(status, int(ExitFailed));
        }
    }
    // The text form names the folder only when there is at least one other line, so a run with no
    // boxes and no report prints just the error below.
    if (ctx.Out.Json())
        ctx.Out.Document(QJsonObject{{"folder", folder}, {"boxes", boxes}});
    else if (!lines.isEmpty())
        ctx.Out.Line(
            (lines + QStringList{QStringLiteral("As-found records are in '%1'.").arg(folder)})
                .join(u'\n'));
    if (!message.isEmpty())
        ctx.Out.Error(message);
    return status;
}

// The order of the tests matters: a box with a problem is shown as skipped whatever its steps are,
// and only a box without one can be said to hold the template's settings. RunApply counts the
// boxes to write by the same two conditions, so the listing and the number in the question agree.
QStringList PlanLines(const TSiteApplyPlan& plan) {
    const QString box =
        QStringLiteral("%1 on %2").arg(Identified(plan.Identity), PortListName(plan.Port));
    if (!plan.Problem.isEmpty())
        return {QStringLiteral("%1: skipped. %2").arg(box, plan.Problem)};
    if (plan.Steps.isEmpty())
        return {QStringLiteral("%1: holds the template's settings; nothing to write.").arg(box)};
    return QStringList{
               QStringLiteral("%1: will write %2.").arg(box, WriteStepSummary(plan.Steps))} +
           DifferenceLines(plan.Differences, 2);
}

QStringList OutcomeLines(const TSiteApplyOutcome& outcome) {
    QStringList lines{QStringLiteral("%1 on %2: %3")
                          .arg(Identified(outcome.Identity), PortListName(outcome.Port),
                               ApplyEndWord(outcome.End))};
    // A box for which no step was planned gets no tally lines, just its heading and message.
    if (!outcome.Tally.Planned.isEmpty())
        for (const QString& line : outcome.Tally.Lines(TStepNaming::Runs))
            lines.append(QStringLiteral("  ") + line);
    if (!outcome.Message.isEmpty())
        lines.append(QStringLiteral("  ") + outcome.Message);
    return lines;
}

// Outcomes and plan boxes are paired by index: outcome i must belong to plan.Boxes[i], and there
// must not be more outcomes than planned boxes. The differences are taken from the plan, so they
// show how the box stood before the write; the tally then adds its own fields to the object.
QJsonArray OutcomesJson(const TSiteApply& plan, const QList<TSiteApplyOutcome>& outcomes) {
    QJsonArray list;
    for (int i = 0; i < outcomes.size(); ++i) {
        const TSiteApplyOutcome& outcome = outcomes[i];
        list.append(outcome.Tally.AddedTo({{"identity", outcome.Identity},
                                           {"port", outcome.Port},
                                           {"status", ApplyEndWord(outcome.End)},
                                           {"differences", RowsJson(plan.Boxes[i].Differences)},
                                           {"message", TextOrNull(outcome.Message)}}));
    }
    return list;
}

int RunApply(TCliContext& ctx) {
    // The template is read first, so a bad file ends the command before a password check or a port
    // is involved.
    const TRecordFileRead templ = ReadRecordFile(ctx.Argument);
    if (!templ.Record) {
        ctx.Out.Error(templ.Error);
        return ExitUsage;
    }
    const bool ask = !ctx.Parser.isSet(YesOption);
    // Checked before the ports are read: without a terminal the question could not be put later,
    // and the whole reading would have been for nothing.
    if (ask && !StdinIsTerminal()) {
        ctx.Out.Error(QStringLiteral("apply asks before it writes, and there is no terminal to "
                                     "ask on; give --yes to write without asking."));
        return ExitUsage;
    }
    if (const auto refused = CheckAdvancedPassword(ctx))
        return *refused;
    ctx.Out.Progress(QStringLiteral("Reading every Orbilite that answers..."));
    TSiteRun run;
    // The lambda is called on the spot, which lets the plan be const and ends the deferral of
    // signals once the reading is over.
    const TSiteApply plan = [&] {
        const TDeferInterrupts stopping = StoppingOnInterrupt(ctx, run);
        return WaitForPlan(run, *templ.Record);
    }();
    if (plan.NoPortOpened) {
        // Once WaitForPlan has returned, each way out of this function goes through exactly one
        // WaitForApply on the run, with false when nothing may be written. Keep that pairing when
        // adding a return below.
        WaitForApply(run, false);
        ctx.Out.Error(plan.Message.isEmpty() ? QStringLiteral("No port could be opened.")
                                             : plan.Message);
        return ExitPortError;
    }
    QStringList lines;
    int toWrite = 0;
    for (const TSiteApplyPlan& box : plan.Boxes) {
        lines += PlanLines(box);
        // The condition counts as 0 or 1. With one box that has a problem, one without steps and
        // one with three steps, toWrite ends at 1: it counts boxes, not steps.
        toWrite += box.Problem.isEmpty() && !box.Steps.isEmpty();
    }
    if (!ctx.Out.Json() && !lines.isEmpty())
        ctx.Out.Line(lines.join(u'\n'));
    // A signal that came during the reading is only recorded by then, so it has to be looked up
    // here before any write starts.
    const bool stopped = PendingInterrupt() != 0;
    // A pending signal leads in here even with --yes. For example, with toWrite 2, ask false and
    // stopped true, no question is put, yes is false, and the command ends as Interrupted. With
    // nothing to write there is nothing to confirm, and the block is skipped.
    if (toWrite > 0 && (stopped || ask)) {
        // The && keeps the question from being asked after a signal, and a question that got no
        // answer counts as no.
        const bool yes =
            !stopped &&
            AskYesOnTerminal(QStringLiteral("Write the settings of '%1' to %2 Orbilite(s)? [y/N] ")
                                 .arg(ctx.Argument)
                                 .arg(toWrite))
                .value_or(false);
        if (!yes) {
            // Passing false ends the run without writing; the outcomes it returns still feed the
            // JSON list of boxes.
            const QList<TSiteApplyOutcome> none = WaitForApply(run, false);
            return FinishRefused(ctx, stopped ? ErrorKind::Interrupted : ErrorKind::Declined,
                                 QStringLiteral("Nothing was written."),
                                 {{"boxes", OutcomesJson(plan, none)}});
        }
    }
    if (toWrite > 0)
        ctx.Out.Progress(QStringLiteral("Writing to %1 Orbilite(s)...").arg(toWrite));
    QList<TSiteApplyOutcome> outcomes;
    {
        // The guard from the reading phase is gone, so the writing phase needs one of its own on
        // the same run.
        const TDeferInterrupts stopping = StoppingOnInterrupt(ctx, run);
        // Called even when toWrite is 0, because the outcomes also supply the closing lines and
        // the exit status for boxes that needed no write.
        outcomes = WaitForApply(run, true);
    }
    lines.clear();
    for (const TSiteApplyOutcome& outcome : outcomes)
        lines += OutcomeLines(outcome);
    if (ctx.Out.Json())
        ctx.Out.Document({{"boxes", OutcomesJson(plan, outcomes)}});
    else if (!lines.isEmpty())
        ctx.Out.Line(lines.join(u'\n'));
    if (plan.Boxes.isEmpty())
        ctx.Out.Error(QStringLiteral("No Orbilite answered."));
    return SiteApplyStatus(plan, outcomes);
}

} // namespace

TCliCommand AuditCommand() {
    // RecordsOption is built again here only to change its description. It must keep the same
    // names, because the parser finds an option by name and RecordsFolder looks it up through the
    // original object.
    return {.Name = "audit",
            .Summary = "Read every Orbilite find lists and compare each with its newest record.",
            // The help names the default folder where it is on this machine.
            .Options = {QCommandLineOption(RecordsOption.names(),
                                           QStringLiteral("The records folder, where as-found "
                                                          "records are written too (default: "
                                                          "%1).")
                                               .arg(DefaultRecordsFolder()),
                                           RecordsOption.valueName()),
                        ReportOption, SheetForceOption, SheetSiteOption, SheetTechnicianOption,
                        SheetNoteOption, SheetPaperOption},
            .ExitStatus = "Exit status: 0 every box matches its record; 1 a box differs, has "
                          "no\nrecord or could not be read (or none answered); 2 usage error; "
                          "3 no port\ncould be opened.\n",
            .ListsPorts = true,
            .OpensPorts = true,
            .DrawsWith = QStringLiteral("out"),
            .Run = RunAudit};
}

TCliCommand ApplyCommand() {
    // The exit status text has to agree with what RunApply returns, including the refusal after a
    // declined question.
    return {.Name = "apply",
            .Summary = "Write the settings of TEMPLATE to every Orbilite that differs from it.",
            .Options = {YesOption},
            .Argument = "TEMPLATE",
            .ArgumentHelp = "A record written by backup or audit; its identity is never written.",
            .ExitStatus = "Exit status: 0 every box was written or held the settings already; "
                          "1 a box\nwas skipped, could not be read or was not written in full; "
                          "2 usage error;\n3 no port could be opened; 5 the answer was no.\n",
            .ListsPorts = true,
            .OpensPorts = true,
            .Run = RunApply};
}
