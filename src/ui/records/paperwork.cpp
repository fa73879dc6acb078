/*
 * Carries out the box menu's commands by chaining a check, a read of the box, questions to the
 * user and at last a file or a write. Each command stops at the first step that fails or is
 * cancelled; failures are told through the host's message, while a cancelled file or notes dialog
 * ends it silently. The checks that block a command run again when it starts, not just when the
 * menu opens. Only the restore writes to the box, and it does so from a plan made against a fresh
 * read.
 */
#include "paperwork.h"

#include "ZoOrbilite.h"
#include "advancedpanel.h"
#include "advancedpassword.h"
#include "assheet.h"
#include "boxmenu.h"
#include "comparisondialog.h"
#include "comport.h"
#include "findpanel.h"
#include "identifiedread.h"
#include "paperworkasker.h"
#include "portentry.h"
#include "recordfile.h"
#include "restoreplan.h"
#include "saveoutcome.h"
#include "sitework.h"
#include "zonedtime.h"

#include <QDate>

// The chosen box's paperwork: its record as found, a comparison and a restore from a record,
// and the as-left sheet.
// Each reads the box first, as a device handler on a copy that keeps what it reads to itself:
// the bands go on showing, and Save goes on sending, only what they showed before. Files and
// questions are asked for while nothing runs.

namespace {
const QString RecordFilter = QStringLiteral("Orbilite records (*.json);;All files (*)");

QString ComparisonHeading(const QString& path, const TBoxRecord& record, const QString& box) {
    // All values go in with one arg() call, so a path that itself contains "%2" is not taken for a
    // place to fill.
    return QStringLiteral("Record %1 (taken %2 from %3), and the Orbilite %4:")
        .arg(QuotedText(path), ZonedTimeText(record.Taken.toLocalTime()), RecordIdentity(record),
             box);
}

// The comparison of a record with what was read of the box.
TComparisonView Comparison(const QString& path, const TBoxRecord& record,
                           const TRecordReadResult& now,
                           const QList<TRecordDifference>& differences, const QString& problem) {
    // Takes the differences ready-made, so the restore can show the very list its plan was made
    // from. The rows are derived from that same list.
    return {ComparisonHeading(path, record, RecordIdentity(now.Record)), problem, differences,
            DifferenceRows(differences, record, now.Record),
            BoxScriptsWarning(now.Record, now.Unread)};
}
} // namespace

// The host is moved into the member first, and the site work is then built from the member, not
// from the emptied argument; this relies on Host being declared before SiteWork. The box, the
// bands, the password and the asker are only referred to, so they must outlive this object.
TPaperwork::TPaperwork(TPaperworkHost host, TZoOrbilite& box, TFindPanel& find,
                       TAdvancedPanel& advanced, const TAdvancedPassword& password,
                       TPaperworkAsker& asker, QWidget* window)
    : QObject(window), Host(std::move(host)), Box(&box), Find(&find), Advanced(&advanced),
      AdvancedPassword(password), Asker(&asker), BoxMenu(new TBoxMenu(window)),
      SiteWork(new TSiteWork(Host, asker, window)) {
    connect(Find, &TFindPanel::MenuRequested, this, &TPaperwork::OpenBoxMenu);
    connect(BoxMenu, &TBoxMenu::RecordRequested, this, &TPaperwork::RecordAsFound);
    connect(BoxMenu, &TBoxMenu::CompareRequested, this, &TPaperwork::CompareWithRecord);
    connect(BoxMenu, &TBoxMenu::RestoreRequested, this, &TPaperwork::RestoreFromRecord);
    connect(BoxMenu, &TBoxMenu::SheetRequested, this, &TPaperwork::MakeAsLeftSheet);
    connect(BoxMenu, &TBoxMenu::AuditRequested, this, &TPaperwork::AuditSite);
}

// Both holders must change together, or the audit would go on asking the former asker.
void TPaperwork::SetAsker(TPaperworkAsker& asker) {
    Asker = &asker;
    SiteWork->SetAsker(asker);
}

void TPaperwork::ReportMessage(const QString& text) {
    Host.ShowMessage(text);
}

// Records, comparisons and restores need what the advanced band needs: the password.
QString TPaperwork::BoxMenuBlock() const {
    // The first reason that applies is the one told: with an operation running and no box chosen,
    // the user reads only about the operation.
    if (Host.OperationRunning())
        return QStringLiteral("Wait until the running operation has ended.");
    if (Find->SelectedBoxSerial().isEmpty())
        return QStringLiteral("Choose an Orbilite in the list first.");
    return SiteBlock();
}

QString TPaperwork::SiteBlock() const {
    // Tested here as well because the audit asks for this reason alone, without going through
    // BoxMenuBlock.
    if (Host.OperationRunning())
        return QStringLiteral("Wait until the running operation has ended.");
    if (!AdvancedPassword.Usable())
        return QStringLiteral("Advanced setup disabled: records need the advanced setup "
                              "password, and none is set.");
    // isHidden() tells whether the band itself was hidden. Unlike isVisible(), it does not turn
    // when merely the window around it is not shown.
    if (Advanced->isHidden())
        return QStringLiteral("Open Advanced Setup with its password first.");
    return {};
}

void TPaperwork::OpenBoxMenu(const QPoint& at) {
    if (BoxMenu->isVisible())
        return; // one key can reach the list both as a key and as a menu request
    // The reasons are worked out afresh at each opening, one for the chosen box's items and one
    // for the audit, which needs no chosen box.
    BoxMenu->SetBlock(BoxMenuBlock(), SiteBlock());
    BoxMenu->popup(at);
}

// Returns the reason in Message when the read is blocked or fails; callers look at Ok, or at
// PortOpened and Unread, before they use the record.
TRecordReadResult TPaperwork::ReadChosenBox(bool withChannels) {
    TRecordReadResult read;
    read.Message = BoxMenuBlock();
    if (!read.Message.isEmpty()) // the menu may have been opened before the list changed
        return read;
    // Taken before the run starts, so the box that answers is checked against the one the user
    // chose.
    const QString listed = Find->SelectedBoxSerial();
    // The work fills a local variable by reference, so this counts on RunOnKeptCopy returning only
    // after the work has ended.
    Host.RunOnKeptCopy(QStringLiteral("Reading the Orbilite"), {}, [&](TZoOrbilite& work) {
        read = ReadIdentifiedBox(work, listed, withChannels, [this](const QString& part) {
            Host.ShowRunningStep(QStringLiteral("Reading ") + part);
        });
    });
    if (read.Outcome == TBoxReading::OtherOrbilite) // the list is out of date
        read.Message += QStringLiteral(" Find the Orbilites again.");
    return read;
}

// Gives nothing when blocked, cancelled or unreadable, and has then already reported whatever
// there is to report, so callers just return. The path is set as soon as the dialog closes, even
// if the file then fails to read; use it only with a record.
std::optional<TBoxRecord> TPaperwork::PickRecord(const QString& caption, QString& path) {
    // Checked before the file dialog, so the user does not pick a file for a command that cannot
    // run. ReadChosenBox checks again afterwards.
    if (const QString block = BoxMenuBlock(); !block.isEmpty()) {
        ReportMessage(block);
        return std::nullopt;
    }
    path = Asker->OpenPath(caption, RecordFilter);
    if (path.isEmpty())
        return std::nullopt;
    const TRecordFileRead file = ReadRecordFile(path);
    if (!file.Record)
        ReportMessage(file.Error);
    return file.Record;
}

// Read first, then the file: the name it suggests carries the identity the box gave.
void TPaperwork::RecordAsFound() {
    // A record and a sheet are read with the channels; the comparison and the restore are read
    // without them.
    TRecordReadResult read = ReadChosenBox(true);
    if (!read.Ok)
        return ReportMessage(read.Message + QStringLiteral(" Nothing was recorded."));
    StampRecord(read.Record, Box->Port->PortName());
    // Checked before a file name is asked for, so no dialog opens for a record that could not be
    // written.
    if (const QString problem = RecordProblem(read.Record); !problem.isEmpty())
        return ReportMessage(
            QStringLiteral("The Orbilite's settings cannot be recorded: %1 Nothing was written.")
                .arg(problem));
    const QString path =
        Asker->SavePath(QStringLiteral("Record as found"),
                        SuggestedFileName(read.Record, QDate::currentDate(), "json"), RecordFilter);
    if (path.isEmpty())
        return;
    // The dialog asked before replacing a file; a failed write keeps the old one.
    TRecordWriter file(path, true);
    // One variable carries the error of either step: Commit runs only if Open reported none, and
    // an empty text at the end means the file was written.
    QString failed = file.Open();
    if (failed.isEmpty())
        failed = file.Commit(RecordToFileText(read.Record));
    if (!failed.isEmpty())
        return ReportMessage(failed + QStringLiteral(" Nothing was recorded."));
    ReportMessage(QStringLiteral("Recorded the Orbilite %1 in %2.")
                      .arg(RecordIdentity(read.Record), QuotedText(path)));
}

void TPaperwork::CompareWithRecord() {
    QString path;
    const std::optional<TBoxRecord> record =
        PickRecord(QStringLiteral("Compare with a record"), path);
    if (!record)
        return;
    const TRecordReadResult now = ReadChosenBox(false);
    // A read that stopped early is still worth showing. Only a port that did not open, or as many
    // unread steps as there are steps in all, ends the command here; with one step read, the
    // comparison goes ahead.
    if (!now.PortOpened || now.Unread.size() == RecordSteps().size())
        return ReportMessage(now.Message); // nothing of the box to compare
    const QString problem =
        now.Ok ? QString()
               : now.Message + QStringLiteral(" The values listed as not read could not be "
                                              "compared.");
    Asker->ShowComparison(Comparison(path, *record, now,
                                     RecordDifferences(*record, now.Record, now.Unread), problem));
}

// Stricter than the comparison: any read that is not Ok ends it before a plan is made. From there
// it plans, asks, writes, and then brings the window up to date.
void TPaperwork::RestoreFromRecord() {
    QString path;
    const std::optional<TBoxRecord> record =
        PickRecord(QStringLiteral("Restore from a record"), path);
    if (!record)
        return;
    const TRecordReadResult now = ReadChosenBox(false);
    if (!now.Ok)
        return ReportMessage(now.Message + QStringLiteral(" Nothing was written."));
    const TRestorePlan plan = PlanRestore(*record, now, false);
    // Comes before the test for a problem, so a record equal to the box is reported as the same
    // even if it could not be written.
    if (plan.Differences.isEmpty())
        return ReportMessage(TComparisonDialog::SameText() +
                             QStringLiteral(" Nothing was written."));
    if (!plan.Problem.isEmpty())
        return ReportMessage(
            QStringLiteral("%1 cannot be restored: %2").arg(QuotedText(path), plan.Problem));
    // Planned a second time with the identity before the question is put, so the dialog can bar
    // that choice and give the reason. The answer then merely picks one of two finished plans.
    const TRestorePlan withIdentity = PlanRestore(*record, now, true);
    const std::optional<bool> writeIdentity = Asker->ConfirmRestore(
        {Comparison(path, *record, now, plan.Differences, {}), plan.Steps, plan.IdentityDiffers,
         RecordIdentity(*record), withIdentity.Problem});
    // An empty optional means cancelled; false is a yes to the restore without the identity.
    if (!writeIdentity)
        return ReportMessage(QStringLiteral("Nothing was written."));
    const QList<TWriteStep> steps = *writeIdentity ? withIdentity.Steps : plan.Steps;
    // The user may agree to a plan with no steps, for instance when only the identity differs and
    // its box stays unticked. The message tells the two causes apart by IdentityDiffers.
    if (steps.isEmpty())
        return ReportMessage(plan.IdentityDiffers
                                 ? QStringLiteral("Nothing was written: only the identity "
                                                  "differs, and it was not ticked.")
                                 : QStringLiteral("Nothing was written: what differs could not "
                                                  "be read from this Orbilite."));
    TRestoreResult result;
    Host.RunOnKeptCopy(QString(), steps, [&](TZoOrbilite& box) {
        // The box is the one that was compared: its address, not what the edits show.
        box.InstType = TypeOrbilite;
        box.Serial = now.Record.Serial;
        box.Suffix = now.Record.Suffix;
        result = RecordRestore(box, *record, steps);
    });
    // What was written is handled before Ok is looked at, because a failed restore may have
    // changed part of the box. If one of three steps was written, the bands still start afresh and
    // the failure is reported after that.
    if (result.Tally.Written.contains(TWriteStep{TDeviceWrite::Identity}))
        Find->RewriteSelectedEntry(PortEntryText({.PortName = Box->Port->PortName(),
                                                  .Available = true,
                                                  .Identity = "V" + record->Serial}));
    if (!result.Tally.Written.isEmpty())
        Host.ShowChosenPortAfresh(); // the bands showed what the box held before
    if (!result.Ok)
        return ReportMessage(SaveOutcomeText(result, result.Tally));
    ReportMessage(QStringLiteral("Restored from %1. Written: %2.")
                      .arg(QuotedText(path), WriteStepSummary(result.Tally.Written)));
}

void TPaperwork::MakeAsLeftSheet() {
    TRecordReadResult read = ReadChosenBox(true);
    if (!read.Ok)
        return ReportMessage(read.Message + QStringLiteral(" No sheet was made."));
    StampRecord(read.Record, Box->Port->PortName());
    // Asked after the read, so nobody fills in notes for a box that cannot be read.
    const std::optional<TSheetNotes> notes = Asker->SheetNotes();
    if (!notes)
        return;
    const QString path =
        Asker->SavePath(QStringLiteral("As-left sheet"),
                        SuggestedFileName(read.Record, QDate::currentDate(), "pdf"),
                        QStringLiteral("PDF files (*.pdf);;All files (*)"));
    if (path.isEmpty())
        return;
    // The dialog asked before replacing a file; a failed write keeps the old one.
    const QString failed =
        WriteSheetPdf({read.Record, QDateTime::currentDateTime(), *notes}, path, true);
    if (!failed.isEmpty())
        return ReportMessage(failed + QStringLiteral(" No sheet was saved."));
    ReportMessage(QStringLiteral("Saved the as-left sheet of the Orbilite %1 in %2.")
                      .arg(RecordIdentity(read.Record), QuotedText(path)));
}

void TPaperwork::AuditSite() {
    // Uses SiteBlock rather than BoxMenuBlock, as the audit works without a box chosen in the
    // list.
    if (const QString block = SiteBlock(); !block.isEmpty())
        return ReportMessage(block);
    SiteWork->Audit();
}
