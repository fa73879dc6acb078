#pragma once

// Runs an audit or an apply over every box Find lists, each port on a thread of its own with
// its own Orbilite object and event loop, so that N boxes take about as long as one. The
// object lives on the caller's thread (the window's or the terminal's), which stays free: the
// results come back as signals, queued to it. Start one run at a time.

#include "siteaudit.h"

#include <QObject>
#include <memory>

class TSiteRunPrivate;

class TSiteRun : public QObject {
    Q_OBJECT
public:
    explicit TSiteRun(QObject* parent = nullptr);
    // Stops the run and waits for every port's thread to end (each finishes its write in
    // flight first).
    ~TSiteRun() override;

    // Lists the boxes (Find, on a thread of its own), reads each listed box as backup reads it,
    // compares it with its newest record in `recordsFolder` and writes its as-found record
    // there. Never writes to a box. Ends with AuditFinished.
    void StartAudit(const QString& recordsFolder);

    // Lists and reads every box and plans the template's settings for it (nothing written
    // yet). Ends with PlanReady; each box's port stays open until Apply or Cancel.
    void StartPlan(const TBoxRecord& templ);
    // After PlanReady: writes each box's plan, ports side by side; a box that fails or goes away
    // part way does not stop the others. Ends with ApplyFinished.
    void Apply();
    // After PlanReady: writes nothing, closes the ports. Ends with ApplyFinished, every box
    // not written.
    void Cancel();

    // Ends the run as soon as the read or write in flight on each port ended: later steps are
    // not sent. The finishing signal still comes, telling each box's state.
    void Stop();
    bool Running() const;

signals:
    void BoxAudited(const TSiteBox& box); // as each port's read ends, in no fixed order
    void AuditFinished(const TSiteAudit& audit);
    void PlanReady(const TSiteApply& plan);
    void BoxApplied(const TSiteApplyOutcome& outcome);
    void ApplyFinished(const QList<TSiteApplyOutcome>& outcomes);

private:
    std::unique_ptr<TSiteRunPrivate> D;
};

// For the terminal: StartAudit on `run` to its end in a local event loop (no spinning: it
// sleeps until a port thread reports), and the audit it gave. RunSiteAudit on a run of its own.
TSiteAudit WaitForAudit(TSiteRun& run, const QString& recordsFolder);
TSiteAudit RunSiteAudit(const QString& recordsFolder);

// As WaitForAudit: StartPlan until PlanReady, and Apply (or Cancel) until ApplyFinished.
TSiteApply WaitForPlan(TSiteRun& run, const TBoxRecord& templ);
QList<TSiteApplyOutcome> WaitForApply(TSiteRun& run, bool write);
