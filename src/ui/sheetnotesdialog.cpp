/*
 * Asks for the three free-text lines of an as-left sheet and hands them back trimmed. Notes reads
 * the edits whenever it is called, after Cancel too, so the caller has to look at the dialog's
 * result first.
 */
#include "sheetnotesdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {
QLineEdit* Edit(const char* name, int length, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The limit counts the blanks that Notes trims off later.
    edit->setMaxLength(length);
    return edit;
}
} // namespace

TSheetNotesDialog::TSheetNotesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SheetNotesDialog"));
    setWindowTitle(QStringLiteral("As-left sheet"));
    auto* layout = new QFormLayout(this);
    SiteEdit = Edit("SheetSiteEdit", 80, this);
    TechnicianEdit = Edit("SheetTechnicianEdit", 80, this);
    NoteEdit = Edit("SheetNoteEdit", 200, this);
    // The & makes a shortcut: the form layout ties the label to its edit, so Alt+S moves there.
    layout->addRow(QStringLiteral("&Site:"), SiteEdit);
    layout->addRow(QStringLiteral("&Technician:"), TechnicianEdit);
    layout->addRow(QStringLiteral("&Note:"), NoteEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    resize(420, height());
}

TSheetNotes TSheetNotesDialog::Notes() const {
    // The order must match the fields of TSheetNotes; a line of blanks only comes back empty.
    return {SiteEdit->text().trimmed(), TechnicianEdit->text().trimmed(),
            NoteEdit->text().trimmed()};
}
