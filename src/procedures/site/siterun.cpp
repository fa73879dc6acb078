/*
 * Drives an audit or an apply over the listed ports and reports by signal. Find runs first on a
 * thread of its own; then each port with a box gets a thread and a worker, whose answers are
 * queued back to the run's thread. One index links a port, its audit entry, its plan and its
 * outcome. An audit ends after its last read, while a plan keeps its ports open until Apply or
 * Cancel is called. The functions at the end wait for these signals in a local event loop.
 */
#include "siterun.h"

#include "discovery.h"
#include "portentry.h"
#include "porterrors.h"
#include "portworker.h"

#include <QDir>
#include <QEventLoop>
#include <QThread>
#include <vector>

namespace {
// A port that Find lists but that is no box to read: held by another program, refused,
// answering with damaged frames. Empty for a box to read and for a silent port.
QString PortNotRead(const TPortReply& reply) {
    if (!reply.Identity.isEmpty())
        return {};
    if (const QString refusal = PortRefusalLine(reply); !refusal.isEmpty())
        return refusal + QStringLiteral(" Skipped.");
    if (reply.Untried)
        return QStringLiteral("%1: not tried, no file descriptor was left.")
            .arg(PortListName(reply.PortName));
    if (reply.Answered)
        return QStringLiteral("%1: %2.").arg(PortListName(reply.PortName), PortAnswerNote(reply));
    // A silent port has nothing to tell, and List leaves it out of the run.
    return {};
}

// Falls back on the identity Find heard when the read met another Orbilite or got no serial, so
// the entry stays with the box that was listed.
QString ReadIdentity(const TRecordReadResult& read, const TPortReply& reply) {
    if (read.Outcome == TBoxReading::OtherOrbilite || read.Record.Serial.isEmpty())
        return reply.Identity;
    return RecordAddress(read.Record);
}
} // namespace

// One listed port's slot in the run: its reply from Find, and its thread and worker when
// it is read.
struct TSitePort {
    TPortReply Reply;
    QString NotRead{}; // why it is not read (PortNotRead)
    // Not owned here: Threads keeps the thread, and the worker is deleted when that thread
    // finishes. Both stay null for a port that is not read.
    QThread* Thread = nullptr;
    TPortWorker* Worker = nullptr;
};

class TSiteRunPrivate {
public:
    explicit TSiteRunPrivate(TSiteRun& q) : Q(q) {}
    ~TSiteRunPrivate() { EndThreads(); }

    void List(std::function<void()> then);
    void StartWorkers();
    void EndThreads();
    void AuditRead(int index, const TRecordReadResult& read);
    void PlanRead(int index, const TRecordReadResult& read);
    void ApplyWritten(int index, const TPortWrites& writes);
    bool NoPortOpened() const;

    TSiteRun& Q;
    bool Running = false;
    std::shared_ptr<std::atomic<bool>> Stopped = std::make_shared<std::atomic<bool>>(false);
    QString Folder;
    QList<TFoundRecord> Records; // the folder's, as they were before the audit's own
    TBoxRecord Template;
    QString ListError;
    QList<TSitePort> Ports;
    std::vector<std::unique_ptr<QThread>> Threads;
    // Workers whose answer is still due; the answer that brings it to 0 ends the phase.
    int Pending = 0;
    TSiteAudit Audit;
    TSiteApply Plan;
    QList<TSiteApplyOutcome> Outcomes;
};

// A thread must have finished before its QThread is destroyed. quit() takes effect only after the
// job in hand, and does nothing to the finder, which has no event loop, so wait() can last as long
// as a read or a Find.
void TSiteRunPrivate::EndThreads() {
    for (const auto& thread : Threads) {
        thread->quit();
        thread->wait();
    }
    Threads.clear();
}

// Find runs on a thread of its own: its waits are the link's, which would hold the caller's.
void TSiteRunPrivate::List(std::function<void()> then) {
    // The old threads end before the stop flag is cleared, or a worker still writing for the last
    // run would miss its stop.
    EndThreads();
    Running = true;
    *Stopped = false;
    Ports.clear();
    ListError.clear();
    auto replies = std::make_shared<TPortsReplies>();
    auto error = std::make_shared<QString>();
    QThread* finder = QThread::create([replies, error] {
        try {
            FindBoxes(false, *replies);
        } catch (const EPortError& e) {
            *error = e.Message();
        }
    });
    // Runs on the run's thread once the finder has ended, so the shared replies and error are read
    // without a lock.
    QObject::connect(finder, &QThread::finished, &Q, [this, replies, error, then] {
        ListError = *error;
        for (const TPortReply& reply : *replies) {
            TSitePort port{reply, PortNotRead(reply)};
            if (!reply.Identity.isEmpty() || !port.NotRead.isEmpty())
                Ports.append(port);
        }
        Pending = 0;
        then();
    });
    Threads.emplace_back(finder);
    finder->start();
}

bool TSiteRunPrivate::NoPortOpened() const {
    return !ListError.isEmpty() ||
           std::none_of(Ports.cbegin(), Ports.cend(),
                        [](const TSitePort& p) { return p.Reply.Available; });
}

// A thread and a worker for every port with a box on it.
void TSiteRunPrivate::StartWorkers() {
    for (TSitePort& port : Ports) {
        if (port.Reply.Identity.isEmpty())
            continue;
        auto thread = std::make_unique<QThread>();
        port.Thread = thread.get();
        port.Worker = new TPortWorker(port.Reply.PortName, *thread, Stopped);
        QObject::connect(thread.get(), &QThread::finished, port.Worker, &QObject::deleteLater);
        thread->start();
        Threads.push_back(std::move(thread));
        ++Pending;
    }
}

void TSiteRunPrivate::AuditRead(int index, const TRecordReadResult& read) {
    TSitePort& port = Ports[index];
    TSiteBox& box = Audit.Boxes[index];
    box.Identity = ReadIdentity(read, port.Reply);
    if (read.Ok) {
        box.AsFound = read.Record;
        StampRecord(*box.AsFound, port.Reply.PortName);
        box.Status = TSiteStatus::Matches; // until compared
        CompareWithRecords(box, Records, Folder);
        // Saved whatever the comparison gave. A failed save leaves Status as it is and only adds
        // to the message, after the no-record sentence if there is one.
        const TRecordSaved saved = SaveAsFound(Folder, *box.AsFound);
        box.AsFoundPath = saved.Path;
        if (!saved.Error.isEmpty())
            box.Message = box.Message.isEmpty() ? saved.Error : box.Message + u' ' + saved.Error;
    } else {
        box.Status = TSiteStatus::Unreadable;
        box.Message = read.TerminalMessage();
    }
    port.Thread->quit();
    emit Q.BoxAudited(box);
    if (--Pending == 0) {
        Running = false;
        emit Q.AuditFinished(Audit);
    }
}

void TSiteRunPrivate::PlanRead(int index, const TRecordReadResult& read) {
    TSitePort& port = Ports[index];
    TSiteApplyPlan& plan = Plan.Boxes[index];
    if (read.Ok) {
        plan = PlanApply(Template, port.Reply.PortName, read);
    } else {
        plan.Identity = ReadIdentity(read, port.Reply);
        plan.Problem = read.TerminalMessage();
    }
    // The threads go on and Running stays true: the ports are held open for the Apply or Cancel
    // that must follow.
    if (--Pending == 0)
        emit Q.PlanReady(Plan);
}

void TSiteRunPrivate::ApplyWritten(int index, const TPortWrites& writes) {
    TSiteApplyOutcome& outcome = Outcomes[index];
    outcome.Tally = writes.Tally;
    outcome.Message = writes.Message;
    // Of three planned steps, three confirmed is Written, one or two PartlyWritten and none
    // NotWritten, which is also how a run stopped before its first write ends.
    if (writes.Tally.Written.size() == writes.Tally.Planned.size())
        outcome.End = TApplyEnd::Written;
    else
        outcome.End =
            writes.Tally.Written.isEmpty() ? TApplyEnd::NotWritten : TApplyEnd::PartlyWritten;
    Ports[index].Thread->quit();
    emit Q.BoxApplied(outcome);
    if (--Pending == 0) {
        Running = false;
        emit Q.ApplyFinished(Outcomes);
    }
}

TSiteRun::TSiteRun(QObject* parent)
    : QObject(parent), D(std::make_unique<TSiteRunPrivate>(*this)) {}

// The flag lets a worker in the middle of its writes end after the current one. Destroying D then
// waits for the threads while the QObject their answers are posted to still exists.
TSiteRun::~TSiteRun() {
    *D->Stopped = true;
}

void TSiteRun::StartAudit(const QString& recordsFolder) {
    D->Folder = recordsFolder;
    D->Records = ReadRecordsIn(recordsFolder);
    D->List([this] {
        D->Audit = {};
        D->Audit.NoPortOpened = D->NoPortOpened();
        D->Audit.Message = D->ListError;
        for (const TSitePort& port : D->Ports)
            D->Audit.Boxes.append({.Identity = port.Reply.Identity,
                                   .Port = port.Reply.PortName,
                                   .Status = TSiteStatus::Unreadable,
                                   .Message = port.NotRead});
        D->StartWorkers();
        // With no worker started no answer will come, so the audit has to end here.
        if (D->Pending == 0) {
            D->Running = false;
            emit AuditFinished(D->Audit);
            return;
        }
        // mid(1) drops the leading letter of the identity: V1234abc is read as serial 1234abc. The
        // flags ask for the channels and for the port to be closed after the read.
        for (int i = 0; i < D->Ports.size(); ++i)
            if (TPortWorker* worker = D->Ports[i].Worker)
                worker->Read(D->Ports[i].Reply.Identity.mid(1), true, false, this,
                             [this, i](const TRecordReadResult& read) { D->AuditRead(i, read); });
    });
}

void TSiteRun::StartPlan(const TBoxRecord& templ) {
    D->Template = templ;
    D->List([this] {
        D->Plan = {};
        D->Plan.NoPortOpened = D->NoPortOpened();
        D->Plan.Message = D->ListError;
        for (const TSitePort& port : D->Ports)
            D->Plan.Boxes.append({.Identity = port.Reply.Identity,
                                  .Port = port.Reply.PortName,
                                  .Problem = port.NotRead});
        D->StartWorkers();
        if (D->Pending == 0) {
            emit PlanReady(D->Plan);
            return;
        }
        // Here the channels are left out and the port stays open, so that Write can go on in the
        // same session.
        for (int i = 0; i < D->Ports.size(); ++i)
            if (TPortWorker* worker = D->Ports[i].Worker)
                worker->Read(D->Ports[i].Reply.Identity.mid(1), false, true, this,
                             [this, i](const TRecordReadResult& read) { D->PlanRead(i, read); });
    });
}

void TSiteRun::Apply() {
    D->Outcomes.clear();
    D->Pending = 0;
    for (int i = 0; i < D->Plan.Boxes.size(); ++i) {
        const TSiteApplyPlan& plan = D->Plan.Boxes[i];
        TSiteApplyOutcome outcome{plan.Identity, plan.Port};
        outcome.Tally.Planned = plan.Steps;
        TPortWorker* worker = D->Ports[i].Worker;
        // A problem gives Skipped even if steps are listed; no problem and no steps give
        // NothingToDo. Either way the port held since the plan is let go.
        if (!plan.Problem.isEmpty() || plan.Steps.isEmpty() || !worker) {
            outcome.End = plan.Problem.isEmpty() ? TApplyEnd::NothingToDo : TApplyEnd::Skipped;
            outcome.Message = plan.Problem;
            if (worker) {
                worker->Close();
                D->Ports[i].Thread->quit();
            }
        } else {
            // The answer is queued to this thread, so it cannot arrive before this loop has added
            // the outcome it fills in.
            ++D->Pending;
            worker->Write(D->Template, plan.Steps, this,
                          [this, i](const TPortWrites& writes) { D->ApplyWritten(i, writes); });
        }
        D->Outcomes.append(outcome);
    }
    if (D->Pending == 0) {
        D->Running = false;
        emit ApplyFinished(D->Outcomes);
    }
}

// Ends a plan without writing: every box is reported as NotWritten with its planned steps,
// whatever its plan said, and the held ports are closed.
void TSiteRun::Cancel() {
    D->Outcomes.clear();
    for (int i = 0; i < D->Plan.Boxes.size(); ++i) {
        const TSiteApplyPlan& plan = D->Plan.Boxes[i];
        TSiteApplyOutcome outcome{plan.Identity, plan.Port, TApplyEnd::NotWritten};
        outcome.Tally.Planned = plan.Steps;
        if (TPortWorker* worker = D->Ports[i].Worker) {
            worker->Close();
            D->Ports[i].Thread->quit();
        }
        D->Outcomes.append(outcome);
    }
    D->Running = false;
    emit ApplyFinished(D->Outcomes);
}

// Heard by Write between two steps; reads run on to their end. The flag holds until the next List,
// so a stop during the plan makes a later Apply write nothing.
void TSiteRun::Stop() {
    *D->Stopped = true;
}

bool TSiteRun::Running() const {
    return D->Running;
}

TSiteAudit RunSiteAudit(const QString& recordsFolder) {
    TSiteRun run;
    return WaitForAudit(run, recordsFolder);
}

TSiteAudit WaitForAudit(TSiteRun& run, const QString& recordsFolder) {
    TSiteAudit audit;
    QEventLoop loop;
    // The end comes from the event loop and not from inside StartAudit, since the finder's signal
    // is queued, so quit() cannot come before exec().
    QObject::connect(&run, &TSiteRun::AuditFinished, &loop, [&](const TSiteAudit& done) {
        audit = done;
        loop.quit();
    });
    run.StartAudit(recordsFolder);
    loop.exec();
    return audit;
}

TSiteApply WaitForPlan(TSiteRun& run, const TBoxRecord& templ) {
    TSiteApply plan;
    QEventLoop loop;
    QObject::connect(&run, &TSiteRun::PlanReady, &loop, [&](const TSiteApply& ready) {
        plan = ready;
        loop.quit();
    });
    run.StartPlan(templ);
    loop.exec();
    return plan;
}

// Call it once the plan is ready. An empty list can mean that writes are under way or that the
// site has no boxes; Running tells the two apart, so the loop is not entered for a signal already
// sent.
QList<TSiteApplyOutcome> WaitForApply(TSiteRun& run, bool write) {
    QList<TSiteApplyOutcome> outcomes;
    QEventLoop loop;
    QObject::connect(&run, &TSiteRun::ApplyFinished, &loop,
                     [&](const QList<TSiteApplyOutcome>& done) {
                         outcomes = done;
                         loop.quit();
                     });
    if (write)
        run.Apply();
    else
        run.Cancel();
    // Apply and Cancel may end at once, before the loop runs.
    if (outcomes.isEmpty() && run.Running())
        loop.exec();
    return outcomes;
}
