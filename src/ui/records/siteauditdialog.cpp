/*
 * Builds the audit's dialog and switches it between running and idle. ShowRunning enters the
 * running state and CountBox keeps its count; ShowAudit and ShowOutcomes each fill a table of
 * their own and go back to idle. These changes pass through SetRunning, which sets the bar, the
 * buttons and the flag that reject reads. The dialog starts no work itself: its report and apply
 * buttons emit signals, and the results come in through the Show methods.
 */
#include "siteauditdialog.h"

#include "sitereport.h"
#include "statuslight.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QTableWidget* Table(const char* name, const QStringList& titles, QWidget* parent) {
    auto* table = new QTableWidget(0, int(titles.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(titles);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(true);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Sorting stays off in these tables, so the new row is the last one and keeps its place while its
// cells are set; ShowAudit relies on that to find the status cell. The table owns the items.
void AddRow(QTableWidget& table, const QStringList& cells) {
    const int row = table.rowCount();
    table.insertRow(row);
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setToolTip(cells[c]);
        table.setItem(row, c, item);
    }
}

// Columns as wide as their texts, but none of the wordy ones wider than a third of the
// dialog: their texts wrap over the lines they need, whole in the tool tip. The last column
// takes the room that is left.
void FitColumns(QTableWidget& table, const QList<int>& wordy) {
    for (int column = 0; column + 1 < table.columnCount(); ++column)
        table.resizeColumnToContents(column);
    // A column 500 wide is cut to 280, one of 120 stays at 120.
    for (int column : wordy)
        table.setColumnWidth(column, qMin(table.columnWidth(column), 280));
    // Row heights come last: how many lines a text wraps to depends on the widths set above.
    table.resizeRowsToContents();
}

QPushButton* Button(QDialogButtonBox& box, const QString& text, const char* name,
                    QDialogButtonBox::ButtonRole role) {
    QPushButton* button = box.addButton(text, role);
    button->setObjectName(QString::fromLatin1(name));
    // A QDialog's push buttons are auto-default, so Enter pressed elsewhere in the dialog could
    // set one off.
    button->setAutoDefault(false);
    return button;
}
} // namespace

TSiteAuditDialog::TSiteAuditDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SiteAuditDialog"));
    setWindowTitle(QStringLiteral("Audit every listed Orbilite"));
    auto* layout = new QVBoxLayout(this);
    Progress = new QLabel(this);
    Progress->setObjectName(QStringLiteral("SiteProgress"));
    Progress->setWordWrap(true);
    // QLabel would otherwise take a message that looks like HTML for markup.
    Progress->setTextFormat(Qt::PlainText);
    layout->addWidget(Progress);
    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("SiteProgressBar"));
    Bar->setRange(0, 0); // moving while the run has not ended
    Bar->setTextVisible(false);
    layout->addWidget(Bar);
    Boxes = Table("SiteAuditTable",
                  {QStringLiteral("Orbilite"), QStringLiteral("Port"), QStringLiteral("Status"),
                   QStringLiteral("Differences"), QStringLiteral("Message")},
                  this);
    layout->addWidget(Boxes, 3);
    ApplyHeading = new QLabel(this);
    ApplyHeading->setObjectName(QStringLiteral("SiteApplyHeading"));
    ApplyHeading->setWordWrap(true);
    ApplyHeading->setTextFormat(Qt::PlainText);
    layout->addWidget(ApplyHeading);
    Outcomes = Table("SiteApplyTable",
                     {QStringLiteral("Orbilite"), QStringLiteral("Port"), QStringLiteral("Outcome"),
                      QStringLiteral("Writes"), QStringLiteral("Message")},
                     this);
    layout->addWidget(Outcomes, 2);
    ApplyHeading->hide();
    Outcomes->hide();
    auto* buttons = new QDialogButtonBox(this);
    ReportButton = Button(*buttons, QStringLiteral("Save site report…"), "SiteReportButton",
                          QDialogButtonBox::ActionRole);
    ApplyButton = Button(*buttons, QStringLiteral("Apply a record to every Orbilite…"),
                         "SiteApplyButton", QDialogButtonBox::ActionRole);
    CloseButton =
        Button(*buttons, QStringLiteral("Close"), "SiteCloseButton", QDialogButtonBox::RejectRole);
    connect(ReportButton, &QPushButton::clicked, this, &TSiteAuditDialog::ReportRequested);
    connect(ApplyButton, &QPushButton::clicked, this, &TSiteAuditDialog::ApplyRequested);
    // The call is virtual, so Close passes through this class's reject, as Esc does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(820, 480);
    // Needs the bar and all three buttons to exist. The report button stays disabled, as there is
    // no audit yet.
    SetRunning(false);
}

// QDialog sends the window's close through here too, and ignores it when the dialog is still
// visible afterwards.
void TSiteAuditDialog::reject() {
    if (!Running)
        QDialog::reject();
}

void TSiteAuditDialog::SetRunning(bool running) {
    Running = running;
    Bar->setVisible(running);
    ReportButton->setEnabled(!running && HasAudit);
    ApplyButton->setEnabled(!running);
    CloseButton->setEnabled(!running);
}

// An apply comes here twice, for the plan and for the writes, so the count starts again at zero
// for each.
void TSiteAuditDialog::ShowRunning(const QString& step) {
    Step = step;
    Reported = 0;
    Progress->setText(step + QStringLiteral("…"));
    SetRunning(true);
}

void TSiteAuditDialog::CountBox() {
    ++Reported;
    // One arg call fills both places, so a percent sign in the step is not taken for a place to
    // fill. After the second box: "Reading every listed Orbilite… 2 Orbilites done so far."
    Progress->setText(QStringLiteral("%1… %2 done so far.")
                          .arg(Step, Reported == 1 ? QStringLiteral("1 Orbilite")
                                                   : QStringLiteral("%1 Orbilites").arg(Reported)));
}

void TSiteAuditDialog::ShowAudit(const TSiteAudit& audit) {
    // Set before SetRunning below, which enables the report button only when there is an audit.
    HasAudit = true;
    Boxes->setRowCount(0);
    for (const TSiteBox& box : audit.Boxes) {
        AddRow(*Boxes, {box.Identity, box.Port, SiteStatusWord(box.Status),
                        DifferencesInWords(box.Differences), box.Message});
        QTableWidgetItem* status = Boxes->item(Boxes->rowCount() - 1, 2);
        status->setBackground(PaleLight(SiteStatusLight(box.Status)));
        status->setForeground(Qt::black);
        QFont bold = status->font();
        bold.setBold(true);
        status->setFont(bold);
    }
    FitColumns(*Boxes, {3, 4});
    const int matching = int(std::count_if(audit.Boxes.cbegin(), audit.Boxes.cend(), [](auto& b) {
        return b.Status == TSiteStatus::Matches;
    }));
    // With no port opened or no box listed, the audit's own message stands in for the count. Three
    // boxes, two of them matching, give "2 of 3 listed Orbilites match their records."
    AuditLine = audit.NoPortOpened || audit.Boxes.isEmpty()
                    ? audit.Message
                    : QStringLiteral("%1 of %2 listed Orbilites match their records.")
                          .arg(matching)
                          .arg(audit.Boxes.size());
    Progress->setText(AuditLine);
    SetRunning(false);
}

void TSiteAuditDialog::ShowOutcomes(const QList<TSiteApplyOutcome>& outcomes,
                                    const QString& summary) {
    Outcomes->setRowCount(0);
    for (const TSiteApplyOutcome& outcome : outcomes)
        AddRow(*Outcomes, {outcome.Identity, outcome.Port, ApplyEndWord(outcome.End),
                           outcome.Tally.Lines(TStepNaming::Runs).join(QStringLiteral("; ")),
                           outcome.Message});
    FitColumns(*Outcomes, {3, 4});
    ApplyHeading->setText(summary);
    ApplyHeading->show();
    Outcomes->show();
    // Puts back the audit's line, which the steps of the apply had replaced.
    Progress->setText(AuditLine);
    SetRunning(false);
}
