/*
 * Judges boxes against stored records and turns the verdicts into words and exit statuses, without
 * opening a port itself. For an audit, the records of a folder are loaded once, the newest one for
 * a box's identity is picked and the differences decide the status; the box as read is then saved
 * under a free name. For an apply, a template and a fresh read become a plan of write steps or a
 * problem.
 */
#include "siteaudit.h"

#include "recordfile.h"
#include "restoreplan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {
// "V1234abc-2027-01-02.json", then "V1234abc-2027-01-02-2.json" and on: the first name free.
QString FreeName(const QDir& folder, const TBoxRecord& record) {
    // The date in the name is the local one: a record taken at 23:30 UTC carries the next day's
    // date where the clock is two hours ahead.
    const QString first = SuggestedFileName(record, record.Taken.toLocalTime().date(), "json");
    const QString stem = first.chopped(QStringLiteral(".json").size());
    QString name = first;
    for (int n = 2; ExistingTarget(folder.filePath(name)) != QString(); ++n)
        name = QStringLiteral("%1-%2.json").arg(stem).arg(n);
    return folder.filePath(name);
}
} // namespace

QString SiteStatusWord(TSiteStatus status) {
    switch (status) {
    case TSiteStatus::Matches:
        return QStringLiteral("matches");
    case TSiteStatus::Differs:
        return QStringLiteral("differs");
    case TSiteStatus::NoRecord:
        return QStringLiteral("no record");
    case TSiteStatus::Unreadable:
        break;
    }
    return QStringLiteral("unreadable");
}

bool TSiteAudit::AllMatch() const {
    // all_of is true for an empty list, so without the first test a site with no boxes would count
    // as matching.
    return !Boxes.isEmpty() && std::all_of(Boxes.cbegin(), Boxes.cend(), [](const TSiteBox& b) {
        return b.Status == TSiteStatus::Matches;
    });
}

namespace {
QString& FolderSetByTest() {
    static QString folder;
    return folder;
}
} // namespace

void SetDefaultRecordsFolder(const QString& folder) {
    FolderSetByTest() = folder;
}

QString DefaultRecordsFolder() {
    if (!FolderSetByTest().isEmpty())
        return FolderSetByTest();
    // The data location ends in the organisation's and the program's names; the folder is the
    // window's ("Lanterno/Lanterno") whichever program asks.
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // One folder level is dropped for each name that is set, so share/Org/App and share/App both
    // come down to share.
    if (!QCoreApplication::applicationName().isEmpty())
        base = QFileInfo(base).path();
    if (!QCoreApplication::organizationName().isEmpty())
        base = QFileInfo(base).path();
    return QDir(base).filePath(QStringLiteral("Lanterno/Lanterno/records"));
}

QList<TFoundRecord> ReadRecordsIn(const QString& folder) {
    QList<TFoundRecord> records;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files)
        if (TRecordFileRead read = ReadRecordFile(file.filePath()); read.Record)
            records.append({file.filePath(), std::move(read.Record), file.lastModified()});
    return records;
}

// Records are stamped in whole seconds: of two taken in one second, the one written last.
TFoundRecord NewestRecordOf(const QList<TFoundRecord>& records, const QString& identity) {
    const TFoundRecord* newest = nullptr;
    for (const TFoundRecord& found : records) {
        if (RecordAddress(*found.Record) != identity)
            continue;
        // When the file times are equal too, the later entry of the list wins, which is the later
        // name for a list from ReadRecordsIn.
        if (!newest || found.Record->Taken > newest->Record->Taken ||
            (found.Record->Taken == newest->Record->Taken && found.Written >= newest->Written))
            newest = &found;
    }
    return newest ? *newest : TFoundRecord{};
}

TRecordSaved SaveAsFound(const QString& folder, const TBoxRecord& record) {
    // Checked before a name is chosen or a file opened, so a refused record leaves nothing in the
    // folder.
    if (const QString problem = RecordProblem(record); !problem.isEmpty())
        return {{}, QStringLiteral("The as-found record cannot be kept: %1").arg(problem)};
    const QString path = FreeName(QDir(folder), record);
    TRecordWriter file(path, false);
    if (QString failed = file.Open(); !failed.isEmpty())
        return {{}, failed};
    if (QString failed = file.Commit(RecordToFileText(record)); !failed.isEmpty())
        return {{}, failed};
    return {path, {}};
}

void CompareWithRecords(TSiteBox& box, const QList<TFoundRecord>& records, const QString& folder) {
    // Status is input as well as result: a box still at its default Unreadable is left alone, so
    // the caller has to set another status after a good read.
    if (!box.AsFound || box.Status == TSiteStatus::Unreadable)
        return;
    const TFoundRecord found = NewestRecordOf(records, box.Identity);
    if (!found.Record) {
        box.Status = TSiteStatus::NoRecord;
        box.Message = QStringLiteral("No record of %1 in '%2'.").arg(box.Identity, folder);
        return;
    }
    box.RecordPath = found.Path;
    box.Record = found.Record;
    box.Differences =
        DifferenceRows(RecordDifferences(*found.Record, *box.AsFound), *found.Record, *box.AsFound);
    box.Status = box.Differences.isEmpty() ? TSiteStatus::Matches : TSiteStatus::Differs;
}

QString ApplyEndWord(TApplyEnd end) {
    switch (end) {
    case TApplyEnd::Written:
        return QStringLiteral("written");
    case TApplyEnd::NothingToDo:
        return QStringLiteral("nothing to do");
    case TApplyEnd::Skipped:
        return QStringLiteral("skipped");
    case TApplyEnd::PartlyWritten:
        return QStringLiteral("partly written");
    case TApplyEnd::NotWritten:
        break;
    }
    return QStringLiteral("not written");
}

TSiteApplyPlan PlanApply(const TBoxRecord& templ, const QString& port,
                         const TRecordReadResult& read) {
    TSiteApplyPlan plan;
    plan.Port = port;
    plan.Identity = RecordAddress(read.Record);
    const TRestorePlan restore = PlanRestore(templ, read, false);
    plan.Differences = DifferenceRows(restore.Differences, templ, read.Record);
    plan.Steps = restore.Steps;
    plan.Problem = restore.Problem;
    // No steps means nothing to write only when there is no problem; a refused plan must not pass
    // for a box that already holds the settings.
    plan.Same = restore.Problem.isEmpty() && restore.Steps.isEmpty();
    return plan;
}

int SiteAuditStatus(const TSiteAudit& audit) {
    // Tested first, as an audit without boxes would otherwise give 1 rather than 3.
    if (audit.NoPortOpened)
        return 3;
    return audit.AllMatch() ? 0 : 1;
}

int SiteApplyStatus(const TSiteApply& plan, const QList<TSiteApplyOutcome>& outcomes) {
    if (plan.NoPortOpened)
        return 3;
    // Two boxes written and one skipped give 1, since a skipped box did not get the settings. No
    // outcomes at all give 1 too.
    const bool allDone =
        !outcomes.isEmpty() && std::all_of(outcomes.cbegin(), outcomes.cend(), [](const auto& o) {
            return o.End == TApplyEnd::Written || o.End == TApplyEnd::NothingToDo;
        });
    return allDone ? 0 : 1;
}
