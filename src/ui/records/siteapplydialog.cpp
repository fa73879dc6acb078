/*
 * Shows what applying a record would do to each box and asks for a yes or no. The constructor
 * builds one table row per planned box, with PlanText putting the plan into words; nothing is
 * written here, and the caller learns the answer from the dialog's result.
 */
#include "siteapplydialog.h"

#include "sitereport.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The order of the tests matters: a box with a problem is told as not written even if it is also
// marked the same, and the differences are listed only when neither holds.
QString TSiteApplyDialog::PlanText(const TSiteApplyPlan& box) {
    if (!box.Problem.isEmpty())
        return QStringLiteral("Not written: ") + box.Problem;
    if (box.Same)
        return QStringLiteral("Nothing to write: it holds these settings.");
    return DifferencesInWords(box.Differences);
}

TSiteApplyDialog::TSiteApplyDialog(const QString& templatePath, const TSiteApply& plan,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SiteApplyDialog"));
    setWindowTitle(QStringLiteral("Apply a record to every Orbilite"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(
        QStringLiteral("Write the settings of \"%1\" to these Orbilites? Each keeps its own "
                       "identity.")
            .arg(templatePath),
        this);
    heading->setObjectName(QStringLiteral("SiteApplyQuestion"));
    heading->setWordWrap(true);
    // Without this, a path that looks like markup could be shown as rich text instead of letter by
    // letter.
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);
    auto* table = new QTableWidget(int(plan.Boxes.size()), 3, this);
    table->setObjectName(QStringLiteral("SiteApplyPlan"));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Orbilite"), QStringLiteral("Port"), QStringLiteral("What will change")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(true);
    for (int row = 0; row < plan.Boxes.size(); ++row) {
        const TSiteApplyPlan& box = plan.Boxes[row];
        // The order must match the header labels above.
        const QStringList cells{box.Identity, box.Port, PlanText(box)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The tool tip repeats the whole text, so it can be read even where the cell cuts it
            // off.
            item->setToolTip(cells[c]);
            table->setItem(row, c, item);
        }
    }
    // Columns come before rows: wrapped text needs a height that depends on the width of its
    // column.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* write = buttons->addButton(QStringLiteral("Write"), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("SiteApplyWrite"));
    // Cancel is the default, so pressing Enter at once does not start writing to the boxes.
    buttons->button(QDialogButtonBox::Cancel)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 380);
}
