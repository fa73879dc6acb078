#pragma once

#include "siteaudit.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// Every listed Orbilite as the audit found it, one row each: identity, port, status in its
// light's colour, what differs in words, and the message; below, how an apply to every box
// ended. Offers the site report and an apply. While a run reads or writes, a progress line
// says what is under way and the buttons wait; the window's thread is never held.
class TSiteAuditDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSiteAuditDialog(QWidget* parent);

    // A run began: `step` names it; the boxes reported so far are counted as they come.
    void ShowRunning(const QString& step);
    void CountBox();
    // The run ended: what it found, or how each box's writes ended, and a line on the whole.
    void ShowAudit(const TSiteAudit& audit);
    void ShowOutcomes(const QList<TSiteApplyOutcome>& outcomes, const QString& summary);

    // Esc and the title bar's close wait until the run has ended.
    void reject() override;

signals:
    void ReportRequested();
    void ApplyRequested();

private:
    void SetRunning(bool running);

    QLabel* Progress;
    QProgressBar* Bar;
    QTableWidget* Boxes;
    QLabel* ApplyHeading;
    QTableWidget* Outcomes;
    QPushButton* ReportButton;
    QPushButton* ApplyButton;
    QPushButton* CloseButton;
    int Reported = 0;
    QString Step;
    QString AuditLine; // what the last audit found, on the whole
    bool HasAudit = false;
    bool Running = false;
};
