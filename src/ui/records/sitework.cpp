/*
 * Runs the audit and the apply as chains of signals from TSiteRun. Audit opens the dialog and
 * starts the reading, and AuditEnded keeps the result for SaveReport. ApplyRecord reads a record
 * file and asks for a plan; PlanReady then either cancels, with the reason in NothingWritten, or
 * starts the writes, and ApplyEnded shows how it went. Begin takes the host's background run for
 * either chain, and AuditEnded or ApplyEnded gives it back, so a successful Begin needs one of the
 * two to follow.
 */
#include "sitework.h"

#include "paperworkasker.h"
#include "recordfile.h"
#include "siteauditdialog.h"
#include "sitereport.h"
#include "siterun.h"

#include <QDate>
#include <QDir>
#include <QWidget>

namespace {
const QString WaitText = QStringLiteral("Wait until the running operation has ended.");

// "2 written, 1 nothing to do": how many boxes' writes ended each way.
QString OutcomeCounts(const QList<TSiteApplyOutcome>& outcomes) {
    QStringList counts;
    // The order of this list is the order in the line; an end that no box had is left out.
    for (TApplyEnd end : {TApplyEnd::Written, TApplyEnd::PartlyWritten, TApplyEnd::NotWritten,
                          TApplyEnd::Skipped, TApplyEnd::NothingToDo}) {
        const auto n = std::count_if(outcomes.cbegin(), outcomes.cend(),
                                     [end](const TSiteApplyOutcome& o) { return o.End == end; });
        if (n > 0)
            counts << QStringLiteral("%1 %2").arg(n).arg(ApplyEndWord(end));
    }
    return counts.join(QStringLiteral(", "));
}

bool AnythingToWrite(const TSiteApply& plan) {
    return std::any_of(plan.Boxes.cbegin(), plan.Boxes.cend(), [](const TSiteApplyPlan& box) {
        // A box counts only when no problem bars it, it differs and it has steps; one such box is
        // enough.
        return box.Problem.isEmpty() && !box.Same && !box.Steps.isEmpty();
    });
}
} // namespace

TSiteWork::TSiteWork(const TPaperworkHost& host, TPaperworkAsker& asker, QWidget* window)
    : QObject(window), Host(host), Asker(&asker), Window(window), Run(new TSiteRun(this)) {
    connect(Run, &TSiteRun::AuditFinished, this, &TSiteWork::AuditEnded);
    connect(Run, &TSiteRun::PlanReady, this, &TSiteWork::PlanReady);
    connect(Run, &TSiteRun::ApplyFinished, this, &TSiteWork::ApplyEnded);
}

// The run's threads end (each after its write in flight) before the dialog goes.
TSiteWork::~TSiteWork() {
    // Left to its parent, Run would go only in QObject's destructor, after members such as Last
    // and Dialog.
    delete Run;
}

// Dialog must exist: Audit makes it before calling, and ApplyRecord is reached from its button. On
// false the caller must start nothing.
bool TSiteWork::Begin(const QString& step) {
    if (Host.OperationRunning() || !Host.BeginBackgroundRun(step)) {
        Host.ShowMessage(WaitText);
        return false;
    }
    Dialog->ShowRunning(step);
    return true;
}

void TSiteWork::Audit() {
    // Asked before the dialog is made, so that a refusal here opens no window.
    if (Host.OperationRunning())
        return Host.ShowMessage(WaitText);
    // The dialog deletes itself on closing, which sets the QPointer to null and drops its
    // connections; the next audit makes a new one. A dialog still there is used again, without
    // connecting twice.
    if (!Dialog) {
        Dialog = new TSiteAuditDialog(Window);
        Dialog->setAttribute(Qt::WA_DeleteOnClose);
        Dialog->setWindowModality(Qt::WindowModal);
        connect(Dialog, &TSiteAuditDialog::ReportRequested, this, &TSiteWork::SaveReport);
        connect(Dialog, &TSiteAuditDialog::ApplyRequested, this, &TSiteWork::ApplyRecord);
        connect(Run, &TSiteRun::BoxAudited, Dialog, &TSiteAuditDialog::CountBox);
        connect(Run, &TSiteRun::BoxApplied, Dialog, &TSiteAuditDialog::CountBox);
    }
    // The records folder is made on first use: every box read leaves its as-found record there.
    const QString folder = DefaultRecordsFolder();
    if (!QDir().mkpath(folder))
        return Host.ShowMessage(
            QStringLiteral("Cannot make the records folder %1. Nothing was read.")
                .arg(QuotedText(folder)));
    Dialog->show();
    Dialog->raise();
    if (!Begin(QStringLiteral("Reading every listed Orbilite")))
        return;
    Run->StartAudit(folder);
}

void TSiteWork::AuditEnded(const TSiteAudit& audit) {
    Last = audit;
    // Given back even when the dialog is gone, as the host's run does not depend on it.
    Host.EndBackgroundRun();
    if (Dialog)
        Dialog->ShowAudit(audit);
}

void TSiteWork::SaveReport() {
    if (!Last)
        return;
    const std::optional<TSheetNotes> notes = Asker->SheetNotes();
    if (!notes)
        return;
    const QString path = Asker->SavePath(
        QStringLiteral("Site report"),
        QStringLiteral("site-report-%1.pdf").arg(QDate::currentDate().toString(Qt::ISODate)),
        QStringLiteral("PDF files (*.pdf);;All files (*)"));
    if (path.isEmpty())
        return;
    // The dialog asked before replacing a file; a failed write keeps the old one.
    const QString failed =
        WriteSiteReportPdf(SiteReportOf(*Last, QDateTime::currentDateTime(), *notes), path, true);
    if (!failed.isEmpty())
        return Host.ShowMessage(failed + QStringLiteral(" No report was saved."));
    Host.ShowMessage(QStringLiteral("Saved the site report in %1.").arg(QuotedText(path)));
}

void TSiteWork::ApplyRecord() {
    const QString path =
        Asker->OpenPath(QStringLiteral("Apply a record to every Orbilite"),
                        QStringLiteral("Orbilite records (*.json);;All files (*)"));
    if (path.isEmpty())
        return;
    // Read before Begin, so that a file without a usable record is reported without taking the
    // host's run.
    const TRecordFileRead file = ReadRecordFile(path);
    if (!file.Record)
        return Host.ShowMessage(file.Error);
    if (!Begin(QStringLiteral("Reading every listed Orbilite for the plan")))
        return;
    TemplatePath = path;
    // PlanReady takes any text here as a reason to cancel: one left from an earlier apply would
    // stop a confirmed plan.
    NothingWritten.clear();
    Run->StartPlan(*file.Record);
}

// The plan is shown once, with one question; the ports stay open until it is answered.
void TSiteWork::PlanReady(const TSiteApply& plan) {
    // The question comes last, and is asked only when the plan does not report NoPortOpened and
    // some box has something to write.
    if (plan.NoPortOpened)
        NothingWritten = plan.Message + QStringLiteral(" Nothing was written.");
    else if (!AnythingToWrite(plan))
        NothingWritten = QStringLiteral("Nothing was written: no listed Orbilite differs from "
                                        "the record in what may be written.");
    else if (!Asker->ConfirmSiteApply(TemplatePath, plan))
        NothingWritten = QStringLiteral("Nothing was written.");
    if (!NothingWritten.isEmpty())
        return Run->Cancel();
    if (Dialog)
        Dialog->ShowRunning(QStringLiteral("Writing to every Orbilite that differs"));
    Run->Apply();
}

void TSiteWork::ApplyEnded(const QList<TSiteApplyOutcome>& outcomes) {
    Host.EndBackgroundRun();
    // One arg call fills both places, so a file name that holds "%2" stays whole.
    const QString summary = NothingWritten.isEmpty()
                                ? QStringLiteral("Applied %1: %2.")
                                      .arg(QuotedText(TemplatePath), OutcomeCounts(outcomes))
                                : NothingWritten;
    if (Dialog)
        Dialog->ShowOutcomes(outcomes, summary);
}
