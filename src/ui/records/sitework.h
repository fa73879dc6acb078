#pragma once

#include "paperworkhost.h"
#include "siteaudit.h"

#include <QObject>
#include <QPointer>
#include <optional>

class QWidget;
class TPaperworkAsker;
class TSiteAuditDialog;
class TSiteRun;

// The window's audit of every listed Orbilite and its apply of a record to all of them: the
// run reads and writes on threads of its own (TSiteRun) while the window holds every other
// operation out (TPaperworkHost::BeginBackgroundRun) and its thread stays free; the audit's
// dialog shows the progress, what each box holds against its newest record, and how each
// box's writes ended, and saves the site report.
class TSiteWork : public QObject {
    Q_OBJECT
public:
    TSiteWork(const TPaperworkHost& host, TPaperworkAsker& asker, QWidget* window);
    ~TSiteWork() override;

    void SetAsker(TPaperworkAsker& asker) { Asker = &asker; }
    // Opens the dialog and starts the audit; the dialog fills in as the ports report.
    void Audit();

private:
    void AuditEnded(const TSiteAudit& audit);
    void SaveReport();
    void ApplyRecord();
    void PlanReady(const TSiteApply& plan);
    void ApplyEnded(const QList<TSiteApplyOutcome>& outcomes);
    bool Begin(const QString& step);

    const TPaperworkHost& Host;
    TPaperworkAsker* Asker;
    QWidget* Window;
    TSiteRun* Run;
    QPointer<TSiteAuditDialog> Dialog;
    std::optional<TSiteAudit> Last;
    QString TemplatePath;
    QString NothingWritten; // why the plan was not written, when it was not
};
