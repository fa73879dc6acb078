/*
 * Builds the restore's question and keeps its line of planned writes in step with the identity
 * tick box. The dialog works on its own copy of the question, and the caller reads WriteIdentity()
 * after it has been accepted.
 */
#include "restoredialog.h"

#include "comparisondialog.h"
#include "saveoutcome.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRestoreDialog::TRestoreDialog(const TRestoreQuestion& question, QWidget* parent)
    : QDialog(parent), Question(question) {
    setObjectName(QStringLiteral("RestoreDialog"));
    setWindowTitle(QStringLiteral("Restore from a record"));
    auto* layout = new QVBoxLayout(this);
    AddComparison(*layout, question.Comparison, this);
    // The tick box exists only if the identities differ; otherwise its pointer stays null, which
    // WriteIdentity() allows for.
    if (question.IdentityDiffers) {
        IdentityBox = new QCheckBox(
            QStringLiteral("Also write the record's identity, %1 (written last; the Orbilite "
                           "then answers as %1)")
                .arg(question.RecordIdentity),
            this);
        IdentityBox->setObjectName(QStringLiteral("RestoreIdentityBox"));
        // A disabled box cannot be ticked, so a plan whose identity has a problem is never chosen.
        // The tool tip says why.
        if (!question.IdentityProblem.isEmpty()) {
            IdentityBox->setEnabled(false);
            IdentityBox->setToolTip(question.IdentityProblem);
        }
        connect(IdentityBox, &QCheckBox::toggled, this, &TRestoreDialog::ShowWrites);
        layout->addWidget(IdentityBox);
    }
    WritesLabel = new QLabel(this);
    WritesLabel->setObjectName(QStringLiteral("RestoreWritesLabel"));
    WritesLabel->setWordWrap(true);
    layout->addWidget(WritesLabel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton(QStringLiteral("Write to the Orbilite"), QDialogButtonBox::AcceptRole);
    // Enter cancels unless the user moves to the write button.
    buttons->button(QDialogButtonBox::Cancel)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 480);
    // toggled fires only on a change, so the first text is set here, once the label exists.
    ShowWrites();
}

bool TRestoreDialog::WriteIdentity() const {
    return IdentityBox && IdentityBox->isChecked();
}

void TRestoreDialog::ShowWrites() {
    // Works on a copy, so ticking twice does not list the identity twice and unticking drops it
    // again.
    QList<TWriteStep> steps = Question.Steps;
    if (WriteIdentity())
        steps.append({TDeviceWrite::Identity});
    WritesLabel->setText(QStringLiteral("Will be written: %1.").arg(WriteStepSummary(steps)));
}
