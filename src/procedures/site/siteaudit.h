#pragma once

// A whole site at once: every Orbilite that Find lists, read side by side (one thread a port)
// and compared with the newest record of it in the records folder, and the settings of one
// record written to every listed box that differs from it. Both front ends run these; neither
// blocks its own thread on them (the results come back by signal, see siterun.h).

#include "boxrecord.h"
#include "recordband.h"
#include "scriptwords.h"
#include "writetally.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// How one listed box compares with its records.
enum class TSiteStatus {
    Matches,   // holds what its newest record holds
    Differs,   // holds other values than its newest record (Differences says which)
    NoRecord,  // the records folder holds no record of this box
    Unreadable // could not be read: held by another program, unplugged, did not answer (Message)
};

// "matches", "differs", "no record", "unreadable": the words the JSON output and the dialog use.
QString SiteStatusWord(TSiteStatus status);

// One listed box (or one port that Find lists but that could not be read) as the audit found it.
struct TSiteBox {
    QString Identity{}; // "V1234abc" as the box gave it; empty when none answered
    QString Port{};     // the port's name as Find lists it
    TSiteStatus Status = TSiteStatus::Unreadable;
    QString RecordPath{}; // the newest record of this box it was compared with; empty when none
    // What differs, told in the units the technician knows (channels, amber/red levels);
    // also the fields the box did not give (Unread). Empty unless Differs.
    QList<TDifferenceRow> Differences{};
    // A sentence for people: why it could not be read, that a port was held, that no record
    // was found, or that writing its as-found record failed. Empty when there is nothing to say.
    QString Message{};
    // The box as read now (complete only when the read ended well), and the as-found record
    // written of it to the records folder (empty path when none was written).
    std::optional<TBoxRecord> AsFound{};
    QString AsFoundPath{};
    // The record it was compared with, as read from RecordPath.
    std::optional<TBoxRecord> Record{};
};

// The audit of a whole site: one entry per listed box, in the order Find lists the ports.
struct TSiteAudit {
    QList<TSiteBox> Boxes{};
    // No port could be opened at all (none listed, or every one held or failing), or the ports
    // could not be listed; Message says why.
    bool NoPortOpened = false;
    QString Message{};

    bool AllMatch() const; // true when there are boxes and every one matches
};

// The records folder used when none is given: "records" in the user's data location
// (QStandardPaths::AppDataLocation of the application "Lanterno").
QString DefaultRecordsFolder();
// For tests: another folder in its place (on Windows the data location cannot be moved by the
// environment); empty gives the default back.
void SetDefaultRecordsFolder(const QString& folder);

// A record file of a folder, as read.
struct TFoundRecord {
    QString Path{};
    std::optional<TBoxRecord> Record{};
    QDateTime Written{}; // the file's
};
// Every record in `folder`, read once: files that are no record are passed over. An audit reads
// them before it writes its as-found records, so it never compares a box with another box's
// record of the same run (two boxes may answer to one identity).
QList<TFoundRecord> ReadRecordsIn(const QString& folder);
// Of those, the newest record of the box `identity` ("V1234abc"): the one taken last, and of
// two taken in one second the file written last. Empty path when there is none.
TFoundRecord NewestRecordOf(const QList<TFoundRecord>& records, const QString& identity);

// Writes the as-found record of a box to `folder` under a name no other file there has
// ("V1234abc-2027-01-02.json", then "...-2.json" and on), never over an existing file. Returns
// the path written, or the reason in a sentence (Error) when nothing was written.
struct TRecordSaved {
    QString Path{};
    QString Error{};
};
TRecordSaved SaveAsFound(const QString& folder, const TBoxRecord& record);

// Compares a box just read with its newest record among `records` (those of `folder`) and
// fills Status, RecordPath, Record and Differences. A read that did not end well leaves the box
// Unreadable.
void CompareWithRecords(TSiteBox& box, const QList<TFoundRecord>& records, const QString& folder);

// ---- Apply: one record's settings to every listed box that differs from it ----

// What applying the template would do to one box. The template's identity is never written:
// each box keeps its own address.
struct TSiteApplyPlan {
    QString Identity{}; // the box's own
    QString Port{};
    // The box already holds the template's settings: nothing to write.
    bool Same = false;
    QList<TDifferenceRow> Differences{}; // what will change, in words
    QList<TWriteStep> Steps{};           // the writes, in order
    // Why nothing will be written to this box (it could not be read in full, a value breaks
    // the rules of its write, the port is held); empty when Steps may be written.
    QString Problem{};
};

struct TSiteApply {
    QList<TSiteApplyPlan> Boxes{}; // one per listed box, in the order Find lists the ports
    bool NoPortOpened = false;
    QString Message{};
};

// How the writes to one box ended.
enum class TApplyEnd {
    Written,       // every planned write confirmed
    NothingToDo,   // the box held the template's settings already
    Skipped,       // a Problem kept it from being written (the plan says which)
    PartlyWritten, // a write failed, the box went away, or the run was stopped part way
    NotWritten     // the first write already failed: nothing of the plan reached the box
};

// "written", "nothing to do", "skipped", "partly written", "not written".
QString ApplyEndWord(TApplyEnd end);

struct TSiteApplyOutcome {
    QString Identity{};
    QString Port{};
    TApplyEnd End = TApplyEnd::NotWritten;
    TWriteTally Tally{}; // planned, confirmed, unconfirmed (the write under way when stopped)
    QString Message{};   // why it stopped; empty when it did not
};

// The plan for one box from its read just now, under the rules restore applies (PlanRestore
// without the identity). A read that did not end well gives a Problem.
TSiteApplyPlan PlanApply(const TBoxRecord& templ, const QString& port,
                         const TRecordReadResult& read);

// The exit status of the command line's audit and apply: 0 every box matches (was written or
// needed nothing), 1 one differs, has no record, could not be read (or was not written in
// full), 3 no port could be opened.
int SiteAuditStatus(const TSiteAudit& audit);
int SiteApplyStatus(const TSiteApply& plan, const QList<TSiteApplyOutcome>& outcomes);
