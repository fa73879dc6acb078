/*
 * Lays out a comparison from top to bottom: the heading, a problem if there is one, then either
 * the table of differences or a sentence saying there are none, and a closing warning if set.
 * AddComparison does this for whatever layout it is given; the dialog adds a Close button beneath
 * and picks its size.
 */
#include "comparisondialog.h"

#include "differencestable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel* Line(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    // Plain text keeps Qt from reading markup into a text that contains characters such as "<".
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

QString TComparisonDialog::SameText() {
    return QStringLiteral("The box holds what the record holds.");
}

void AddComparison(QVBoxLayout& layout, const TComparisonView& view, QWidget* parent) {
    layout.addWidget(Line(view.Heading, "ComparisonHeading", parent));
    if (!view.Problem.isEmpty())
        layout.addWidget(Line(view.Problem, "ComparisonProblem", parent));
    if (view.Differences.isEmpty())
        layout.addWidget(Line(TComparisonDialog::SameText(), "ComparisonSame", parent));
    else
        layout.addWidget(new TDifferencesTable(view.Rows, parent));
    if (!view.ScriptsWarning.isEmpty())
        layout.addWidget(Line(view.ScriptsWarning, "ComparisonScriptsWarning", parent));
}

TComparisonDialog::TComparisonDialog(const TComparisonView& view, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ComparisonDialog"));
    setWindowTitle(QStringLiteral("Compare with a record"));
    auto* layout = new QVBoxLayout(this);
    AddComparison(*layout, view, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the button box reports it through rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, view.Differences.isEmpty() ? 140 : 440);
}
